#pragma once

#include <QString>
#include <optional>

// The value edits' numbers, as the dialog data exchange of a double shows and reads them. Neither
// depends on the desktop's locale: stored values and the users rely on the decimal point.

// 15 significant digits, as "%.*g" prints them in the C locale; empty for a value that is not
// finite.
QString FormatExchangeNumber(double value);

// Reads at most the first 31 characters: blanks and tabs before and after, a decimal number
// (sign, digits, decimal point, exponent) in between, read in the C locale; a zero of any sign
// ("-0", ".0", "-1e-400") is 0. Anything else (empty, a lone "-", a decimal comma, hexadecimal,
// "inf", "nan") is nullopt.
std::optional<double> ReadExchangeNumber(const QString& text);
