/*
 * Builds the comparison key of a compound-file entry name by upper-casing each UTF-16 code unit in
 * place, so the key is always as long as the name. The UTF-8 overload converts with GLib and then
 * hands the result to the UTF-16 one.
 */
#include "compoundnames.h"

#include <glib.h>

namespace platform {

std::u16string CompoundNameKey(std::u16string_view name) {
    std::u16string key(name);
    for (char16_t& unit : key) {
        const gunichar upper = g_unichar_toupper(unit);
        // A mapping outside the unit's plane would change the name's length; none is taken.
        if (upper <= 0xFFFF) {
            unit = static_cast<char16_t>(upper);
        }
    }
    return key;
}

std::optional<std::u16string> CompoundNameKey(std::string_view utf8Name) {
    glong units = 0;
    gunichar2* utf16 = g_utf8_to_utf16(utf8Name.data(), static_cast<glong>(utf8Name.size()),
                                       nullptr, &units, nullptr);
    // Invalid or truncated UTF-8 makes the conversion return null, which becomes nullopt.
    if (utf16 == nullptr) {
        return std::nullopt;
    }
    const std::u16string name(reinterpret_cast<const char16_t*>(utf16),
                              static_cast<std::size_t>(units));
    g_free(utf16);
    return CompoundNameKey(name);
}

}  // namespace platform
