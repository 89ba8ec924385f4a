#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// One regular file as it was first read: each page comes from the file the first time a read
// reaches it and is kept, so every later read of it returns the same bytes, whatever is written
// to the file meanwhile. A check of some bytes therefore holds for everyone who reads them after
// it. Reads never reach past the size the file had when it was opened, and no page is read twice:
// the work is bounded by the bytes actually read.
class FileSnapshot {
public:
    // Opens `path` for reading without blocking (a FIFO or a device is no regular file). nullptr
    // when it is missing, is no regular file, cannot be read, is larger than `maxSize` or memory
    // for it runs out.
    static std::shared_ptr<FileSnapshot> Open(const std::string& path,
                                              std::uint64_t maxSize) noexcept;

    FileSnapshot(const FileSnapshot&) = delete;
    FileSnapshot& operator=(const FileSnapshot&) = delete;
    ~FileSnapshot();

    std::uint64_t size() const { return size_; }

    // The `count` bytes at `offset`, valid as long as the snapshot lives; nullptr when they reach
    // past the snapshot's size or the file no longer delivers them (it has shrunk, a read error).
    const unsigned char* Bytes(std::uint64_t offset, std::size_t count) noexcept;

private:
    FileSnapshot(int fd, std::uint64_t size);
    bool Load(std::size_t firstPage, std::size_t endPage) noexcept;

    int fd_;
    std::uint64_t size_;
    std::unique_ptr<unsigned char[]> data_;
    std::vector<bool> loaded_;  // per page
};

}  // namespace platform
