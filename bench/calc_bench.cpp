// The calculation behind one refresh of the main window: two series of five analyses with 20
// components each, evaluated in the refresh order and printed into the composition and results
// lists' cells.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/analysisseries.h"
#include "calc/calcsettings.h"
#include "calc/componenttable.h"
#include "calc/numberformat.h"
#include "calc/tests/testcomponenttable.h"

namespace {

// Components fed as peaks; methane comes from the balance.
constexpr int kFedComponents[] = {1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                  20, 31, 51, 52, 76, 84, 87, 88, 89};
// Certified vol% per component, paired by index k with kFedComponents; both hold 19 entries.
constexpr double kFedPercent[] = {3.2,   1.1,   0.21,  0.3,  0.08,  0.07,  0.004,
                                  0.02,  0.011, 0.009, 0.01, 0.003, 0.002, 0.001,
                                  0.005, 0.015, 1.4,   0.03, 0.7};

// One fed peak: the alias it is looked up by, its slot, the certified concentration (0 for
// analyses) and its area.
struct Peak {
    std::string name;
    int slot;
    double concentration;
    double area;
};

// Five calibration runs (slots 6-10, certified vol%) and five analyses (slots 1-5).
std::vector<Peak> MakePeaks() {
    std::vector<Peak> peaks;
    for (int slot = 1; slot <= 10; ++slot) {
        const bool calibration = slot >= 6;
        for (std::size_t k = 0; k < std::size(kFedComponents); ++k) {
            // The modulo term runs from -2 to 2, so the jitter lies between 0.998 and 1.002; slot
            // 1, k 1 gives (7+3)%5-2 = -2, so 0.998.
            const double jitter = 1.0 + 0.001 * ((slot * 7 + static_cast<int>(k) * 3) % 5 - 2);
            // Calibration runs take the certified value times 1.05 and put the jitter in the area
            // instead; slot 6, k 0 gives 3.36% and area 3360.
            const double percent = kFedPercent[k] * (calibration ? 1.05 : jitter);
            const double area = percent * 1000.0 * (calibration ? jitter : 1.0);
            peaks.push_back({theComponentTable.components[kFedComponents[k]].alias, slot,
                             calibration ? percent : 0.0, area});
        }
    }
    return peaks;
}

struct Evaluation {
    CAnalysisSeries analysisSeries;
    CAnalysisSeries calibrationSeries;
    std::array<std::string, 5> userEntries = {"(Выкл)", "(Выкл)", "(Выкл)", "(Выкл)", "(Выкл)"};

    void FeedPeaks(const std::vector<Peak>& peaks) {
        for (const Peak& p : peaks) {
            // Slots 6 to 10 are calibration runs, slots 1 to 5 analyses.
            CAnalysisSeries& target = p.slot >= 6 ? calibrationSeries : analysisSeries;
            // Every peak carries the same fixed time; a name that AddPeak rejects is kept in the
            // series' unknown names.
            if (!target.AddPeak(p.name, p.slot, 1700000000, p.concentration, p.area)) {
                target.AddUnknownName(p.name);
            }
        }
    }

    // Matches a name against userEntries, which the repeatability limits receive as their test for
    // user components.
    bool IsUserComponent(const std::string& name) const {
        for (const std::string& entry : userEntries) {
            if (entry == name) {
                return true;
            }
        }
        return false;
    }

    // Steps 3 to 11 of the refresh, vol% calibration, 15 °C / 20 °C.
    void Evaluate() {
        const double tComb = 15.0;
        const double tMet = 20.0;
        // The calibration series is finished first because its factorMean feeds the analyses'
        // response factors below.
        calibrationSeries.BalanceEachAnalysis();
        calibrationSeries.ToMolePercent(tMet);
        calibrationSeries.CalcStatistics();
        calibrationSeries.CheckCalibration();
        calibrationSeries.FillGroupFactors();
        analysisSeries.ApplyResponseFactors(calibrationSeries.factorMean);
        analysisSeries.BalanceEachAnalysis();
        analysisSeries.SetMethaneAreas();
        analysisSeries.CalcStatistics();
        // Isomer groups are summed only when the setting is nonzero; SetUpGlobals sets it to 1.
        if (calcSettings.SummC6C7C8 != 0) {
            analysisSeries.SumIsomerGroups();
        }
        analysisSeries.BalanceMethane();
        analysisSeries.CalcUncertainties();
        analysisSeries.CalcRepeatabilityLimits(
            analysisSeries.molMean, [this](const std::string& n) { return IsUserComponent(n); });
        analysisSeries.CheckCalibration();
        analysisSeries.MakeMoleFractions();
        analysisSeries.CalcProperties(tComb, tMet);
        analysisSeries.CalcWobbeUncertainty();
        analysisSeries.ToVolumePercent(tMet);
    }

    // The cells of the composition and results lists.
    std::size_t FormatCells() const {
        const CAnalysisSeries& a = analysisSeries;
        const int digits = calcSettings.comp_zn;
        std::size_t length = 0;
        for (int i = 0; i < kComponentCount; ++i) {
            // Components with a zero mole mean give no row and add nothing.
            if (a.molMean[i] == 0.0) {
                continue;
            }
            // Both means are rounded by the same expanded uncertainty.
            const double u = a.expandedUncertainty[i];
            length += FormatByUncertainty(a.volMean[i], digits, 10, u).size();
            length += FormatByUncertainty(a.molMean[i], digits, 10, u).size();
            for (double v : {a.range[i], a.repeatLimit[i], a.rsd[i], a.rsdLimit[i], u}) {
                length += FormatSignificant(v, digits, 10).size();
            }
        }
        // Walks every property slot from PropHsMolarReal to PropWiIdeal inclusive.
        for (int slot = PropHsMolarReal; slot <= PropWiIdeal; ++slot) {
            length += FormatByUncertainty(a.propertyValues[slot], 4, 8, a.propertyUncertainty[slot])
                          .size();
            length += FormatSignificant(a.propertyUncertainty[slot], 4, 10).size();
        }
        length += FormatByUncertainty(a.propertyValues[PropMolarMass], 4, 10, 0.0).size();
        char z[64];
        // Adds the length snprintf reports for Z printed with v7 decimals.
        length += static_cast<std::size_t>(
            std::snprintf(z, sizeof z, "%.*f", calcSettings.v7, a.propertyValues[PropZ]));
        // The total length is returned so that DoNotOptimize keeps every formatting call.
        return length;
    }
};

void SetUpGlobals(bool autoZnak) {
    // Globals are reset first so each benchmark starts from the same settings.
    ResetCalcGlobals();
    calcSettings.AutoZnak = autoZnak ? 1 : 0;
    calcSettings.SummC6C7C8 = 1;
}

// Steps 1 and 3 to 11 of the refresh with the list cells; step 2 is replaced by copying the
// analyses as the peaks left them.
void BM_FullEvaluation(benchmark::State& state) {
    // Arg 0 or 1 turns AutoZnak off or on.
    SetUpGlobals(state.range(0) != 0);
    Evaluation fed;
    // The peaks are fed once, outside the timing; each iteration copies the resulting analyses
    // instead.
    fed.FeedPeaks(MakePeaks());
    Evaluation e;
    for (auto _ : state) {
        // Clearing before the copy makes each iteration evaluate from the same unprocessed
        // analyses.
        e.analysisSeries.Clear();
        e.calibrationSeries.Clear();
        e.analysisSeries.analyses = fed.analysisSeries.analyses;
        e.calibrationSeries.analyses = fed.calibrationSeries.analyses;
        e.Evaluate();
        benchmark::DoNotOptimize(e.FormatCells());
    }
    // Restores the globals so later benchmarks don't inherit these settings.
    ResetCalcGlobals();
}
BENCHMARK(BM_FullEvaluation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Step 2 alone: 190 peaks looked up by alias and merged into their analyses.
void BM_FeedPeaks(benchmark::State& state) {
    SetUpGlobals(false);
    // 10 slots of 19 components: 190 peaks.
    const std::vector<Peak> peaks = MakePeaks();
    Evaluation e;
    for (auto _ : state) {
        // Both series are cleared so each iteration feeds into empty series.
        e.analysisSeries.Clear();
        e.calibrationSeries.Clear();
        e.FeedPeaks(peaks);
        benchmark::DoNotOptimize(e.analysisSeries.analyses.data());
    }
    ResetCalcGlobals();
}
BENCHMARK(BM_FeedPeaks)->Unit(benchmark::kMicrosecond);

}  // namespace
