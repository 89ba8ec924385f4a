#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/analysisseries.h"
#include "calc/limitcheck.h"
#include "calc/methodcriteria.h"
#include "calc/tests/calcfixture.h"

namespace {

class MethodCriteriaTest : public CalcFixture {};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct LimitCase {
    double molPercent;
    double rsdLimit;
    double repeatLimit;
};

TEST(MethodLimits, BoundsBelongToTheRangeBelowExcept92_9) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const LimitCase cases[] = {
        {-1.0, 0.0, 0.0},        {0.0, 0.0, 0.0},       {0.0003, 0.0, 0.0},    {0.0005, 0.0, 0.0},
        {0.00051, 4.0, 0.00025}, {0.001, 4.0, 0.00025}, {0.0011, 3.5, 0.0022}, {0.01, 3.5, 0.0022},
        {0.011, 1.5, 0.0047},    {0.05, 1.5, 0.0047},   {0.051, 1.5, 0.0095},  {0.1, 1.5, 0.0095},
        {0.11, 1.5, 0.047},      {0.5, 1.5, 0.047},     {0.51, 0.5, 0.15},     {5.0, 0.5, 0.15},
        {5.01, 0.0, 0.0},        {50.0, 0.0, 0.0},      {92.89, 0.0, 0.0},     {92.9, 0.04, 0.016},
        {99.97, 0.04, 0.016},    {99.98, 0.0, 0.0},     {100.0, 0.0, 0.0},     {nan, 0.0, 0.0},
    };
    for (const LimitCase& c : cases) {
        EXPECT_EQ(RsdLimit(c.molPercent), c.rsdLimit) << c.molPercent;
        EXPECT_EQ(RepeatabilityLimit(c.molPercent), c.repeatLimit) << c.molPercent;
    }
}

// A series of `runs` analyses whose components have the given mean, RSD and a measured mean
// area.
struct ComponentSpec {
    int index;
    double molPercent;
    double rsd;  // % of the mean area
};

CAnalysisSeries SeriesWithRsd(int runs, std::initializer_list<ComponentSpec> components) {
    CAnalysisSeries series;
    for (int r = 0; r < runs; ++r) {
        series.AddPeak("Метан", r + 1, 0, 0.0, 1.0);
    }
    series.CalcStatistics();
    for (const ComponentSpec& c : components) {
        series.molMean[c.index] = c.molPercent;
        series.rsd[c.index] = c.rsd;
        series.areaMean[c.index] = 100.0;
    }
    return series;
}

TEST_F(MethodCriteriaTest, VerdictPerComponentAndCombined) {
    // Components in index order failed, passed, passed: the series failed.
    CAnalysisSeries failed =
        SeriesWithRsd(5, {{0, 97.0, 0.0}, {1, 1.0, 0.6}, {2, 1.0, 0.5}, {87, 1.0, 0.1}});
    EXPECT_EQ(failed.CheckCalibration(), VerdictFailed);
    EXPECT_EQ(failed.verdict[1], VerdictFailed);
    EXPECT_EQ(failed.verdict[2], VerdictPassed);  // equal to the limit passes
    EXPECT_EQ(failed.rsdLimit[2], 0.5);
    EXPECT_EQ(failed.overallVerdict, VerdictFailed);

    // A component without a permissible RSD wins over a failure, in whatever order.
    CAnalysisSeries noLimit = SeriesWithRsd(5, {{0, 90.0, 0.0}, {1, 1.0, 9.0}, {87, 9.0, 0.0}});
    EXPECT_EQ(noLimit.CheckCalibration(), VerdictNoLimit);
    EXPECT_EQ(noLimit.verdict[0], VerdictNoLimit);
    EXPECT_EQ(noLimit.verdict[1], VerdictFailed);
    EXPECT_EQ(noLimit.rsdLimit[87], 0.0);

    CAnalysisSeries passed = SeriesWithRsd(5, {{0, 99.0, 0.04}, {1, 1.0, 0.4}});
    EXPECT_EQ(passed.CheckCalibration(), VerdictPassed);
}

// A component whose mean area is not a positive finite number has no response factor and fails:
// runs whose peaks all have the area 0 give a mean factor, a spread and an RSD of 0, and a
// negative mean area (a nested peak larger than its outer one) a negative RSD or one of -0, all of
// which would pass every limit.
TEST_F(MethodCriteriaTest, AComponentWithoutAPositiveMeanAreaHasNoResponseFactorAndFails) {
    struct Case {
        const char* what;
        double ethane;      // stored concentration, mol%, in every run
        double ethaneArea;  // in the first run
        double areaStep;    // added for each further run
        int ethaneVerdict;
        int seriesVerdict;
    };
    const Case cases[] = {
        {"measured", 1.0, 50.0, 0.0, VerdictPassed, VerdictPassed},
        {"measured, a little apart", 1.0, 50.0, 0.01, VerdictPassed, VerdictPassed},
        {"a tiny positive mean", 1.0, 1e-300, 0.0, VerdictPassed, VerdictPassed},
        {"area 0 in every run", 1.0, 0.0, 0.0, VerdictFailed, VerdictFailed},
        {"area 0 where no limit exists", 50.0, 0.0, 0.0, VerdictFailed, VerdictNoLimit},
        {"area 0 at a trace", 0.0003, 0.0, 0.0, VerdictFailed, VerdictFailed},
        {"equal negative areas (RSD -0)", 1.0, -50.0, 0.0, VerdictFailed, VerdictFailed},
        {"negative areas apart (negative RSD)", 1.0, -50.0, 0.01, VerdictFailed, VerdictFailed},
        {"negative mean where no limit exists", 50.0, -50.0, 0.0, VerdictFailed, VerdictNoLimit},
        {"a mean of -0", 1.0, -0.0, 0.0, VerdictFailed, VerdictFailed},
        {"areas cancelling to a mean of 0", 1.0, -2.0, 1.0, VerdictFailed, VerdictFailed},
        {"an infinite area", 1.0, kInf, 0.0, VerdictFailed, VerdictFailed},
        {"an area of minus infinity", 1.0, -kInf, 0.0, VerdictFailed, VerdictFailed},
        {"an area that is not a number", 1.0, kNaN, 0.0, VerdictFailed, VerdictFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAnalysisSeries series;
        for (int r = 0; r < 5; ++r) {
            series.AddPeak("Этан", r + 1, 0, c.ethane, c.ethaneArea + r * c.areaStep);
            series.AddPeak("Пропан", r + 1, 0, 1.0, 20.0);
        }
        // Methane is the balance of vol% runs and never has an area of its own.
        series.BalanceEachAnalysis();
        series.CalcStatistics();
        EXPECT_EQ(series.CheckCalibration(), c.seriesVerdict);
        EXPECT_EQ(series.verdict[1], c.ethaneVerdict);
        EXPECT_EQ(series.verdict[2], VerdictPassed);
        EXPECT_NE(series.verdict[0], VerdictFailed);
    }

    // A stored concentration of 0 or below with no area is left to the usual rules.
    CAnalysisSeries absent = SeriesWithRsd(5, {{0, 99.0, 0.0}, {1, -0.5, 0.0}});
    absent.areaMean[1] = 0.0;
    absent.CheckCalibration();
    EXPECT_EQ(absent.verdict[1], VerdictNoLimit);
}

// Neither a statistic that is not a number nor a negative one (from a negative mean area; -0 too)
// keeps within any limit.
TEST(PassesLimitTest, NothingThatIsNotANumberNorNegativePasses) {
    struct Case {
        double statistic, limit;
        bool passes;
    };
    const Case cases[] = {
        {0.5, 0.5, true},      {0.4, 0.5, true},    {0.6, 0.5, false},    {0.0, 0.5, true},
        {0.0, 0.0, true},      {-1.0, 0.5, false},  {-0.0, 0.5, false},   {-1e-300, 0.5, false},
        {-33.502, 0.5, false}, {-1.0, -0.5, false}, {kNaN, 0.5, false},   {kInf, 0.5, false},
        {-kInf, 0.5, false},   {0.5, kNaN, false},  {0.5, kInf, false},   {0.5, -kInf, false},
        {kNaN, kNaN, false},   {kInf, kInf, false}, {-kInf, kInf, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PassesLimit(c.statistic, c.limit), c.passes) << c.statistic << " " << c.limit;
    }
}

// An RSD or a mean that is not a number, or a negative RSD, never makes a calibration component,
// nor its series, pass.
TEST_F(MethodCriteriaTest, NonFiniteOrNegativeRsdOrNonFiniteMeanNeverPasses) {
    struct Case {
        double mean, rsd;
        int verdict;
    };
    const Case cases[] = {
        {1.0, 0.5, VerdictPassed},    {1.0, kNaN, VerdictFailed},   {1.0, kInf, VerdictFailed},
        {1.0, -kInf, VerdictFailed},  {kNaN, 0.1, VerdictNoLimit},  {kInf, 0.1, VerdictNoLimit},
        {-kInf, 0.1, VerdictNoLimit}, {kNaN, kNaN, VerdictNoLimit}, {1.0, -33.502, VerdictFailed},
        {1.0, -0.0, VerdictFailed},   {1.0, 0.0, VerdictPassed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mean << " " << c.rsd);
        CAnalysisSeries series = SeriesWithRsd(5, {{0, 99.0, 0.0}, {1, c.mean, c.rsd}});
        EXPECT_EQ(series.CheckCalibration(), c.verdict);
        EXPECT_EQ(series.verdict[1], c.verdict);
    }
}

TEST_F(MethodCriteriaTest, ComponentsAbsentFromTheMixtureAreNotWritten) {
    CAnalysisSeries series = SeriesWithRsd(5, {{0, 99.0, 0.0}, {1, 1.0, 0.1}});
    series.verdict[2] = 7;
    series.rsdLimit[2] = 7.0;
    series.CheckCalibration();
    EXPECT_EQ(series.verdict[2], 7);
    EXPECT_EQ(series.rsdLimit[2], 7.0);
}

TEST_F(MethodCriteriaTest, FewerThanFiveRunsCannotBeChecked) {
    CAnalysisSeries four = SeriesWithRsd(4, {{0, 99.0, 0.0}, {1, 1.0, 0.1}});
    EXPECT_EQ(four.CheckCalibration(), VerdictTooFewRuns);
    EXPECT_EQ(four.verdict[1], VerdictPassed);
    EXPECT_EQ(four.GetVerdictText(),
              "Калибровку невозможно проверить. Количество калибровочных хроматограмм должно "
              "быть не менее пяти.");

    CAnalysisSeries none;
    none.CheckCalibration();
    EXPECT_EQ(none.overallVerdict, VerdictTooFewRuns);
}

TEST_F(MethodCriteriaTest, VerdictTexts) {
    CAnalysisSeries series;
    const std::pair<int, std::string> texts[] = {
        {VerdictFailed, "Калибровка некорректна."},
        {VerdictPassed, "Калибровка произведена корректно."},
        {VerdictNoLimit, "Калибровку невозможно проверить. Нет возможности расчитать норматив."},
        {4, ""},
        {-1, ""},
    };
    for (const auto& [verdict, text] : texts) {
        series.overallVerdict = verdict;
        EXPECT_EQ(series.GetVerdictText(), text) << verdict;
    }
}

TEST_F(MethodCriteriaTest, RepeatabilityLimitsListOutOfRangeAliasesOnce) {
    CAnalysisSeries series;
    ComponentArray x{};
    x[0] = 92.9;
    x[1] = 0.1;
    x[2] = 0.0003;
    x[3] = 50.0;                  // entered by hand
    series.repeatLimit[4] = 9.0;  // absent component: reset to 0, not listed
    const UserComponentTest isUser = [](const std::string& alias) {
        return alias == "2-Метилпропан";
    };
    series.CalcRepeatabilityLimits(x, isUser);
    series.CalcRepeatabilityLimits(x, isUser);
    EXPECT_EQ(series.repeatLimit[0], 0.016);
    EXPECT_EQ(series.repeatLimit[1], 0.0095);
    EXPECT_EQ(series.repeatLimit[2], 0.0);
    EXPECT_EQ(series.repeatLimit[3], 0.0);
    EXPECT_EQ(series.repeatLimit[4], 0.0);
    EXPECT_EQ(series.GetOutOfRangeNames(), "Пропан");

    // Without a test no component counts as entered by hand.
    series.CalcRepeatabilityLimits(x);
    EXPECT_EQ(series.GetOutOfRangeNames(), "Пропан, 2-Метилпропан");
}

struct UncertaintyCase {
    int index;
    double molPercent;
    double expected;
};

TEST_F(MethodCriteriaTest, ComponentUncertaintyByStandardName) {
    const UncertaintyCase cases[] = {
        {0, 95.0, -0.0187 * 95.0 + 1.88},  // 0.1035
        {1, 3.0, 0.04 * 3.0 + 0.00026},    // 0.12026
        {33, 1.0, 0.06 * 1.0 + 0.0002},    // С8-2
        {32, 1.0, 0.06 * 1.0 + 0.00024},
        {87, 2.0, 0.04 * 2.0 + 0.0013},   // nitrogen
        {89, 2.0, 0.06 * 2.0 + 0.0012},   // carbon dioxide
        {76, 0.5, 0.06 * 0.5 + 0.00024},  // hydrogen, the last row
        {56, 1.0, 0.0},                   // н-Декан is not in the table
        {95, 1.0, 0.0},                   // outside the component table
        {-1, 1.0, 0.0},
    };
    for (const UncertaintyCase& c : cases) {
        EXPECT_EQ(theComponentTable.ComponentUncertainty(c.index, c.molPercent), c.expected)
            << c.index;
    }
    EXPECT_NEAR(theComponentTable.ComponentUncertainty(0, 95.0), 0.1035, 1e-12);
    EXPECT_NEAR(theComponentTable.ComponentUncertainty(1, 3.0), 0.12026, 1e-12);
}

TEST_F(MethodCriteriaTest, UncertaintyLooksUpNamesIgnoringLetterCase) {
    theComponentTable.components[0].standardName = "МЕТАН";
    theComponentTable.components[1].standardName = "Ethane";
    EXPECT_EQ(theComponentTable.ComponentUncertainty(0, 95.0), -0.0187 * 95.0 + 1.88);
    EXPECT_EQ(theComponentTable.ComponentUncertainty(1, 3.0), 0.0);
}

TEST_F(MethodCriteriaTest, CalcUncertaintiesUsesTheMeanOfEveryComponent) {
    CAnalysisSeries series;
    series.molMean[0] = 95.0;
    series.molMean[1] = 3.0;
    series.CalcUncertainties();
    EXPECT_EQ(series.expandedUncertainty[0], -0.0187 * 95.0 + 1.88);
    EXPECT_EQ(series.expandedUncertainty[1], 0.04 * 3.0 + 0.00026);
    EXPECT_EQ(series.expandedUncertainty[2], 0.00024);  // absent components still get b
    EXPECT_EQ(series.expandedUncertainty[56], 0.0);
}

}  // namespace
