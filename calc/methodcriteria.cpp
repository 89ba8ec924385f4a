#include "calc/methodcriteria.h"

#include "calc/analysisseries.h"

double RsdLimit(double x) {
    if (x > 0.0005 && x <= 0.001) {
        return 4.0;
    }
    if (x > 0.001 && x <= 0.01) {
        return 3.5;
    }
    if (x > 0.01 && x <= 0.5) {
        return 1.5;
    }
    if (x > 0.5 && x <= 5.0) {
        return 0.5;
    }
    if (x >= 92.9 && x <= 99.97) {
        return 0.04;
    }
    return 0.0;  // at or below 0.0005, between 5 and 92.9, above 99.97
}

double RepeatabilityLimit(double x) {
    if (x > 0.0005 && x <= 0.001) {
        return 0.00025;
    }
    if (x > 0.001 && x <= 0.01) {
        return 0.0022;
    }
    if (x > 0.01 && x <= 0.05) {
        return 0.0047;
    }
    if (x > 0.05 && x <= 0.1) {
        return 0.0095;
    }
    if (x > 0.1 && x <= 0.5) {
        return 0.047;
    }
    if (x > 0.5 && x <= 5.0) {
        return 0.15;
    }
    if (x >= 92.9 && x <= 99.97) {
        return 0.016;
    }
    return 0.0;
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
        if (limit <= 0.0) {
            verdict[i] = VerdictNoLimit;
        } else {
            verdict[i] = rsd[i] <= limit ? VerdictPassed : VerdictFailed;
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
