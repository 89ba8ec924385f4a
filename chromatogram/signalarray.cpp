/*
 * Maps floored or ceiled abscissas to sample indices and interpolates the signal between its
 * samples.
 */
#include "signalarray.h"

#include <cmath>
#include <limits>

std::int32_t ToSampleIndex(double rounded) {
    constexpr auto kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto kHighest = std::numeric_limits<std::int32_t>::max();
    if (!std::isfinite(rounded) || rounded < kLowest || rounded > kHighest) {
        return kLowest;
    }
    return static_cast<std::int32_t>(rounded);
}

double CSignalArray::ValueAt(double x) const {
    const auto n = static_cast<std::int64_t>(samples.size());
    if (n < 2) {
        return n == 1 ? samples[0] : 0.0;
    }
    // A fallback index or one past the end is clamped to a pair of samples; e.g. with 600 samples
    // at step 0.01, x = 7.0 gives 700, so a is 598 and the last segment is extended.
    const std::int64_t i = ToSampleIndex(std::floor((x - start) / step));
    std::int64_t a = i;
    if (i < 0) {
        a = 0;
    } else if (i >= n - 1) {
        a = n - 2;
    }
    const std::int64_t b = a + 1;
    const double xa = start + static_cast<double>(a) * step;
    const double xb = start + static_cast<double>(b) * step;
    const double ya = samples[a];
    const double yb = samples[b];
    if (xb == xa) {
        return ya;
    }
    return ya + (yb - ya) * (x - xa) / (xb - xa);
}
