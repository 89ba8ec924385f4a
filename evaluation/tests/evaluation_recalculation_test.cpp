// The recalculation driver over chromatograms held in memory.
#include <cmath>
#include <limits>

#include "calc/gasproperties.h"
#include "evaluation/calibcheckrows.h"
#include "evaluation_fixture.h"

namespace {

// This is a fixed base time; the tests add offsets to it to place runs before or after one
// another.
constexpr CTime kMorning = 1700000000;

class RecalculationTest : public EvaluationTest {
protected:
    // One calibration run (slot 6) certified in mol% or vol%, one analysis (slot 1).
    void AddCalibrationAndAnalysis(CEvaluation& e, const std::vector<PeakSpec>& calibration,
                                   const std::vector<PeakSpec>& analysis) {
        // Slot 6 is read as a calibration run and slot 1 as an analysis, as the series the tests
        // inspect show.
        e.chromatograms.emplace("/data/calibration.stg",
                                MakeChromatogram(6, kMorning, calibration));
        e.chromatograms.emplace("/data/analysis.stg", MakeChromatogram(1, kMorning + 60, analysis));
    }
};

// With no files, the analysis series falls back to 100% methane, and its properties equal
// methane's molar mass and its heat at 25. The four warnings appear in a fixed order, joined by
// CRLF.
TEST_F(RecalculationTest, NoChromatogramGivesPureMethaneAndFourWarnings) {
    CEvaluation e;
    e.UpdateAll();

    EXPECT_TRUE(e.analysisSeries.analyses.empty());
    EXPECT_TRUE(e.calibrationSeries.analyses.empty());
    EXPECT_EQ(e.analysisSeries.molMean[0], 100.0);
    EXPECT_DOUBLE_EQ(e.analysisSeries.propertyValues[PropMolarMass],
                     theComponentTable.GetMolarMass(0));
    EXPECT_DOUBLE_EQ(e.analysisSeries.propertyValues[PropHsMolarReal],
                     theComponentTable.GetHs(0, 25));

    ASSERT_EQ(e.compositionRows.size(), 1u);
    EXPECT_EQ(e.compositionRows[0].cells[0], "Метан");
    EXPECT_EQ(e.compositionRows[0].image, ImageNoLimit);
    EXPECT_TRUE(e.resultRows.empty());
    EXPECT_TRUE(e.fileRows.empty());
    EXPECT_EQ(e.warningText,
              "Невозможно рассчитать норматив ОСКО для следующих компонентов: Метан\r\n"
              "Калибровку невозможно проверить. Количество калибровочных хроматограмм должно быть "
              "не менее пяти.\r\n"
              "Для расчёта необходимо пять анализов\r\n"
              "Критерий сходимости компонентов не пройден.");
}

// Only the exact text "Метан" is skipped; other spellings are fed and may match methane's alias.
TEST_F(RecalculationTest, OnlyTheExactMethaneWordIsSkipped) {
    struct Case {
        std::string methaneAlias;
        std::string peakName;
        bool fed;
        bool unknown;
    };
    // The exact word "Метан" and the empty name are not fed. Any other case spelling is fed and
    // matched against the alias without regard to case. With the alias "CH4", "метан" no longer
    // matches anything and becomes unknown.
    const Case cases[] = {
        {"Метан", "Метан", false, false}, {"Метан", "МЕТАН", true, false},
        {"Метан", "метан", true, false},  {"Метан", "", false, false},
        {"CH4", "ch4", true, false},      {"CH4", "Метан", false, false},
        {"CH4", "метан", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.methaneAlias + " / " + c.peakName);
        theComponentTable.components[0].alias = c.methaneAlias;
        CEvaluation e;
        e.chromatograms.emplace("/a.stg", MakeChromatogram(1, kMorning, {{c.peakName, 0, 500}}));
        e.UpdateAll();
        // A series gains an analysis only when the file's single peak was fed.
        ASSERT_EQ(e.analysisSeries.analyses.size(), c.fed ? 1u : 0u);
        EXPECT_EQ(e.analysisSeries.GetUnknownNames(), c.unknown ? c.peakName : "");
        if (c.fed && !c.unknown) {
            // The stored area is replaced by the balanced methane concentration.
            EXPECT_EQ(e.analysisSeries.analyses[0].areas[0], 100.0);
        }
    }
}

// Unknown peak names are listed per series once each, in their first spelling, in the order the
// driver meets them (files in path order, peaks in table order); a name that differs from an alias
// in letter case alone is no unknown name.
TEST_F(RecalculationTest, UnknownNamesInTheOrderFirstMetOnceWhateverTheirCase) {
    CEvaluation e;
    e.chromatograms.emplace(
        "/data/b.stg", MakeChromatogram(2, kMorning, {{"пик ё"}, {"Пик Z"}, {"ЭТАН"}, {"X-1"}}));
    e.chromatograms.emplace("/data/a.stg",
                            MakeChromatogram(1, kMorning, {{"Пик Ё"}, {"x-1"}, {"Пик е"}}));
    e.chromatograms.emplace("/data/c.stg",
                            MakeChromatogram(7, kMorning, {{"ПИК Ё"}, {"пропан"}, {"Пик Z"}}));
    e.chromatograms.emplace("/data/d.stg", MakeChromatogram(8, kMorning, {{"пик z"}, {"Пик Ё"}}));
    // Files run in path order a, b, c, d. Slots 1 and 2 are analyses; slots 7 and 8 are
    // calibrations. "пик ё" and "X-1" repeat earlier names in another case, so they are not listed
    // again. "ЭТАН" matches ethane. "Пик е" differs from "Пик Ё" by the letter е versus ё, so it
    // is listed separately.
    e.UpdateAll();

    EXPECT_EQ(e.analysisSeries.unknownNames,
              (std::vector<std::string>{"Пик Ё", "x-1", "Пик е", "Пик Z"}));
    EXPECT_EQ(e.calibrationSeries.unknownNames, (std::vector<std::string>{"ПИК Ё", "Пик Z"}));
    // The calibration line comes before the analysis line.
    EXPECT_NE(e.warningText.find("Неизвестные компоненты в градуировке: ПИК Ё, Пик Z\r\n"
                                 "Неизвестные компоненты в анализах: Пик Ё, x-1, Пик е, Пик Z"),
              std::string::npos);
}

TEST_F(RecalculationTest, TwoFilesInOneSlotMergeAndTheLaterPathWins) {
    const int ethane = IndexOf("Этан");
    const int propane = IndexOf("Пропан");
    CEvaluation e;
    e.chromatograms.emplace("/data/b.stg", MakeChromatogram(1, kMorning + 100, {{"Этан", 0, 200}}));
    e.chromatograms.emplace("/data/a.stg",
                            MakeChromatogram(1, kMorning, {{"Этан", 0, 100}, {"Пропан", 0, 50}}));
    // Both files fill analysis 1. Path b is applied after path a, so b's ethane area of 200
    // replaces a's 100, even though b's run is later in time. Propane, which appears only in a, is
    // kept.
    e.UpdateAll();

    ASSERT_EQ(e.analysisSeries.analyses.size(), 1u);
    const CAnalysis& merged = e.analysisSeries.analyses[0];
    EXPECT_EQ(merged.areas[ethane], 200.0);
    EXPECT_EQ(merged.areas[propane], 50.0);
    // The merged analysis spans the earliest and the latest run time of its files.
    EXPECT_EQ(merged.earliestTime, kMorning);
    EXPECT_EQ(merged.latestTime, kMorning + 100);
    // Each source file still gets its own file row.
    ASSERT_EQ(e.fileRows.size(), 2u);
    EXPECT_EQ(e.fileRows[0].typeText, "Анализ1");
    EXPECT_EQ(e.fileRows[1].typeText, "Анализ1");
}

TEST_F(RecalculationTest, WithoutCalibrationOnlyMethaneAndManualComponentsRemain) {
    const int nitrogen = IndexOf("Азот");
    CEvaluation e;
    e.userComponent[0] = nitrogen;
    e.userValue[0] = 2.0;
    e.chromatograms.emplace("/a1.stg", MakeChromatogram(1, kMorning, {{"Этан", 0, 300}}));
    e.chromatograms.emplace("/a2.stg", MakeChromatogram(2, kMorning, {{"Пропан", 0, 100}}));
    // With no calibration, measured peaks get no concentration. The hand value of 2 for nitrogen
    // is kept, and methane balances each analysis to 98.
    e.UpdateAll();

    ASSERT_EQ(e.analysisSeries.analyses.size(), 2u);
    for (const CAnalysis& analysis : e.analysisSeries.analyses) {
        EXPECT_EQ(analysis.concentrations[0], 98.0);
        EXPECT_EQ(analysis.concentrations[nitrogen], 2.0);
        for (int i = 1; i < kComponentCount; ++i) {
            if (i != nitrogen) {
                EXPECT_EQ(analysis.concentrations[i], 0.0) << i;
            }
        }
    }
}

// vol% calibrations are balanced to 100 with methane and converted to mol% at the metering
// temperature before the response factors are taken; mol% calibrations are used as they stand.
TEST_F(RecalculationTest, CalibrationUnitsDecideTheResponseFactors) {
    const int ethane = IndexOf("Этан");
    const int nitrogen = IndexOf("Азот");
    struct Case {
        int calibUnitsMol;
        int meteringTempIndex;
    };
    // The first case is certified in mol%. The other two are certified in vol%, at two different
    // metering temperatures.
    for (const Case c : {Case{1, 2}, Case{0, 0}, Case{0, 2}}) {
        SCOPED_TRACE(testing::Message() << c.calibUnitsMol << " " << c.meteringTempIndex);
        CEvaluation e;
        ResetUserValues(e);
        e.calibUnitsMol = c.calibUnitsMol;
        e.meteringTempIndex = c.meteringTempIndex;
        AddCalibrationAndAnalysis(e, {{"Этан", 4.0, 400}, {"Азот", 2.0, 100}},
                                  {{"Этан", 0, 200}, {"Азот", 0, 50}});
        e.UpdateAll();

        double expectedEthane = 4.0;
        double expectedNitrogen = 2.0;
        if (c.calibUnitsMol == 0) {
            const double t = MeteringTemperature(c.meteringTempIndex);
            const double zMethane = theComponentTable.GetZ(0, t);
            const double zEthane = theComponentTable.GetZ(ethane, t);
            const double zNitrogen = theComponentTable.GetZ(nitrogen, t);
            // For a vol% calibration, methane balances to 94. Each component is divided by its Z
            // at the metering temperature, and the results are scaled back to a total of 100.
            const double sum = 94.0 / zMethane + 4.0 / zEthane + 2.0 / zNitrogen;
            expectedEthane = 4.0 * 100 / (zEthane * sum);
            expectedNitrogen = 2.0 * 100 / (zNitrogen * sum);
            // This check makes sure the conversion really moves the value, so the test can tell
            // the two units apart.
            EXPECT_GT(std::fabs(expectedEthane - 4.0), 1e-3);
        }
        const CAnalysis& analysis = e.analysisSeries.analyses.at(0);
        // The response factor is the certified mol% divided by the calibration area. In mol%,
        // ethane gives 200 × 4 / 400 = 2.
        EXPECT_NEAR(analysis.concentrations[ethane], 200 * expectedEthane / 400, 1e-12);
        EXPECT_NEAR(analysis.concentrations[nitrogen], 50 * expectedNitrogen / 100, 1e-12);
        EXPECT_NEAR(e.calibrationSeries.molMean[ethane], expectedEthane, 1e-12);
    }
}

// Manual components are written after the response factors and before the methane balance.
TEST_F(RecalculationTest, ManualComponents) {
    const int ethane = IndexOf("Этан");
    const int nitrogen = IndexOf("Азот");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Entry {
        int k;
        int component;
        double value;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        double ethane;    // mean mol% expected
        double nitrogen;  // mean mol% expected
        bool ethaneByHand;
    };
    // Ethane measures 300 × 4 / 400 = 3, and propane 50 × 1 / 100 = 0.5. A negative or NaN value
    // keeps the measurement but still marks ethane as entered by hand. Entry 3 beats entry 0
    // whatever the order they are assigned in. Component 0 means off and -1 means no selection;
    // neither has any effect.
    const Case cases[] = {
        {"none", {}, 3.0, 0.0, false},
        {"value 0 removes a measured component", {{0, ethane, 0.0}}, 0.0, 0.0, true},
        {"negative keeps the measured value", {{1, ethane, -1.0}}, 3.0, 0.0, true},
        {"NaN counts as below 0", {{1, ethane, nan}}, 3.0, 0.0, true},
        {"the later list wins", {{3, ethane, 2.0}, {0, ethane, 1.0}}, 2.0, 0.0, true},
        {"an unmeasured component", {{4, nitrogen, 1.5}}, 3.0, 1.5, false},
        {"entry 0 is off", {{2, 0, 7.0}}, 3.0, 0.0, false},
        {"no selection", {{2, -1, 7.0}}, 3.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEvaluation e;
        ResetUserValues(e);
        e.calibUnitsMol = 1;
        for (const Entry& entry : c.entries) {
            e.userComponent[entry.k] = entry.component;
            e.userValue[entry.k] = entry.value;
        }
        AddCalibrationAndAnalysis(e, {{"Этан", 4.0, 400}, {"Пропан", 1.0, 100}},
                                  {{"Этан", 0, 300}, {"Пропан", 0, 50}});
        e.UpdateAll();
        const CAnalysisSeries& a = e.analysisSeries;
        EXPECT_DOUBLE_EQ(a.molMean[ethane], c.ethane);
        EXPECT_DOUBLE_EQ(a.molMean[nitrogen], c.nitrogen);
        // Methane takes whatever is left after ethane, nitrogen and propane's 0.5.
        EXPECT_DOUBLE_EQ(a.molMean[0], 100 - c.ethane - c.nitrogen - 0.5);
        EXPECT_EQ(e.IsUserComponent("Этан"), c.ethaneByHand);
    }
}

// Peaks that re-integrate to 5e-307 in every run give the RSD 0 x inf, a NaN: the component is
// not measured and must fail, where areas of 500 pass and leave no warning at all.
TEST_F(RecalculationTest, AnRsdThatIsNotANumberFailsTheComponent) {
    const int ethane = IndexOf("Этан");
    for (double area : {500.0, 5e-307}) {
        SCOPED_TRACE(area);
        CEvaluation e;
        ResetUserValues(e);
        e.calibUnitsMol = 1;
        // This builds five calibration runs (slots 6 to 10) and five analyses (slots 1 to 5), so
        // the run-count warnings do not appear.
        for (int run = 0; run < 5; ++run) {
            const std::string name = std::to_string(run);
            e.chromatograms.emplace("/data/c" + name + ".stg",
                                    MakeChromatogram(6 + run, kMorning, {{"Этан", 1.0, area}}));
            e.chromatograms.emplace("/data/a" + name + ".stg",
                                    MakeChromatogram(1 + run, kMorning + 60, {{"Этан", 0, area}}));
        }
        e.UpdateAll();
        ASSERT_EQ(e.compositionRows.size(), 2u);
        EXPECT_EQ(e.compositionRows[1].componentIndex, ethane);
        // The mean is 1.0 for both area sizes, because only the ratio of analysis area to
        // calibration area counts.
        EXPECT_DOUBLE_EQ(e.analysisSeries.molMean[ethane], 1.0);
        if (area == 500.0) {
            EXPECT_EQ(e.compositionRows[1].image, ImagePassed);
            EXPECT_EQ(e.warningText, "");
        } else {
            ASSERT_TRUE(std::isnan(e.analysisSeries.rsd[ethane]));
            EXPECT_EQ(e.compositionRows[1].image, ImageFailed);
            EXPECT_EQ(e.warningText,
                      "Калибровка некорректна.\r\nКритерий сходимости компонентов не пройден.");
        }
    }
}

// A manual 1.7e308 mol% overflows the properties: each value that is not a number shows with an
// empty uncertainty.
TEST_F(RecalculationTest, AnOverflowedPropertyHasNoUncertainty) {
    CEvaluation e;
    ResetUserValues(e);
    e.calibUnitsMol = 1;
    e.userComponent[0] = IndexOf("Этан");
    // An ethane value of 1.7e308 mol%, entered by hand, pushes some properties beyond what a
    // double can hold.
    e.userValue[0] = 1.7e308;
    AddCalibrationAndAnalysis(e, {{"Пропан", 1.0, 100}}, {{"Пропан", 0, 50}});
    e.UpdateAll();
    int empty = 0;
    for (const ResultRow& row : e.resultRows) {
        if (row.cells[1].empty()) {
            ++empty;
            EXPECT_EQ(row.cells[2], "") << row.cells[0];
        }
    }
    // At least one row must have overflowed, otherwise the loop above checked nothing.
    EXPECT_GT(empty, 0);
}

TEST_F(RecalculationTest, ManualComponentKeepsTheAliasTheWindowOpenedWith) {
    const int nitrogen = IndexOf("Азот");
    CEvaluation e;
    e.userComponent[0] = nitrogen;
    e.userValue[0] = 1.5;
    theComponentTable.components[nitrogen].alias = "N2";
    // The alias changes before the update, but the entry name stays "Азот" and IsUserComponent
    // matches that stored name. With no file the series stays pure methane, so the hand value 1.5
    // does not reach the mean.
    e.UpdateAll();

    EXPECT_EQ(e.userComponentEntries[nitrogen], "Азот");
    EXPECT_EQ(e.analysisSeries.molMean[nitrogen], 0.0);
    EXPECT_TRUE(e.IsUserComponent("Азот"));
    EXPECT_FALSE(e.IsUserComponent("N2"));
}

TEST_F(RecalculationTest, IsUserComponentComparesBytes) {
    CEvaluation e;
    // Entry 0 reads as "(Выкл)"; -1 and 500 name no component.
    e.userComponent = {0, IndexOf("Этан"), -1, 500, 0};
    EXPECT_TRUE(e.IsUserComponent("(Выкл)"));
    EXPECT_TRUE(e.IsUserComponent("Этан"));
    // The match is exact: a change in letter case or a trailing space fails it.
    EXPECT_FALSE(e.IsUserComponent("ЭТАН"));
    EXPECT_FALSE(e.IsUserComponent("Этан "));
    EXPECT_FALSE(e.IsUserComponent(""));
}

// The isomer sums move each group into its lead before the methane balance of the mean.
TEST_F(RecalculationTest, IsomerSumsLeaveMethaneUnchanged) {
    const int hexane = IndexOf("н-Гексан");
    const int methylpentane = IndexOf("2-Метилпентан");
    double methane[2] = {};
    for (int sums : {0, 1}) {
        calcSettings.SummC6C7C8 = sums;
        CEvaluation e;
        e.calibUnitsMol = 1;
        // The hexane factor is 0.1 / 100. Hexane 50 gives 0.05. Methylpentane 30 uses the same
        // factor and gives 0.03. With sums on, hexane carries 0.08 and methylpentane 0.
        AddCalibrationAndAnalysis(e, {{"н-Гексан", 0.1, 100}},
                                  {{"н-Гексан", 0, 50}, {"2-Метилпентан", 0, 30}});
        e.UpdateAll();
        const CAnalysisSeries& a = e.analysisSeries;
        methane[sums] = a.molMean[0];
        // The member without a calibration peak takes its group lead's response factor.
        EXPECT_DOUBLE_EQ(a.molMean[hexane], sums ? 0.08 : 0.05);
        EXPECT_DOUBLE_EQ(a.molMean[methylpentane], sums ? 0.0 : 0.03);
    }
    // The group total is the same either way, so methane must be exactly equal.
    EXPECT_EQ(methane[0], methane[1]);
}

// Calibration peaks whose areas are all 0 give no response factor: the calibration check fails
// and says so, instead of passing on statistics of nothing while the component vanishes from the
// composition.
TEST_F(RecalculationTest, CalibrationPeaksWithoutAreaFailTheCalibration) {
    const int ethane = IndexOf("Этан");
    const int nitrogen = IndexOf("Азот");
    struct Case {
        const char* what;
        double ethaneArea;
        double nitrogenArea;
        std::vector<int> failed;  // components whose verdict is failed
    };
    const Case cases[] = {
        {"every area measured", 400, 100, {}},
        {"nitrogen without area", 400, 0, {nitrogen}},
        {"no area at all", 0, 0, {ethane, nitrogen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEvaluation e;
        ResetUserValues(e);
        e.calibUnitsMol = 1;
        // This builds five calibrations (slots 6 to 10) and five analyses (slots 1 to 5), each at
        // its own time.
        for (int run = 1; run <= 5; ++run) {
            const std::string n = std::to_string(run);
            // Areas a little apart, as real runs give them, where they are measured at all.
            const double spread = 1.0 + 0.001 * run;
            e.chromatograms.emplace("/data/c" + n + ".stg",
                                    MakeChromatogram(5 + run, kMorning + run,
                                                     {{"Этан", 4.0, c.ethaneArea * spread},
                                                      {"Азот", 2.0, c.nitrogenArea * spread}}));
            e.chromatograms.emplace(
                "/data/a" + n + ".stg",
                MakeChromatogram(run, kMorning + 600 + run, {{"Этан", 0, 200}, {"Азот", 0, 50}}));
        }
        e.UpdateAll();

        const CAnalysisSeries& calibration = e.calibrationSeries;
        std::vector<int> failed;
        for (const CalibCheckRow& row : CalibCheckRows(calibration, 3)) {
            if (row.verdict == VerdictFailed) {
                failed.push_back(row.component);
            }
        }
        EXPECT_EQ(failed, c.failed);
        const bool correct = c.failed.empty();
        EXPECT_EQ(calibration.overallVerdict, correct ? VerdictPassed : VerdictFailed);
        EXPECT_EQ(e.warningText.find("Калибровка некорректна.") != std::string::npos, !correct);
        // With every calibration area at 0, no factor is left, so methane is balanced to 100.
        if (c.failed.size() == 2) {
            // The composition falls back to methane alone, under that warning.
            EXPECT_EQ(e.analysisSeries.molMean[0], 100.0);
        }
    }
}

TEST_F(RecalculationTest, ReferenceTemperaturesByIndex) {
    // Indexes with no table entry, such as 4 or -1 for combustion and 3 for metering, give 0.
    EXPECT_EQ(CombustionTemperature(0), 0);
    EXPECT_EQ(CombustionTemperature(3), 25);
    EXPECT_EQ(CombustionTemperature(4), 0);
    EXPECT_EQ(CombustionTemperature(-1), 0);
    EXPECT_EQ(MeteringTemperature(1), 15);
    EXPECT_EQ(MeteringTemperature(2), 20);
    EXPECT_EQ(MeteringTemperature(3), 0);

    // The combustion temperature selects the heats, the metering temperature the volume basis.
    CEvaluation e;
    e.combustionTempIndex = 1;
    e.meteringTempIndex = 0;
    e.UpdateAll();
    // Combustion index 1 selects heats at 15. The ideal volumetric heat is the molar heat times
    // MolarDensity(0) under metering index 0.
    EXPECT_DOUBLE_EQ(e.analysisSeries.propertyValues[PropHsMolarReal],
                     theComponentTable.GetHs(0, 15));
    EXPECT_DOUBLE_EQ(e.analysisSeries.propertyValues[PropHsVolIdeal],
                     MolarDensity(0) * theComponentTable.GetHs(0, 15));
}

}  // namespace
