// End to end on the shipped sample set: five calibration runs and five analyses of one day.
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

}  // namespace
