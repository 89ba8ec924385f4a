#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <limits>
#include <string>

#include "calc/calcsettings.h"
#include "calc/numberformat.h"
#include "calc/tests/calcfixture.h"

namespace {

class NumberFormatTest : public CalcFixture {};

struct SignificantCase {
    double value;
    int digits;
    int maxDecimals;
    const char* text;
};

TEST_F(NumberFormatTest, SignificantDigitsWithoutAutoZnak) {
    const SignificantCase cases[] = {
        {0.0, 5, 10, "0.0000"},
        {0.0, 12, 10, "0.00000000000"},  // zero ignores the maximum
        {0.0, 0, 10, "0"},
        {1234.5678, 5, 10, "1234.6"},
        {0.012345, 3, 10, "0.0123"},
        {123456.0, 3, 10, "123456"},
        {1e-12, 5, 10, "0.0000000000"},
        {97.12345, 5, 10, "97.123"},
        {1.0, 5, 10, "1.0000"},
        {0.1, 3, 10, "0.100"},
        {99.995, 4, 10, "100.00"},  // decimals are chosen before rounding carries
        {2.5, 1, 10, "2"},          // halfway cases round as the C library does
        {0.5, 4, 2, "0.50"},
        {-0.012345, 3, 10, "-0.0123"},  // negative values by their magnitude
    };
    for (const SignificantCase& c : cases) {
        EXPECT_EQ(FormatSignificant(c.value, c.digits, c.maxDecimals), c.text) << c.value;
    }
}

TEST_F(NumberFormatTest, SignificantDigitsWithAutoZnak) {
    calcSettings.AutoZnak = 1;
    const SignificantCase cases[] = {
        {0.0234, 5, 10, "0.023"}, {0.0456, 5, 10, "0.05"}, {4.0, 5, 10, "4"},
        {2.71, 5, 10, "2.7"},     {250.0, 5, 10, "250"},   {0.0456, 5, 1, "0.0"},
        {0.0, 5, 10, "0.0000"},   {0.3, 5, 10, "0.3"},     {-0.0234, 5, 10, "-0.023"},
    };
    for (const SignificantCase& c : cases) {
        EXPECT_EQ(FormatSignificant(c.value, c.digits, c.maxDecimals), c.text) << c.value;
    }
}

struct UncertaintyCase {
    double uncertainty;
    const char* text;
};

TEST_F(NumberFormatTest, ByUncertainty) {
    EXPECT_EQ(FormatByUncertainty(97.12345, 5, 10, 0.0234), "97.123");
    EXPECT_EQ(FormatByUncertainty(97.12345, 5, 10, 0.0234), FormatSignificant(97.12345, 5, 10));

    calcSettings.AutoZnak = 1;
    const UncertaintyCase cases[] = {
        {0.0234, "97.123"}, {0.1035, "97.12"}, {0.5, "97.1"},
        {12.0, "97"},       {0.0, "97.1235"},  {-0.1035, "97.12"},
    };
    for (const UncertaintyCase& c : cases) {
        EXPECT_EQ(FormatByUncertainty(97.12345, 5, 10, c.uncertainty), c.text) << c.uncertainty;
    }
    EXPECT_EQ(FormatByUncertainty(97.12345, 5, 1, 0.0234), "97.1");
    EXPECT_EQ(FormatByUncertainty(97.12345, 12, 1, 0.0), "97.12345000000");
}

TEST_F(NumberFormatTest, OddInputsNeverFailOrGrowWithoutBound) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FormatSignificant(1.0, 5, -3), "1");
    EXPECT_EQ(FormatSignificant(std::numeric_limits<double>::denorm_min(), 5, 10), "0.0000000000");
    EXPECT_EQ(FormatSignificant(1.5, std::numeric_limits<int>::max(), 4), "1.5000");
    EXPECT_EQ(FormatSignificant(1e300, 5, 10).size(), 301u);
    // A zero with an absurd digit count stops at the last decimal a double can hold.
    EXPECT_LT(FormatSignificant(0.0, std::numeric_limits<int>::max(), 10).size(), 1200u);
    EXPECT_EQ(FormatSignificant(0.0, std::numeric_limits<int>::min(), 10), "0");

    calcSettings.AutoZnak = 1;
    EXPECT_EQ(FormatByUncertainty(5.25, 5, 10, inf), "5");
    EXPECT_EQ(FormatByUncertainty(5.25, 5, 10, nan), "5");
}

const double kNotFinite[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
};

// A value that is not finite is no result: every printer gives an empty text, whatever the
// digits, the maximum, the uncertainty or the automatic rule.
TEST_F(NumberFormatTest, ValueThatIsNotFinitePrintsNothing) {
    for (const int autoZnak : {0, 1}) {
        calcSettings.AutoZnak = autoZnak;
        for (const double value : kNotFinite) {
            for (const double uncertainty : {0.0, 0.0234, kNotFinite[0], kNotFinite[2]}) {
                EXPECT_EQ(FormatByUncertainty(value, 5, 10, uncertainty), "")
                    << value << " ± " << uncertainty << " AutoZnak " << autoZnak;
            }
            EXPECT_EQ(FormatSignificant(value, 5, 10), "") << value << " AutoZnak " << autoZnak;
            EXPECT_EQ(FormatSignificant(value, 0, 0), "") << value << " AutoZnak " << autoZnak;
            EXPECT_EQ(FormatFixed(value, 4), "") << value;
        }
    }
}

// A finite value keeps its digits when its uncertainty is not finite: such an uncertainty tells
// no decimals, so the value is printed as FormatSignificant prints it (with the automatic rule,
// one or two significant digits of the value itself).
TEST_F(NumberFormatTest, UncertaintyThatIsNotFiniteKeepsTheValue) {
    for (const double uncertainty : kNotFinite) {
        calcSettings.AutoZnak = 0;
        EXPECT_EQ(FormatByUncertainty(97.12345, 5, 10, uncertainty), "97.123") << uncertainty;
        EXPECT_EQ(FormatByUncertainty(-0.012345, 3, 10, uncertainty), "-0.0123") << uncertainty;
        calcSettings.AutoZnak = 1;
        EXPECT_EQ(FormatByUncertainty(97.12345, 5, 10, uncertainty), "97") << uncertainty;
        EXPECT_EQ(FormatByUncertainty(-0.012345, 3, 10, uncertainty), "-0.012") << uncertainty;
        EXPECT_EQ(FormatByUncertainty(0.0456, 5, 1, uncertainty), "0.0") << uncertainty;
        EXPECT_EQ(FormatByUncertainty(1e300, 5, 10, uncertainty).size(), 301u) << uncertainty;
    }
}

// A desktop session in a Russian locale sets the C library's decimal point to a comma once the
// GUI starts; the printed numbers must keep the full stop.
TEST_F(NumberFormatTest, DecimalPointIgnoresTheLocale) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The session's own locale first (the test command runs the tests once more in ru_RU.UTF-8).
    const char* const commaLocales[] = {"", "ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8",
                                        "fr_FR.UTF-8"};
    bool switched = false;
    for (const char* name : commaLocales) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr &&
            std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            switched = true;
            break;
        }
    }
    if (!switched) {
        std::setlocale(LC_NUMERIC, previous.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_EQ(FormatSignificant(1234.5678, 5, 10), "1234.6");
    EXPECT_EQ(FormatSignificant(0.0, 5, 10), "0.0000");
    EXPECT_EQ(FormatByUncertainty(97.12345, 5, 10, 0.0234), "97.123");
    calcSettings.AutoZnak = 1;
    EXPECT_EQ(FormatByUncertainty(97.12345, 5, 10, 0.1035), "97.12");
    std::setlocale(LC_NUMERIC, previous.c_str());
}

}  // namespace
