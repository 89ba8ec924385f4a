/*
 * Locates the two hive files, turns key paths into full paths with the hive name first, and passes
 * every open, query and change to the parsed file through LoadRegistryFile or UpdateRegistryFile.
 * The file names are fixed once, either by SetRegistryFiles or on the first RegistryFile call,
 * under one mutex. While a RegistryBatch lives on a thread, that thread's changes go into a
 * thread-local list instead of the file. The outermost batch then applies them in one update, in
 * the order they were made.
 */
#include "platform/registry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/registry_file.h"

namespace platform {

namespace {

constexpr const char* kMachineRegistryFile = "/etc/xdg/Zandrix/registry.reg";

// Shared by all threads. Once redirected is set, the defaults are never applied.
struct RegistryFiles {
    std::mutex mutex;
    bool redirected = false;
    std::string userFile;
    std::string machineFile;
};

// The changes an open batch has gathered on this thread, in the order they were made.
struct PendingChange {
    std::string keyPath;
    bool setsValue = false;  // else the change only creates the key
    std::string name;
    std::uint32_t type = REG_NONE;
    std::string data;
};
// Owned by the thread's outermost RegistryBatch. It is null when no batch is open, and then each
// change writes the file at once.
thread_local std::vector<PendingChange>* pendingChanges = nullptr;

RegistryFiles& Files() {
    static RegistryFiles files;
    return files;
}

// An unset or relative value counts as absent, so a relative HOME falls through to the password
// database.
std::string AbsoluteEnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] == '/') ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = AbsoluteEnvironmentPath("HOME");
    if (!home.empty()) {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

// The XDG base directory rule: $XDG_CONFIG_HOME when set to an absolute path, else ~/.config.
std::string DefaultUserFile() {
    std::string config = AbsoluteEnvironmentPath("XDG_CONFIG_HOME");
    if (config.empty()) {
        const std::string home = HomeFolder();
        if (home.empty()) {
            // Without a home folder the user hive's file name is empty.
            return {};
        }
        config = home + "/.config";
    }
    return config + "/Zandrix/registry.reg";
}

const char* HiveName(RegistryHive hive) {
    return hive == RegistryHive::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

// CurrentUser with "Software\A" gives "HKEY_CURRENT_USER\Software\A"; the empty path gives the
// hive name alone.
std::optional<std::string> FullKeyPath(RegistryHive hive, std::string_view path) {
    if (!IsValidKeyPath(path)) {
        return std::nullopt;
    }
    std::string fullPath = HiveName(hive);
    if (!path.empty()) {
        fullPath += '\\';
        fullPath += path;
    }
    return fullPath;
}

}  // namespace

void SetRegistryFiles(const std::string& userFile, const std::string& machineFile) {
    RegistryFiles& files = Files();
    const std::lock_guard<std::mutex> guard(files.mutex);
    files.redirected = true;
    files.userFile = userFile;
    files.machineFile = machineFile;
}

std::string RegistryFile(RegistryHive hive) {
    RegistryFiles& files = Files();
    const std::lock_guard<std::mutex> guard(files.mutex);
    if (!files.redirected) {
        files.redirected = true;
        files.userFile = DefaultUserFile();
        files.machineFile = kMachineRegistryFile;
    }
    return hive == RegistryHive::CurrentUser ? files.userFile : files.machineFile;
}

std::optional<RegistryKey> RegistryKey::Open(RegistryHive hive, std::string_view path) {
    std::optional<std::string> fullPath = FullKeyPath(hive, path);
    if (!fullPath) {
        return std::nullopt;
    }
    const auto document = LoadRegistryFile(RegistryFile(hive)).document;
    // The hive itself always opens. HasKey also accepts a path that exists only as the parent of
    // stored keys.
    if (!path.empty() && !document->HasKey(*fullPath)) {
        return std::nullopt;
    }
    return RegistryKey(hive, std::move(*fullPath));
}

std::optional<RegistryKey> RegistryKey::Create(RegistryHive hive, std::string_view path) {
    if (hive != RegistryHive::CurrentUser) {
        return std::nullopt;
    }
    if (std::optional<RegistryKey> existing = Open(hive, path)) {
        return existing;
    }
    std::optional<std::string> fullPath = FullKeyPath(hive, path);
    if (!fullPath) {
        return std::nullopt;
    }
    // Inside a batch the key is only recorded. Until Commit the file does not hold it, so Open
    // still fails for it.
    if (pendingChanges != nullptr) {
        pendingChanges->push_back({*fullPath, false, {}, REG_NONE, {}});
        return RegistryKey(hive, std::move(*fullPath));
    }
    // The key is looked up again inside the update, which sees the file as it is at that moment.
    const bool created = UpdateRegistryFile(RegistryFile(hive), [&](RegistryDocument& document) {
        if (document.HasKey(*fullPath)) {
            return false;
        }
        document.AddKey(*fullPath);
        return true;
    });
    if (!created) {
        return std::nullopt;
    }
    return RegistryKey(hive, std::move(*fullPath));
}

long RegistryKey::QueryValue(std::string_view name, RegistryValue& value) const {
    const auto document = LoadRegistryFile(RegistryFile(hive_)).document;
    const RegistryKeyRecord* key = document->FindKey(fullPath_);
    // A missing key and a missing value both give kRegNotFound, and value is then left as it was.
    const RegistryValue* found = key != nullptr ? key->FindValue(name) : nullptr;
    if (found == nullptr) {
        return kRegNotFound;
    }
    value = *found;
    return kRegSuccess;
}

long RegistryKey::SetValue(std::string_view name, std::uint32_t type, std::string_view data) const {
    if (hive_ != RegistryHive::CurrentUser) {
        return kRegAccessDenied;
    }
    if (!IsPlainText(name)) {
        return kRegInvalidParameter;
    }
    if (pendingChanges != nullptr) {
        // Name and data are copied into owned strings, because the views need not live until
        // Commit.
        pendingChanges->push_back({fullPath_, true, std::string(name), type, std::string(data)});
        return kRegSuccess;
    }
    const bool written = UpdateRegistryFile(RegistryFile(hive_), [&](RegistryDocument& document) {
        // A key another process's repair dropped comes back rather than failing the write.
        document.AddKey(fullPath_).SetValue(name, type, std::string(data));
        return true;
    });
    return written ? kRegSuccess : kRegIoFailed;
}

// Only the first batch on a thread creates the list. A nested batch finds it non-null and joins
// it.
RegistryBatch::RegistryBatch() : outermost_(pendingChanges == nullptr) {
    if (outermost_) {
        pendingChanges = new std::vector<PendingChange>();
    }
}

RegistryBatch::~RegistryBatch() {
    if (outermost_) {
        // The result is dropped here. A caller who needs it calls Commit first, which empties the
        // list, so the destructor then writes nothing.
        Commit();
        delete pendingChanges;
        pendingChanges = nullptr;
    }
}

bool RegistryBatch::Commit(int* error) {
    if (error != nullptr) {
        *error = 0;
    }
    // A nested batch writes nothing; its changes stay for the outermost one.
    if (!outermost_ || pendingChanges->empty()) {
        return true;
    }
    const std::vector<PendingChange> changes = std::move(*pendingChanges);
    pendingChanges->clear();
    return UpdateRegistryFile(
        RegistryFile(RegistryHive::CurrentUser),
        [&](RegistryDocument& document) {
            for (const PendingChange& change : changes) {
                // AddKey returns the existing key or adds it. So a key that is created and then
                // given values ends up as one record, and when one name is set twice the last
                // write wins.
                RegistryKeyRecord& key = document.AddKey(change.keyPath);
                if (change.setsValue) {
                    key.SetValue(change.name, change.type, change.data);
                }
            }
            return true;
        },
        error);
}

}  // namespace platform
