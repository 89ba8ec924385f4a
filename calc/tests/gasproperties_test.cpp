/*
 * Tests the gas property calculation of CAnalysisSeries. CalcProperties fills propertyValues from
 * moleFraction and the constants in theComponentTable, taking a combustion temperature and then a
 * metering temperature. CalcWobbeUncertainty fills propertyUncertainty from those values.
 * calcSettings switches ideal mode and kilocalorie units. NaturalGas sets molMean, lets
 * BalanceMethane supply methane, and calls MakeMoleFractions so the fractions CalcProperties reads
 * exist. The tests cover how Z separates real values from ideal ones, which temperature selects
 * which constants, unit scaling, the uncertainty formula, values that are not finite, and an empty
 * table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/analysisseries.h"
#include "calc/calcsettings.h"
#include "calc/gasproperties.h"
#include "calc/tests/calcfixture.h"

namespace {

class GasPropertiesTest : public CalcFixture {
protected:
    // A natural gas: methane, ethane, propane, n-butane, nitrogen, carbon dioxide.
    static CAnalysisSeries NaturalGas() {
        CAnalysisSeries series;
        // Index 0, methane, is left to BalanceMethane. Index 4 is n-butane; 87 is nitrogen and 89
        // is carbon dioxide.
        series.molMean[1] = 3.5;
        series.molMean[2] = 1.2;
        series.molMean[4] = 0.3;
        series.molMean[87] = 1.1;
        series.molMean[89] = 0.6;
        series.BalanceMethane();
        series.MakeMoleFractions();
        return series;
    }
};

TEST(MolarDensityTest, ReferenceTemperatures) {
    // Exact values are expected, so any change to how the molar density is computed shows up here.
    // It falls as the temperature rises.
    EXPECT_EQ(MolarDensity(0), 0.04461477915805513);
    EXPECT_EQ(MolarDensity(15), 0.04229230236690182);
    EXPECT_EQ(MolarDensity(20), 0.041570960010311304);
}

TEST_F(GasPropertiesTest, PureMethaneIdealGas) {
    calcSettings.Ideal = 1;
    CAnalysisSeries series;
    series.moleFraction[0] = 1.0;
    // The first argument is the combustion temperature and the second is the metering temperature.
    series.CalcProperties(25, 20);
    const ComponentRecord& methane = theComponentTable.components[0];
    const PropertyArray& p = series.propertyValues;
    EXPECT_EQ(p[PropZ], 1.0);
    EXPECT_EQ(p[PropMolarMass], methane.molarMass);
    // The ideal relative density is the molar mass times a fixed factor; for a molar mass of
    // 16.043 it is about 0.554.
    EXPECT_EQ(p[PropRelDensityIdeal], methane.molarMass * 0.034527286914848805);
    EXPECT_EQ(p[PropRelDensityReal], p[PropRelDensityIdeal]);
    EXPECT_EQ(p[PropDensityIdeal], MolarDensity(20) * methane.molarMass);
    EXPECT_EQ(p[PropDensityReal], p[PropDensityIdeal]);
    EXPECT_EQ(p[PropHsMolarReal], methane.hs25);
    EXPECT_EQ(p[PropHsMolarIdeal], methane.hs25);
    EXPECT_EQ(p[PropHiMolarReal], methane.hi25);
    EXPECT_EQ(p[PropHsMassReal], methane.hs25 / methane.molarMass);
    EXPECT_EQ(p[PropHsVolIdeal], MolarDensity(20) * methane.hs25);
    EXPECT_EQ(p[PropHsVolReal], p[PropHsVolIdeal]);
    EXPECT_EQ(p[PropWsReal], p[PropWsIdeal]);
    // The Wobbe index is the volumetric heat divided by the square root of the relative density.
    EXPECT_EQ(p[PropWsIdeal], p[PropHsVolIdeal] / std::sqrt(p[PropRelDensityIdeal]));
    EXPECT_EQ(p[PropHiVolReal], p[PropHiVolIdeal]);
    EXPECT_EQ(p[PropWiReal], p[PropWiIdeal]);
}

TEST_F(GasPropertiesTest, RealGasDiffersByTheCompressibilityFactors) {
    CAnalysisSeries series = NaturalGas();
    series.CalcProperties(15, 15);
    const PropertyArray& p = series.propertyValues;
    const double z = p[PropZ];
    EXPECT_LT(z, 1.0);
    EXPECT_GT(z, 0.99);
    // The real relative density scales the ideal one by air's Z at 15 °C over the gas's Z.
    const double airZ15 = 0.99958;
    EXPECT_EQ(p[PropRelDensityReal], airZ15 * p[PropRelDensityIdeal] / z);
    EXPECT_EQ(p[PropDensityReal], p[PropDensityIdeal] / z);
    EXPECT_EQ(p[PropHsVolReal], p[PropHsVolIdeal] / z);
    EXPECT_EQ(p[PropHiVolReal], p[PropHiVolIdeal] / z);
    EXPECT_EQ(p[PropHsMolarReal], p[PropHsMolarIdeal]);
    EXPECT_EQ(p[PropHiMassReal], p[PropHiMassIdeal]);
    EXPECT_EQ(p[PropWsReal], p[PropHsVolReal] / std::sqrt(p[PropRelDensityReal]));
    // Hand check: Hs = 921.8 kJ/mol, times n(15) = 0.04229 over Z = 0.9978.
    EXPECT_NEAR(p[PropHsVolReal], 39.07, 0.01);
    EXPECT_NEAR(p[PropRelDensityReal], 0.60, 0.02);
}

TEST_F(GasPropertiesTest, IdealModeMakesEveryRealSlotItsIdealTwin) {
    calcSettings.Ideal = 1;
    CAnalysisSeries series = NaturalGas();
    series.CalcProperties(20, 0);
    const PropertyArray& p = series.propertyValues;
    EXPECT_EQ(p[PropZ], 1.0);
    const std::pair<int, int> twins[] = {
        {PropRelDensityReal, PropRelDensityIdeal}, {PropDensityReal, PropDensityIdeal},
        {PropHsVolReal, PropHsVolIdeal},           {PropWsReal, PropWsIdeal},
        {PropHiVolReal, PropHiVolIdeal},           {PropWiReal, PropWiIdeal}};
    for (const auto& [real, ideal] : twins) {
        EXPECT_EQ(p[real], p[ideal]) << real;
    }
}

TEST_F(GasPropertiesTest, CombustionTemperatureSelectsOnlyTheHeats) {
    CAnalysisSeries at0 = NaturalGas();
    CAnalysisSeries at25 = NaturalGas();
    at0.CalcProperties(0, 20);
    at25.CalcProperties(25, 20);
    // The slots from PropZ to PropDensityReal depend only on the metering temperature, so changing
    // the combustion temperature from 0 to 25 leaves them equal.
    for (int slot = PropZ; slot <= PropDensityReal; ++slot) {
        EXPECT_EQ(at0.propertyValues[slot], at25.propertyValues[slot]) << slot;
    }
    CAnalysisSeries methane;
    methane.moleFraction[0] = 1.0;
    methane.CalcProperties(0, 20);
    // At 0 °C methane gives the hs0 and hi0 constants, 892.97 and 802.82. At 25 °C it gives
    // 890.63, which is lower.
    EXPECT_EQ(methane.propertyValues[PropHsMolarReal], 892.97);
    EXPECT_EQ(methane.propertyValues[PropHiMolarReal], 802.82);
    methane.CalcProperties(25, 20);
    EXPECT_EQ(methane.propertyValues[PropHsMolarReal], 890.63);
    EXPECT_GT(at0.propertyValues[PropHsMolarReal], at25.propertyValues[PropHsMolarReal]);
}

TEST_F(GasPropertiesTest, MeteringTemperatureSelectsCompressibilityAndVolume) {
    CAnalysisSeries series = NaturalGas();
    // Air's Z at 0, 15 and 20 °C, paired with the temperatures in the next array.
    const double airZ[] = {0.99941, 0.99958, 0.99963};
    const double temperatures[] = {0, 15, 20};
    for (int k = 0; k < 3; ++k) {
        series.CalcProperties(25, temperatures[k]);
        const PropertyArray& p = series.propertyValues;
        EXPECT_EQ(p[PropRelDensityReal], airZ[k] * p[PropRelDensityIdeal] / p[PropZ]);
        EXPECT_EQ(p[PropHsVolIdeal], MolarDensity(temperatures[k]) * p[PropHsMolarReal]);
    }
}

TEST_F(GasPropertiesTest, KilocaloriesScaleOnlyTheVolumetricSlots) {
    CAnalysisSeries mj = NaturalGas();
    mj.CalcProperties(25, 20);
    mj.CalcWobbeUncertainty();
    calcSettings.HvolKkalFlag = 1;
    CAnalysisSeries kcal = NaturalGas();
    kcal.CalcProperties(25, 20);
    kcal.CalcWobbeUncertainty();
    // The factor is 1000/4.1868, the number of international-table kilocalories in a megajoule.
    const double factor = 238.84589662749596;
    for (int slot = 0; slot < kPropertyCount; ++slot) {
        // The volumetric slots are the two ranges running from the Hs and Hi volumetric heats
        // through their Wobbe indices. Every other slot must be unchanged by the unit switch.
        const bool volumetric = (slot >= PropHsVolReal && slot <= PropWsIdeal) ||
                                (slot >= PropHiVolReal && slot <= PropWiIdeal);
        EXPECT_EQ(kcal.propertyValues[slot],
                  volumetric ? mj.propertyValues[slot] * factor : mj.propertyValues[slot])
            << slot;
    }
    for (int slot : {PropHsVolReal, PropHsVolIdeal, PropHiVolReal, PropHiVolIdeal}) {
        EXPECT_EQ(mj.propertyUncertainty[slot], 0.004);
        // In kilocalories, the fixed heat uncertainty of 0.004 becomes 0.004 × 238.8459 ≈ 0.95538.
        EXPECT_EQ(kcal.propertyUncertainty[slot], 0.9553835865099839);
    }
    EXPECT_NEAR(kcal.propertyUncertainty[PropWsReal], mj.propertyUncertainty[PropWsReal] * factor,
                1e-9);
}

TEST_F(GasPropertiesTest, WobbeUncertaintyExample) {
    CAnalysisSeries series;
    series.propertyValues[PropWsIdeal] = 50.0;
    series.propertyValues[PropHsVolIdeal] = 40.0;
    series.propertyValues[PropRelDensityIdeal] = 0.6;
    series.CalcWobbeUncertainty();
    // This is the squared relative uncertainty. The heat term is 0.004² / 40² = 1e-8. The density
    // term is 0.006² / (0.6² × 4) = 2.5e-5. The square root of the 2.501e-5 total is 0.0050010,
    // and times 50 that gives about 0.25005.
    const double r = 0.004 * 0.004 / (40.0 * 40.0) + 0.000036 / (0.6 * 0.6 * 4.0);
    EXPECT_EQ(series.propertyUncertainty[PropWsIdeal], std::sqrt(r) * 50.0);
    EXPECT_NEAR(series.propertyUncertainty[PropWsIdeal], 0.25005, 1e-5);
    for (int slot : {PropRelDensityIdeal, PropRelDensityReal, PropDensityIdeal, PropDensityReal}) {
        EXPECT_EQ(series.propertyUncertainty[slot], 0.006);
    }
    // Slots that are never written keep their 0.
    for (int slot : {PropZ, PropMolarMass, PropHsMolarReal, PropHsMassIdeal, PropHiMolarIdeal,
                     PropHiMassReal}) {
        EXPECT_EQ(series.propertyUncertainty[slot], 0.0);
    }
}

// A value that is not finite has an uncertainty that is not finite either, in every slot that
// gets one: no constant, and no 0 left behind where the Wobbe sum is not a number.
TEST_F(GasPropertiesTest, ValuesThatAreNotFiniteHaveNoUncertainty) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const int written[] = {PropRelDensityIdeal, PropRelDensityReal, PropDensityIdeal,
                           PropDensityReal,     PropHsVolReal,      PropHsVolIdeal,
                           PropHiVolReal,       PropHiVolIdeal,     PropWsReal,
                           PropWsIdeal,         PropWiReal,         PropWiIdeal};
    for (double bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        CAnalysisSeries series = NaturalGas();
        // A single non-finite fraction spreads through every written value and its uncertainty.
        series.moleFraction[1] = bad;
        series.CalcProperties(25, 20);
        series.CalcWobbeUncertainty();
        for (int slot : written) {
            ASSERT_FALSE(std::isfinite(series.propertyValues[slot])) << slot;
            EXPECT_TRUE(std::isnan(series.propertyUncertainty[slot])) << slot;
        }
    }
    // One slot out of reach leaves the others as they were.
    CAnalysisSeries series;
    series.propertyValues[PropWsIdeal] = 50.0;
    series.propertyValues[PropHsVolIdeal] = 40.0;
    series.propertyValues[PropRelDensityIdeal] = 0.6;
    // Only PropHsVolReal is infinite, so the Wobbe sum, which uses the ideal slots, keeps its
    // finite result.
    series.propertyValues[PropHsVolReal] = inf;
    series.CalcWobbeUncertainty();
    EXPECT_TRUE(std::isnan(series.propertyUncertainty[PropHsVolReal]));
    EXPECT_EQ(series.propertyUncertainty[PropHsVolIdeal], 0.004);
    EXPECT_NEAR(series.propertyUncertainty[PropWsIdeal], 0.25005, 1e-5);
}

TEST_F(GasPropertiesTest, ComponentUncertaintyOfAConcentrationThatIsNotFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(std::isfinite(theComponentTable.ComponentUncertainty(0, bad)));
        // Even where the uncertainty table has no row for the component.
        EXPECT_FALSE(std::isfinite(theComponentTable.ComponentUncertainty(91, bad)));
    }
    // Component 91 has no row in the uncertainty table, so a finite concentration gets 0 while a
    // non-finite one does not.
    EXPECT_EQ(theComponentTable.ComponentUncertainty(91, 1.0), 0.0);
}

TEST_F(GasPropertiesTest, AnEmptyComponentTableGivesZerosWithoutFailing) {
    // With no components, AddPeak finds no alias and returns false. Each later call must still
    // run; molar mass and expanded uncertainty stay 0 and Z stays 1.
    theComponentTable.components.clear();
    CAnalysisSeries series;
    EXPECT_FALSE(series.AddPeak("Этан", 1, 0, 1.0, 1.0));
    series.BalanceMethane();
    series.CalcUncertainties();
    series.CalcRepeatabilityLimits(series.molMean);
    series.MakeMoleFractions();
    series.CalcProperties(25, 20);
    series.CalcWobbeUncertainty();
    series.ToVolumePercent(20);
    EXPECT_EQ(series.propertyValues[PropMolarMass], 0.0);
    EXPECT_EQ(series.propertyValues[PropZ], 1.0);
    EXPECT_EQ(series.expandedUncertainty[0], 0.0);
    EXPECT_EQ(series.repeatLimit[0], 0.0);
}

}  // namespace
