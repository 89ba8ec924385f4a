#include "controls/folderlisting.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/paths.h"
#include "platform/text.h"

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool IsDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Whether the entry is a folder, a link being judged by what it points to; a dangling link or a
// link that loops onto itself is none.
bool EntryIsFolder(DIR* dir, const dirent* entry) {
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat info {};
    return fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The first sub-folder of `folder` whose name equals `name` ignoring case, or empty.
std::string FindSubFolderIgnoringCase(const std::string& folder, const std::string& name) {
    for (const std::string& candidate : ReadSubFolderNames(folder)) {
        if (platform::EqualsNoCaseLocale(candidate, name))
            return candidate;
    }
    return {};
}

}  // namespace

OpenedFolder::OpenedFolder(const std::string& path)
    : fd_(::open(path.empty() ? "/" : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

OpenedFolder::~OpenedFolder() {
    if (fd_ >= 0)
        ::close(fd_);
}

OpenedFolder::OpenedFolder(OpenedFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OpenedFolder& OpenedFolder::operator=(OpenedFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

OpenedFolder OpenedFolder::Sub(const std::string& name) const {
    OpenedFolder sub;
    if (fd_ >= 0)
        sub.fd_ = ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return sub;
}

std::vector<std::string> ReadSubFolderNames(const std::string& folder) {
    return OpenedFolder(folder).SubFolderNames();
}

std::vector<std::string> OpenedFolder::SubFolderNames() const {
    std::vector<std::string> names;
    if (fd_ < 0)
        return names;
    const int listing = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (listing < 0)
        return names;
    const DirHandle dir(fdopendir(listing));
    if (!dir) {
        ::close(listing);
        return names;
    }
    // From the start, so that every call reads the folder as it is now.
    rewinddir(dir.get());
    while (const dirent* entry = readdir(dir.get())) {
        if (!IsDotEntry(entry->d_name) && EntryIsFolder(dir.get(), entry))
            names.emplace_back(entry->d_name);
    }
    // Ordered as the names read, so that a name in Windows-1251 sorts among its UTF-8 fellows.
    struct Named {
        std::string text;
        std::string name;
    };
    std::vector<Named> entries;
    entries.reserve(names.size());
    for (std::string& name : names)
        entries.push_back({platform::FileNameText(name), std::move(name)});
    std::stable_sort(entries.begin(), entries.end(), [](const Named& a, const Named& b) {
        return platform::CompareNoCaseLatin(a.text, b.text) < 0;
    });
    names.clear();
    for (Named& entry : entries)
        names.push_back(std::move(entry.name));
    return names;
}

bool FolderExistsIgnoringCase(const std::string& path) {
    return !ResolveFolderIgnoringCase(path).empty();
}

std::string ResolveFolderIgnoringCase(const std::string& path) {
    if (path.empty())
        return {};
    if (IsFolder(path))
        return path;
    // Walk from the top, taking each component as it is on disk when only its case differs.
    std::string resolved = path.front() == '/' ? "/" : "";
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty())
            continue;
        const auto under = [&resolved](const std::string& name) {
            return resolved.empty() ? name : platform::JoinFolderPath(resolved, name);
        };
        std::string next = under(component);
        if (!IsFolder(next)) {
            const std::string onDisk =
                FindSubFolderIgnoringCase(resolved.empty() ? "." : resolved, component);
            if (onDisk.empty())
                return {};
            next = under(onDisk);
        }
        resolved = std::move(next);
    }
    return resolved;
}
