// The composition and results rows, built from series values set by hand.
#include <algorithm>
#include <cmath>
#include <limits>

#include "evaluation_fixture.h"

namespace {

using CompositionListTest = EvaluationTest;
using ResultsListTest = EvaluationTest;

// Each case fills one ethane row and checks its image and whether componentCriterionPassed ends at
// 1. The table order shows which rule wins. A hand entry beats everything. Next, a permissible RSD
// of 0 or less gives the no-limit image even when the range is over its limit, and that image also
// clears the criterion. Only after that are the range and the RSD compared, and a value equal to
// its limit passes. For example, range 0.16 against 0.15 fails, while 0.15 against 0.15 with RSD
// 0.5 against 0.5 passes.
TEST_F(CompositionListTest, ImageRulesApplyInOrder) {
    const int ethane = IndexOf("Этан");
    struct Case {
        const char* what;
        bool byHand;
        double range, repeatLimit, rsd, rsdLimit;
        int image;
        int passed;
    };
    const Case cases[] = {
        {"by hand beats everything", true, 9, 0.15, 9, 0, ImageUserComponent, 1},
        {"no permissible RSD", false, 0, 0.15, 0, 0, ImageNoLimit, 0},
        {"negative permissible RSD", false, 0, 0.15, 0, -1, ImageNoLimit, 0},
        {"no limit beats a failed range", false, 9, 0.15, 0, 0, ImageNoLimit, 0},
        {"range above the limit", false, 0.16, 0.15, 0.1, 0.5, ImageFailed, 0},
        {"RSD above its limit", false, 0.1, 0.15, 0.51, 0.5, ImageFailed, 0},
        {"both equal pass", false, 0.15, 0.15, 0.5, 0.5, ImagePassed, 1},
        {"no spread at all passes", false, 0, 0.15, 0, 0.5, ImagePassed, 1},
        // A negative mean area gives a negative RSD, and -0 where the areas are equal; neither
        // is a spread within the limit.
        {"negative RSD", false, 0.1, 0.15, -33.502, 0.5, ImageFailed, 0},
        {"RSD of -0", false, 0.1, 0.15, -0.0, 0.5, ImageFailed, 0},
        {"negative range", false, -0.01, 0.15, 0.1, 0.5, ImageFailed, 0},
        {"range of -0", false, -0.0, 0.15, 0.1, 0.5, ImageFailed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh evaluation, so the hand entry set by the first case cannot carry
        // into the later ones.
        CEvaluation e;
        ResetUserValues(e);
        if (c.byHand) {
            // Entry 2 of the hand-entry list names ethane, so the fill treats that row as entered
            // by hand.
            e.userComponent[2] = ethane;
        }
        CAnalysisSeries& a = e.analysisSeries;
        // The mean must be non-zero, because rows with a zero mean are skipped and no row would be
        // left to check.
        a.molMean[ethane] = 3.0;
        a.range[ethane] = c.range;
        a.repeatLimit[ethane] = c.repeatLimit;
        a.rsd[ethane] = c.rsd;
        a.rsdLimit[ethane] = c.rsdLimit;
        // Starting from 0 means a case that expects 1 can only pass if the fill itself set the
        // flag back.
        e.componentCriterionPassed = 0;  // every fill starts from 1
        e.FillCompositionList();
        // Ethane is the only component with a non-zero mean, so the list must hold exactly this
        // one row.
        ASSERT_EQ(e.compositionRows.size(), 1u);
        EXPECT_EQ(e.compositionRows[0].image, c.image);
        EXPECT_EQ(e.componentCriterionPassed, c.passed);
    }
}

// No row passes on a mean, a statistic or a limit that is not a number. A permissible RSD of
// minus infinity is "0 or less", so no permissible RSD; any other limit that is not finite is one
// that nothing can keep, so the row fails.
TEST_F(CompositionListTest, NothingThatIsNotANumberPasses) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const int ethane = IndexOf("Этан");
    struct Case {
        double mean, range, repeatLimit, rsd, rsdLimit;
        int image;
    };
    // The first case is finite and within every limit, so it passes. Each later case swaps one of
    // its five values for NaN, +inf or -inf. Only -inf in the RSD limit gives the no-limit image,
    // because it counts as a limit of 0 or less.
    const Case cases[] = {
        {3, 0.1, 0.15, 0.4, 0.5, ImagePassed},   {3, 0.1, 0.15, nan, 0.5, ImageFailed},
        {3, 0.1, 0.15, inf, 0.5, ImageFailed},   {3, 0.1, 0.15, -inf, 0.5, ImageFailed},
        {3, nan, 0.15, 0.4, 0.5, ImageFailed},   {3, inf, 0.15, 0.4, 0.5, ImageFailed},
        {3, -inf, 0.15, 0.4, 0.5, ImageFailed},  {3, 0.1, nan, 0.4, 0.5, ImageFailed},
        {3, 0.1, inf, 0.4, 0.5, ImageFailed},    {3, 0.1, -inf, 0.4, 0.5, ImageFailed},
        {3, 0.1, 0.15, 0.4, nan, ImageFailed},   {3, 0.1, 0.15, 0.4, inf, ImageFailed},
        {3, 0.1, 0.15, 0.4, -inf, ImageNoLimit}, {nan, 0.1, 0.15, 0.4, 0.5, ImageFailed},
        {inf, 0.1, 0.15, 0.4, 0.5, ImageFailed}, {-inf, 0.1, 0.15, 0.4, 0.5, ImageFailed},
    };
    // Sharing one evaluation works because every case assigns all five ethane values before
    // filling, so nothing from an earlier case survives.
    CEvaluation e;  // one state for every case: each fill starts afresh
    CAnalysisSeries& a = e.analysisSeries;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mean << " " << c.range << " " << c.repeatLimit << " "
                                        << c.rsd << " " << c.rsdLimit);
        a.molMean[ethane] = c.mean;
        a.range[ethane] = c.range;
        a.repeatLimit[ethane] = c.repeatLimit;
        a.rsd[ethane] = c.rsd;
        a.rsdLimit[ethane] = c.rsdLimit;
        e.FillCompositionList();
        ASSERT_EQ(e.compositionRows.size(), 1u);
        EXPECT_EQ(e.compositionRows[0].image, c.image);
        // The criterion flag stays at 1 only for a passing row; the failed and no-limit images
        // both leave it at 0.
        EXPECT_EQ(e.componentCriterionPassed, c.image == ImagePassed ? 1 : 0);
    }
}

// The uncertainty cell of a concentration that is not a number is as empty as the concentration,
// whatever uncertainty the series holds for it.
TEST_F(CompositionListTest, AnEmptyConcentrationHasAnEmptyUncertainty) {
    const double inf = std::numeric_limits<double>::infinity();
    CEvaluation e;
    CAnalysisSeries& a = e.analysisSeries;
    // The loop reuses one evaluation, because each pass reassigns every value it reads.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        SCOPED_TRACE(bad);
        // Methane gets a real uncertainty and ethane gets zero, so the test shows the cell is
        // blanked whether or not an uncertainty is held.
        a.molMean[0] = bad;
        a.expandedUncertainty[0] = 0.1035;
        a.molMean[IndexOf("Этан")] = bad;
        a.rsdLimit[IndexOf("Этан")] = 0.5;
        a.expandedUncertainty[IndexOf("Этан")] = 0.0;
        e.FillCompositionList();
        // NaN and infinite means are not zero, so both rows are still listed even though their
        // number cells are empty.
        ASSERT_EQ(e.compositionRows.size(), 2u);
        for (const CompositionRow& row : e.compositionRows) {
            EXPECT_EQ(row.cells[2], "");
            EXPECT_EQ(row.cells[7], "");
        }
    }
}

// The means are set in the order nitrogen, methane, propane, but the rows come out in component
// index order: methane (index 0), propane, nitrogen. Ethane has a zero mean and has no row.
TEST_F(CompositionListTest, RowsFollowTheComponentIndexAndSkipZeroMeans) {
    CEvaluation e;
    CAnalysisSeries& a = e.analysisSeries;
    a.molMean[IndexOf("Азот")] = 1;
    a.molMean[0] = 97;
    a.molMean[IndexOf("Пропан")] = 2;
    e.FillCompositionList();
    ASSERT_EQ(e.compositionRows.size(), 3u);
    EXPECT_EQ(e.compositionRows[0].cells[0], "Метан");
    EXPECT_EQ(e.compositionRows[1].cells[0], "Пропан");
    EXPECT_EQ(e.compositionRows[2].cells[0], "Азот");
    // componentIndex carries the table index of the row's component, not its position in the list.
    EXPECT_EQ(e.compositionRows[2].componentIndex, IndexOf("Азот"));
}

// The cells are, in order: name, vol%, mol%, range, repeat limit, RSD, RSD limit and uncertainty.
// The expected strings keep five significant digits, so 0.004 prints as "0.0040000" and 0.1035 as
// "0.10350".
TEST_F(CompositionListTest, CellsOfTheThreeKindsOfRow) {
    const int ethane = IndexOf("Этан");
    const int nitrogen = IndexOf("Азот");
    CEvaluation e;
    // Entry 4 names nitrogen as a hand-entered component.
    e.userComponent[4] = nitrogen;
    CAnalysisSeries& a = e.analysisSeries;
    // Methane without limits: "???" for them, the vol% still shown.
    a.molMean[0] = 95;
    a.volMean[0] = 95.1;
    a.range[0] = 0.01;
    a.rsd[0] = 0.02;
    a.expandedUncertainty[0] = 0.1035;
    // A measured component without a permissible RSD: an empty vol% cell, its limit printed.
    a.molMean[ethane] = 3.5;
    a.volMean[ethane] = 3.6;
    a.range[ethane] = 0.004;
    a.rsd[ethane] = 0.25;
    a.expandedUncertainty[ethane] = 0.12026;
    // A component entered by hand.
    a.molMean[nitrogen] = 1.5;
    a.volMean[nitrogen] = 1.25;
    // The range of 7 is ignored: a hand-entered row prints "-" in every statistic and uncertainty
    // cell, whatever the series holds.
    a.range[nitrogen] = 7;
    e.FillCompositionList();

    using Cells = std::array<std::string, kCompositionColumnCount>;
    ASSERT_EQ(e.compositionRows.size(), 3u);
    EXPECT_EQ(e.compositionRows[0].cells, (Cells{"Метан", "95.100", "95.000", "0.010000", "???",
                                                 "0.020000", "???", "0.10350"}));
    EXPECT_EQ(e.compositionRows[1].cells,
              (Cells{"Этан", "", "3.5000", "0.0040000", "0.0000", "0.25000", "???", "0.12026"}));
    EXPECT_EQ(e.compositionRows[2].cells,
              (Cells{"Азот", "1.2500", "1.5000", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(e.compositionRows[2].image, ImageUserComponent);

    // With limits, methane prints them.
    a.repeatLimit[0] = 0.016;
    a.rsdLimit[0] = 0.04;
    e.FillCompositionList();
    EXPECT_EQ(e.compositionRows[0].cells[4], "0.016000");
    EXPECT_EQ(e.compositionRows[0].cells[6], "0.040000");
}

// The composition table has eight columns. The file list has four columns, and the last one has
// width 0.
TEST_F(CompositionListTest, ColumnsAreRecreatedAsTheTableSays) {
    const auto columns = CompositionColumns();
    ASSERT_EQ(columns.size(), static_cast<std::size_t>(kCompositionColumnCount));
    EXPECT_EQ(columns[0].caption, "Компонент");
    EXPECT_EQ(columns[0].width, 150);
    EXPECT_EQ(columns[7].caption, "Абс.расш. неопр.(мол%)");
    EXPECT_EQ(columns[7].width, 90);
    const auto files = FileListColumns();
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[3].width, 0);
}

// A series with one analysis and distinct values in every property slot.
void FillProperties(CEvaluation& e) {
    CAnalysisSeries& a = e.analysisSeries;
    a.analyses.resize(1);
    for (int k = 0; k < kPropertyCount; ++k) {
        a.propertyValues[k] = 10 + k + 0.123456789;
        a.propertyUncertainty[k] = 0.001 * (k + 1);
    }
    a.propertyValues[PropZ] = 0.99781234;
}

// This collects the first cell of each result row, which holds the row's label.
std::vector<std::string> Labels(const CEvaluation& e) {
    std::vector<std::string> labels;
    for (const ResultRow& row : e.resultRows) {
        labels.push_back(row.cells[0]);
    }
    return labels;
}

// A property value without any analysis still gives an empty list.
TEST_F(ResultsListTest, NoAnalysisNoRows) {
    CEvaluation e;
    e.analysisSeries.propertyValues[PropZ] = 1;
    e.FillResultsList();
    EXPECT_TRUE(e.resultRows.empty());
    EXPECT_EQ(ResultsColumns().size(), static_cast<std::size_t>(kResultsColumnCount));
}

TEST_F(ResultsListTest, RealGasRowsInOrderWithTheirCells) {
    CEvaluation e;
    FillProperties(e);
    e.FillResultsList();
    // With default settings all twelve real-gas rows appear, in this fixed order.
    EXPECT_EQ(Labels(e), (std::vector<std::string>{
                             "Высшая молярная теплота сгорания, кДж/моль",
                             "Низшая молярная теплота сгорания, кДж/моль",
                             "Высшая массовая теплота сгорания, МДж/кг",
                             "Низшая массовая теплота сгорания, МДж/кг",
                             "Высшая объёмная теплота сгорания, МДж/м3",
                             "Низшая объёмная теплота сгорания, МДж/м3",
                             "Плотность, кг/м3",
                             "Относительная плотность",
                             "Средняя молярная масса, кг/моль",
                             "Число Воббе высшее, МДж/м3",
                             "Число Воббе низшее, МДж/м3",
                             "Коэффициент сжимаемости",
                         }));
    using Cells = std::array<std::string, kResultsColumnCount>;
    // Superior molar heat, real: slot 6, five digits, no uncertainty cell.
    EXPECT_EQ(e.resultRows[0].cells[1], "16.123");
    EXPECT_EQ(e.resultRows[0].cells[2], "");
    // Superior volumetric heat, real: slot 10, four digits, uncertainty 0.011.
    EXPECT_EQ(e.resultRows[4].cells,
              (Cells{"Высшая объёмная теплота сгорания, МДж/м3", "20.12", "0.01100"}));
    // Density, real: slot 5.
    EXPECT_EQ(e.resultRows[6].cells[1], "15.12");
    // Molar mass (slot 1) has no uncertainty cell.
    EXPECT_EQ(e.resultRows[8].cells[1], "11.12");
    EXPECT_EQ(e.resultRows[8].cells[2], "");
    // Inferior Wobbe index, real: slot 20.
    EXPECT_EQ(e.resultRows[10].cells, (Cells{"Число Воббе низшее, МДж/м3", "30.12", "0.02100"}));
    EXPECT_EQ(e.resultRows[11].cells, (Cells{"Коэффициент сжимаемости", "0.9978", ""}));
    // Without the ideal setting, the first column's caption names the real gas; the words are
    // joined by non-breaking spaces.
    EXPECT_EQ(ResultsColumns()[0].caption,
              "Физико-химические\u00A0показатели\u00A0реального\u00A0газа");
}

// Beside a value that is not finite the uncertainty cell is empty too; a finite value keeps its
// uncertainty.
TEST_F(ResultsListTest, AnEmptyValueHasAnEmptyUncertainty) {
    const double inf = std::numeric_limits<double>::infinity();
    CEvaluation e;
    FillProperties(e);
    // The same evaluation serves all three bad values, since each pass reassigns the same three
    // slots before filling.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        SCOPED_TRACE(bad);
        for (int slot : {PropHsVolReal, PropDensityReal, PropWsReal}) {
            e.analysisSeries.propertyValues[slot] = bad;
        }
        e.FillResultsList();
        // Rows 4, 6 and 9 are the rows that show the three slots set above.
        for (int row : {4, 6, 9}) {
            EXPECT_EQ(e.resultRows[row].cells[1], "") << row;
            EXPECT_EQ(e.resultRows[row].cells[2], "") << row;
        }
        // Row 5 keeps its uncertainty of 0.019, which is 0.001 × (18 + 1), so only the rows whose
        // value is not finite are blanked.
        EXPECT_EQ(e.resultRows[5].cells[2], "0.01900");  // the inferior heat, still a number
    }
}

TEST_F(ResultsListTest, IdealGasAndKcalLabels) {
    // The ideal setting moves each heat, relative density and Wobbe row to the slot one above its
    // real slot (6 to 7, 10 to 11, 20 to 21). The kcal setting relabels only the volumetric heats
    // and the Wobbe indices; the mass heat stays in MJ/kg.
    calcSettings.Ideal = 1;
    calcSettings.HvolKkalFlag = 1;
    CEvaluation e;
    FillProperties(e);
    e.FillResultsList();
    ASSERT_EQ(e.resultRows.size(), 12u);
    EXPECT_EQ(e.resultRows[0].cells[1], "17.123");  // slot 7
    EXPECT_EQ(e.resultRows[2].cells[0], "Высшая массовая теплота сгорания, МДж/кг");
    EXPECT_EQ(e.resultRows[4].cells[0], "Высшая объёмная теплота сгорания, ккал/м3");
    // The label says kcal/m3, yet the cell still shows slot 11's stored value, 21.12.
    EXPECT_EQ(e.resultRows[4].cells[1], "21.12");  // slot 11
    EXPECT_EQ(e.resultRows[5].cells[0], "Низшая объёмная теплота сгорания, ккал/м3");
    EXPECT_EQ(e.resultRows[7].cells[1], "12.12");  // slot 2
    EXPECT_EQ(e.resultRows[9].cells[0], "Число Воббе высшее, ккал/м3");
    EXPECT_EQ(e.resultRows[10].cells[0], "Число Воббе низшее, ккал/м3");
    EXPECT_EQ(e.resultRows[10].cells[1], "31.12");  // slot 21
    EXPECT_EQ(ResultsColumns()[0].caption,
              "Физико-химические\u00A0показатели\u00A0идеального\u00A0газа");
}

TEST_F(ResultsListTest, ShowFlagsHideTheirRows) {
    struct Case {
        int CCalcSettings::*flag;
        const char* label;
    };
    const Case cases[] = {
        {&CCalcSettings::c1_1, "Высшая молярная теплота сгорания, кДж/моль"},
        {&CCalcSettings::c2_2, "Низшая массовая теплота сгорания, МДж/кг"},
        {&CCalcSettings::c3_1, "Высшая объёмная теплота сгорания, МДж/м3"},
        {&CCalcSettings::c4, "Плотность, кг/м3"},
        {&CCalcSettings::c8, "Средняя молярная масса, кг/моль"},
        {&CCalcSettings::c6_2, "Число Воббе низшее, МДж/м3"},
        {&CCalcSettings::c7, "Коэффициент сжимаемости"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Restoring the defaults before each case means only one flag is off at a time.
        calcSettings = CCalcSettings{};
        calcSettings.*c.flag = 0;
        CEvaluation e;
        FillProperties(e);
        e.FillResultsList();
        const auto labels = Labels(e);
        // Each flag hides exactly its own row, which leaves eleven.
        EXPECT_EQ(labels.size(), 11u);
        EXPECT_EQ(std::count(labels.begin(), labels.end(), c.label), 0);
    }
    // All twelve show flags are cleared here, so no row is left.
    for (int CCalcSettings::*flag :
         {&CCalcSettings::c1_1, &CCalcSettings::c1_2, &CCalcSettings::c2_1, &CCalcSettings::c2_2,
          &CCalcSettings::c3_1, &CCalcSettings::c3_2, &CCalcSettings::c4, &CCalcSettings::c5,
          &CCalcSettings::c6_1, &CCalcSettings::c6_2, &CCalcSettings::c7, &CCalcSettings::c8}) {
        calcSettings.*flag = 0;
    }
    CEvaluation e;
    FillProperties(e);
    e.FillResultsList();
    EXPECT_TRUE(e.resultRows.empty());
}

TEST_F(ResultsListTest, MaximumDecimalsOfValuesAndUncertainties) {
    // Each of these settings asks for 12 decimals, but the expected strings stop at 8 decimals for
    // the molar heat and at 10 for the molar mass and for the uncertainty.
    calcSettings.v1 = 12;
    calcSettings.v3 = 12;
    calcSettings.v8 = 12;
    CEvaluation e;
    FillProperties(e);
    CAnalysisSeries& a = e.analysisSeries;
    a.propertyValues[PropHsMolarReal] = 0.00123456789012;
    a.propertyValues[PropMolarMass] = 0.00123456789012;
    a.propertyUncertainty[PropHsVolReal] = 0.00123456789012;
    e.FillResultsList();
    EXPECT_EQ(e.resultRows[0].cells[1], "0.00123457");
    EXPECT_EQ(e.resultRows[8].cells[1], "0.0012345679");
    EXPECT_EQ(e.resultRows[4].cells[2], "0.0012345679");
}

TEST_F(ResultsListTest, CompressibilityHasFixedDecimals) {
    struct Case {
        int v7;
        int autoZnak;
        int ideal;
        const char* text;
    };
    // For Z = 0.99781234, v7 sets the number of decimals (4 gives "0.9978", 0 gives "1", 12 gives
    // "0.997812340000"). With AutoZnak on, 2 and 9 both print four decimals. A v7 of -3 prints
    // six.
    const Case cases[] = {
        {4, 0, 0, "0.9978"},          {6, 0, 0, "0.997812"}, {0, 0, 0, "1"},
        {2, 1, 0, "0.9978"},          {9, 1, 0, "0.9978"},   {-3, 0, 0, "0.997812"},
        {12, 0, 0, "0.997812340000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v7);
        calcSettings.v7 = c.v7;
        calcSettings.AutoZnak = c.autoZnak;
        CEvaluation e;
        FillProperties(e);
        e.FillResultsList();
        ASSERT_FALSE(e.resultRows.empty());
        // The compressibility row is the last one in the list.
        EXPECT_EQ(e.resultRows.back().cells[1], c.text);
    }
}

TEST_F(ResultsListTest, AddResultRowSplitsAtTabs) {
    struct Case {
        const char* text;
        std::array<std::string, kResultsColumnCount> cells;
    };
    // Tabs split the text into at most three cells. Missing cells are empty, an empty field
    // between tabs stays empty, and anything after the third cell is dropped, so "a\tb\tc\td"
    // gives a, b, c.
    const Case cases[] = {
        {"a\tb", {"a", "b", ""}},   {"a\tb\tc", {"a", "b", "c"}},    {"a\t\tc", {"a", "", "c"}},
        {"a\tb\t", {"a", "b", ""}}, {"a\tb\tc\td", {"a", "b", "c"}},
    };
    // Each call appends one row, so back() is the row just added.
    CEvaluation e;
    for (const Case& c : cases) {
        e.AddResultRow(c.text);
        EXPECT_EQ(e.resultRows.back().cells, c.cells) << c.text;
    }
}

}  // namespace
