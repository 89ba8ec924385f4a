#include "calc/numberformat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calc/calcsettings.h"

namespace {

// A double's exact fixed-point expansion ends before this many decimals; beyond it only zeros
// would follow, so a larger count (a digit setting of 2^31, say) is cut here instead of printing
// gigabytes of zeros.
constexpr long long kMostDecimals = 1100;

// Position of the leading digit of |v| (0 for 1 <= |v| < 10); 0 for a value that is not finite.
long long DecimalExponent(double v) {
    const double magnitude = std::fabs(v);
    if (!std::isfinite(magnitude) || magnitude == 0.0) {
        return 0;
    }
    return static_cast<long long>(std::floor(std::log10(magnitude)));
}

// One significant digit, two when the leading digit is 1 or 2.
long long AutomaticDecimals(double v) {
    const long long e = DecimalExponent(v);
    const double leading = std::fabs(v) * std::pow(10.0, static_cast<double>(-e));
    return -e + (leading < 3.0 ? 1 : 0);
}

std::string PrintFixed(double value, long long decimals) {
    const int precision = static_cast<int>(std::clamp(decimals, 0LL, kMostDecimals));
    char shortText[64];
    const int length = std::snprintf(shortText, sizeof shortText, "%.*f", precision, value);
    if (length <= 0) {
        return {};
    }
    if (static_cast<std::size_t>(length) < sizeof shortText) {
        return std::string(shortText, static_cast<std::size_t>(length));
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", precision, value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

std::string FormatSignificant(double value, int digits, int maxDecimals) {
    long long decimals = 0;
    if (value == 0.0) {
        decimals = static_cast<long long>(digits) - 1;  // no maximum here
    } else {
        if (calcSettings.AutoZnak != 0) {
            decimals = AutomaticDecimals(value);
        } else {
            decimals = static_cast<long long>(digits) - DecimalExponent(value) - 1;
        }
        decimals = std::min(decimals, static_cast<long long>(maxDecimals));
    }
    return PrintFixed(value, decimals);
}

std::string FormatByUncertainty(double value, int digits, int maxDecimals, double uncertainty) {
    if (calcSettings.AutoZnak == 0) {
        return FormatSignificant(value, digits, maxDecimals);
    }
    long long decimals = 0;
    if (uncertainty == 0.0) {
        decimals = static_cast<long long>(digits) - 1;  // no maximum here
    } else {
        decimals = std::min(AutomaticDecimals(uncertainty), static_cast<long long>(maxDecimals));
    }
    return PrintFixed(value, decimals);
}
