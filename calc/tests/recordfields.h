#pragma once

#include <array>

#include "calc/componenttable.h"

// The numeric constants of a component record, in file column order, for tests that compare
// whole records.
inline constexpr std::array<double ComponentRecord::*, 15> kRecordConstants = {
    &ComponentRecord::molarMass, &ComponentRecord::z0,      &ComponentRecord::sqrtB0,
    &ComponentRecord::z15,       &ComponentRecord::sqrtB15, &ComponentRecord::z20,
    &ComponentRecord::sqrtB20,   &ComponentRecord::hs25,    &ComponentRecord::hi25,
    &ComponentRecord::hs20,      &ComponentRecord::hi20,    &ComponentRecord::hs15,
    &ComponentRecord::hi15,      &ComponentRecord::hs0,     &ComponentRecord::hi0};
