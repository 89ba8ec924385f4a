/*
 * Opens the store's files without blocking and reads one only when it is a regular file within a
 * size bound. OpenRegularFile goes through OpenForReading and OpenRetrying, checks the open
 * descriptor with fstat and hands it out with Release. ReadRegularFile wraps that descriptor in a
 * FileDescriptor, which closes it on every return, reads it with ReadUpTo and turns each failure
 * into an error number.
 */
#include "platform/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

int FileDescriptor::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// fd_ is cleared before close, so the destructor never closes the same number a second time.
bool FileDescriptor::Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
}

int OpenRetrying(const char* path, int flags, unsigned mode) {
    int fd;
    do {
        fd = open(path, flags | O_CLOEXEC, static_cast<mode_t>(mode));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int OpenForReading(const char* path) {
    return OpenRetrying(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
}

bool ReadUpTo(int fd, std::size_t limit, std::string& bytes) {
    char buffer[65536];
    // Appends whole 64 KiB reads until the end or until bytes passes limit. With limit 10 and a
    // 20-byte file, one read gives 20 bytes, the loop stops and the caller sees 20 > 10.
    while (bytes.size() <= limit) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            return true;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

int OpenRegularFile(const char* path, std::uint64_t limit) {
    FileDescriptor fd(OpenForReading(path));
    if (fd.Get() < 0) {
        return -1;
    }
    struct stat status;
    if (fstat(fd.Get(), &status) != 0) {
        return -1;
    }
    // A negative size is refused here with EINVAL, before the unsigned cast below would turn it
    // into a huge size.
    if (!S_ISREG(status.st_mode) || status.st_size < 0) {
        errno = EINVAL;
        return -1;
    }
    if (static_cast<std::uint64_t>(status.st_size) > limit) {
        errno = EFBIG;
        return -1;
    }
    return fd.Release();
}

namespace {

// As ReadRegularFile; returns 0 or the error number of the failure.
int ReadRegularFileOrError(const std::string& path, std::size_t limit, std::string& bytes) {
    const FileDescriptor fd(OpenRegularFile(path.c_str(), limit));
    if (fd.Get() < 0) {
        return errno;
    }
    // Cleared so that a read failure that leaves errno unset is reported as EIO.
    errno = 0;
    if (!ReadUpTo(fd.Get(), limit, bytes)) {
        return errno != 0 ? errno : EIO;
    }
    return bytes.size() > limit ? EFBIG : 0;  // it grew while it was read
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit, int* error) {
    std::string bytes;
    const int failure = ReadRegularFileOrError(path, limit, bytes);
    if (error != nullptr) {
        *error = failure;
    }
    if (failure != 0) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace platform
