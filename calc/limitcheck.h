#pragma once

#include <cmath>

// Whether a statistic keeps within its limit (at or below it). A NaN or an infinity on either
// side is nothing measured, and a verdict never passes on it: a plain `statistic <= limit` would
// let an infinite limit or a statistic of minus infinity through.
inline bool PassesLimit(double statistic, double limit) {
    return std::isfinite(statistic) && std::isfinite(limit) && statistic <= limit;
}
