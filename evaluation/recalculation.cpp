/*
 * Rebuilds both series from the loaded chromatograms and runs the calculation in a fixed order.
 * Peaks go to the calibration or the analysis series by their file's slot. The calibration series
 * is converted, checked and reduced to factors. The analysis series then applies those factors,
 * takes the hand-entered components, is balanced and yields statistics, limits and properties. The
 * two temperature look-ups turn stored indexes into values.
 */
#include "calc/calcsettings.h"
#include "evaluation/evaluation.h"

// An index outside the table, negative or past its end, gives 0.0 instead of a read beyond the
// array; for example -1 gives 0.0.
double CombustionTemperature(int combustionTempIndex) {
    const bool known = combustionTempIndex >= 0 &&
                       combustionTempIndex < static_cast<int>(kCombustionTemperatures.size());
    return known ? kCombustionTemperatures[combustionTempIndex] : 0.0;
}

double MeteringTemperature(int meteringTempIndex) {
    const bool known = meteringTempIndex >= 0 &&
                       meteringTempIndex < static_cast<int>(kMeteringTemperatures.size());
    return known ? kMeteringTemperatures[meteringTempIndex] : 0.0;
}

namespace {

bool IsValidEntry(int entry) {
    return entry >= 0 && entry < kUserComponentEntryCount;
}

}  // namespace

void CEvaluation::Recalculate() {
    CAnalysisSeries& a = analysisSeries;
    CAnalysisSeries& c = calibrationSeries;
    // Both series start empty, so a refresh after a removal keeps no peaks of files that have left
    // the set.
    a.Clear();
    c.Clear();

    for (const auto& [path, chromatogram] : chromatograms) {
        CAnalysisSeries& target = IsCalibrationSlot(chromatogram.slot) ? c : a;
        for (const CPeak& peak : chromatogram.peakTable.peaks) {
            // Only the exact word is skipped: the comparison folds Latin letters alone.
            if (peak.componentName.empty() ||
                platform::CompareNoCaseLatin(peak.componentName, "Метан") == 0) {
                continue;
            }
            // The file stores the time in 32 bits; the passport widens it.
            const auto analysisTime = static_cast<CTime>(chromatogram.passport.analysisTime);
            // The name is hashed once for both look-ups.
            const platform::NoCaseKey name(peak.componentName);
            // A peak the series cannot place is recorded by name; CheckMethodCriteria lists these
            // names as unknown components.
            if (!target.AddPeak(name, chromatogram.slot, analysisTime, peak.concentration,
                                peak.area)) {
                target.AddUnknownName(name);
            }
        }
    }

    const double tCombustion = CombustionTemperature(combustionTempIndex);
    const double tMetering = MeteringTemperature(meteringTempIndex);

    // With calibUnitsMol at 0, the stored calibration concentrations are balanced per run and
    // converted to mole percent at the metering temperature before the statistics; with 1 they
    // stay as stored.
    if (calibUnitsMol == 0) {
        c.BalanceEachAnalysis();
        c.ToMolePercent(tMetering);
    }
    c.CalcStatistics();
    c.CheckCalibration();
    c.FillGroupFactors();

    // The analyses need the finished calibration's mean factors, so every calibration step must
    // come before this call.
    a.ApplyResponseFactors(c.factorMean);
    // Hand-entered values are set before the balance, so they take part in it.
    AddUserComponents();
    a.BalanceEachAnalysis();
    a.SetMethaneAreas();
    a.CalcStatistics();
    if (calcSettings.SummC6C7C8 != 0) {
        a.SumIsomerGroups();
    }
    a.BalanceMethane();
    a.CalcUncertainties();
    // The predicate lets the limit calculation pick out the hand-entered components.
    a.CalcRepeatabilityLimits(a.molMean,
                              [this](const std::string& name) { return IsUserComponent(name); });
    a.CheckCalibration();
    a.MakeMoleFractions();
    a.CalcProperties(tCombustion, tMetering);
    a.CalcWobbeUncertainty();
    a.ToVolumePercent(tMetering);
}

void CEvaluation::AddUserComponents() {
    for (int k = 0; k < kUserComponentCount; ++k) {
        const int entry = userComponent[k];
        // NaN compares with nothing and so counts as below 0.
        if (!(userValue[k] >= 0) || entry < 1 || !IsValidEntry(entry)) {
            continue;
        }
        analysisSeries.SetComponentValue(userComponentEntries[entry], userValue[k]);
    }
}

// The stored value is not looked at; any slot whose entry is in range and whose entry name equals
// `name` counts.
bool CEvaluation::IsUserComponent(const std::string& name) const {
    for (int k = 0; k < kUserComponentCount; ++k) {
        const int entry = userComponent[k];
        if (IsValidEntry(entry) && userComponentEntries[entry] == name) {
            return true;
        }
    }
    return false;
}
