// The registry file parser on arbitrary text: whatever it keeps is found again through the
// indexes, and is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry_format.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RegistryDocument document =
        ParseRegistryText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const RegistryKeyRecord& key : document.Keys()) {
        if (document.FindKey(key.Path()) != &key || !document.HasKey(key.Path())) {
            std::abort();
        }
        for (const RegistryValue& value : key.Values()) {
            if (key.FindValue(value.name) != &value) {
                std::abort();
            }
        }
    }
    const std::string text = FormatRegistryText(document);
    const RegistryDocument again = ParseRegistryText(text);
    if (again.damaged || FormatRegistryText(again) != text) {
        std::abort();
    }
    return 0;
}
