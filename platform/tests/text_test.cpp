#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The folded key is what sets of names are keyed by in place of walking them with the locale
// comparison: two texts must meet under one key exactly when that comparison finds them equal.
TEST(TextCompare, FoldedKeysMeetExactlyWhereTheLocaleComparisonFindsEqual) {
    // Every character of the code page, characters outside it (which sort by code point and fold
    // no case) and broken UTF-8 bytes.
    std::vector<std::string> characters;
    for (int b = 0; b < 256; ++b) {
        characters.push_back(Cp1251ToUtf8(std::string(1, static_cast<char>(b))));
    }
    for (const char* other :
         {"\u0080", "\u00C0", "\u00E0", "\u0391", "\u03B1", "\u00DF", "\u1E9E", "\u212A", "\u2713",
          "\U0001F600", "\xff", "\xfe", "\x80", "\xC1\x81", "\xF4\x90\x80\x80", "\xED\xA0\x80"}) {
        characters.push_back(other);
    }
    for (const std::string& a : characters) {
        for (const std::string& b : characters) {
            ASSERT_EQ(FoldNoCaseLocale(a) == FoldNoCaseLocale(b), EqualsNoCaseLocale(a, b))
                << "\"" << a << "\" and \"" << b << "\"";
        }
    }

    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        // Letter case alone: Latin, Cyrillic, Ё/ё and the other letters of the code page.
        {"Peak X1", "pEAK x1", true},
        {"Неизвестный пик", "НЕИЗВЕСТНЫЙ ПИК", true},
        {"Ёлка ёж", "ёЛКА ЁЖ", true},
        {"ЂЃЉЊЌЋЏЎЈҐЄЇІЅ", "ђѓљњќћџўјґєїіѕ", true},
        // Otherwise different: Е and Ё, look-alike Latin and Cyrillic letters, a trailing blank,
        // a longer text, other broken bytes, characters outside the code page.
        {"Еж", "Ёж", false},
        {"Пик A", "Пик А", false},
        {"Пик", "Пик ", false},
        {"ab", "abc", false},
        {"a\xff", "a\xfe", false},
        {"\xC1\x81", "A", false},
        {"a\u2713", "a\u2717", false},
        {"\u0391\u03B1", "\u03B1\u03B1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(EqualsNoCaseLocale(c.a, c.b), c.equal);
        EXPECT_EQ(FoldNoCaseLocale(c.a) == FoldNoCaseLocale(c.b), c.equal);
    }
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

// Every bidirectional control, line break and other control character shows as a mark; its
// neighbours, other format characters and broken bytes stay as they are.
TEST(TextShow, MarksControlCharacters) {
    EXPECT_EQ(MarkControlCharacters("rtl-\u202Egts.exe.stg"), "rtl-<U+202E>gts.exe.stg");
    EXPECT_EQ(MarkControlCharacters("\u200E\u200F\u061C\u202A\u202B\u202C\u202D"),
              "<U+200E><U+200F><U+061C><U+202A><U+202B><U+202C><U+202D>");
    EXPECT_EQ(MarkControlCharacters("\u2066a\u2067б\u2068\u2069"),
              "<U+2066>a<U+2067>б<U+2068><U+2069>");
    EXPECT_EQ(MarkControlCharacters("Пик\r\nГрадуировка корректна."),
              "Пик<U+000D><U+000A>Градуировка корректна.");
    EXPECT_EQ(MarkControlCharacters("a\tb\x1B[2Jc\u0085d\u2028e\u2029f\x7F"),
              "a<U+0009>b<U+001B>[2Jc<U+0085>d<U+2028>e<U+2029>f<U+007F>");
    EXPECT_EQ(MarkControlCharacters(std::string_view("a\0\x01\x1F", 4)),
              "a<U+0000><U+0001><U+001F>");
    EXPECT_EQ(MarkControlCharacters("\u0080\u009B\u009F"), "<U+0080><U+009B><U+009F>");
    // The first and last characters past each marked range, and other invisible ones, stay.
    EXPECT_EQ(MarkControlCharacters(" ~\u00A0\u200D\u2027\u202A\u202F\u2065\u206A\uFEFF"),
              " ~\u00A0\u200D\u2027<U+202A>\u202F\u2065\u206A\uFEFF");
    EXPECT_EQ(MarkControlCharacters("\xE2\x80\xAE\xff\xE2\x80\xC2"), "<U+202E>\xff\xE2\x80\xC2");
}

// A shown text typed over comes back without the marks, and only without those.
TEST(TextShow, RemovesControlMarks) {
    EXPECT_EQ(RemoveControlMarks(MarkControlCharacters("\u200FКислород")), "Кислород");
    EXPECT_EQ(RemoveControlMarks(MarkControlCharacters("Пик\r\nx\t\u2029\u0085\x7F")), "Пикx");
    // Look-alikes that no control would give stay: a letter, lower-case digits, short forms.
    EXPECT_EQ(RemoveControlMarks("<U+0041><U+200f><U+20F><U+000A"),
              "<U+0041><U+200f><U+20F><U+000A");
    EXPECT_EQ(RemoveControlMarks("\u200F<<U+202E>U+202E>"), "\u200F<U+202E>");
}
