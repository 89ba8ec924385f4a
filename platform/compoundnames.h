#pragma once

#include <optional>
#include <string>
#include <string_view>

// How a compound file's directory compares the names of one storage's entries: by length
// first, then code unit by code unit with each UTF-16 code unit upper-cased by its simple
// Unicode mapping (a surrogate stays as it is). Two names compare equal exactly when their keys
// below are equal; a storage holds no two such entries.
namespace platform {

// The key of a name given in UTF-16 code units.
std::u16string CompoundNameKey(std::u16string_view name);

// The key of a name given in UTF-8, as libgsf hands names out; nullopt when it is no valid UTF-8.
std::optional<std::u16string> CompoundNameKey(std::string_view utf8Name);

}  // namespace platform
