/*
 * Defines the program's one component table and calibration-gas uncertainty store, and reads
 * per-component constants by index and reference temperature. Each getter first checks the index
 * against the rows and the temperature against its allowed keys, and gives 0.0 when either fails.
 * Alias look-up walks the rows and takes the first match under locale case folding. CAliasIndex
 * computes the same answers once, so later look-ups need no walk.
 */
#include "calc/componenttable.h"

#include "calc/calcsettings.h"
#include "platform/text.h"

CComponentTable theComponentTable;
std::array<double, kComponentCount> calibGasUncertainty{};

namespace {

bool IsMeteringTemperature(double t) {
    // Exact comparisons: 15.0 is a key, but 15.5 is not and yields 0.0 from the getters.
    return t == 0 || t == 15 || t == 20;
}
bool IsCombustionTemperature(double t) {
    return IsMeteringTemperature(t) || t == 25;
}

// The alias look-up's result indexes the per-component arrays; a row numbered outside 1 to 94 (a
// damaged file, e.g. a number that saturated to INT_MIN) names no component and cannot match.
bool NamesComponent(const ComponentRecord& r) {
    return r.componentNumber >= 1 && r.componentNumber <= kComponentCount;
}

}  // namespace

double CComponentTable::GetZ(int index, double t) const {
    if (index < 0 || index >= static_cast<int>(components.size()) || !IsMeteringTemperature(t)) {
        return 0.0;
    }
    // Tested after the range checks, so an out-of-range index or temperature still gives 0.0
    // rather than 1.0.
    if (calcSettings.Ideal != 0) {
        return 1.0;
    }
    const ComponentRecord& r = components[index];
    // t is already one of 0, 15 or 20 here, so the last branch means 20.
    return t == 0 ? r.z0 : t == 15 ? r.z15 : r.z20;
}

double CComponentTable::GetSqrtB(int index, double t) const {
    if (index < 0 || index >= static_cast<int>(components.size()) || !IsMeteringTemperature(t)) {
        return 0.0;
    }
    if (calcSettings.Ideal != 0) {
        return 0.0;
    }
    const ComponentRecord& r = components[index];
    return t == 0 ? r.sqrtB0 : t == 15 ? r.sqrtB15 : r.sqrtB20;
}

double CComponentTable::GetHs(int index, double t) const {
    if (index < 0 || index >= static_cast<int>(components.size()) || !IsCombustionTemperature(t)) {
        return 0.0;
    }
    const ComponentRecord& r = components[index];
    // t is one of 0, 15, 20 or 25 here, so the last branch means 25.
    return t == 0 ? r.hs0 : t == 15 ? r.hs15 : t == 20 ? r.hs20 : r.hs25;
}

double CComponentTable::GetHi(int index, double t) const {
    if (index < 0 || index >= static_cast<int>(components.size()) || !IsCombustionTemperature(t)) {
        return 0.0;
    }
    const ComponentRecord& r = components[index];
    return t == 0 ? r.hi0 : t == 15 ? r.hi15 : t == 20 ? r.hi20 : r.hi25;
}

int CComponentTable::FindByAlias(const std::string& name) const {
    for (const ComponentRecord& r : components) {
        if (NamesComponent(r) && platform::EqualsNoCaseLocale(r.alias, name)) {
            // A row numbered 1 gives index 0; rows before it win over later rows with an equal
            // alias.
            return r.componentNumber - 1;
        }
    }
    return -1;
}

CAliasIndex::CAliasIndex(const CComponentTable& table) {
    for (const ComponentRecord& r : table.components) {
        // Equal keys are equal aliases: the first row of them keeps the key, as the walk of
        // FindByAlias stops at it.
        if (NamesComponent(r) && index_.Append(aliases_, platform::NoCaseKey(r.alias))) {
            components_.push_back(r.componentNumber - 1);
        }
    }
}

int CAliasIndex::Find(const platform::NoCaseKey& name) const {
    const std::size_t position = index_.Find(name, aliases_);
    // components_ is read at the position index_ returns, so it must grow in step with aliases_.
    return position != platform::NoCaseIndex::kNone ? components_[position] : -1;
}

std::string CComponentTable::GetStandardName(int index) const {
    if (index < 0 || index >= static_cast<int>(components.size())) {
        // This fixed text matches no row of the uncertainty table, so ComponentUncertainty gives
        // 0.0 for such an index.
        return "нет такого компонента";
    }
    return components[index].standardName;
}
