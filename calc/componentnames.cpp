// Per-user component names and calibration-gas uncertainties, profile section "rgs730".
#include <algorithm>

#include "calc/componenttable.h"
#include "platform/cnumbers.h"
#include "platform/profilestore.h"

namespace {

const char* const kSection = "rgs730";

std::string ValueName(const char* stem, int index) {
    return stem + std::to_string(index);
}

// Records 0 to 93; a table short of them (a damaged file) is handled up to what it holds.
int NamedCount(const std::vector<ComponentRecord>& components) {
    return std::min<int>(kComponentCount, static_cast<int>(components.size()));
}

}  // namespace

void CComponentTable::LoadComponentNames() {
    const platform::CProfileStore profile(kSection);
    for (int d = 0; d < NamedCount(components); ++d) {
        components[d].alias = profile.ReadString(ValueName("UName", d), GetStandardName(d));
        calibGasUncertainty[d] = platform::AtofC(profile.ReadString(ValueName("UxGr", d), "0"));
    }
}

void CComponentTable::SaveComponentNames() const {
    platform::CProfileStore profile(kSection);
    for (int d = 0; d < NamedCount(components); ++d) {
        profile.WriteString(ValueName("UName", d), components[d].alias);
        profile.WriteString(ValueName("UxGr", d), platform::FormatFixed6(calibGasUncertainty[d]));
    }
}
