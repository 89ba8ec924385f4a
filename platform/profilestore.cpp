/*
 * Reads and writes one section of the per-user profile. Each call builds the section's key path
 * and passes the read or write to the registry helpers. Reads open the key only if it exists;
 * writes create it first.
 */
#include "platform/profilestore.h"

#include <optional>

#include "platform/regfunctions.h"

namespace platform {

namespace {

// The registry key and profile name the program sets at start-up.
constexpr const char* kProfileRoot = "Software\\Zandrix\\qalt57\\";

// Empty when the key or the value is missing; the value's type is left for the caller to check.
std::optional<RegistryValue> ReadValue(const std::string& keyPath, const std::string& name) {
    const std::optional<RegistryKey> key = RegistryKey::Open(HKEY_CURRENT_USER, keyPath);
    RegistryValue value;
    if (!key || key->QueryValue(name, value) != kRegSuccess) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

CProfileStore::CProfileStore(std::string section) : section_(std::move(section)) {}

std::string CProfileStore::KeyPath() const {
    return kProfileRoot + section_;
}

int CProfileStore::ReadInt(const std::string& name, int defaultValue) const {
    const std::optional<RegistryValue> value = ReadValue(KeyPath(), name);
    std::uint32_t number = 0;
    // A value of another type, or one that is not exactly four bytes, gives the default. The cast
    // keeps the bits, so a stored 0xFFFFFFFF reads as -1.
    if (value && DwordOf(*value, number)) {
        return static_cast<int>(number);
    }
    return defaultValue;
}

std::string CProfileStore::ReadString(const std::string& name,
                                      const std::string& defaultValue) const {
    const std::optional<RegistryValue> value = ReadValue(KeyPath(), name);
    // Unlike ReadRegString, an empty value of size zero is an empty text here.
    if (value && value->type == REG_SZ) {
        return TextUpToFirstZero(value->data);
    }
    return defaultValue;
}

bool CProfileStore::WriteInt(const std::string& name, int value) {
    const std::optional<RegistryKey> key = RegistryKey::Create(HKEY_CURRENT_USER, KeyPath());
    // The int is stored by its bits, so -1 is written as 0xFFFFFFFF.
    return key && WriteRegDword(*key, name, static_cast<std::uint32_t>(value)) == kRegSuccess;
}

bool CProfileStore::WriteString(const std::string& name, const std::string& value) {
    const std::optional<RegistryKey> key = RegistryKey::Create(HKEY_CURRENT_USER, KeyPath());
    return key && WriteRegString(*key, name, value) == kRegSuccess;
}

}  // namespace platform
