#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/filesnapshot.h"

// A bounded look at a compound file's header, allocation table and directory before the file is
// handed to libgsf. libgsf reads the directory by recursing once per entry and inserts every child
// into a sorted list; a directory of tens of thousands of entries overflows the stack or takes
// minutes. No chromatography data system writes such a file, so it is refused here, with work
// and memory bounded by the file's size and no recursion.
namespace platform {

// Most bytes a compound file may have; a larger one is refused before a byte of it is read.
// libgsf keeps on its stack, for every chain it follows, a bitmap of one bit per entry of the
// allocation table, and the check below lets the table have one entry per sector of the file:
// the bitmap takes the file's size / 4096 with 512-byte sectors (/ 32768 with 4096-byte ones).
// At this bound that is 16 KiB; the default 8 MiB stack would overflow from 32 GiB on. A
// chromatogram comes nowhere near the bound: an hour of signal at 100 Hz is 1.4 MB, the largest
// peak table the reader takes (65,536 peaks) a few MB, a passport at most 256 KiB; 64 MiB would
// hold 46 hours of signal at 100 Hz. The file's bytes are kept in memory as they are read (see
// FileSnapshot), so the bound is also what one file may cost in memory, twice over while
// LoadStg copies its signal.
inline constexpr std::uint64_t kMaxCompoundFileSize = 64 * 1024 * 1024;

// Most directory entries (root included) a compound file may reach from its root. A
// chromatogram file needs five; extra streams and storages beside them stay far below this.
inline constexpr std::size_t kMaxCompoundDirectoryEntries = 1024;

// True when the compound file in `file` keeps to the rules libgsf can open safely and quickly
// (the file's size is bounded by whoever opened the snapshot):
// - the sector size is 512 or 4096 bytes and the mini-stream cutoff 4096 bytes (what writers
//   use; other cutoffs would make libgsf load streams of any size whole at once);
// - the header lists no more allocation-table sectors than the file's size needs (libgsf keeps
//   a bitmap over the whole table on the stack);
// - the directory tree reaches at most kMaxCompoundDirectoryEntries entries, none twice;
// - no storage holds two entries whose names compare equal as the directory compares them
//   (CompoundNameKey), so that every reader opens the same entry by a name.
// False for those files and for files whose header or tables cannot be read; files that are
// no compound file at all are left to libgsf to refuse, so this returns true for them.
bool CompoundFileWithinLimits(FileSnapshot& file);

}  // namespace platform
