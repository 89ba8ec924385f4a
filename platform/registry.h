#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry_document.h"

// The registry store: two hives kept as text files in the registry export format.
// HKEY_CURRENT_USER is a per-user file, ${XDG_CONFIG_HOME:-$HOME/.config}/Zandrix/registry.reg;
// HKEY_LOCAL_MACHINE is the machine-wide file /etc/xdg/Zandrix/registry.reg, which the program
// only reads. Key paths are given below the hive with backslashes ("Software\Zandrix\qalt57")
// and, like value names, compare case-insensitively for the Latin letters.
namespace platform {

enum class RegistryHive { CurrentUser, LocalMachine };
inline constexpr RegistryHive HKEY_CURRENT_USER = RegistryHive::CurrentUser;
inline constexpr RegistryHive HKEY_LOCAL_MACHINE = RegistryHive::LocalMachine;

// Registry status codes, numbered as the registry numbers them.
inline constexpr long kRegSuccess = 0;
inline constexpr long kRegNotFound = 2;
inline constexpr long kRegAccessDenied = 5;
inline constexpr long kRegInvalidParameter = 87;
inline constexpr long kRegIoFailed = 1016;

// Puts both hives in other files (tests use temporary ones).
void SetRegistryFiles(const std::string& userFile, const std::string& machineFile);
// The file that holds the hive; empty when no home folder is known.
std::string RegistryFile(RegistryHive hive);

// An opened key. It names the key only: every query reads the hive's file as it is now (parsing
// it again only when it changed) and every change rewrites it, so other processes' changes are
// seen at once.
class RegistryKey {
public:
    // Opens a key that exists (the empty path is the hive itself).
    static std::optional<RegistryKey> Open(RegistryHive hive, std::string_view path);
    // Opens the key, creating it when missing. Only under HKEY_CURRENT_USER: the machine-wide
    // hive is read-only.
    static std::optional<RegistryKey> Create(RegistryHive hive, std::string_view path);

    // kRegSuccess with the value's type and bytes, or kRegNotFound.
    long QueryValue(std::string_view name, RegistryValue& value) const;
    // Adds or replaces a value. kRegAccessDenied under HKEY_LOCAL_MACHINE, kRegInvalidParameter
    // for a name with control characters or broken UTF-8, kRegIoFailed when the file could not
    // be written.
    long SetValue(std::string_view name, std::uint32_t type, std::string_view data) const;

    RegistryHive Hive() const { return hive_; }
    // The full path, hive name first.
    const std::string& FullPath() const { return fullPath_; }

private:
    RegistryKey(RegistryHive hive, std::string fullPath)
        : hive_(hive), fullPath_(std::move(fullPath)) {}

    RegistryHive hive_;
    std::string fullPath_;
};

// Gathers the changes this thread makes to HKEY_CURRENT_USER while it lives and writes them in one
// go: one lock, one write of the file, one rename. Keys created and values set meanwhile succeed
// at once and are written by Commit (or by the destructor); reads meanwhile see the file as it
// is, without them. A batch opened inside another joins the outer one.
class RegistryBatch {
public:
    RegistryBatch();
    ~RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;

    // Writes what was gathered; false when the file could not be written, and `error`, when
    // given, then gets the system's error number of the failure (else 0).
    bool Commit(int* error = nullptr);

private:
    bool outermost_ = false;
};

}  // namespace platform
