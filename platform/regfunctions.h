#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry.h"

// Reading and writing single values in a key the caller has opened (or created) and will close.
// None of them opens or creates a key; reads never fail, they fall back to the default.
namespace platform {

// Writes a REG_DWORD of 4 bytes. Returns the registry status (kRegSuccess on success).
long WriteRegDword(const RegistryKey& key, std::string_view name, std::uint32_t value);

// Writes a REG_SZ whose stored length includes the terminating zero byte. Returns the status.
long WriteRegString(const RegistryKey& key, std::string_view name, std::string_view text);

// The stored value when it exists and is a REG_DWORD; otherwise the default.
std::uint32_t ReadRegDword(const RegistryKey& key, std::string_view name,
                           std::uint32_t defaultValue);

// When the value exists, is a REG_SZ and its size is not zero, text becomes the stored
// characters up to the first zero byte or the end of the stored bytes, whichever comes first;
// otherwise text becomes the default text.
void ReadRegString(std::string& text, const RegistryKey& key, std::string_view name,
                   const std::string& defaultText);

// The stored characters of a REG_SZ: up to its first zero byte, or all of them.
std::string TextUpToFirstZero(std::string_view bytes);

}  // namespace platform
