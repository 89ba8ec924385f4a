#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <map>
#include <string>

// Counts the openings of folders and of the files in them as the kernel reports them, so that a
// test can tell how often something was read without timing it. The kernel merges an event with
// the unread one just before it when the two are alike: closings are watched too, so that an
// opening after a closing counts on its own (two openings with nothing between still count once).
class OpenCounter {
public:
    explicit OpenCounter(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
        Watch(folder);
    }
    ~OpenCounter() { ::close(fd_); }
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    // Watches one more folder; false when it cannot be watched.
    bool Watch(const std::string& folder) {
        const int watch = inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE);
        if (watch < 0) {
            watching_ = false;
            return false;
        }
        folders_[watch] = folder;
        return true;
    }
    bool IsWatching() const { return fd_ >= 0 && watching_; }

    // The openings since the last call: of each watched folder itself under its path, and of
    // each entry of a watched folder under its name.
    std::map<std::string, int> Take() {
        std::map<std::string, int> counts;
        alignas(inotify_event) char buffer[4096];
        ssize_t size = 0;
        while ((size = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->mask & IN_OPEN)
                    ++counts[event->len > 0 ? std::string(event->name) : folders_[event->wd]];
                at += sizeof(inotify_event) + event->len;
            }
        }
        return counts;
    }
    // The openings of the entry `name` since the last call.
    int Take(const std::string& name) { return Take()[name]; }

private:
    int fd_;
    bool watching_ = true;
    std::map<int, std::string> folders_;
};
