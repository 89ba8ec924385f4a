#include "platform/text.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(TextDecode, Cp1251CoversCyrillicAndSpecials) {
    EXPECT_EQ(Cp1251ToUtf8("\xcc\xe5\xf2\xe0\xed"), "Метан");
    EXPECT_EQ(Cp1251ToUtf8("\xa8\xb8\xb9"), "Ёё№");
    EXPECT_EQ(Cp1251ToUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(Utf8ToCp1251("Метан ✓"), "\xcc\xe5\xf2\xe0\xed ?");
}

TEST(TextDecode, Utf16LeKeepsInnerZeroAndReplacesLoneSurrogates) {
    const unsigned char text[] = {0x1C, 0x04, 0x00, 0x00, 'x', 0x00, 0x00, 0xD8, 'y'};
    EXPECT_EQ(Utf16LeToUtf8(text, sizeof text), std::string("М\0x\uFFFD", 7));
    const unsigned char pair[] = {0x3D, 0xD8, 0x00, 0xDE};
    EXPECT_EQ(Utf16LeToUtf8(pair, sizeof pair), "\U0001F600");
}

TEST(TextCompare, ThreeWays) {
    struct Case {
        const char* a;
        const char* b;
        int locale;
        int latin;
        int bytes;
    };
    const Case cases[] = {
        {"Метан", "МЕТАН", 0, 1, 1}, {"ethane", "ETHANE", 0, 0, 1}, {"ёж", "Ёж", 0, 1, 1},
        {"abc", "abd", -1, -1, -1},  {"ab", "abc", -1, -1, -1},     {"я", "z", 1, 1, 1},
        {"Ж", "ж", 0, -1, -1},
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(sign(CompareNoCaseLocale(c.a, c.b)), c.locale);
        EXPECT_EQ(sign(CompareNoCaseLatin(c.a, c.b)), c.latin);
        EXPECT_EQ(sign(CompareBytes(c.a, c.b)), c.bytes);
    }
}

TEST(TextCompare, DistinctTextsNeverCompareEqual) {
    // Characters outside the code page and broken UTF-8 bytes (file names may hold any bytes).
    EXPECT_NE(CompareBytes("a✓", "a✗"), 0);
    EXPECT_NE(CompareBytes("a\xff", "a\xfe"), 0);
    EXPECT_NE(CompareNoCaseLocale("a\xff", "a\xfe"), 0);
    EXPECT_LT(CompareBytes("я", "✓"), 0);
}

TEST(TextDecode, EveryCp1251ByteRoundTrips) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(TextCompare, OverlongAndOutOfRangeFormsAreBrokenBytes) {
    // Linux file names may hold such bytes; they must not alias a real character.
    EXPECT_NE(CompareBytes("/d/\xC1\x81", "/d/A"), 0);
    EXPECT_NE(CompareBytes("\xF4\x90\x82\x80", "\x80"), 0);
    EXPECT_NE(CompareBytes("\xE0\x80\xAF", "/"), 0);
    EXPECT_NE(CompareBytes("\xED\xA0\x80", "\xED"), 0);
    EXPECT_EQ(Utf8ToCp1251("\xC1\x81"), "??");
}

TEST(TextEncode, Utf8ToUtf16) {
    EXPECT_EQ(Utf8ToUtf16("Мx"), u"Мx");
    EXPECT_EQ(Utf8ToUtf16("\U0001F600"), u"\U0001F600");
    EXPECT_EQ(Utf8ToUtf16("a\xff"), u"a\uFFFD");
}

// Every bidirectional control shows as a mark; its neighbours, other format characters and
// broken bytes stay as they are.
TEST(TextShow, MarksBidiControls) {
    EXPECT_EQ(MarkBidiControls("rtl-\u202Egts.exe.stg"), "rtl-<U+202E>gts.exe.stg");
    EXPECT_EQ(MarkBidiControls("\u200E\u200F\u061C\u202A\u202B\u202C\u202D"),
              "<U+200E><U+200F><U+061C><U+202A><U+202B><U+202C><U+202D>");
    EXPECT_EQ(MarkBidiControls("\u2066a\u2067б\u2068\u2069"), "<U+2066>a<U+2067>б<U+2068><U+2069>");
    EXPECT_EQ(MarkBidiControls("\u200D\u2029\u2065\u206A\u202F"), "\u200D\u2029\u2065\u206A\u202F");
    EXPECT_EQ(MarkBidiControls("\xE2\x80\xAE\xff\xE2\x80"), "<U+202E>\xff\xE2\x80");
    EXPECT_EQ(MarkBidiControls(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}
