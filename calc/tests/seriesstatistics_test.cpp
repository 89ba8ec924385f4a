#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/analysisseries.h"
#include "calc/calcsettings.h"
#include "calc/componentindexes.h"
#include "calc/tests/calcfixture.h"

namespace {

class SeriesStatisticsTest : public CalcFixture {};

constexpr int kEthane = 1;

CAnalysisSeries SeriesOf(std::initializer_list<std::pair<double, double>> concentrationAndArea,
                         int component = kEthane) {
    CAnalysisSeries series;
    int slot = 1;
    for (const auto& [concentration, area] : concentrationAndArea) {
        series.AddPeak(theComponentTable.components[component].alias, slot++, 0, concentration,
                       area);
    }
    return series;
}

TEST_F(SeriesStatisticsTest, TwoAnalysesExample) {
    CAnalysisSeries series = SeriesOf({{1.0, 100.0}, {1.1, 110.0}});
    series.CalcStatistics();
    EXPECT_EQ(series.areaMean[kEthane], 105.0);
    EXPECT_EQ(series.molMean[kEthane], (1.0 + 1.1) / 2);
    EXPECT_EQ(series.rsd[kEthane], std::sqrt(50.0 / 2) * (100.0 / 105.0));
    EXPECT_NEAR(series.rsd[kEthane], 4.76, 0.005);
    EXPECT_DOUBLE_EQ(series.factorMean[kEthane], 0.01);
    EXPECT_NEAR(series.factorSpread[kEthane], 0.0, 1e-12);
    EXPECT_EQ(series.range[kEthane], 1.1 - 1.0);
}

// Areas as the calibration runs and the analyses give them keep the RSD of the plain formula to
// the last bit; the values were taken from that formula as it stood.
TEST_F(SeriesStatisticsTest, OrdinaryAreasKeepTheExactRsd) {
    struct Case {
        std::vector<double> areas;
        double rsd;
    };
    const Case cases[] = {
        {{402.1, 401.7, 402.6, 401.2, 402.9}, 0x1.36a5aa7a1686fp-4},
        {{1.0e5, 1.0013e5, 0.9987e5, 1.0021e5, 0.9991e5}, 0x1.07fe60964faffp-4},
        {{3.25e-3, 3.31e-3, 3.19e-3, 3.27e-3, 3.22e-3}, 0x1.44975f1d5daa6p-1},
        {{7.0, 7.5}, 0x1.b9611a7b9611ap+1},
        {{1.0e-100, 1.08e-100, 0.93e-100, 1.05e-100, 0.96e-100}, 0x1.60d9b5481fc49p+1},
        // The squares still lie in the normal range of doubles.
        {{1.0e-150, 1.08e-150, 0.93e-150, 1.05e-150, 0.96e-150}, 0x1.60d9b5481fc46p+1},
        {{2.5e150, 2.6e150, 2.4e150}, 0x1.279a74590331ep+1},
        {{5.0, 5.0, 5.0, 5.0, 5.0}, 0.0},
        {{-3.0, -2.0, -4.0}, -0x1.33eb8e876353ep+4},  // a negative mean keeps its sign
    };
    for (const Case& c : cases) {
        CAnalysisSeries series;
        int slot = 6;
        for (double area : c.areas) {
            series.AddPeak("Этан", slot++, 0, 1.0, area);
        }
        series.CalcStatistics();
        EXPECT_EQ(series.rsd[kEthane], c.rsd) << c.areas[0];
    }
}

// With mean areas between about 1e-304 and 1e-154 the squared deviations fall below the normal
// range of doubles and lose their digits, down to 0, while 100 / mean stays finite: an RSD of 0
// from areas 8 % apart. Areas that differ keep their RSD: scaled by a power of two, areas give
// exactly the RSD of the areas themselves, wherever they lie.
TEST_F(SeriesStatisticsTest, TinyAreasKeepTheirSpread) {
    const std::vector<double> areas = {1.0, 1.08, 0.93, 1.05, 0.96};
    CAnalysisSeries ordinary = SeriesOf({});
    for (std::size_t r = 0; r < areas.size(); ++r) {
        ordinary.AddPeak("Этан", static_cast<int>(r) + 6, 0, 1.0, areas[r]);
    }
    ordinary.CalcStatistics();
    const double expected = ordinary.rsd[kEthane];
    ASSERT_NEAR(expected, 2.7566, 1e-4);

    // 2^-500 ≈ 3e-151 keeps the squares normal; from 2^-520 ≈ 3e-157 down they lose digits, from
    // 2^-560 ≈ 3e-169 nothing of them is left; 2^-1010 ≈ 1e-304 is about the last mean whose
    // 100 / mean is finite.
    for (int exponent : {500, 510, 520, 531, 560, 664, 830, 997, 1010}) {
        SCOPED_TRACE(exponent);
        CAnalysisSeries tiny;
        for (std::size_t r = 0; r < areas.size(); ++r) {
            tiny.AddPeak("Этан", static_cast<int>(r) + 6, 0, 1.0, std::ldexp(areas[r], -exponent));
        }
        tiny.CalcStatistics();
        EXPECT_EQ(tiny.areaMean[kEthane], std::ldexp(ordinary.areaMean[kEthane], -exponent));
        EXPECT_EQ(tiny.rsd[kEthane], expected);
    }

    // Equal tiny areas have no spread at all.
    CAnalysisSeries equal = SeriesOf({{1.0, 1e-200}, {1.0, 1e-200}, {1.0, 1e-200}});
    equal.CalcStatistics();
    EXPECT_EQ(equal.rsd[kEthane], 0.0);
}

TEST_F(SeriesStatisticsTest, OneAnalysisHasNoSpread) {
    CAnalysisSeries series = SeriesOf({{2.5, 40.0}});
    series.CalcStatistics();
    EXPECT_EQ(series.molMean[kEthane], 2.5);
    EXPECT_EQ(series.areaMean[kEthane], 40.0);
    EXPECT_EQ(series.factorMean[kEthane], 2.5 / 40.0);
    EXPECT_EQ(series.range[kEthane], 0.0);
    EXPECT_EQ(series.rsd[kEthane], 0.0);
    EXPECT_EQ(series.factorSpread[kEthane], 0.0);
}

TEST_F(SeriesStatisticsTest, ZeroAreaCountsWithFactorZero) {
    CAnalysisSeries series = SeriesOf({{1.0, 100.0}, {1.0, 0.0}});
    series.CalcStatistics();
    EXPECT_EQ(series.factorMean[kEthane], 0.005);
    EXPECT_EQ(series.factorSpread[kEthane], 0.01 / 0.005 * 100.0);

    CAnalysisSeries noArea = SeriesOf({{1.0, 0.0}, {2.0, 0.0}});
    noArea.CalcStatistics();
    EXPECT_EQ(noArea.factorMean[kEthane], 0.0);
    EXPECT_EQ(noArea.factorSpread[kEthane], 0.0);
    EXPECT_EQ(noArea.rsd[kEthane], 0.0);
    EXPECT_EQ(noArea.range[kEthane], 1.0);
}

TEST_F(SeriesStatisticsTest, NegativeConcentrationsSetTheRange) {
    // The extremes start from the largest finite double, so all-negative values count.
    CAnalysisSeries series = SeriesOf({{-3.0, 1.0}, {-1.0, 1.0}, {-2.0, 1.0}});
    series.CalcStatistics();
    EXPECT_EQ(series.range[kEthane], 2.0);
}

TEST_F(SeriesStatisticsTest, WithoutAnalysesNothingChanges) {
    CAnalysisSeries series;
    series.molMean[kEthane] = 3.0;
    series.CalcStatistics();
    EXPECT_EQ(series.molMean[kEthane], 3.0);
    series.BalanceMethane();
    EXPECT_EQ(series.molMean[0], 97.0);
    series.Clear();
    series.BalanceMethane();
    EXPECT_EQ(series.molMean[0], 100.0);
}

TEST_F(SeriesStatisticsTest, ResponseFactorsMultiplyAreas) {
    CAnalysisSeries series = SeriesOf({{0.0, 200.0}, {0.0, 300.0}});
    ComponentArray factors{};
    factors[kEthane] = 0.01;
    series.ApplyResponseFactors(factors);
    EXPECT_EQ(series.analyses[0].concentrations[kEthane], 2.0);
    EXPECT_EQ(series.analyses[1].concentrations[kEthane], 3.0);
}

TEST_F(SeriesStatisticsTest, GroupFactorsFillOnlyMembersWithoutTheirOwn) {
    CAnalysisSeries series;
    series.factorMean[8] = 0.5;
    series.factorMean[10] = 0.7;
    series.factorMean[21] = 0.3;  // C7 member while its lead has none
    series.factorMean[31] = 0.25;
    series.FillGroupFactors();
    for (int j = 9; j <= 19; ++j) {
        EXPECT_EQ(series.factorMean[j], j == 10 ? 0.7 : 0.5) << j;
    }
    for (int j = 20; j <= 30; ++j) {
        EXPECT_EQ(series.factorMean[j], j == 21 ? 0.3 : 0.0) << j;
    }
    for (int j = 32; j <= 50; ++j) {
        EXPECT_EQ(series.factorMean[j], 0.25) << j;
    }
    EXPECT_EQ(series.factorMean[7], 0.0);
    EXPECT_EQ(series.factorMean[51], 0.0);
}

TEST_F(SeriesStatisticsTest, IsomerSumsMoveEachGroupIntoItsLead) {
    CAnalysisSeries series;
    for (int i = 1; i < kComponentCount; ++i) {
        series.molMean[i] = 0.001 * i;
    }
    double total = 0.0;
    for (double v : series.molMean) {
        total += v;
    }
    series.SumIsomerGroups();
    double c6 = 0.0;
    for (int j = 8; j <= 19; ++j) {
        c6 += 0.001 * j;
    }
    EXPECT_EQ(series.molMean[8], c6);
    double after = 0.0;
    for (int i = 0; i < kComponentCount; ++i) {
        after += series.molMean[i];
        const bool member = (i > 8 && i <= 19) || (i > 20 && i <= 30) || (i > 31 && i <= 50);
        if (member) {
            EXPECT_EQ(series.molMean[i], 0.0) << i;
        }
    }
    EXPECT_NEAR(after, total, 1e-12);
    EXPECT_EQ(series.molMean[7], 0.001 * 7);
    EXPECT_EQ(series.molMean[51], 0.001 * 51);
}

TEST_F(SeriesStatisticsTest, MoleFractionsAreHundredths) {
    CAnalysisSeries series;
    series.molMean[0] = 95.5;
    series.molMean[93] = 0.25;
    series.MakeMoleFractions();
    EXPECT_EQ(series.moleFraction[0], 95.5 * 0.01);
    EXPECT_EQ(series.moleFraction[93], 0.25 * 0.01);
}

TEST_F(SeriesStatisticsTest, VolumePercentInIdealModeRescalesComponentsUpTo90) {
    calcSettings.Ideal = 1;
    CAnalysisSeries series;
    series.molMean[0] = 90.0;
    series.molMean[87] = 5.0;
    series.molMean[91] = 5.0;  // a thiol: no compressibility, no vol%
    series.ToVolumePercent(15);
    EXPECT_EQ(series.volMean[0], 90.0 / 95.0 * 100.0);
    EXPECT_EQ(series.volMean[87], 5.0 / 95.0 * 100.0);
    EXPECT_EQ(series.volMean[91], 0.0);
}

TEST_F(SeriesStatisticsTest, NoConversionAtATemperatureWithoutConstants) {
    CAnalysisSeries series = SeriesOf({{2.0, 1.0}});
    series.analyses[0].concentrations[0] = 98.0;
    const ComponentArray given = series.analyses[0].concentrations;
    series.ToMolePercent(10);
    EXPECT_EQ(series.analyses[0].concentrations, given);
    series.molMean[0] = 98.0;
    series.volMean[0] = 42.0;
    series.ToVolumePercent(10);
    EXPECT_EQ(series.volMean[0], 42.0);
}

TEST_F(SeriesStatisticsTest, VolumeToMoleAndBackGivesTheVolumePercentAgain) {
    for (double t : {0.0, 15.0, 20.0}) {
        CAnalysisSeries series;
        const std::pair<int, double> given[] = {{0, 92.0}, {1, 4.0},  {2, 1.5},
                                                {4, 0.5},  {87, 1.2}, {89, 0.8}};
        for (const auto& [index, vol] : given) {
            series.AddPeak(theComponentTable.components[index].alias, 6, 0, vol, 1.0);
        }
        series.analyses[0].concentrations[91] = 0.3;  // outside the conversion, kept as it is
        series.ToMolePercent(t);
        EXPECT_EQ(series.analyses[0].concentrations[91], 0.3);
        EXPECT_LT(series.analyses[0].concentrations[0], 92.0);  // methane is the least compressible
        series.CalcStatistics();
        series.ToVolumePercent(t);
        for (const auto& [index, vol] : given) {
            EXPECT_NEAR(series.volMean[index], vol, 1e-12) << index << " at " << t;
        }
        EXPECT_EQ(series.volMean[91], 0.0);
    }
}

}  // namespace
