/*
 * Derives a gas's physical properties from the series' mole fractions and stores them in
 * propertyValues under the PropertyIndex slots. These are the compressibility factor, the molar
 * mass, the ideal and real relative density and density, and, for superior and inferior heat, the
 * molar, mass and volumetric heats and the Wobbe indices. CalcProperties reads moleFraction, so
 * MakeMoleFractions must run first. CalcWobbeUncertainty reads propertyValues and must follow it.
 * Both read calcSettings.HvolKkalFlag, so the flag must not change between the two calls or the
 * heat uncertainties would be in other units than the heats.
 */
#include "calc/gasproperties.h"

#include <cmath>
#include <limits>

#include "calc/analysisseries.h"
#include "calc/calcsettings.h"
#include "calc/componentindexes.h"

namespace {

constexpr double kInverseAirMolarMass = 0.034527286914848805;  // 1 / 28.9626
constexpr double kReferencePressure = 101.325;                 // kPa
constexpr double kGasConstant = 8.31451;                       // J/(mol K)
constexpr double kZeroCelsius = 273.15;                        // K
constexpr double kMjToKcal = 238.84589662749596;               // 1000 / 4.1868
constexpr double kDensityUncertainty = 0.006;
constexpr double kVolumetricHeatUncertaintyMj = 0.004;
// The 0.004 MJ/m3 heat uncertainty times kMjToKcal, for heats shown in kcal/m3.
constexpr double kVolumetricHeatUncertaintyKcal = 0.9553835865099839;
// The square of kDensityUncertainty (0.006 squared), in the form the Wobbe propagation uses it.
constexpr double kRelativeDensityUncertaintySquared = 0.000036;

// Slots of one kind of heat (superior or inferior).
struct HeatSlots {
    // Each field is a PropertyIndex slot into propertyValues, so one routine can fill either kind
    // of heat.
    int molarReal, molarIdeal, massReal, massIdeal, volReal, volIdeal, wobbeReal, wobbeIdeal;
};
constexpr HeatSlots kSuperior = {PropHsMolarReal, PropHsMolarIdeal, PropHsMassReal, PropHsMassIdeal,
                                 PropHsVolReal,   PropHsVolIdeal,   PropWsReal,     PropWsIdeal};
constexpr HeatSlots kInferior = {PropHiMolarReal, PropHiMolarIdeal, PropHiMassReal, PropHiMassIdeal,
                                 PropHiVolReal,   PropHiVolIdeal,   PropWiReal,     PropWiIdeal};

using MolarHeat = double (CComponentTable::*)(int, double) const;

// GetMolarMass trusts its index; a table short of 94 components (never after a good start-up)
// gives 0 here like every other look-up outside the table.
double MolarMassOf(const CComponentTable& table, int index) {
    return index < static_cast<int>(table.components.size()) ? table.GetMolarMass(index) : 0.0;
}

}  // namespace

// Ideal-gas molar density p / (R T) with T in kelvin; at 20 °C this is 101.325 / (293.15 *
// 8.31451) ≈ 0.04157 kmol/m3. A t of -273.15 divides by zero.
double MolarDensity(double t) {
    return kReferencePressure / ((t + kZeroCelsius) * kGasConstant);
}

void CAnalysisSeries::CalcProperties(double tCombustion, double tMetering) {
    const CComponentTable& table = theComponentTable;
    const double n = MolarDensity(tMetering);

    double sqrtBSum = 0.0;
    for (int i = 0; i <= kLastCompressibleIndex; ++i) {
        sqrtBSum += table.GetSqrtB(i, tMetering) * moleFraction[i];
    }
    // Compressibility factor: 1 minus the square of the sum of sqrt(b_i) weighted by mole
    // fraction, taken only over components up to kLastCompressibleIndex.
    const double z = 1.0 - sqrtBSum * sqrtBSum;
    propertyValues[PropZ] = z;

    double molarMass = 0.0;
    for (int i = 0; i < kComponentCount; ++i) {
        molarMass += MolarMassOf(table, i) * moleFraction[i];
    }
    propertyValues[PropMolarMass] = molarMass;

    const double relDensityIdeal = molarMass * kInverseAirMolarMass;
    // The real relative density corrects the ideal one by the ratio of air's compressibility to
    // the gas's, so it needs z from above.
    const double relDensityReal = table.GetZ(kAirIndex, tMetering) * relDensityIdeal / z;
    propertyValues[PropRelDensityIdeal] = relDensityIdeal;
    propertyValues[PropRelDensityReal] = relDensityReal;
    const double densityIdeal = n * molarMass;
    propertyValues[PropDensityIdeal] = densityIdeal;
    propertyValues[PropDensityReal] = densityIdeal / z;

    // Sums the molar heats at the combustion temperature over components up to kLastHeatIndex and
    // derives every slot of one kind from that sum; the member pointer selects superior or
    // inferior heat.
    const auto calcHeats = [&](MolarHeat molarHeat, const HeatSlots& slots) {
        double heat = 0.0;
        for (int i = 0; i <= kLastHeatIndex; ++i) {
            heat += (table.*molarHeat)(i, tCombustion) * moleFraction[i];
        }
        propertyValues[slots.molarReal] = heat;
        // Molar and mass heats take the same value real and ideal; only the volumetric heats and
        // Wobbe indices differ, by the division by z. A molarMass of 0 makes the mass heats
        // infinite or NaN.
        propertyValues[slots.molarIdeal] = heat;
        propertyValues[slots.massReal] = heat / molarMass;
        propertyValues[slots.massIdeal] = heat / molarMass;
        // n in kmol/m3 times the molar heat gives the heat per cubic metre; a molar heat of 890 at
        // n = 0.04157 gives about 37.0.
        const double volIdeal = n * heat;
        const double volReal = volIdeal / z;
        propertyValues[slots.volIdeal] = volIdeal;
        propertyValues[slots.volReal] = volReal;
        // Each Wobbe index divides a volumetric heat by the square root of the relative density of
        // the same kind: ideal with ideal, real with real.
        propertyValues[slots.wobbeIdeal] = volIdeal / std::sqrt(relDensityIdeal);
        propertyValues[slots.wobbeReal] = volReal / std::sqrt(relDensityReal);
    };
    calcHeats(&CComponentTable::GetHs, kSuperior);
    calcHeats(&CComponentTable::GetHi, kInferior);

    // Scaling the Wobbe indices by the same factor as the heats gives what computing them from
    // converted heats would, since each is linear in its heat.
    if (calcSettings.HvolKkalFlag != 0) {
        // Wobbe indices are computed in MJ/m3 and converted with the heats.
        for (const HeatSlots& slots : {kSuperior, kInferior}) {
            propertyValues[slots.volReal] *= kMjToKcal;
            propertyValues[slots.volIdeal] *= kMjToKcal;
            propertyValues[slots.wobbeReal] *= kMjToKcal;
            propertyValues[slots.wobbeIdeal] *= kMjToKcal;
        }
    }
}

// Gives densities and volumetric heats fixed absolute uncertainties, then derives each Wobbe
// index's uncertainty from those of its heat and relative density.
void CAnalysisSeries::CalcWobbeUncertainty() {
    // A value that is not a number has no uncertainty either: its slot gets NaN, never a constant
    // beside an empty value nor the 0 left by Clear.
    constexpr double kNoUncertainty = std::numeric_limits<double>::quiet_NaN();
    const auto setUncertainty = [this](int slot, double u) {
        propertyUncertainty[slot] = std::isfinite(propertyValues[slot]) ? u : kNoUncertainty;
    };
    for (int slot : {PropRelDensityIdeal, PropRelDensityReal, PropDensityIdeal, PropDensityReal}) {
        setUncertainty(slot, kDensityUncertainty);
    }
    // Chosen by the same flag CalcProperties used, so the constant is in the units the heats were
    // stored in.
    const double heatUncertainty = calcSettings.HvolKkalFlag != 0 ? kVolumetricHeatUncertaintyKcal
                                                                  : kVolumetricHeatUncertaintyMj;
    for (int slot : {PropHsVolReal, PropHsVolIdeal, PropHiVolReal, PropHiVolIdeal}) {
        setUncertainty(slot, heatUncertainty);
    }

    struct WobbeInputs {
        int wobbe, heat, relDensity;
    };
    constexpr WobbeInputs kWobbeInputs[] = {
        {PropWsIdeal, PropHsVolIdeal, PropRelDensityIdeal},
        {PropWsReal, PropHsVolReal, PropRelDensityReal},
        {PropWiIdeal, PropHiVolIdeal, PropRelDensityIdeal},
        {PropWiReal, PropHiVolReal, PropRelDensityReal},
    };
    for (const WobbeInputs& in : kWobbeInputs) {
        const double w = propertyValues[in.wobbe];
        const double h = propertyValues[in.heat];
        const double d = propertyValues[in.relDensity];
        // The heat's uncertainty as set above, taken from the constant: the slot holds NaN when
        // the heat is not finite, and a finite Wobbe index keeps its own rule.
        const double r = heatUncertainty * heatUncertainty / (h * h) +
                         kRelativeDensityUncertaintySquared / (d * d * 4.0);
        if (!std::isfinite(w)) {
            propertyUncertainty[in.wobbe] = kNoUncertainty;
        } else if (r > 0.0) {
            // Relative uncertainty of W = H / sqrt(d) is (u_H / H)^2 plus (u_d / (2 d))^2, the
            // latter computed as 0.000036 / (4 d^2); its root times W gives the absolute
            // uncertainty.
            propertyUncertainty[in.wobbe] = std::sqrt(r) * w;
        }
    }
}
