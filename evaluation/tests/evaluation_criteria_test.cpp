// The warning text from the state of both series.
#include <limits>

#include "evaluation_fixture.h"

namespace {

using CriteriaTest = EvaluationTest;

// Seconds per hour, matching the division by 3600 in CheckMethodCriteria.
constexpr CTime kHour = 3600;
// The expected lines are copied word for word, so any change of wording in CheckMethodCriteria
// must be repeated here.
const std::string kLine3 = "Для расчёта необходимо пять анализов";
const std::string kLine4 = "Градуировочные хроматограммы должны быть получены раньше расчётных";
const std::string kLine5 = "Между первой калибровкой и последним анализом прошло более суток";

// `count` analyses all recorded between `earliest` and `latest`.
void SetRuns(CAnalysisSeries& series, int count, CTime earliest, CTime latest) {
    series.analyses.clear();
    for (int i = 0; i < count; ++i) {
        CAnalysis analysis;
        analysis.slot = i + 1;
        // Every analysis carries the same bounds, so whichever way the series combines them, its
        // earliest and latest times are these two.
        analysis.earliestTime = earliest;
        analysis.latestTime = latest;
        series.analyses.push_back(analysis);
    }
}

// A state that passes every criterion but the ones a case breaks.
std::string WarningFor(int analyses, CTime analysisFrom, CTime analysisTo, int runs,
                       CTime calibrationFrom, CTime calibrationTo) {
    CEvaluation e;
    SetRuns(e.analysisSeries, analyses, analysisFrom, analysisTo);
    SetRuns(e.calibrationSeries, runs, calibrationFrom, calibrationTo);
    // A passed verdict keeps the calibration's verdict line out of the text.
    e.calibrationSeries.overallVerdict = VerdictPassed;
    // A non-empty start shows that CheckMethodCriteria clears the text before appending.
    std::string text = "stale";
    e.CheckMethodCriteria(text);
    return text;
}

TEST_F(CriteriaTest, TimeChecks) {
    const CTime t0 = 1700000000;
    const CTime intMax = std::numeric_limits<CTime>::max();
    const CTime intMin = std::numeric_limits<CTime>::min();
    struct Case {
        const char* what;
        int analyses;
        CTime aFrom, aTo;
        int runs;
        CTime cFrom, cTo;
        std::string text;
    };
    // The span is cut to whole hours, so 89999 s gives 24 and stays silent, while 90000 s gives 25
    // and warns. Equal times, a difference of 0, pass the order check. With a single analysis or a
    // single calibration run, both time checks are skipped. The last two cases take differences of
    // the type's extremes. The first has a difference of 0 against a huge span, the second a huge
    // negative difference against a negative span, so each gives exactly one line.
    const Case cases[] = {
        {"in order, within a day", 5, t0 + kHour, t0 + 2 * kHour, 5, t0, t0 + kHour / 2, ""},
        {"same second", 5, t0 + kHour, t0 + 2 * kHour, 5, t0, t0 + kHour, ""},
        {"one second early", 5, t0 + kHour - 1, t0 + 2 * kHour, 5, t0, t0 + kHour, kLine4},
        {"24 h 59 min 59 s", 5, t0 + kHour, t0 + 25 * kHour - 1, 5, t0, t0 + kHour, ""},
        {"25 h", 5, t0 + kHour, t0 + 25 * kHour, 5, t0, t0 + kHour, kLine5},
        {"both", 5, t0, t0 + 30 * kHour, 5, t0, t0 + kHour, kLine4 + "\r\n" + kLine5},
        {"one analysis skips the times", 1, t0, t0 + 30 * kHour, 5, t0 + kHour, t0 + kHour, kLine3},
        {"one run skips the times", 5, t0, t0 + 30 * kHour, 1, t0 + kHour, t0 + kHour, ""},
        {"four analyses", 4, t0 + kHour, t0 + kHour, 5, t0, t0, kLine3},
        {"two analyses", 2, t0 + kHour, t0 + kHour, 5, t0, t0, kLine3},
        {"spans beyond 32 bits", 5, intMin, intMax, 5, intMin, intMin, kLine5},
        {"differences beyond 32 bits", 5, intMin, intMin, 5, intMax, intMax, kLine4},
    };
    for (const Case& c : cases) {
        // Names the failing case in the test output.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WarningFor(c.analyses, c.aFrom, c.aTo, c.runs, c.cFrom, c.cTo), c.text);
    }
}

// Lines appear in the fixed order of the checks, joined by "\r\n" with none at the end. A series
// joins its unknown names with ", ".
TEST_F(CriteriaTest, LinesInOrderWithoutTrailingSeparator) {
    CEvaluation e;
    SetRuns(e.analysisSeries, 5, 10, 10);
    SetRuns(e.calibrationSeries, 5, 1, 1);
    e.calibrationSeries.overallVerdict = VerdictPassed;
    e.calibrationSeries.AddUnknownName("X1");
    e.analysisSeries.AddUnknownName("Y1");
    e.analysisSeries.AddUnknownName("Y2");
    std::string text;
    e.CheckMethodCriteria(text);
    EXPECT_EQ(text,
              "Неизвестные компоненты в градуировке: X1\r\n"
              "Неизвестные компоненты в анализах: Y1, Y2");

    e.analysisSeries.AddOutOfRangeName("Этан");
    e.calibrationSeries.overallVerdict = VerdictFailed;
    // A zero component criterion adds its line between the verdict line and the unknown names.
    e.componentCriterionPassed = 0;
    e.CheckMethodCriteria(text);
    EXPECT_EQ(text,
              "Невозможно рассчитать норматив ОСКО для следующих компонентов: Этан\r\n"
              "Калибровка некорректна.\r\n"
              "Критерий сходимости компонентов не пройден.\r\n"
              "Неизвестные компоненты в градуировке: X1\r\n"
              "Неизвестные компоненты в анализах: Y1, Y2");
}

}  // namespace
