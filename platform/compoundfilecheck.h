#pragma once

#include <cstddef>
#include <cstdint>

// A bounded look at a compound file's header, allocation table and directory before the file is
// handed to libgsf. libgsf reads the directory by recursing once per entry and inserts every child
// into a sorted list; a directory of tens of thousands of entries overflows the stack or takes
// minutes. No chromatography data system writes such a file, so it is refused here, with work
// and memory bounded by the file's size and no recursion.
namespace platform {

// Most directory entries (root included) a compound file may reach from its root. A
// chromatogram file needs five; extra streams and storages beside them stay far below this.
inline constexpr std::size_t kMaxCompoundDirectoryEntries = 1024;

// True when the compound file behind `fd` (`size` bytes) keeps to the rules libgsf can open
// safely and quickly:
// - the sector size is 512 or 4096 bytes and the mini-stream cutoff 4096 bytes (what writers
//   use; other cutoffs would make libgsf load streams of any size whole at once);
// - the header lists no more allocation-table sectors than the file's size needs (libgsf keeps
//   a bitmap over the whole table on the stack);
// - the directory tree reaches at most kMaxCompoundDirectoryEntries entries, none twice.
// False for those files and for files whose header or tables cannot be read; files that are
// no compound file at all are left to libgsf to refuse, so this returns true for them.
bool CompoundFileWithinLimits(int fd, std::uint64_t size);

}  // namespace platform
