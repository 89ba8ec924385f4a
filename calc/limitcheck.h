#pragma once

#include <cmath>

// Whether a statistic keeps within its limit (at or below it). The statistics compared with
// limits (an RSD, a range) are never below 0 where they measure something: a negative one comes
// from a negative mean area (a nested peak larger than its outer peak) and says nothing about
// the spread, so it never passes, nor does -0 (equal negative areas). A NaN or an infinity on
// either side is nothing measured either: a plain `statistic <= limit` would let an infinite
// limit or a statistic of minus infinity through.
inline bool PassesLimit(double statistic, double limit) {
    return std::isfinite(statistic) && std::isfinite(limit) && !std::signbit(statistic) &&
           statistic <= limit;
}
