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

// The hash is what sets of names are keyed by in place of walking them with the locale
// comparison: texts that comparison finds equal must meet under one hash, and the texts below
// that differ must not.
TEST(TextCompare, HashesMeetWhereTheLocaleComparisonFindsEqual) {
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
            ASSERT_EQ(HashNoCaseLocale(a) == HashNoCaseLocale(b), EqualsNoCaseLocale(a, b))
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
        EXPECT_EQ(HashNoCaseLocale(c.a) == HashNoCaseLocale(c.b), c.equal);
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
              " ~\u00A1\u00AC\u00AE\u2027<U+202A>\u2030<U+2065>\u2070");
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
                             "\u00E9", "e\u0301", "\u0439", "\u0438\u0306", "\U0001F600"}) {
        EXPECT_EQ(MarkControlCharacters(same), same);
    }
}

// Characters that draw as nothing or as a blank, whatever Unicode files them under (marks,
// letters, symbols), show as marks: none of these reads as "Метан".
TEST(TextShow, MarksCharactersThatDrawAsNothing) {
    const struct {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"Метан\uFE0F", "Метан<U+FE0F>"},
        {"Ме\u034Fтан", "Ме<U+034F>тан"},
        {"Метан\U000E0100\U000E01EF", "Метан<U+E0100><U+E01EF>"},
        {"\u180BМетан\u180F", "<U+180B>Метан<U+180F>"},
        {"Ме\u17B4т\u17B5ан", "Ме<U+17B4>т<U+17B5>ан"},
        {"\u115F\u1160Метан", "<U+115F><U+1160>Метан"},
        {"Метан\u3164\uFFA0", "Метан<U+3164><U+FFA0>"},
        {"Метан\u2800", "Метан<U+2800>"},
    };
    std::set<std::string> shown{"Метан"};
    for (const auto& [raw, marked] : cases) {
        EXPECT_EQ(MarkControlCharacters(raw), marked);
        EXPECT_EQ(RemoveControlMarks(MarkControlCharacters(raw)), "Метан");
        EXPECT_TRUE(shown.insert(MarkControlCharacters(raw)).second) << marked;
    }
}

// A text that holds what reads as a mark shows that mark's "<" marked, so that it reads apart
// from the text that holds the character; texts built of such pieces never show alike, and a
// shown "<" typed over comes back as itself.
TEST(TextShow, LiteralMarksReadApartFromTheCharacters) {
    EXPECT_EQ(MarkControlCharacters("a<U+00A0>"), "a<U+003C>U+00A0>");
    EXPECT_EQ(MarkControlCharacters("a\u00A0"), "a<U+00A0>");
    EXPECT_EQ(MarkControlCharacters("<U+003C>"), "<U+003C>U+003C>");
    EXPECT_EQ(MarkControlCharacters("<<U+E0041>>"), "<<U+003C>U+E0041>>");
    EXPECT_EQ(RemoveControlMarks(MarkControlCharacters("a<U+00A0>\u00A0<")), "a<U+00A0><");
    // What no mark is written as stays: a letter, short, padded or lower-case digits, no end.
    for (const char* same :
         {"<U+0041>", "<U+A0>", "<U+000A0>", "<U+00a0>", "<U+00A0", "<", "a<b>"}) {
        EXPECT_EQ(MarkControlCharacters(same), same);
    }
    const std::string pieces[] = {"<", "U+00A0>", "\u00A0", "<U+00A0>", "U+003C>", "<U+003C>", "a"};
    std::set<std::string> texts{""};
    for (int length = 0; length < 4; ++length) {
        const std::set<std::string> shorter = texts;
        for (const std::string& text : shorter) {
            for (const std::string& piece : pieces) {
                texts.insert(text + piece);
            }
        }
    }
    std::set<std::string> shown;
    for (const std::string& text : texts) {
        EXPECT_TRUE(shown.insert(MarkControlCharacters(text)).second) << text;
    }
}

// A text with right-to-left letters or digits is held in a left-to-right isolate and override,
// so that it reads in the order of its characters ("א-1.stg" and "1-א.stg" no longer both read
// "1-א") and turns nothing around it; a text without them stays as it is. The hold comes off for
// the clipboard and for a text typed over.
TEST(TextShow, RightToLeftTextsReadInStoredOrder) {
    const auto held = [](const std::string& text) {
        return "\u2066\u202D" + text + "\u202C\u2069";
    };
    for (const char* name : {"א-1.stg", "1-א.stg", "م-2.stg", "2-م.stg", "Анализ שלום 12-34.stg",
                             "Анализ 12-34 שלום.stg", "\u0661-\u0662", "\U00010800"}) {
        EXPECT_EQ(MarkControlCharacters(name), held(name));
        EXPECT_EQ(RemoveStoredOrderWrap(MarkControlCharacters(name)), name);
        EXPECT_EQ(RemoveControlMarks(MarkControlCharacters(name)), name);
    }
    EXPECT_EQ(ShownPath("/data/\xd7\x90-1.stg"), held("/data/א-1.stg"));
    EXPECT_EQ(MarkControlCharacters("א\tб\u202C\u2069"), held("א<U+0009>б<U+202C><U+2069>"));
    EXPECT_EQ(RemoveControlMarks(held("א") + "x\u202D"), "אx");
    for (const char* same : {"Анализ 12-34.stg", "(1)", "\u058F", "\u0900", "\uFB1C", "\uFF10"}) {
        EXPECT_EQ(MarkControlCharacters(same), same);
    }
}

// Every character of the categories Cc, Cf, Zl and Zp, every space of Zs but U+0020, every
// default-ignorable code point and the braille blank is marked, and nothing else; every other
// character of the right-to-left blocks holds its text in its stored order: the whole code space
// against the lists of Unicode 15.0 (the version of Debian 12's glib).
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
                                 {0xE0020, 0xE007F},
                                 // Default_Ignorable_Code_Point of other categories
                                 {0x034F, 0x034F},
                                 {0x115F, 0x1160},
                                 {0x17B4, 0x17B5},
                                 {0x180B, 0x180D},
                                 {0x180F, 0x180F},
                                 {0x2065, 0x2065},
                                 {0x3164, 0x3164},
                                 {0xFE00, 0xFE0F},
                                 {0xFFA0, 0xFFA0},
                                 {0xFFF0, 0xFFF8},
                                 {0xE0000, 0xE0000},
                                 {0xE0002, 0xE001F},
                                 {0xE0080, 0xE0FFF},
                                 // the braille blank
                                 {0x2800, 0x2800}};
    // Where DerivedBidiClass.txt puts the classes R, AL and AN, assigned or not.
    constexpr Range kRightToLeft[] = {{0x0590, 0x08FF},
                                      {0xFB1D, 0xFDFF},
                                      {0xFE70, 0xFEFF},
                                      {0x10800, 0x10FFF},
                                      {0x1E800, 0x1EFFF}};
    const auto in = [](const auto& ranges, char32_t cp) {
        for (const Range& range : ranges) {
            if (cp >= range.first && cp <= range.last) {
                return true;
            }
        }
        return false;
    };
    const auto listed = [&](char32_t cp) { return in(kMarked, cp); };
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
            ASSERT_EQ(shown, in(kRightToLeft, cp) ? "\u2066\u202D" + text + "\u202C\u2069" : text)
                << mark;
            ASSERT_EQ(RemoveControlMarks(shown), text) << mark;
            ASSERT_EQ(RemoveControlMarks(mark), cp == '<' ? text : mark);
        }
    }
    EXPECT_EQ(marked, 4290);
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
