// The composition list's stored column widths: whatever text the profile holds, the list gets
// only sane widths.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/mainwindow/columnwidths.h"

namespace {

// There are only five defaults, so an empty value for eight columns yields five widths: the parser
// gives no width to columns past the defaults.
const std::string kDefaults = "150,70,85,80,100";

// The profile text, the list's column count and the widths the parser must return.
struct ParseCase {
    const char* name;
    std::string value;
    int columnCount;
    std::vector<int> expected;
};

// GoogleTest shows a failing case by this name.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseColumnWidthsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseColumnWidthsTest, GivesSaneWidths) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseColumnWidths(c.value, kDefaults, c.columnCount), c.expected);
}

// A field counts only when it is plain digits from 1 to 10000. "-5", "0", "+40", " 40", "4.5",
// 10001 and an overflowing field take the default, while 10000 stays. Case names become test
// names.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseColumnWidthsTest,
    ::testing::Values(
        ParseCase{"AsWritten", "151,71,86,81,101,91,92,93,", 8, {151, 71, 86, 81, 101, 91, 92, 93}},
        ParseCase{"WithoutTrailingComma", "10,20,30", 3, {10, 20, 30}},
        ParseCase{"OnlyTheColumnsThatExist", "10,20,30,40,50,60,", 2, {10, 20}},
        // Columns the value does not name take the defaults; past those they keep their own.
        ParseCase{"Empty", "", 8, {150, 70, 85, 80, 100}},
        ParseCase{"Shorter", "11,22,", 8, {11, 22, 85, 80, 100}},
        ParseCase{"Negative", "-5,20,", 2, {150, 20}}, ParseCase{"Zero", "0,20,", 2, {150, 20}},
        ParseCase{"Huge", "99999999999999999999,10001,10000,", 3, {150, 70, 10000}},
        ParseCase{"NotNumbers", "abc,1e3,0x10, 40,40 ,+40,4.5,", 7, {150, 70, 85, 80, 100}},
        ParseCase{"EmptyFields", ",,,", 3, {150, 70, 85}},
        ParseCase{"ThousandsOfCommas", std::string(5000, ','), 8, {150, 70, 85, 80, 100}},
        ParseCase{"NoColumns", "10,20,", 0, {}}, ParseCase{"NegativeCount", "10,20,", -3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Parsing reads the formatted text back to the same widths, 10000 included.
TEST(ColumnWidthsTest, FormatEndsEveryWidthWithAComma) {
    EXPECT_EQ(FormatColumnWidths({150, 80, 80, 85, 90, 85, 90, 90}), "150,80,80,85,90,85,90,90,");
    EXPECT_EQ(FormatColumnWidths({}), "");
    const std::vector<int> widths = {7, 10000, 1};
    EXPECT_EQ(ParseColumnWidths(FormatColumnWidths(widths), kDefaults, 3), widths);
}

// The result ends at the first column with neither a usable stored width nor a usable default. In
// "5,x,7," the x takes 2, and 7 stays even though it lies past the defaults.
TEST(ColumnWidthsTest, DefaultsThemselvesDamagedGiveNoWidth) {
    EXPECT_EQ(ParseColumnWidths("x,20,", "-1,abc,", 3), (std::vector<int>{}));
    EXPECT_EQ(ParseColumnWidths("5,x,7,", "1,2", 3), (std::vector<int>{5, 2, 7}));
}

}  // namespace
