#pragma once

// The raw and the shown form of each kind of character that is not seen as itself and that a
// file, a file name or the registry may hold: direction controls, line breaks of every sort, a
// tab, an escape and the rest of C0 and C1, format characters that show as nothing and spaces
// that are not the blank, characters that draw as nothing or as a blank whatever their category,
// and a text that reads like a mark. Tests of every place that shows such a text walk this table.
struct ControlCharacterCase {
    const char* name;
    const char* raw;
    const char* mark;
};

inline constexpr ControlCharacterCase kControlCharacterCases[] = {
    {"right-to-left override", "\u202E", "<U+202E>"},
    {"line feed", "\n", "<U+000A>"},
    {"CR LF", "\r\n", "<U+000D><U+000A>"},
    {"next line", "\u0085", "<U+0085>"},
    {"line separator", "\u2028", "<U+2028>"},
    {"paragraph separator", "\u2029", "<U+2029>"},
    {"tab", "\t", "<U+0009>"},
    {"escape", "\x1B", "<U+001B>"},
    {"delete", "\x7F", "<U+007F>"},
    {"control sequence introducer", "\u009B", "<U+009B>"},
    {"soft hyphen", "\u00AD", "<U+00AD>"},
    {"no-break space", "\u00A0", "<U+00A0>"},
    {"zero width space", "\u200B", "<U+200B>"},
    {"word joiner", "\u2060", "<U+2060>"},
    {"byte order mark", "\uFEFF", "<U+FEFF>"},
    {"ideographic space", "\u3000", "<U+3000>"},
    {"tag letter", "\U000E0041", "<U+E0041>"},
    {"combining grapheme joiner", "\u034F", "<U+034F>"},
    {"variation selector 16", "\uFE0F", "<U+FE0F>"},
    {"variation selector 17", "\U000E0100", "<U+E0100>"},
    {"Mongolian free variation selector", "\u180B", "<U+180B>"},
    {"Khmer inherent vowel", "\u17B4", "<U+17B4>"},
    {"Hangul filler", "\u3164", "<U+3164>"},
    {"halfwidth Hangul filler", "\uFFA0", "<U+FFA0>"},
    {"braille blank", "\u2800", "<U+2800>"},
    {"text of a mark", "<U+00A0>", "<U+003C>U+00A0>"},
};

// Names with right-to-left letters or digits, each beside the name that the direction of its
// letters once made it read as: each reads in the order of its characters, so the two read
// apart. Tests of every place that shows a name walk this table.
struct RightToLeftPair {
    const char* name;
    const char* first;
    const char* second;
};

inline constexpr RightToLeftPair kRightToLeftPairs[] = {
    {"Hebrew letter and digit", "א-1", "1-א"},
    {"Arabic letter and digit", "م-2", "2-م"},
    {"Hebrew word among Cyrillic", "Анализ שלום 12-34", "Анализ 12-34 שלום"},
    {"Arabic-Indic digits", "\u0661-\u0662", "\u0662-\u0661"},
};
