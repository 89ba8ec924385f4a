#include "filesnapshot.h"

#include "regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace platform {
namespace {

constexpr std::size_t kPageSize = 4096;

}  // namespace

std::shared_ptr<FileSnapshot> FileSnapshot::Open(const std::string& path,
                                                 std::uint64_t maxSize) noexcept {
    const int fd = OpenRegularFile(path.c_str(), maxSize);
    if (fd < 0) {
        return nullptr;
    }
    // The size is taken again from the open file, which is the one the snapshot reads.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 0 ||
        static_cast<std::uint64_t>(st.st_size) > maxSize) {
        ::close(fd);
        return nullptr;
    }
    try {
        return std::shared_ptr<FileSnapshot>(
            new FileSnapshot(fd, static_cast<std::uint64_t>(st.st_size)));
    } catch (const std::bad_alloc&) {
        ::close(fd);
        return nullptr;
    }
}

// Memory for the whole size is taken at once but left untouched: only the pages read fill it.
FileSnapshot::FileSnapshot(int fd, std::uint64_t size)
    : fd_(fd),
      size_(size),
      data_(std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(size))),
      loaded_(static_cast<std::size_t>((size + kPageSize - 1) / kPageSize), false) {}

FileSnapshot::~FileSnapshot() {
    ::close(fd_);
}

const unsigned char* FileSnapshot::Bytes(std::uint64_t offset, std::size_t count) noexcept {
    if (offset > size_ || count > size_ - offset) {
        return nullptr;
    }
    if (count == 0) {
        return data_.get() + offset;
    }
    const auto last = static_cast<std::size_t>((offset + count - 1) / kPageSize);
    for (auto page = static_cast<std::size_t>(offset / kPageSize); page <= last; ++page) {
        if (loaded_[page]) {
            continue;
        }
        std::size_t end = page + 1;
        while (end <= last && !loaded_[end]) {
            ++end;
        }
        if (!Load(page, end)) {
            return nullptr;
        }
        page = end - 1;
    }
    return data_.get() + offset;
}

// Reads the pages [firstPage, endPage) in one go; false when the file ends before them or a
// read fails, and then none of them counts as read.
bool FileSnapshot::Load(std::size_t firstPage, std::size_t endPage) noexcept {
    const std::uint64_t begin = static_cast<std::uint64_t>(firstPage) * kPageSize;
    const std::uint64_t end = std::min<std::uint64_t>(size_, std::uint64_t{endPage} * kPageSize);
    std::uint64_t at = begin;
    while (at < end) {
        const ssize_t r = ::pread(fd_, data_.get() + at, static_cast<std::size_t>(end - at),
                                  static_cast<off_t>(at));
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            return false;
        }
        at += static_cast<std::uint64_t>(r);
    }
    std::fill(loaded_.begin() + static_cast<std::ptrdiff_t>(firstPage),
              loaded_.begin() + static_cast<std::ptrdiff_t>(endPage), true);
    return true;
}

}  // namespace platform
