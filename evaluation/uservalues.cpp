/*
 * Loads and saves the main window's per-user values in the profile section "rgs730": the component
 * choices, the numbers typed for them, and the calibration units flag. LoadUserValues falls back
 * on the members' current values for the integers and on "0" for the numbers. SaveUserValues sets
 * userValuesSaved_ and writes the same keys back, with each number written as six-decimal text.
 */
#include "evaluation/evaluation.h"
#include "platform/cnumbers.h"
#include "platform/profilestore.h"

namespace {

const char* const kSection = "rgs730";

// Keys are numbered from 1, so k = 0 gives "UserName1" and "UserValue1".
std::string ValueName(const char* stem, int k) {
    return stem + std::to_string(k + 1);
}

}  // namespace

void CEvaluation::LoadUserValues() {
    const platform::CProfileStore store(kSection);
    for (int k = 0; k < kUserComponentCount; ++k) {
        const int entry = store.ReadInt(ValueName("UserName", k), userComponent[k]);
        // The list cannot select an entry it does not have; it then holds no selection.
        userComponent[k] = entry >= 0 && entry < kUserComponentEntryCount ? entry : -1;
    }
    for (int k = 0; k < kUserComponentCount; ++k) {
        // The text is read as its leading number, as the tests show: "  2.25abc" gives 2.25 and
        // "abc" gives 0.
        userValue[k] = platform::AtofC(store.ReadString(ValueName("UserValue", k), "0"));
    }
    calibUnitsMol = store.ReadInt("InRazmernMol", calibUnitsMol);
}

void CEvaluation::SaveUserValues() {
    userValuesSaved_ = true;
    platform::CProfileStore store(kSection);
    for (int k = 0; k < kUserComponentCount; ++k) {
        store.WriteInt(ValueName("UserName", k), userComponent[k]);
    }
    for (int k = 0; k < kUserComponentCount; ++k) {
        store.WriteString(ValueName("UserValue", k), platform::FormatFixed6(userValue[k]));
    }
    store.WriteInt("InRazmernMol", calibUnitsMol);
}
