#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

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

// The relative standard deviation of the mean of component i's areas, in % of `mean`:
// sqrt(sum of squared deviations / (n (n - 1))) * (100 / mean). Deviations below about 1e-154
// have squares below the normal range of doubles, which lose their digits down to 0: areas near
// 1e-200 with a spread of 8 % gave an RSD of exactly 0 while 100 / mean stayed finite, and that
// passed every limit. So where the mean square falls below the normal range while the areas
// differ, the deviations are scaled by a power of two before squaring and the scale is taken out
// of the result again. A power of two scales exactly, so the value is the formula's own as if
// nothing had underflowed; everywhere else the plain formula stands, bit for bit.
double RsdOfMean(const std::vector<CAnalysis>& analyses, int i, double mean) {
    const int n = static_cast<int>(analyses.size());
    double squareSum = 0.0;
    double largestDeviation = 0.0;
    for (const CAnalysis& analysis : analyses) {
        const double deviation = analysis.areas[i] - mean;
        squareSum += deviation * deviation;
        largestDeviation = std::max(largestDeviation, std::fabs(deviation));
    }
    const double meanSquare = squareSum / (n * (n - 1));
    // Also a NaN or an infinity takes the plain formula, which passes it on.
    if (!(meanSquare < std::numeric_limits<double>::min()) || largestDeviation == 0.0) {
        return std::sqrt(meanSquare) * (100.0 / mean);
    }
    // The largest deviation comes to [0.5, 1), so no square that counts underflows and the mean
    // square stays below 1: times 100 / mean it cannot overflow where 100 / mean does not.
    const int scale = -std::ilogb(largestDeviation) - 1;
    double scaledSum = 0.0;
    for (const CAnalysis& analysis : analyses) {
        const double deviation = std::ldexp(analysis.areas[i] - mean, scale);
        scaledSum += deviation * deviation;
    }
    return std::ldexp(std::sqrt(scaledSum / (n * (n - 1))) * (100.0 / mean), -scale);
}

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
        rsd[i] = n == 1 || areaMean[i] == 0.0 ? 0.0 : RsdOfMean(analyses, i, areaMean[i]);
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
