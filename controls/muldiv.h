#pragma once

#include <cstdint>

// The product of the first two numbers divided by the third, with a 64-bit intermediate, rounded
// to the nearest integer with halves away from zero; -1 when the divisor is 0. Dialog units and
// proportional layouts both round this way, so a layout computed twice lands on the same pixel.
constexpr int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t p = product < 0 ? -product : product;
    const std::int64_t d = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    const std::int64_t q = (2 * p + d) / (2 * d);
    const std::int64_t result = negative ? -q : q;
    if (result > INT32_MAX || result < INT32_MIN)
        return -1;
    return static_cast<int>(result);
}
