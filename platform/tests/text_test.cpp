#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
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
    // The first and last characters past each marked range stay.
    EXPECT_EQ(MarkControlCharacters(" ~\u00A1\u00AC\u00AE\u2027\u202A\u2030\u2065\u2070"),
              " ~\u00A1\u00AC\u00AE\u2027<U+202A>\u2030\u2065\u2070");
    EXPECT_EQ(MarkControlCharacters("\xE2\x80\xAE\xff\xE2\x80\xC2"), "<U+202E>\xff\xE2\x80\xC2");
}

// The names: a soft hyphen and a no-break space (both Windows-1251 bytes), and the
// zero-width characters of UTF-16 texts, no longer read as "Этан"; a Latin "a" among the
// Cyrillic letters is a letter and reads as itself.
TEST(TextShow, MarksFormatCharactersAndSpacesButNotLetters) {
    EXPECT_EQ(MarkControlCharacters(Cp1251ToUtf8("\xdd\xf2\xad\xe0\xed")), "Эт<U+00AD>ан");
    EXPECT_EQ(MarkControlCharacters(Cp1251ToUtf8("\xdd\xf2\xe0\xed\xa0")), "Этан<U+00A0>");
    EXPECT_EQ(MarkControlCharacters("\u200BЭтан\u2060\uFEFF"), "<U+200B>Этан<U+2060><U+FEFF>");
    EXPECT_EQ(MarkControlCharacters("Этан\u3000Пропан\u2009x\u202Fy"),
              "Этан<U+3000>Пропан<U+2009>x<U+202F>y");
    EXPECT_EQ(MarkControlCharacters("Эт\u200Dан\u200C"), "Эт<U+200D>ан<U+200C>");
    // Beyond the Basic Multilingual Plane a mark takes the digits it needs.
    EXPECT_EQ(MarkControlCharacters("Этан\U000E0001\U000E0041\U000E007F"),
              "Этан<U+E0001><U+E0041><U+E007F>");
    for (const char* same : {"Этaн", "Этан Пропан", "Эtан", "Εтан", "Этан\u20111", "Этан-1",
                             "\u00E9", "e\u0301", "\U0001F600"}) {
        EXPECT_EQ(MarkControlCharacters(same), same);
    }
}

// Every character of the categories Cc, Cf, Zl and Zp and every space of Zs but U+0020 is
// marked, and nothing else: the whole code space against the lists of Unicode 15.0 (the version
// of Debian 12's glib).
TEST(TextShow, MarksExactlyTheInvisibleCategories) {
    struct Range {
        char32_t first;
        char32_t last;
    };
    constexpr Range kMarked[] = {// Cc
                                 {0x0000, 0x001F},
                                 {0x007F, 0x009F},
                                 // Zs but U+0020, Zl, Zp
                                 {0x00A0, 0x00A0},
                                 {0x1680, 0x1680},
                                 {0x2000, 0x200A},
                                 {0x2028, 0x2029},
                                 {0x202F, 0x202F},
                                 {0x205F, 0x205F},
                                 {0x3000, 0x3000},
                                 // Cf
                                 {0x00AD, 0x00AD},
                                 {0x0600, 0x0605},
                                 {0x061C, 0x061C},
                                 {0x06DD, 0x06DD},
                                 {0x070F, 0x070F},
                                 {0x0890, 0x0891},
                                 {0x08E2, 0x08E2},
                                 {0x180E, 0x180E},
                                 {0x200B, 0x200F},
                                 {0x202A, 0x202E},
                                 {0x2060, 0x2064},
                                 {0x2066, 0x206F},
                                 {0xFEFF, 0xFEFF},
                                 {0xFFF9, 0xFFFB},
                                 {0x110BD, 0x110BD},
                                 {0x110CD, 0x110CD},
                                 {0x13430, 0x1343F},
                                 {0x1BCA0, 0x1BCA3},
                                 {0x1D173, 0x1D17A},
                                 {0xE0001, 0xE0001},
                                 {0xE0020, 0xE007F}};
    const auto listed = [&kMarked](char32_t cp) {
        for (const Range& range : kMarked) {
            if (cp >= range.first && cp <= range.last) {
                return true;
            }
        }
        return false;
    };
    const auto utf8 = [](char32_t cp) {
        const std::u16string units =
            cp < 0x10000 ? std::u16string(1, static_cast<char16_t>(cp))
                         : std::u16string{static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
                                          static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
        std::string bytes;
        for (char16_t unit : units) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return Utf16LeToUtf8(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    };
    int marked = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        const std::string text = utf8(cp);
        char mark[16];
        std::snprintf(mark, sizeof mark, "<U+%04X>", static_cast<unsigned>(cp));
        const std::string shown = MarkControlCharacters(text);
        if (listed(cp)) {
            ++marked;
            ASSERT_EQ(shown, mark);
            ASSERT_EQ(RemoveControlMarks(shown), "") << mark;
        } else {
            ASSERT_EQ(shown, text) << mark;
            ASSERT_EQ(RemoveControlMarks(mark), mark);
        }
    }
    EXPECT_EQ(marked, 253);
}

// A shown text typed over comes back without the marks, and only without those.
TEST(TextShow, RemovesControlMarks) {
    EXPECT_EQ(RemoveControlMarks(MarkControlCharacters("\u200FКислород")), "Кислород");
    EXPECT_EQ(RemoveControlMarks(MarkControlCharacters("Пик\r\nx\t\u2029\u0085\x7F")), "Пикx");
    // Look-alikes that no control would give stay: a letter, lower-case digits, short forms.
    EXPECT_EQ(RemoveControlMarks("<U+0041><U+200f><U+20F><U+000A"),
              "<U+0041><U+200f><U+20F><U+000A");
    EXPECT_EQ(RemoveControlMarks("\u200F<<U+202E>U+202E>"), "\u200F<U+202E>");
    EXPECT_EQ(RemoveControlMarks(MarkControlCharacters("Эт\u00ADан\u00A0\U000E0041.")), "Этан.");
    // Only the form the marks are written in: no padded, short or lower-case digits.
    for (const char* kept : {"<U+00AD", "<U+0E0041>", "<U+000E0041>", "<U+E0041", "<U+e0041>",
                             "<U+AD>", "<U+1F600>", "<U+0020>", "<U+1234567>"}) {
        EXPECT_EQ(RemoveControlMarks(kept), kept);
    }
}

// A file name reads as itself in UTF-8, else as Windows-1251 (names copied from the data
// system's machines); a path reads component by component; the bytes no code page gives a
// character, or that would read as another name, show as marks.
TEST(TextShow, FileNamesReadInTheirOwnEncoding) {
    EXPECT_EQ(FileNameText("\xcf\xf0\xee\xe1\xe0.stg"), "Проба.stg");
    EXPECT_EQ(FileNameText("\xd1\xe1\xf0\xee\xf1.stg"), "Сброс.stg");
    EXPECT_EQ(FileNameText("Проба.stg"), "Проба.stg");
    EXPECT_EQ(FileNameText("inner\xff"), "innerя");
    const struct {
        const char* path;
        const char* shown;
    } paths[] = {
        {"/home/lab/\xc4\xe0\xed\xed\xfb\xe5/\xcf\xf0\xee\xe1\xe0.stg",
         "/home/lab/Данные/Проба.stg"},
        {"/home/Лаборатория/\xc4\xe0\xed\xed\xfb\xe5/Сброс.stg",
         "/home/Лаборатория/Данные/Сброс.stg"},
        {"/", "/"},
        {"", ""},
        {"//a//", "//a//"},
        {"rtl-\u202Egts.stg", "rtl-<U+202E>gts.stg"},
        {"\x98.stg", "<U+0098>.stg"},
        {"a\xa0"
         "b\xad.stg",
         "a<U+00A0>b<U+00AD>.stg"},
    };
    for (const auto& [path, shown] : paths) {
        EXPECT_EQ(ShownPath(path), shown) << path;
    }
}

// Names that no code page makes readable (stray bytes, KOI8-R, UTF-8 cut short, the byte
// Windows-1251 leaves unassigned, blanks that are not blanks) read apart from each other and
// from their readable neighbours, and never as replacement characters.
TEST(TextShow, UnreadableNamesReadApart) {
    const std::string names[] = {
        "\xf0\xd2\xcf\xc2\xc1.stg",  // "Проба" in KOI8-R
        "\xf3\xc2\xd2\xcf\xd3.stg",  // "Сброс" in KOI8-R
        "\xd0\x9f\xd1\x80\xd0.stg",  // "Пр" and a cut-short letter in UTF-8
        "\xd0\x9f\xd1\x80\xd1.stg",
        "\x98.stg",
        "\x98\x98.stg",
        ".stg",
        "\xff\xfe.stg",
        "\xfe\xff.stg",
        "a\xa0.stg",
        "a .stg",
        "a.stg",
        "a\xad.stg",
        "a-.stg",
    };
    std::set<std::string> shown;
    for (const std::string& name : names) {
        const std::string text = ShownPath("/d/" + name);
        EXPECT_EQ(text.find("\uFFFD"), std::string::npos) << text;
        EXPECT_EQ(Utf8ToXmlText(text), text) << "valid UTF-8: " << text;
        EXPECT_TRUE(shown.insert(text).second) << text;
    }
}
