#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Opening the files the program reads beside itself and in the user's store. Any of them may be
// replaced by something that is not a file: a FIFO blocks an ordinary open until a writer comes,
// /dev/zero never ends, a huge sparse file takes minutes. So every such file is opened without
// blocking, taken only when it is a regular file and read only up to a bound of its own.
namespace platform {

// An open file descriptor, closed with the object.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
    int Get() const { return fd_; }
    // Gives the descriptor up to the caller, who closes it.
    int Release();
    // Closes now, so that a failed close is seen; returns false on failure.
    bool Close();

private:
    int fd_;
};

// open(2), retried when a signal interrupts it; the descriptor is not inherited.
int OpenRetrying(const char* path, int flags, unsigned mode = 0);

// Opens `path` for reading without blocking: O_NONBLOCK, so that a FIFO put in the file's place
// does not wait for a writer, and no terminal becomes the controlling one. It may still name
// anything; callers take only a regular file. -1 with errno on failure.
int OpenForReading(const char* path);

// Opens `path` as OpenForReading does and keeps it open only when it is a regular file of at most
// `limit` bytes. -1 with errno otherwise: the open's own error, EINVAL for something that is not
// a regular file (a FIFO, a device, a folder, a link to one), EFBIG for a file too large.
int OpenRegularFile(const char* path, std::uint64_t limit);

// Reads from fd to its end, but at most limit + 1 bytes, so that a file longer than limit (or
// one that grew while it was read) is noticed by bytes.size() > limit. False on a read error.
bool ReadUpTo(int fd, std::size_t limit, std::string& bytes);

// The whole of the regular file `path` when it holds at most `limit` bytes. nullopt when it is
// missing, cannot be opened or read, is not a regular file (a FIFO, a device, a folder, a link to
// one) or is larger than limit; `error` then gets the system's error number of the failure
// (EFBIG for a file too large, EINVAL for one that is not a regular file).
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit,
                                           int* error = nullptr);

}  // namespace platform
