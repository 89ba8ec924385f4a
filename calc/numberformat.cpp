#include "calc/numberformat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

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

}  // namespace

// Fixed point with a full stop whatever the C library's locale (a GUI session switches it to the
// user's, which may print a decimal comma); rounds as printf's "%.*f" does.
std::string FormatFixed(double value, long long decimals) {
    // An overflowed or undefined result is no number to show: its cell stays empty.
    if (!std::isfinite(value)) {
        return {};
    }
    const int precision = static_cast<int>(std::clamp(decimals, 0LL, kMostDecimals));
    // A sign, the 309 integer digits of the largest double, the point and the decimals.
    std::array<char, 1 + 309 + 1 + kMostDecimals> text;
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, precision);
    if (result.ec != std::errc()) {
        return {};
    }
    return std::string(text.data(), result.ptr);
}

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
    return FormatFixed(value, decimals);
}

std::string FormatByUncertainty(double value, int digits, int maxDecimals, double uncertainty) {
    // An uncertainty that is not finite tells no decimals; the value's own digits decide then.
    if (calcSettings.AutoZnak == 0 || !std::isfinite(uncertainty)) {
        return FormatSignificant(value, digits, maxDecimals);
    }
    long long decimals = 0;
    if (uncertainty == 0.0) {
        decimals = static_cast<long long>(digits) - 1;  // no maximum here
    } else {
        decimals = std::min(AutomaticDecimals(uncertainty), static_cast<long long>(maxDecimals));
    }
    return FormatFixed(value, decimals);
}

std::string FormatUncertaintyOf(double value, double uncertainty, int digits, int maxDecimals) {
    return std::isfinite(value) ? FormatSignificant(uncertainty, digits, maxDecimals)
                                : std::string();
}
