// The committed sample set, read by the chromatogram reader and evaluated by the calculation core
// in the order the recalculation uses, meets every criterion of the measurement procedure with a
// margin: RSDs and ranges stay within half their limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/analysisseries.h"
#include "calc/checkverdict.h"
#include "calc/componenttable.h"
#include "calc/limitcheck.h"
#include "calc/tests/testcomponenttable.h"
#include "chromatogram/chromatogram.h"

namespace {

// One sample file, named relative to samples/, and the slot that its document is given.
struct Run {
    std::string file;
    int slot;
};

// Loads each file in order. A failed load is reported through EXPECT, but its document is still
// appended, so the result has one entry per run. The slot is set after LoadStg.
std::vector<CChromatogram> LoadSamples(const std::vector<Run>& runs) {
    std::vector<CChromatogram> documents;
    for (const Run& run : runs) {
        CChromatogram document;
        EXPECT_TRUE(document.LoadStg(std::string(QALT_SOURCE_DIR) + "/samples/" + run.file))
            << run.file;
        document.slot = run.slot;
        documents.push_back(document);
    }
    return documents;
}

void Feed(const std::vector<CChromatogram>& documents, CAnalysisSeries& series) {
    for (const CChromatogram& document : documents) {
        for (const CPeak& peak : document.peakTable.peaks) {
            // Peaks without a component name and methane peaks are never passed to the series.
            if (peak.componentName.empty() || peak.componentName == "Метан") {
                continue;
            }
            if (!series.AddPeak(peak.componentName, document.slot,
                                static_cast<CTime>(document.passport.analysisTime),
                                peak.concentration, peak.area)) {
                // A name that AddPeak refuses is kept as unknown; the test expects there to be
                // none.
                series.AddUnknownName(peak.componentName);
            }
        }
    }
}

// Every component present: RSD within half its permissible RSD, and (for the analyses) range
// within half its repeatability limit, each as the verdicts compare them (never below 0).
void ExpectMargins(const CAnalysisSeries& series, bool withRanges) {
    for (int i = 0; i < kComponentCount; ++i) {
        if (series.molMean[i] == 0.0) {
            continue;
        }
        SCOPED_TRACE(theComponentTable.GetStandardName(i));
        EXPECT_GT(series.rsdLimit[i], 0.0);
        // Halving the limit enforces the margin: with a limit of 0.4, the RSD is compared against
        // 0.2 by PassesLimit.
        EXPECT_TRUE(PassesLimit(series.rsd[i], series.rsdLimit[i] / 2))
            << series.rsd[i] << " against " << series.rsdLimit[i];
        if (withRanges) {
            EXPECT_GT(series.repeatLimit[i], 0.0);
            EXPECT_TRUE(PassesLimit(series.range[i], series.repeatLimit[i] / 2))
                << series.range[i] << " against " << series.repeatLimit[i];
        }
    }
}

class SampleSetTest : public ::testing::Test {
protected:
    // The calculation globals are reset both before and after, so that neither this test nor its
    // neighbours see another test's state.
    void SetUp() override { ResetCalcGlobals(); }
    void TearDown() override { ResetCalcGlobals(); }
};

TEST_F(SampleSetTest, PassesTheMethodCriteriaWithAMargin) {
    // Calibrations take slots 6 to 10, and analyses take slots 1 to 5.
    const auto calibrations = LoadSamples({{"calibration-1.stg", 6},
                                           {"calibration-2.stg", 7},
                                           {"calibration-3.stg", 8},
                                           {"calibration-4.stg", 9},
                                           {"calibration-5.stg", 10}});
    const auto analyses = LoadSamples({{"analysis-1.stg", 1},
                                       {"analysis-2.stg", 2},
                                       {"analysis-3.stg", 3},
                                       {"analysis-4.stg", 4},
                                       {"analysis-5.stg", 5}});
    // Each set is told apart by its address. Every calibration must carry the flag 1 and every
    // analysis 0, and each document must start with a methane peak.
    for (const auto* set : {&calibrations, &analyses}) {
        for (const CChromatogram& document : *set) {
            EXPECT_EQ(document.passport.calibrationFlag, set == &calibrations ? 1 : 0);
            ASSERT_FALSE(document.peakTable.peaks.empty());
            EXPECT_EQ(document.peakTable.peaks.front().componentName, "Метан");
        }
    }

    // The calibration, certified in mol%.
    CAnalysisSeries calibration;
    Feed(calibrations, calibration);
    calibration.CalcStatistics();
    EXPECT_EQ(calibration.CheckCalibration(), VerdictPassed);
    // Group factors are filled after the verdict and before the margins are checked.
    calibration.FillGroupFactors();
    ExpectMargins(calibration, false);

    CAnalysisSeries analysis;
    Feed(analyses, analysis);
    // Analyses are converted with the calibration's mean response factors, so the calibration
    // series has to be computed first.
    analysis.ApplyResponseFactors(calibration.factorMean);
    analysis.BalanceEachAnalysis();
    analysis.SetMethaneAreas();
    analysis.CalcStatistics();
    analysis.BalanceMethane();
    // The repeatability limits are derived from the analysis series' own mean values, after
    // methane has been balanced.
    analysis.CalcRepeatabilityLimits(analysis.molMean);
    EXPECT_EQ(analysis.CheckCalibration(), VerdictPassed);
    ExpectMargins(analysis, true);

    EXPECT_TRUE(calibration.unknownNames.empty());
    EXPECT_TRUE(analysis.unknownNames.empty());
    EXPECT_TRUE(analysis.outOfRangeNames.empty());
    EXPECT_GT(analysis.molMean[0], 95.0);
    // Calibrated first, then analysed, all on one day.
    EXPECT_LT(calibration.GetLatestTime(), analysis.GetEarliestTime());
    // When times are in seconds, integer division by 86400 gives the day number: 1699923600 and
    // 1699927200 both give 19675.
    EXPECT_EQ(calibration.GetEarliestTime() / 86400, analysis.GetLatestTime() / 86400);
}

}  // namespace
