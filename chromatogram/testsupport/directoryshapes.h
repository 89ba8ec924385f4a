#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "chromatogram/testsupport/stgrecords.h"

// Compound files written byte by byte with a directory of a chosen shape: every entry an empty
// stream or storage, 4096-byte sectors, no mini stream. They exist to try the directory check
// on shapes the library writer never makes.
namespace stgwriter {

// The root holds `streams` empty streams linked as one long right-sibling chain.
Bytes SiblingChainFile(std::size_t streams);

// Storages nested `depth` deep below the root, the innermost holding one empty stream.
Bytes NestedStoragesFile(std::size_t depth);

// The root's right sibling is a stream of `besideSize` bytes whose child link leads into a
// right-sibling chain of `streams` empty streams.
Bytes StreamBesideRootFile(std::size_t streams, std::uint32_t besideSize);

// The root holds `streams` empty streams in a balanced sibling tree.
Bytes BalancedDirectoryFile(std::size_t streams);

// The root holds two empty streams of the name `name` (ASCII): one named in UTF-16, as the format
// names entries, and one whose name is stored as 8-bit bytes, which libgsf reads as UTF-8 text
// while the directory's own comparison sees other UTF-16 units.
Bytes EightBitNameTwinFile(const std::string& name);

// A sparse file of `apparentSize` bytes of which only the 512-byte header is written: 512-byte
// sectors, and as many allocation-table sectors as that size allows (the extension chain and
// every table sector all sector 0, which reads as zeros). It takes a few KiB on disk whatever
// its size. False when it cannot be written.
bool WriteHugeTableFile(const std::string& path, std::uint64_t apparentSize);

// Name of the i-th stream of SiblingChainFile and BalancedDirectoryFile.
std::string ShapeStreamName(std::size_t i);

}  // namespace stgwriter
