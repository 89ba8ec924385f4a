#include "cnumbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include <locale.h>
#include <stdlib.h>
#include <climits>
#include <system_error>

namespace platform {
namespace {

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view SkipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) {
        ++i;
    }
    return text.substr(i);
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
    }
    return i;
}

// The longest prefix of the form: optional sign, digits, optional decimal point and digits (a
// digit on at least one side), optional exponent (e or E, optional sign, digits). Empty when the
// text does not start with one.
std::string_view DecimalNumberPrefix(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t integerStart = i;
    i = SkipDigits(text, i);
    bool anyDigit = i > integerStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, i + 1);
        anyDigit = anyDigit || fractionEnd > i + 1;
        i = fractionEnd;
    }
    if (!anyDigit) {
        return {};
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent) {
            i = exponentEnd;
        }
    }
    return text.substr(0, i);
}

}  // namespace

int AtoiC(std::string_view text) {
    text = SkipSpace(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

double AtofC(std::string_view text) {
    std::size_t consumed = 0;
    return ReadDecimalC(text, consumed);
}

double ReadDecimalC(std::string_view text, std::size_t& consumed) {
    // Only the decimal form is a number here: strtod would also take "0x10" as 16 and "inf" or
    // "nan" as what they name, which no stored file, value or typed number of ours means.
    const std::string_view start = SkipSpace(text);
    const std::string decimal(DecimalNumberPrefix(start));
    if (decimal.empty()) {
        consumed = 0;
        return 0.0;
    }
    // Rounds the decimal form exactly as atof does.
    const double value = StrtodC(decimal.c_str(), nullptr);
    // A number too large for a double ("1e999", a megabyte of digits) would be infinity, which no
    // list, report or stored value can carry: it is no number, like any other text.
    if (!std::isfinite(value)) {
        consumed = 0;
        return 0.0;
    }
    consumed = (text.size() - start.size()) + decimal.size();
    // A zero is zero whatever its sign: "-0" and an underflow like "-1e-400" would otherwise
    // show as "-0" and be written back as "-0.000000".
    return value == 0 ? 0.0 : value;
}

double StrtodC(const char* text, char** end) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, end, cLocale);
}

std::string FormatFixed6(double value) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

std::string FormatGeneral(double value, int significantDigits) {
    // An overflowed or undefined number is nothing to show: "nan" or "inf" would pass for text.
    if (!std::isfinite(value)) {
        return {};
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, significantDigits);
    if (result.ec != std::errc()) {
        return {};  // more digits than a double has, asked of a long number
    }
    return std::string(buffer, result.ptr);
}

}  // namespace platform
