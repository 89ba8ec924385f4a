/*
 * Checks how CAnalysisSeries and CAnalysis gather peaks into analyses by slot and match names
 * against component aliases regardless of letter case. Further tests cover how they report times,
 * write component values and balance methane. Others check that the unknown and out-of-range name
 * lists stay free of case-only repeats, and what Clear resets. Every test runs on CalcFixture,
 * which resets the calculation globals and the test component table before and after, so a renamed
 * alias does not reach the next test. In that table the tests use index 1 for ethane, 2 for
 * propane and 87 for nitrogen.
 */
#include <gtest/gtest.h>

#include "calc/analysisseries.h"
#include "calc/tests/calcfixture.h"
#include "platform/text.h"

namespace {

class AnalysisSeriesTest : public CalcFixture {};

TEST_F(AnalysisSeriesTest, PeaksOfOneSlotMergeAndLaterFileWins) {
    CAnalysisSeries series;
    EXPECT_TRUE(series.AddPeak("Этан", 2, 1000, 3.0, 30.0));
    EXPECT_TRUE(series.AddPeak("Пропан", 2, 1000, 1.0, 10.0));
    // A second peak of the same component and slot, named in other letter case, overwrites the
    // first one's concentration and area rather than adding to them. The analysis's times span
    // every peak given to it, 900 to 1200.
    EXPECT_TRUE(series.AddPeak("ЭТАН", 2, 900, 3.5, 35.0));  // second file, same slot
    EXPECT_TRUE(series.AddPeak("Пропан", 2, 1200, 1.5, 15.0));

    ASSERT_EQ(series.analyses.size(), 1u);
    const CAnalysis& a = series.analyses[0];
    EXPECT_EQ(a.slot, 2);
    EXPECT_EQ(a.concentrations[1], 3.5);
    EXPECT_EQ(a.areas[1], 35.0);
    EXPECT_EQ(a.concentrations[2], 1.5);
    EXPECT_EQ(a.GetEarliestTime(), 900);
    EXPECT_EQ(a.GetLatestTime(), 1200);
}

TEST_F(AnalysisSeriesTest, AnalysesStandInOrderOfFirstPeakAndUnknownNamesStillCreateThem) {
    CAnalysisSeries series;
    // AddPeak returns false for a name no alias matches, yet it still opens the analysis for slot
    // 3, which therefore stands before slot 1's.
    EXPECT_FALSE(series.AddPeak("Гексаметилен", 3, 100, 1.0, 1.0));  // first peak of slot 3
    EXPECT_TRUE(series.AddPeak("Этан", 1, 100, 1.0, 1.0));
    EXPECT_TRUE(series.AddPeak("Этан", 3, 100, 2.0, 2.0));

    ASSERT_EQ(series.analyses.size(), 2u);
    EXPECT_EQ(series.analyses[0].slot, 3);
    EXPECT_EQ(series.analyses[1].slot, 1);
    EXPECT_EQ(series.analyses[0].concentrations[1], 2.0);
}

TEST_F(AnalysisSeriesTest, AnEmptyAliasNeverMatchesTheAirRow) {
    CAnalysis analysis;
    // An empty name matches no row: SetPeak reports false and SetComponentValue writes nothing,
    // leaving every concentration 0.
    EXPECT_FALSE(analysis.SetPeak("", 0, 1.0, 1.0));
    analysis.SetComponentValue("", 5.0);
    EXPECT_EQ(analysis.concentrations, ComponentArray{});
}

TEST_F(AnalysisSeriesTest, TimesIgnoreZeroAndSpanTheSeries) {
    CAnalysisSeries series;
    EXPECT_EQ(series.GetEarliestTime(), 0);
    EXPECT_EQ(series.GetLatestTime(), 0);

    series.AddPeak("Этан", 1, 0, 1.0, 1.0);
    EXPECT_EQ(series.analyses[0].GetEarliestTime(), 0);
    EXPECT_EQ(series.analyses[0].GetLatestTime(), 0);

    series.AddPeak("Этан", 2, 500, 1.0, 1.0);
    // Series times are the least and greatest over all analyses' times: -20 and 700 here.
    series.AddPeak("Этан", 3, -20, 1.0, 1.0);  // times are signed
    series.AddPeak("Этан", 3, 700, 1.0, 1.0);
    // The first analysis has no time; 0 takes part like any other value.
    EXPECT_EQ(series.GetEarliestTime(), -20);
    EXPECT_EQ(series.GetLatestTime(), 700);
}

TEST_F(AnalysisSeriesTest, SetComponentValueWritesEveryAnalysisAndIgnoresUnknownNames) {
    CAnalysisSeries series;
    series.AddPeak("Азот", 1, 0, 1.0, 10.0);
    series.AddPeak("Азот", 2, 0, 1.2, 12.0);
    // Lower case still finds the nitrogen row; the value 0 replaces its concentration while its
    // area stays, and an unknown name changes no analysis.
    series.SetComponentValue("азот", 0.0);
    series.SetComponentValue("Неизвестный", 7.0);
    for (const CAnalysis& a : series.analyses) {
        EXPECT_EQ(a.concentrations[87], 0.0);
        EXPECT_NE(a.areas[87], 0.0);
        ComponentArray others = a.concentrations;
        others[87] = 0.0;
        EXPECT_EQ(others, ComponentArray{});
    }
}

TEST_F(AnalysisSeriesTest, MethaneBalanceAndArea) {
    CAnalysisSeries series;
    series.AddPeak("Этан", 1, 0, 60.0, 1.0);
    series.AddPeak("Азот", 1, 0, 41.0, 1.0);
    series.AddPeak("Метан", 1, 0, 5.0, 50.0);
    // Ethane 60 plus nitrogen 41 make 101 mol%, so methane becomes 100 - 101 = -1, replacing the
    // 5.0 from its peak. SetMethaneAreas then sets the methane area to -1 instead of the peak's
    // 50.
    series.BalanceEachAnalysis();
    EXPECT_EQ(series.analyses[0].concentrations[0], -1.0);
    series.SetMethaneAreas();
    EXPECT_EQ(series.analyses[0].areas[0], -1.0);
}

TEST_F(AnalysisSeriesTest, NameListsSkipRepeatsByLocaleCaseAndJoinWithComma) {
    CAnalysisSeries series;
    // An empty list gives an empty text. A repeat that differs only in case, Ё against ё included,
    // keeps the first spelling, and entries join with a comma and a space.
    EXPECT_EQ(series.GetUnknownNames(), "");
    series.AddUnknownName("Пик А");
    series.AddUnknownName("пик а");
    series.AddUnknownName("X1");
    series.AddUnknownName("x1");
    series.AddUnknownName("Ёж");
    series.AddUnknownName("ёЖ");
    EXPECT_EQ(series.GetUnknownNames(), "Пик А, X1, Ёж");
    series.AddOutOfRangeName("Метан");
    series.AddOutOfRangeName("Этан");
    EXPECT_EQ(series.GetOutOfRangeNames(), "Метан, Этан");
}

// The lists are kept through an index of hashed names; they must come out as walking each list
// with the locale comparison gives them: the first spelling of each name, in the order first seen.
// Enough names that the index grows many times over.
TEST_F(AnalysisSeriesTest, NameListsAreThoseOfWalkingTheListWithTheLocaleComparison) {
    // Some spellings differ from an earlier one only in letter case and must be dropped. Others
    // look alike yet differ in letters, such as a Latin A, Е against Ё or a trailing space, and
    // must be kept.
    const std::vector<std::string> spellings = {
        "Пик А",  "пик а",  "ПИК А",  "Пик A",  "X1",     "x1",    "Ёж",    "ёЖ",
        "Еж",     "ЁЖ",     "Ђаво",   "ђАВО",   "Ґ-пик",  "ґ-ПИК", "a\xff", "a\xfe",
        "Пик А ", "\u2713", "\u2717", "Ω-peak", "ω-PEAK", "Неон",  "НЕОН",  ""};
    std::vector<std::string> names;
    // Three passes over the 24 spellings. Since 7 shares no factor with 24, each pass visits all
    // of them, and adding i / 24 shifts each pass's start by one, so repeats arrive in varying
    // orders.
    for (std::size_t i = 0; i < 3 * spellings.size(); ++i) {
        names.push_back(spellings[(i * 7 + i / spellings.size()) % spellings.size()]);
    }
    // 1500 names over 1000 numbers: n and n + 1000 give the same number, and because 1000 leaves 1
    // on division by 3 their suffixes can differ only in case, so 1000 distinct names remain.
    for (int n = 0; n < 1500; ++n) {
        names.push_back("Пик " + std::to_string(n % 1000) + (n % 3 == 0 ? "-а" : "-А"));
    }
    std::vector<std::string> walked;
    // The expected list comes from the plain walk: a name is appended only if EqualsNoCaseLocale
    // finds no earlier entry equal to it.
    for (const std::string& name : names) {
        bool listed = false;
        for (const std::string& entry : walked) {
            listed = listed || platform::EqualsNoCaseLocale(entry, name);
        }
        if (!listed) {
            walked.push_back(name);
        }
    }
    ASSERT_EQ(walked.size(), 16u + 1000u);  // the spellings that differ in more than letter case

    CAnalysisSeries series;
    for (const std::string& name : names) {
        series.AddUnknownName(name);
        series.AddOutOfRangeName(name);
    }
    EXPECT_EQ(series.unknownNames, walked);
    EXPECT_EQ(series.outOfRangeNames, walked);

    // Entries written into a list directly count as listed too.
    series.Clear();
    // Entries assigned or pushed straight into the vector still block their case variants: ёж is
    // blocked by ЁЖ and x1 by X1, while Еж is a different name and is added.
    series.unknownNames = {"ЁЖ", "Пик А"};
    series.AddUnknownName("ёж");
    series.unknownNames.push_back("X1");
    series.AddUnknownName("x1");
    series.AddUnknownName("Еж");
    EXPECT_EQ(series.unknownNames, (std::vector<std::string>{"ЁЖ", "Пик А", "X1", "Еж"}));
    // Once the vector is cleared directly, the earlier ёж no longer counts as listed.
    series.unknownNames.clear();
    series.AddUnknownName("ёж");
    EXPECT_EQ(series.unknownNames, std::vector<std::string>{"ёж"});
}

// Every peak of an evaluation is matched against the aliases as they stand when it starts: a
// change of the aliases counts from the next Clear on.
TEST_F(AnalysisSeriesTest, PeaksMatchTheAliasesAsTheEvaluationStarts) {
    const std::string ethane = theComponentTable.components[1].alias;
    CAnalysisSeries series;
    EXPECT_TRUE(series.AddPeak(ethane, 1, 0, 1.0, 1.0));
    // Before the rename, C2H6 matches nothing.
    EXPECT_FALSE(series.AddPeak("C2H6", 1, 0, 1.0, 1.0));
    theComponentTable.components[1].alias = "c2h6";
    series.Clear();
    // After the rename and Clear the old alias fails while C2H6 matches c2h6 regardless of case.
    // The failed peak still opens slot 1's analysis, so slot 2's is the second and holds area 3.0
    // at index 1.
    EXPECT_FALSE(series.AddPeak(ethane, 1, 0, 1.0, 1.0));
    EXPECT_TRUE(series.AddPeak("C2H6", 2, 0, 2.0, 3.0));
    ASSERT_EQ(series.analyses.size(), 2u);
    EXPECT_EQ(series.analyses[1].areas[1], 3.0);
}

TEST_F(AnalysisSeriesTest, ClearResetsAllButTheMembersThatKeepTheirValue) {
    CAnalysisSeries series;
    for (int slot = 1; slot <= 5; ++slot) {
        // Concentrations and areas differ slightly per slot, so means, spreads, RSDs and verdicts
        // all end up non-zero.
        series.AddPeak("Этан", slot, 0, 2.0 + slot * 0.01, 100.0 + slot * 0.1);
    }
    series.AddUnknownName("X");
    series.AddOutOfRangeName("Y");
    series.BalanceEachAnalysis();
    series.CalcStatistics();
    // Each calculation step runs once, so every member checked below holds a computed value before
    // Clear.
    series.BalanceMethane();
    series.CalcUncertainties();
    series.CalcRepeatabilityLimits(series.molMean);
    series.CheckCalibration();
    series.MakeMoleFractions();
    series.CalcProperties(25, 20);
    series.CalcWobbeUncertainty();
    series.ToVolumePercent(20);
    // Copy kept to compare the members that Clear leaves alone.
    const CAnalysisSeries before = series;

    series.Clear();

    EXPECT_TRUE(series.analyses.empty());
    EXPECT_TRUE(series.unknownNames.empty());
    EXPECT_TRUE(series.outOfRangeNames.empty());
    const ComponentArray zero{};
    for (const ComponentArray* cleared :
         {&series.molMean, &series.range, &series.repeatLimit, &series.expandedUncertainty,
          &series.factorSpread, &series.factorMean, &series.rsd, &series.rsdLimit}) {
        EXPECT_EQ(*cleared, zero);
    }
    EXPECT_EQ(series.propertyValues, PropertyArray{});
    EXPECT_EQ(series.propertyUncertainty, PropertyArray{});

    // The members kept must be non-zero beforehand, otherwise the equality checks below would pass
    // trivially.
    EXPECT_NE(before.areaMean, zero);
    EXPECT_EQ(series.areaMean, before.areaMean);
    EXPECT_EQ(series.volMean, before.volMean);
    EXPECT_EQ(series.moleFraction, before.moleFraction);
    EXPECT_EQ(series.verdict, before.verdict);
    EXPECT_EQ(series.overallVerdict, before.overallVerdict);
    // A verdict of 0 here would make the kept-verdict equality say nothing.
    EXPECT_NE(series.overallVerdict, 0);
}

}  // namespace
