#pragma once

#include <string>

// Prints `value` in fixed-point notation with `digits` significant digits (at most `maxDecimals`
// decimals), or, when the setting AutoZnak is on, with one significant digit, two when the
// leading digit is 1 or 2.
std::string FormatSignificant(double value, int digits, int maxDecimals);

// With AutoZnak on, prints `value` with as many decimals as `uncertainty` shows under the
// automatic rule; otherwise, and for an uncertainty that is not finite, as FormatSignificant.
std::string FormatByUncertainty(double value, int digits, int maxDecimals, double uncertainty);

// Prints the uncertainty of `value` as FormatSignificant does; an empty text when `value` itself
// is not finite, since an empty value has no uncertainty to show.
std::string FormatUncertaintyOf(double value, double uncertainty, int digits, int maxDecimals);

// Prints `value` in fixed-point notation with `decimals` decimals (none for a count below 0), a
// full stop as decimal point whatever the locale, rounded as printf's "%.*f" does. Every printer
// above ends here, so a value that is not finite (NaN, an infinity) prints as an empty text.
std::string FormatFixed(double value, long long decimals);
