#include "platform/cnumbers.h"

#include <climits>
#include <clocale>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

using namespace platform;

TEST(CNumbers, ReadLikeTheCLibrary) {
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
    };
    const Case cases[] = {
        {"12.5", 12, 12.5},
        {"  -3.25e2x", -3, -325.0},
        {"+7", 7, 7.0},
        {"abc", 0, 0.0},
        {"", 0, 0.0},
        {"1.5.3", 1, 1.5},
        {"\"16.043", 0, 0.0},
        {"0,5", 0, 0.0},
        {"1e", 1, 1.0},
        {"99999999999", INT_MAX, 99999999999.0},
        // Decimal form only: no hexadecimal, infinity or not-a-number texts.
        {"0x10", 0, 0.0},
        {"-0X1p3", 0, 0.0},
        {"inf", 0, 0.0},
        {"-INFINITY", 0, 0.0},
        {"nan(1)", 0, 0.0},
        {"1e5", 1, 100000.0},
        {" 12.5abc", 12, 12.5},
        {".5", 0, 0.5},
        {"-.5e-1", 0, -0.05},
        {"5.", 5, 5.0},
        {".", 0, 0.0},
        {"-", 0, 0.0},
        {"2e+", 2, 2.0},
        {"1E-2", 1, 0.01},
        // Beyond a double: no number, as any other text.
        {"1e999", 1, 0.0},
        {"-1e999", -1, 0.0},
        {"  1e999 tail", 1, 0.0},
        {"0."
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000001",
         0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AtoiC(c.text), c.asInt);
        EXPECT_EQ(AtofC(c.text), c.asDouble);
    }
}

// Every reader takes a number too large for a double as a text that starts with no number.
TEST(CNumbers, NumbersBeyondADoubleAreNoNumbers) {
    const std::string digits(1 << 20, '9');
    for (const std::string& text : {digits, "-" + digits, std::string("1e999"), digits + ".5"}) {
        SCOPED_TRACE(text.substr(0, 8));
        std::size_t consumed = 99;
        EXPECT_EQ(ReadDecimalC(text, consumed), 0.0);
        EXPECT_EQ(consumed, 0u);
        EXPECT_EQ(AtofC(text), 0.0);
    }
    std::size_t consumed = 0;
    EXPECT_EQ(ReadDecimalC(" 1e308x", consumed), 1e308);
    EXPECT_EQ(consumed, 6u);
}

// A zero has no sign, so it never shows as "-0" nor is written as "-0.000000".
TEST(CNumbers, ZerosReadAsPositiveZero) {
    struct Case {
        const char* text;
        std::size_t consumed;
    };
    const Case cases[] = {{"-0", 2}, {"-0.000000", 9}, {"-.0", 3}, {" -1e-400 ", 8}, {"+0", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::size_t consumed = 0;
        const double value = ReadDecimalC(c.text, consumed);
        EXPECT_EQ(value, 0.0);
        EXPECT_FALSE(std::signbit(value));
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_FALSE(std::signbit(AtofC(c.text)));
    }
}

// As "%.*g" in the C locale, whatever the process's locale; a number that is not finite is empty.
TEST(CNumbers, GeneralFormat) {
    std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");  // may be missing; the result must not change
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {2.5, 6, "2.5"},         {1234567, 6, "1.23457e+06"},
        {1e-5, 6, "1e-05"},      {-0.1, 15, "-0.1"},
        {0.1 + 0.2, 15, "0.3"},  {std::nan(""), 6, ""},
        {-std::nan(""), 15, ""}, {HUGE_VAL, 6, ""},
        {-HUGE_VAL, 15, ""},     {1.0 / 3, 17, "0.33333333333333331"},
        {-1.0 / 3e300, 60, ""},  // longer than any number shown: no text rather than a cut one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatGeneral(c.value, c.digits), c.text);
    }
    std::setlocale(LC_NUMERIC, "C");
}

TEST(CNumbers, FixedSixDecimalsIgnoreTheLocale) {
    std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");  // may be missing; the result must not change
    EXPECT_EQ(FormatFixed6(0.5), "0.500000");
    EXPECT_EQ(FormatFixed6(12.5), "12.500000");
    EXPECT_EQ(FormatFixed6(0.0000004), "0.000000");
    EXPECT_EQ(FormatFixed6(-1.0), "-1.000000");
    std::setlocale(LC_NUMERIC, "C");
}
