#include "calc/methodcriteria.h"

#include <cmath>
#include <cstddef>

#include "calc/analysisseries.h"
#include "calc/componentindexes.h"
#include "calc/limitcheck.h"

namespace {

// A range of concentrations (above `above`, up to and including `upTo`, mol%) and the value the
// measurement procedure gives it.
struct ConcentrationRange {
    double above;
    double upTo;
    double value;
};

// The methane-rich range is the only one that includes its lower bound.
constexpr double kRichFrom = 92.9;
constexpr double kRichUpTo = 99.97;

// The value of the range that holds x; 0 outside every range (NaN included).
template <std::size_t N>
double LookUp(double x, const ConcentrationRange (&ranges)[N], double richValue) {
    for (const ConcentrationRange& r : ranges) {
        if (x > r.above && x <= r.upTo) {
            return r.value;
        }
    }
    return x >= kRichFrom && x <= kRichUpTo ? richValue : 0.0;
}

constexpr ConcentrationRange kRsdLimits[] = {
    {0.0005, 0.001, 4.0}, {0.001, 0.01, 3.5}, {0.01, 0.5, 1.5}, {0.5, 5.0, 0.5}};

constexpr ConcentrationRange kRepeatabilityLimits[] = {
    {0.0005, 0.001, 0.00025}, {0.001, 0.01, 0.0022}, {0.01, 0.05, 0.0047},
    {0.05, 0.1, 0.0095},      {0.1, 0.5, 0.047},     {0.5, 5.0, 0.15}};

}  // namespace

double RsdLimit(double x) {
    return LookUp(x, kRsdLimits, 0.04);
}

double RepeatabilityLimit(double x) {
    return LookUp(x, kRepeatabilityLimits, 0.016);
}

namespace {

constexpr int kRequiredRuns = 5;

// No limit wins over everything; a failure wins over a pass.
int CombineVerdicts(int series, int component) {
    if (component == VerdictNoLimit) {
        return VerdictNoLimit;
    }
    if (component == VerdictFailed && series != VerdictNoLimit) {
        return VerdictFailed;
    }
    return series;
}

// A component present at a concentration above 0 whose mean area is not a positive finite number:
// no response factor can be taken from it. Peaks that all have the area 0 give an RSD and a
// factor of 0; a negative mean area (a nested peak larger than its outer peak) gives a negative
// RSD and factor; none of them says anything, and each would otherwise pass. Methane is the
// balance and is never measured by its own peaks.
bool HasNoResponseFactor(const CAnalysisSeries& series, int i) {
    const double area = series.areaMean[i];
    return i != kMethaneIndex && series.molMean[i] > 0.0 && !(std::isfinite(area) && area > 0.0);
}

const std::string& AliasOf(int index) {
    static const std::string none;
    const auto& components = theComponentTable.components;
    return index < static_cast<int>(components.size()) ? components[index].alias : none;
}

}  // namespace

int CAnalysisSeries::CheckCalibration() {
    int seriesVerdict = VerdictPassed;
    for (int i = 0; i < kComponentCount; ++i) {
        if (molMean[i] == 0.0) {
            continue;
        }
        const double limit = RsdLimit(molMean[i]);
        rsdLimit[i] = limit;
        if (HasNoResponseFactor(*this, i)) {
            verdict[i] = VerdictFailed;
        } else if (limit <= 0.0) {
            verdict[i] = VerdictNoLimit;
        } else {
            verdict[i] = PassesLimit(rsd[i], limit) ? VerdictPassed : VerdictFailed;
        }
        seriesVerdict = CombineVerdicts(seriesVerdict, verdict[i]);
    }
    if (analyses.size() < kRequiredRuns) {
        seriesVerdict = VerdictTooFewRuns;
    }
    overallVerdict = seriesVerdict;
    return overallVerdict;
}

std::string CAnalysisSeries::GetVerdictText() const {
    switch (overallVerdict) {
        case VerdictFailed:
            return "Калибровка некорректна.";
        case VerdictPassed:
            return "Калибровка произведена корректно.";
        case VerdictNoLimit:
            return "Калибровку невозможно проверить. Нет возможности расчитать норматив.";
        case VerdictTooFewRuns:
            return "Калибровку невозможно проверить. Количество калибровочных хроматограмм должно "
                   "быть не менее пяти.";
        default:
            return {};
    }
}

void CAnalysisSeries::CalcRepeatabilityLimits(const double* molPercent,
                                              const UserComponentTest& isUserComponent) {
    for (int i = 0; i < kComponentCount; ++i) {
        repeatLimit[i] = 0.0;
        if (molPercent[i] == 0.0) {
            continue;
        }
        const std::string& alias = AliasOf(i);
        if (isUserComponent && isUserComponent(alias)) {
            continue;
        }
        repeatLimit[i] = RepeatabilityLimit(molPercent[i]);
        if (repeatLimit[i] == 0.0) {
            AddOutOfRangeName(alias);
        }
    }
}

void CAnalysisSeries::CalcUncertainties() {
    for (int i = 0; i < kComponentCount; ++i) {
        expandedUncertainty[i] = theComponentTable.ComponentUncertainty(i, molMean[i]);
    }
}
