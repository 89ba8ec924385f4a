#pragma once

// What a copy of the program driven by the storecopy helper types into "Настройка": the numbers
// of its integer edits, new at every OK, so that a test can tell which OK the store holds.
#include <array>
#include <cstddef>

#include "calc/calcsettings.h"

struct NumberEdit {
    unsigned id;
    int CCalcSettings::*field;
};

inline constexpr std::array<NumberEdit, 10> kSettingsNumberEdits = {{
    {1013, &CCalcSettings::v1},
    {1014, &CCalcSettings::v2},
    {1015, &CCalcSettings::v3},
    {1016, &CCalcSettings::v4},
    {1017, &CCalcSettings::v5},
    {1018, &CCalcSettings::v6},
    {1019, &CCalcSettings::v7},
    {1020, &CCalcSettings::v8},
    {1023, &CCalcSettings::comp_zn},
    {1024, &CCalcSettings::calib_zn},
}};

// The number typed into edit `k` at the OK of round `round`.
inline int SettingsNumber(int round, std::size_t k) {
    return round * 100 + static_cast<int>(k);
}
