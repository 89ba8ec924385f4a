// End to end on the shipped sample set: five calibration runs and five analyses of one day.
#include <cmath>

#include "chromatogram/testsupport/compoundfilewriter.h"
#include "chromatogram/testsupport/sampleset.h"
#include "evaluation/calibcheckrows.h"
#include "evaluation_fixture.h"

namespace {

class SamplesTest : public EvaluationTest {
protected:
    static std::string Sample(const std::string& name) {
        return QALT_SOURCE_DIR "/samples/" + name + ".stg";
    }

    // Loads every sample into its own slot, as ten presses of the slot buttons would.
    static void LoadAll(CEvaluation& e) {
        for (int run = 1; run <= 5; ++run) {
            ASSERT_TRUE(
                e.SelectChromatograms(run + 5, {Sample("calibration-" + std::to_string(run))})
                    .empty());
            ASSERT_TRUE(
                e.SelectChromatograms(run, {Sample("analysis-" + std::to_string(run))}).empty());
        }
    }
};

TEST_F(SamplesTest, FiveAnalysesAndFiveCalibrationRunsPass) {
    CEvaluation e;
    e.calibUnitsMol = 1;  // the calibration gas is certified in mol%
    LoadAll(e);
    const CAnalysisSeries& a = e.analysisSeries;
    const CAnalysisSeries& c = e.calibrationSeries;

    EXPECT_EQ(c.overallVerdict, VerdictPassed);
    EXPECT_EQ(a.analyses.size(), 5u);
    EXPECT_EQ(e.componentCriterionPassed, 1);
    EXPECT_EQ(e.warningText, "");
    ASSERT_EQ(e.fileRows.size(), 10u);
    EXPECT_EQ(e.fileRows[0].typeText, "Анализ1");
    EXPECT_EQ(e.fileRows[9].typeText, "Калибров.5");

    double sum = 0;
    for (double x : a.molMean) {
        sum += x;
    }
    EXPECT_NEAR(sum, 100.0, 1e-9);
    for (const CompositionRow& row : e.compositionRows) {
        EXPECT_EQ(row.image, ImagePassed) << row.cells[0];
    }
    // The generator's gas: 96.2682 mol% methane, 1.846 ethane, 0.812 nitrogen, ...; the areas
    // recovered from the raw signal give it back to a few parts in 10^5.
    EXPECT_NEAR(a.molMean[0], 96.2682, 0.002);
    EXPECT_NEAR(a.molMean[IndexOf("Этан")], 1.846, 0.001);
    EXPECT_NEAR(a.molMean[IndexOf("Азот")], 0.812, 0.001);

    // GOST 31369 (ISO 6976) for that composition at 25 °C / 20 °C, real gas, worked out apart
    // from the program from the reference constants.
    const auto& p = a.propertyValues;
    EXPECT_NEAR(p[PropZ], 0.997964, 2e-5);
    EXPECT_NEAR(p[PropMolarMass], 16.7357, 0.002);
    EXPECT_NEAR(p[PropDensityReal], 0.69714, 1e-4);
    EXPECT_NEAR(p[PropRelDensityReal], 0.57880, 1e-4);
    EXPECT_NEAR(p[PropHsMolarReal], 905.978, 0.1);
    EXPECT_NEAR(p[PropHsVolReal], 37.7392, 0.004);
    EXPECT_NEAR(p[PropHiVolReal], 34.0431, 0.004);
    EXPECT_NEAR(p[PropWsReal], 49.6052, 0.005);
    EXPECT_EQ(e.resultRows.size(), 12u);
}

TEST_F(SamplesTest, RemovingOneAnalysisAsksForFive) {
    CEvaluation e;
    e.calibUnitsMol = 1;
    LoadAll(e);
    ASSERT_EQ(e.fileRows[2].typeText, "Анализ3");
    e.RemoveSelected({2});
    EXPECT_EQ(e.analysisSeries.analyses.size(), 4u);
    EXPECT_EQ(e.warningText, "Для расчёта необходимо пять анализов");
}

// What the calibration check and the main window say about the ethane of the loaded set.
struct EthaneShown {
    int calibrationVerdict = -1;  // the ethane row's verdict in the calibration check
    std::string calibrationRsd;   // its RSD cell
    int compositionImage = -1;    // the ethane row's image in the composition list
};

EthaneShown ShowEthane(const CEvaluation& e) {
    const int ethane = IndexOf("Этан");
    EthaneShown shown;
    for (const CalibCheckRow& row : CalibCheckRows(e.calibrationSeries, 4)) {
        if (row.component == ethane) {
            shown.calibrationVerdict = row.verdict;
            shown.calibrationRsd = row.cells[1];
        }
    }
    for (const CompositionRow& row : e.compositionRows) {
        if (row.componentIndex == ethane) {
            shown.compositionImage = row.image;
        }
    }
    return shown;
}

// The sample set with a nested unnamed peak and a dip of the signal in every ethane peak: the
// outer peak spans the dip, so its own area is small, and the nested peak's area taken from it
// leaves ethane a negative area in every run. Its RSD and factor spread are then negative too
// (about -0.015 % and -0.09 % here), and the calibration read "Калибровка произведена
// корректно." while the main window showed every row passed and no warning.
TEST_F(SamplesTest, ANegativeEthaneAreaFailsTheCalibration) {
    CEvaluation e;
    e.calibUnitsMol = 1;
    for (bool calibration : {true, false}) {
        for (int run = 0; run < stgwriter::kSampleSetRuns; ++run) {
            stgwriter::SampleRun sample = stgwriter::SampleSetRun(calibration, run);
            auto& peaks = sample.document.table.peaks;
            std::size_t k = 0;
            while (peaks[k].name != "Этан") {
                ++k;
            }
            const stgwriter::GaussianPeak ethane = sample.trace.peaks[k];
            const double sigma = ethane.sigma;
            // A dip of 0.9 times the peak's area, ahead of the peak and inside its bounds.
            sample.trace.peaks.push_back(
                {ethane.apexTime - 4.5 * sigma, -1.8 * ethane.height, 0.5 * sigma});
            peaks[k].startTime = ethane.apexTime - 7 * sigma;
            stgwriter::Peak nested = peaks[k];
            nested.name.clear();
            nested.concentration = 0;
            nested.startTime = ethane.apexTime - 2.5 * sigma;
            peaks.push_back(nested);
            sample.Synthesize();

            const std::string path =
                (dir_ / ((calibration ? "c" : "a") + std::to_string(run) + ".stg")).string();
            ASSERT_TRUE(stgwriter::WriteCompoundFile(path, sample.document));
            ASSERT_TRUE(e.SelectChromatograms(run + (calibration ? 6 : 1), {path}).empty());
        }
    }
    const int ethane = IndexOf("Этан");
    const CAnalysisSeries& c = e.calibrationSeries;
    ASSERT_LT(c.areaMean[ethane], 0.0);
    ASSERT_LT(c.rsd[ethane], 0.0);
    ASSERT_LT(e.analysisSeries.rsd[ethane], 0.0);

    const EthaneShown shown = ShowEthane(e);
    EXPECT_EQ(shown.calibrationVerdict, VerdictFailed);
    EXPECT_EQ(shown.compositionImage, ImageFailed);
    EXPECT_EQ(c.overallVerdict, VerdictFailed);
    EXPECT_EQ(e.componentCriterionPassed, 0);
    EXPECT_EQ(e.warningText,
              "Калибровка некорректна.\r\nКритерий сходимости компонентов не пройден.");
    // Every other component still passes, in both lists.
    for (const CalibCheckRow& row : CalibCheckRows(c, 4)) {
        EXPECT_EQ(row.verdict, row.component == ethane ? VerdictFailed : VerdictPassed)
            << row.alias;
    }
    for (const CompositionRow& row : e.compositionRows) {
        EXPECT_EQ(row.image, row.componentIndex == ethane ? ImageFailed : ImagePassed)
            << row.cells[0];
    }
}

// The sample set with ethane areas near 1e-200, 8 % apart, in every run: the squared deviations
// underflowed to 0, and the calibration check showed an RSD of 0.0000 and passed.
TEST_F(SamplesTest, TinyEthaneAreasKeepTheirSpreadAndFail) {
    CEvaluation e;
    e.calibUnitsMol = 1;
    LoadAll(e);
    const double spread[5] = {1.0, 1.08, 0.93, 1.05, 0.96};
    for (auto& [path, chromatogram] : e.chromatograms) {
        const int run = (chromatogram.slot - 1) % 5;
        for (CPeak& peak : chromatogram.peakTable.peaks) {
            if (peak.componentName == "Этан") {
                peak.area = 1e-200 * spread[run];
            }
        }
    }
    e.UpdateAll();

    // The same areas 1e200 times larger give the RSD that the tiny ones must give too.
    CAnalysisSeries ordinary;
    for (int run = 0; run < 5; ++run) {
        ordinary.AddPeak("Этан", run + 1, 0, 1.0, spread[run]);
    }
    ordinary.CalcStatistics();
    const int ethane = IndexOf("Этан");
    const double expected = ordinary.rsd[ethane];
    EXPECT_NEAR(e.calibrationSeries.rsd[ethane], expected, expected * 1e-12);
    EXPECT_NEAR(e.analysisSeries.rsd[ethane], expected, expected * 1e-12);

    const EthaneShown shown = ShowEthane(e);
    EXPECT_EQ(shown.calibrationVerdict, VerdictFailed);
    EXPECT_EQ(shown.calibrationRsd, "2.757");
    EXPECT_EQ(shown.compositionImage, ImageFailed);
    EXPECT_EQ(e.calibrationSeries.overallVerdict, VerdictFailed);
    EXPECT_EQ(e.warningText,
              "Калибровка некорректна.\r\nКритерий сходимости компонентов не пройден.");
}

}  // namespace
