#include "calc/analysis.h"

#include "calc/componentindexes.h"

namespace {

// The component of an alias look-up's answer, or -1. An index the per-component arrays cannot
// hold (only a table numbered out of order gives one; the air row's empty alias is another)
// counts as no match.
int ComponentOf(int index) {
    return index >= 0 && index < kComponentCount ? index : -1;
}

// The component whose alias is `name`, or -1.
int FindComponent(const std::string& name) {
    return ComponentOf(theComponentTable.FindByAlias(name));
}

// Sum of components 1 to 93 in index order, the part methane balances to 100.
double SumWithoutMethane(const ComponentArray& values) {
    double sum = 0.0;
    for (int i = kMethaneIndex + 1; i < kComponentCount; ++i) {
        sum += values[i];
    }
    return sum;
}

}  // namespace

void BalanceToHundred(ComponentArray& values) {
    values[kMethaneIndex] = 100.0 - SumWithoutMethane(values);
}

void CAnalysis::Clear() {
    *this = CAnalysis();
}

bool CAnalysis::SetPeak(const std::string& name, CTime time, double concentration, double area) {
    return SetComponentPeak(FindComponent(name), time, concentration, area);
}

bool CAnalysis::SetComponentPeak(int found, CTime time, double concentration, double area) {
    const int index = ComponentOf(found);
    if (index < 0) {
        return false;
    }
    concentrations[index] = concentration;
    areas[index] = area;
    if (time != 0) {
        if (earliestTime == 0 || time < earliestTime) {
            earliestTime = time;
        }
        if (latestTime == 0 || time > latestTime) {
            latestTime = time;
        }
    }
    return true;
}

void CAnalysis::SetComponentValue(const std::string& name, double molPercent) {
    const int index = FindComponent(name);
    if (index >= 0) {
        concentrations[index] = molPercent;
    }
}

void CAnalysis::BalanceMethane() {
    BalanceToHundred(concentrations);
}

void CAnalysis::SetMethaneArea() {
    areas[kMethaneIndex] = concentrations[kMethaneIndex];
}

void CAnalysis::ApplyResponseFactors(const double* factorMean) {
    for (int i = 0; i < kComponentCount; ++i) {
        concentrations[i] = areas[i] * factorMean[i];
    }
}

void CAnalysis::ToMolePercent(double tMetering) {
    double sum = 0.0;
    for (int i = 0; i <= kLastCompressibleIndex; ++i) {
        const double z = theComponentTable.GetZ(i, tMetering);
        if (z != 0.0) {
            sum += concentrations[i] / z;
        }
    }
    if (sum == 0.0) {
        return;
    }
    for (int j = 0; j <= kLastCompressibleIndex; ++j) {
        const double z = theComponentTable.GetZ(j, tMetering);
        if (z != 0.0) {
            concentrations[j] = concentrations[j] * 100.0 / (z * sum);
        }
    }
}
