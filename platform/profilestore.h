#pragma once

#include <string>

namespace platform {

// The program's per-user profile: one section is the key
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section> of the registry store
// (the registry key and the profile name are set once at start-up: "Zandrix" and "qalt57").
// Integers are REG_DWORD values, texts REG_SZ values. A value that is missing or cannot be read
// gives the caller's default; writes create the key and replace the value.
class CProfileStore {
public:
    explicit CProfileStore(std::string section);

    int ReadInt(const std::string& name, int defaultValue) const;
    std::string ReadString(const std::string& name, const std::string& defaultValue) const;
    bool WriteInt(const std::string& name, int value);
    bool WriteString(const std::string& name, const std::string& value);

    // The key path of the section below HKEY_CURRENT_USER.
    std::string KeyPath() const;

private:
    std::string section_;
};

}  // namespace platform
