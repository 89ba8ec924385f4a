#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The contents of one registry file in memory: keys by their full path (hive name first), each
// with its typed values. Key paths and value names compare case-insensitively for the Latin
// letters, as the registry does.
namespace platform {

// Value types, numbered as the registry numbers them.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;

struct RegistryValue {
    std::string name;  // empty for the key's default value
    std::uint32_t type = REG_NONE;
    std::string data;  // the stored bytes; a text written by the program ends in its zero byte
};

// A key with its values in the order they were first set. A key of many values finds them
// through an index, so that reading a file of any shape stays linear in its size.
class RegistryKeyRecord {
public:
    explicit RegistryKeyRecord(std::string path) : path_(std::move(path)) {}

    // e.g. HKEY_CURRENT_USER\Software\Zandrix
    const std::string& Path() const { return path_; }
    const std::vector<RegistryValue>& Values() const { return values_; }

    const RegistryValue* FindValue(std::string_view name) const;
    // Adds the value or replaces the one of the same name (keeping its spelling and place).
    void SetValue(std::string_view name, std::uint32_t type, std::string data);

private:
    std::size_t PlaceOf(std::string_view name) const;  // values_.size() when missing

    std::string path_;
    std::vector<RegistryValue> values_;
    // Folded name to place in values_; filled only once the key holds more values than a short
    // walk serves, which keeps the many small keys small.
    std::unordered_map<std::string, std::size_t> valueIndex_;
};

// The keys in the order they were first added, found through an index ordered by the folded path
// (which also answers whether any key lies below a path).
class RegistryDocument {
public:
    // Set when the text held anything that is not a header, a key, a value or a blank line;
    // whatever was well-formed is still in the keys.
    bool damaged = false;

    const std::vector<RegistryKeyRecord>& Keys() const { return keys_; }
    RegistryKeyRecord* FindKey(std::string_view path);
    const RegistryKeyRecord* FindKey(std::string_view path) const;
    // True when the key is listed itself or has a key below it.
    bool HasKey(std::string_view path) const;
    // The key's record, appended when it is missing.
    RegistryKeyRecord& AddKey(std::string_view path);

private:
    std::vector<RegistryKeyRecord> keys_;
    std::map<std::string, std::size_t> keyIndex_;  // folded path to place in keys_
};

// The 4 little-endian bytes of a REG_DWORD.
std::string DwordBytes(std::uint32_t number);
// True, with the number, when the value is a REG_DWORD of 4 bytes.
bool DwordOf(const RegistryValue& value, std::uint32_t& number);

// Text the file can hold between quotes: valid UTF-8 without control characters.
bool IsPlainText(std::string_view text);

// A key path below a hive: names of 1 to 255 bytes of plain text, separated by single
// backslashes; the empty path is the hive itself.
bool IsValidKeyPath(std::string_view path);

}  // namespace platform
