#include <gtest/gtest.h>

#include <cmath>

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
