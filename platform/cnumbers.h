#pragma once

#include <string>
#include <string_view>

// Number texts as the C library reads and writes them in the "C" locale, whatever locale the
// process runs in: stored files and registry values always use a decimal point.
namespace platform {

// As atoi: leading white space, an optional sign, digits; anything else ends the number, no
// digits give 0. Values beyond the int range saturate.
int AtoiC(std::string_view text);

// As atof in the "C" locale, decimal form only: leading white space, then the longest prefix of an
// optional sign, digits with an optional decimal point, and an optional exponent; no such prefix
// gives 0. Hexadecimal, "inf" and "nan" texts read as far as their decimal start ("0x10" is 0).
// A number beyond the range of a double ("1e999") is no number either: it reads as 0. A zero of
// any sign ("-0", "-1e-400") reads as +0.
double AtofC(std::string_view text);

// As AtofC, and `consumed` tells how many characters the number took, leading white space
// included; 0 when the text starts with no number (the value is then 0).
double ReadDecimalC(std::string_view text, std::size_t& consumed);

// strtod in the "C" locale: the C library's whole double syntax (hexadecimal, "inf" and "nan"
// included) with a decimal point, whatever locale the process runs in. `end` as for strtod.
double StrtodC(const char* text, char** end);

// As printf "%f": fixed point with six decimals (0.5 gives "0.500000").
std::string FormatFixed6(double value);

// As printf "%.*g" with `significantDigits` digits (1234567 with six gives "1.23457e+06"). A value
// that is not finite (NaN, an infinity) prints as an empty text, as every number shown does.
std::string FormatGeneral(double value, int significantDigits);

}  // namespace platform
