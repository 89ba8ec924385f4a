#include "platform/registry_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/registry_file_cache.h"
#include "platform/registry_format.h"
#include "platform/regularfile.h"

namespace platform {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string ParentFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat status;
    if (stat(folder.c_str(), &status) != 0) {
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    const FileDescriptor fd(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
    return fd.Get() >= 0 && fsync(fd.Get()) == 0;
}

std::string FileName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The temporary files of a write: "." + the file's name + "." + six letters or digits, as
// mkostemp fills in "XXXXXX".
constexpr std::size_t kTemporarySuffixLength = 6;

std::string TemporaryFilePrefix(const std::string& path) {
    std::string prefix(1, '.');
    prefix += FileName(path);
    prefix += '.';
    return prefix;
}

bool IsTemporaryFileOf(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + kTemporarySuffixLength || !entry.starts_with(prefix)) {
        return false;
    }
    for (char c : entry.substr(prefix.size())) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) {
            return false;
        }
    }
    return true;
}

// A writer killed between creating its temporary file and the rename leaves the file behind.
// Called under the lock, where no writer of the store is in the middle of a write, so every
// file of the temporary pattern is such a leftover.
void RemoveLeftoverTemporaryFiles(const std::string& path) {
    const std::string prefix = TemporaryFilePrefix(path);
    DIR* folder = opendir(ParentFolder(path).c_str());
    if (folder == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        if (IsTemporaryFileOf(entry->d_name, prefix)) {
            unlinkat(dirfd(folder), entry->d_name, 0);  // never a folder: flag 0
        }
    }
    closedir(folder);
}

// Writes the bytes to a new file that then replaces path. Returns the new file's identity.
std::optional<RegistryFileIdentity> WriteFileAtomically(const std::string& path,
                                                        std::string_view bytes) {
    const std::string folder = ParentFolder(path);
    std::string temporary = folder + "/" + TemporaryFilePrefix(path) + "XXXXXX";
    FileDescriptor fd(mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        return std::nullopt;
    }
    struct stat status;
    const bool written = WriteAll(fd.Get(), bytes) && fsync(fd.Get()) == 0 &&
                         fstat(fd.Get(), &status) == 0 && fd.Close() &&
                         rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) {
        const int error = errno;
        unlink(temporary.c_str());
        errno = error;
        return std::nullopt;
    }
    SyncFolder(folder);
    return RegistryFileIdentity::Of(status);
}

bool CopyRegularFileTo(const std::string& from, int to) {
    const FileDescriptor source(OpenForReading(from.c_str()));
    struct stat status;
    if (source.Get() < 0 || fstat(source.Get(), &status) != 0) {
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        if (S_ISDIR(status.st_mode)) {
            errno = EISDIR;  // a folder put in the file's place: the write's reason
        }
        return false;
    }
    char buffer[65536];
    while (true) {
        const ssize_t count = read(source.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            return fsync(to) == 0;
        }
        if (!WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(count)))) {
            return false;
        }
    }
}

// Keeps the damaged file under the first free name: a hard link where the file system allows
// one (it needs no read access and copies nothing), else a copy.
bool KeepDamagedFile(const std::string& path) {
    constexpr int kMaxAttempts = 10000;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::string aside = path + ".corrupt";
        if (attempt > 0) {
            aside += '.';
            aside += std::to_string(attempt);
        }
        if (link(path.c_str(), aside.c_str()) == 0) {
            return true;
        }
        if (errno == ENOENT) {
            return access(path.c_str(), F_OK) != 0;  // nothing left to keep
        }
        if (errno == EEXIST) {
            continue;
        }
        FileDescriptor copy(
            OpenRetrying(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
        if (copy.Get() < 0 && errno == EEXIST) {
            continue;
        }
        if (copy.Get() < 0) {
            return false;
        }
        if (CopyRegularFileTo(path, copy.Get()) && copy.Close()) {
            return true;
        }
        unlink(aside.c_str());
        return false;
    }
    return false;
}

bool IsPermanentOpenError(int error) {
    return error == EACCES || error == EPERM || error == ELOOP || error == ENXIO;
}

std::shared_ptr<const RegistryDocument> DamagedDocument() {
    static const std::shared_ptr<const RegistryDocument> damaged = [] {
        auto document = std::make_shared<RegistryDocument>();
        document->damaged = true;
        return document;
    }();
    return damaged;
}

std::shared_ptr<const RegistryDocument> EmptyDocument() {
    static const std::shared_ptr<const RegistryDocument> empty =
        std::make_shared<const RegistryDocument>();
    return empty;
}

}  // namespace

LoadedRegistryFile LoadRegistryFile(const std::string& path) {
    LoadedRegistryFile result;
    result.document = EmptyDocument();
    if (path.empty()) {
        return result;
    }
    const FileDescriptor fd(OpenForReading(path.c_str()));
    if (fd.Get() < 0) {
        const int error = errno;
        if (error != ENOENT && error != ENOTDIR) {
            const bool damaged = IsPermanentOpenError(error);
            result.document = damaged ? DamagedDocument() : EmptyDocument();
            result.unavailable = !damaged;
        }
        return result;
    }
    struct stat status;
    if (fstat(fd.Get(), &status) != 0) {
        result.unavailable = true;
        return result;
    }
    if (!S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > kMaxRegistryFileSize) {
        result.document = DamagedDocument();
        return result;
    }
    // The file is read and parsed once per change: while it keeps its identity (device, inode,
    // size, modification time to the nanosecond) the document parsed before serves.
    const RegistryFileIdentity identity = RegistryFileIdentity::Of(status);
    if (auto cached = FindCachedByIdentity(path, identity)) {
        result.document = std::move(cached);
        return result;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    if (!ReadUpTo(fd.Get(), kMaxRegistryFileSize, bytes)) {
        result.unavailable = true;
        return result;
    }
    if (bytes.size() > kMaxRegistryFileSize) {
        result.document = DamagedDocument();
        return result;
    }
    // A settled file is known by its identity alone; hashing its bytes would only cost time.
    std::optional<std::size_t> contentHash;
    if (!IsSettled(identity)) {
        contentHash = RegistryContentHash(bytes);
        if (auto cached = FindCachedByContent(path, identity, *contentHash)) {
            result.document = std::move(cached);
            return result;
        }
    }
    result.document = std::make_shared<const RegistryDocument>(ParseRegistryText(bytes));
    // Kept only when the file did not change while it was read (an edit in place).
    struct stat after;
    if (fstat(fd.Get(), &after) == 0 && RegistryFileIdentity::Of(after) == identity) {
        StoreCached(path, {identity, contentHash, result.document});
    }
    return result;
}

namespace {

// The file a write replaces: `path` itself, or, when path is a symbolic link (people keep their
// configuration as links into a folder of their own), the file at the end of its chain of links,
// so that the link stays and its target is what changes. Relative targets are taken from the
// folder of the link that names them, as the system follows them. A link whose chain ends
// nowhere or loops fails the write (ENOENT, ELOOP): a new file put in the link's place would
// leave the target behind, never updated again. A device is never replaced (ENODEV): a store
// linked to /dev/null would otherwise swap the system's device for a file when run as root.
std::optional<std::string> FileToReplace(const std::string& path) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? std::optional<std::string>(path) : std::nullopt;
    }
    std::string target = path;
    if (S_ISLNK(status.st_mode)) {
        std::unique_ptr<char, decltype(&free)> resolved(realpath(path.c_str(), nullptr), &free);
        if (!resolved || stat(resolved.get(), &status) != 0) {
            return std::nullopt;
        }
        target = resolved.get();
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        errno = ENODEV;
        return std::nullopt;
    }
    return target;
}

// The error number of the call that just failed; EIO where it left none.
int LastError() {
    return errno != 0 ? errno : EIO;
}

// Takes the lock of the file a write replaces: one lock per file, beside the file at the end of
// the chain of links, so that writers that reach one file by different routes (a link, the file's
// own path, a folder that is a link) exclude each other. The chain may change while the writer
// waits; the lock then guards another file, so it is let go and the chain followed anew. Returns
// the file, with `lock` the open lock file that holds the lock until it is closed, or nothing with
// errno set.
std::optional<std::string> LockFileToReplace(const std::string& path, int& lock) {
    constexpr int kMaxAttempts = 100;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        errno = 0;
        std::optional<std::string> target = FileToReplace(path);
        if (!target) {
            return std::nullopt;
        }
        const std::string lockPath = *target + ".lock";
        FileDescriptor candidate(OpenRetrying(lockPath.c_str(), O_RDWR | O_CREAT | O_NOCTTY, 0600));
        if (candidate.Get() < 0) {
            return std::nullopt;
        }
        int locked;
        do {
            locked = flock(candidate.Get(), LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            return std::nullopt;
        }
        errno = 0;
        const std::optional<std::string> now = FileToReplace(path);
        if (!now) {
            return std::nullopt;
        }
        if (*now == *target) {
            lock = candidate.Release();
            return target;
        }
    }
    errno = EAGAIN;  // the links keep changing under the writer
    return std::nullopt;
}

// As UpdateRegistryFile; returns 0 or the error number of the failure.
int UpdateRegistryFileOrError(const std::string& path,
                              const std::function<bool(RegistryDocument&)>& change) {
    if (path.empty() || path.back() == '/') {
        return EINVAL;
    }
    errno = 0;
    if (!MakeFolders(ParentFolder(path))) {
        return LastError();
    }
    int lockFd = -1;
    const std::optional<std::string> target = LockFileToReplace(path, lockFd);
    const FileDescriptor lock(lockFd);
    if (!target) {
        return LastError();
    }
    // Re-read under the lock: another process may have written since the caller last looked.
    LoadedRegistryFile file = LoadRegistryFile(path);
    if (file.unavailable) {
        return EIO;
    }
    RemoveLeftoverTemporaryFiles(*target);
    auto document = std::make_shared<RegistryDocument>(*file.document);
    if (!change(*document)) {
        return 0;
    }
    const std::string text = FormatRegistryText(*document);
    if (text.size() > kMaxRegistryFileSize) {
        return EFBIG;  // the next read would take it for damaged and lose every value
    }
    errno = 0;
    if (document->damaged && !KeepDamagedFile(*target)) {
        return LastError();
    }
    errno = 0;
    const std::optional<RegistryFileIdentity> written = WriteFileAtomically(*target, text);
    if (!written) {
        return LastError();
    }
    // What was written is what the next read would parse; the text is well-formed by
    // construction, so the document is no longer damaged.
    document->damaged = false;
    StoreCached(path, {*written, RegistryContentHash(text), std::move(document)});
    return 0;
}

}  // namespace

bool UpdateRegistryFile(const std::string& path,
                        const std::function<bool(RegistryDocument&)>& change, int* error) {
    const int failure = UpdateRegistryFileOrError(path, change);
    if (error != nullptr) {
        *error = failure;
    }
    return failure == 0;
}

}  // namespace platform
