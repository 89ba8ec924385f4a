/*
 * Converts single values between the caller's types and the registry's raw bytes. DWORDs are four
 * bytes, least significant first; texts are written with a trailing zero byte, which reads strip
 * again.
 */
#include "platform/regfunctions.h"

namespace platform {

std::string TextUpToFirstZero(std::string_view bytes) {
    // With no zero byte, find returns npos and substr keeps every byte.
    return std::string(bytes.substr(0, bytes.find('\0')));
}

long WriteRegDword(const RegistryKey& key, std::string_view name, std::uint32_t value) {
    return key.SetValue(name, REG_DWORD, DwordBytes(value));
}

long WriteRegString(const RegistryKey& key, std::string_view name, std::string_view text) {
    std::string bytes(text);
    // The stored size is the text plus one, so "ab" is written as three bytes.
    bytes += '\0';
    return key.SetValue(name, REG_SZ, bytes);
}

std::uint32_t ReadRegDword(const RegistryKey& key, std::string_view name,
                           std::uint32_t defaultValue) {
    RegistryValue value;
    std::uint32_t number = 0;
    if (key.QueryValue(name, value) == kRegSuccess && DwordOf(value, number)) {
        return number;
    }
    return defaultValue;
}

void ReadRegString(std::string& text, const RegistryKey& key, std::string_view name,
                   const std::string& defaultText) {
    RegistryValue value;
    // A REG_SZ of zero bytes counts as missing here.
    if (key.QueryValue(name, value) == kRegSuccess && value.type == REG_SZ && !value.data.empty()) {
        text = TextUpToFirstZero(value.data);
    } else {
        text = defaultText;
    }
}

}  // namespace platform
