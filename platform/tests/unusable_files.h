#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Things that can stand where a file the program reads is expected, none of which may block it,
// keep it busy or fill its memory.
enum class UnusableFile {
    fifo,           // an open for reading waits for a writer
    linkToDevZero,  // never ends
    oversized,      // a sparse regular file one byte over the reader's bound
    folder,
};

inline const char* UnusableFileName(UnusableFile kind) {
    switch (kind) {
        case UnusableFile::fifo:
            return "a FIFO";
        case UnusableFile::linkToDevZero:
            return "a link to /dev/zero";
        case UnusableFile::oversized:
            return "a file over the bound";
        case UnusableFile::folder:
            return "a folder";
    }
    return "";
}

// Puts one in place of `path` (which must not exist yet); `bound` is the reader's size bound.
// False when it could not be made.
inline bool MakeUnusableFile(const std::string& path, UnusableFile kind, std::uint64_t bound) {
    switch (kind) {
        case UnusableFile::fifo:
            return mkfifo(path.c_str(), 0600) == 0;
        case UnusableFile::linkToDevZero:
            return symlink("/dev/zero", path.c_str()) == 0;
        case UnusableFile::oversized:
            if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
                std::fputs("{}\n", file);
                std::fclose(file);
                return truncate(path.c_str(), static_cast<off_t>(bound + 1)) == 0;
            }
            return false;
        case UnusableFile::folder:
            return mkdir(path.c_str(), 0700) == 0;
    }
    return false;
}

// Ends the whole test program with a message when it is still alive `seconds` after this was
// made: a read that blocks on a FIFO or spins on /dev/zero would otherwise hang the test run
// instead of failing it.
// A character device that discards what is written to it, at `path` (made anew, as the null
// device) where the system lets the test make device nodes, else a link to /dev/null. Returns the
// device's path, or "" when neither could be made. Where a writer would replace the device, the
// made one is what it replaces, never the system's own.
inline std::string MakeNullDevice(const std::string& path) {
    if (mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        return path;
    }
    return symlink("/dev/null", path.c_str()) == 0 ? path : std::string();
}

class Deadline {
public:
    Deadline(std::string what, int seconds)
        : watcher_([this, what = std::move(what), seconds] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return over_; })) {
                  std::fprintf(stderr, "FAIL: %s did not return within %d s\n", what.c_str(),
                               seconds);
                  std::_Exit(1);
              }
          }) {}
    ~Deadline() {
        {
            const std::lock_guard lock(mutex_);
            over_ = true;
        }
        done_.notify_one();
        watcher_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    std::thread watcher_;
};
