#include <locale.h>
#include <array>
#include <charconv>
#include <clocale>
#include <cstdlib>

#include "mainwnd/evaluation.h"
#include "platform/profilestore.h"

namespace {

const char* const kSection = "rgs730";

std::string ValueName(const char* stem, int k) {
    return stem + std::to_string(k + 1);
}

// "%f": six decimals and a full stop, whatever the process locale.
std::string FormatSixDecimals(double value) {
    std::array<char, 400> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 6);
    return std::string(buffer.data(), result.ptr);
}

// atof in the "C" locale: leading blanks skipped, the longest prefix that reads as a number, 0
// when there is none.
double ReadLeadingNumber(const std::string& text) {
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c == static_cast<locale_t>(nullptr)) {
        return std::atof(text.c_str());
    }
    const double value = strtod_l(text.c_str(), nullptr, c);
    freelocale(c);
    return value;
}

}  // namespace

void CEvaluation::LoadUserValues() {
    platform::CProfileStore store(kSection);
    for (int k = 0; k < kUserComponentCount; ++k) {
        const int entry = store.ReadInt(ValueName("UserName", k), userComponent[k]);
        // The list cannot select an entry it does not have; it then holds no selection.
        userComponent[k] = entry >= 0 && entry < kUserComponentEntryCount ? entry : -1;
    }
    for (int k = 0; k < kUserComponentCount; ++k) {
        userValue[k] = ReadLeadingNumber(store.ReadString(ValueName("UserValue", k), "0"));
    }
    calibUnitsMol = store.ReadInt("InRazmernMol", calibUnitsMol);
}

void CEvaluation::SaveUserValues() const {
    platform::CProfileStore store(kSection);
    for (int k = 0; k < kUserComponentCount; ++k) {
        store.WriteInt(ValueName("UserName", k), userComponent[k]);
    }
    for (int k = 0; k < kUserComponentCount; ++k) {
        store.WriteString(ValueName("UserValue", k), FormatSixDecimals(userValue[k]));
    }
    store.WriteInt("InRazmernMol", calibUnitsMol);
}
