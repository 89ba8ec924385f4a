#pragma once

// Slots of the gas properties and of their uncertainties in a series.
enum PropertyIndex {
    PropZ = 0,
    PropMolarMass,
    PropRelDensityIdeal,
    PropRelDensityReal,
    PropDensityIdeal,
    PropDensityReal,
    PropHsMolarReal,
    PropHsMolarIdeal,
    PropHsMassReal,
    PropHsMassIdeal,
    PropHsVolReal,
    PropHsVolIdeal,
    PropWsReal,
    PropWsIdeal,
    PropHiMolarReal,
    PropHiMolarIdeal,
    PropHiMassReal,
    PropHiMassIdeal,
    PropHiVolReal,
    PropHiVolIdeal,
    PropWiReal,
    PropWiIdeal,
};

constexpr int kPropertyCount = 22;
