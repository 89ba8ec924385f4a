#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <string>

// Counts the files renamed onto one name in a folder while it lives: every replacement of the
// registry file is one such rename. The kernel merges an event with the unread one just before
// it when the two are alike, so renames onto the same name would count once however many there
// were: the renames away from the temporary names are watched too and stand between them.
class RenameCounter {
public:
    explicit RenameCounter(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(fd_, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~RenameCounter() { close(fd_); }
    RenameCounter(const RenameCounter&) = delete;
    RenameCounter& operator=(const RenameCounter&) = delete;

    // The renames onto `name` since the last call.
    int Count(const std::string& name) const {
        int count = 0;
        alignas(inotify_event) char buffer[65536];
        ssize_t length;
        while ((length = read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                count += (event->mask & IN_MOVED_TO) && event->len > 0 && name == event->name;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int fd_;
};
