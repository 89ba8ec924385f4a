#include <cmath>
#include <limits>

#include "calc/analysisseries.h"
#include "calc/componentindexes.h"

namespace {

// Largest and smallest of a sequence; the first value always sets both.
struct Extremes {
    double largest = -std::numeric_limits<double>::max();
    double smallest = std::numeric_limits<double>::max();

    void Take(double v) {
        if (v > largest) {
            largest = v;
        }
        if (v < smallest) {
            smallest = v;
        }
    }
};

}  // namespace

void CAnalysisSeries::CalcStatistics() {
    if (analyses.empty()) {
        return;
    }
    const int n = static_cast<int>(analyses.size());
    for (int i = 0; i < kComponentCount; ++i) {
        double concentrationSum = 0.0;
        double areaSum = 0.0;
        double factorSum = 0.0;
        Extremes concentration;
        Extremes factor;
        for (const CAnalysis& analysis : analyses) {
            const double b = analysis.concentrations[i];
            const double a = analysis.areas[i];
            concentrationSum += b;
            areaSum += a;
            concentration.Take(b);
            const double k = a != 0.0 ? b / a : 0.0;
            factorSum += k;
            factor.Take(k);
        }
        molMean[i] = concentrationSum / n;
        areaMean[i] = areaSum / n;
        factorMean[i] = factorSum / n;
        factorSpread[i] =
            factorMean[i] != 0.0 ? (factor.largest - factor.smallest) / factorMean[i] * 100.0 : 0.0;
        range[i] = concentration.largest - concentration.smallest;
        if (n == 1 || areaMean[i] == 0.0) {
            rsd[i] = 0.0;
        } else {
            double squareSum = 0.0;
            for (const CAnalysis& analysis : analyses) {
                const double deviation = analysis.areas[i] - areaMean[i];
                squareSum += deviation * deviation;
            }
            rsd[i] = std::sqrt(squareSum / (n * (n - 1))) * (100.0 / areaMean[i]);
        }
    }
}

void CAnalysisSeries::ApplyResponseFactors(const double* factors) {
    for (CAnalysis& analysis : analyses) {
        analysis.ApplyResponseFactors(factors);
    }
}

void CAnalysisSeries::FillGroupFactors() {
    for (const IsomerGroup& group : kIsomerGroups) {
        for (int j = group.lead; j <= group.last; ++j) {
            if (factorMean[j] == 0.0) {
                factorMean[j] = factorMean[group.lead];
            }
        }
    }
}

void CAnalysisSeries::SumIsomerGroups() {
    for (const IsomerGroup& group : kIsomerGroups) {
        double sum = 0.0;
        for (int j = group.lead; j <= group.last; ++j) {
            sum += molMean[j];
        }
        molMean[group.lead] = sum;
        for (int j = group.lead + 1; j <= group.last; ++j) {
            molMean[j] = 0.0;
        }
    }
}

void CAnalysisSeries::BalanceMethane() {
    BalanceToHundred(molMean);
}

void CAnalysisSeries::MakeMoleFractions() {
    for (int i = 0; i < kComponentCount; ++i) {
        moleFraction[i] = molMean[i] * 0.01;
    }
}

void CAnalysisSeries::ToVolumePercent(double tMetering) {
    double sum = 0.0;
    for (int i = 0; i <= kLastCompressibleIndex; ++i) {
        const double z = theComponentTable.GetZ(i, tMetering);
        if (z != 0.0) {
            sum += z * molMean[i];
        }
    }
    if (sum == 0.0) {
        return;
    }
    for (int j = 0; j <= kLastCompressibleIndex; ++j) {
        volMean[j] = theComponentTable.GetZ(j, tMetering) * molMean[j] / sum * 100.0;
    }
}

void CAnalysisSeries::ToMolePercent(double tMetering) {
    for (CAnalysis& analysis : analyses) {
        analysis.ToMolePercent(tMetering);
    }
}
