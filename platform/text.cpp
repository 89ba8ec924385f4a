#include "text.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <utility>

#include <glib.h>

namespace platform {
namespace {

// Unicode code points of the bytes 0x80..0xFF of Windows-1251 (0x98 is unassigned there; like
// Windows we pass it through as U+0098).
constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A byte that starts no valid UTF-8 sequence decodes to kInvalidByte | byte, so that two texts
// with different broken bytes (file names may hold any bytes) still compare unequal.
constexpr char32_t kInvalidByte = 0x80000000;

bool IsInvalid(char32_t cp) {
    return (cp & kInvalidByte) != 0;
}

// Decodes one UTF-8 character at `pos`, advancing it; a broken sequence skips one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // Two bytes, as Cyrillic letters are written: the general path below, taken at once.
    if (b0 >= 0xC2 && b0 < 0xE0 && pos + 1 < s.size()) {
        const auto b1 = static_cast<unsigned char>(s[pos + 1]);
        if ((b1 & 0xC0) == 0x80) {
            pos += 2;
            return (char32_t{b0 & 0x1Fu} << 6) | (b1 & 0x3Fu);
        }
    }
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return kInvalidByte | b0;
    }
    if (pos + extra >= s.size()) {
        ++pos;
        return kInvalidByte | b0;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kInvalidByte | b0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are broken too: every character has
    // one encoding, so distinct byte strings never decode alike.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kInvalidByte | b0;
    }
    pos += extra + 1;
    return cp;
}

// Code points of the bytes 0x80..0xBF of Windows-1251 with their bytes, sorted by code point for
// a binary search (0xC0..0xFF are the contiguous Cyrillic letters А..я).
constexpr auto MakeReverseTable() {
    std::array<std::pair<char16_t, unsigned char>, 64> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = {kCp1251High[i], static_cast<unsigned char>(0x80 + i)};
    }
    std::sort(table.begin(), table.end());
    return table;
}
constexpr auto kCp1251Reverse = MakeReverseTable();

// Windows-1251 byte of a code point, or -1 when the code page lacks it.
int Cp1251Byte(char32_t cp) {
    if (cp < 0x80) {
        return static_cast<int>(cp);
    }
    if (cp >= 0x0410 && cp <= 0x044F) {
        return static_cast<int>(cp - 0x0410 + 0xC0);
    }
    const auto it =
        std::lower_bound(kCp1251Reverse.begin(), kCp1251Reverse.end(),
                         std::pair<char16_t, unsigned char>{static_cast<char16_t>(cp), 0});
    if (cp <= 0xFFFF && it != kCp1251Reverse.end() && it->first == cp) {
        return it->second;
    }
    return -1;
}

// Sort key of one character: its Windows-1251 byte, or 256 + code point when it has none;
// broken bytes sort last.
std::uint32_t SortKey(char32_t cp) {
    if (IsInvalid(cp)) {
        return 0x110000u + 256u + (cp & 0xFF);
    }
    const int b = Cp1251Byte(cp);
    return b >= 0 ? static_cast<std::uint32_t>(b) : 256u + static_cast<std::uint32_t>(cp);
}

std::uint32_t FoldLatin(std::uint32_t key) {
    return (key >= 'A' && key <= 'Z') ? key + ('a' - 'A') : key;
}

// Lower case of a Windows-1251 byte key, for Latin and Cyrillic letters.
std::uint32_t FoldLocale(std::uint32_t key) {
    if (key >= 0xC0 && key <= 0xDF) {
        return key + 0x20;
    }
    switch (key) {
        case 0x80:
            return 0x90;
        case 0x81:
            return 0x83;
        case 0x8A:
            return 0x9A;
        case 0x8C:
            return 0x9C;
        case 0x8D:
            return 0x9D;
        case 0x8E:
            return 0x9E;
        case 0x8F:
            return 0x9F;
        case 0xA1:
            return 0xA2;
        case 0xA3:
            return 0xBC;
        case 0xA5:
            return 0xB4;
        case 0xA8:
            return 0xB8;
        case 0xAA:
            return 0xBA;
        case 0xAF:
            return 0xBF;
        case 0xB2:
            return 0xB3;
        case 0xBD:
            return 0xBE;
        default:
            return FoldLatin(key);
    }
}

template <typename Fold>
int CompareKeys(std::string_view a, std::string_view b, Fold fold) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const std::uint32_t ka = fold(SortKey(NextCodePoint(a, i)));
        const std::uint32_t kb = fold(SortKey(NextCodePoint(b, j)));
        if (ka != kb) {
            return ka < kb ? -1 : 1;
        }
    }
    if (i < a.size()) {
        return 1;
    }
    if (j < b.size()) {
        return -1;
    }
    return 0;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        AppendUtf8(out, b < 0x80 ? char32_t{b} : char32_t{kCp1251High[b - 0x80]});
    }
    return out;
}

std::string Utf16LeToUtf8(const unsigned char* data, std::size_t byteCount) {
    std::string out;
    const std::size_t units = byteCount / 2;
    out.reserve(units * 2);
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t u = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const char16_t low = static_cast<char16_t>(data[2 * i + 2] | (data[2 * i + 3] << 8));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? char32_t{0xFFFD} : char32_t{u});
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = NextCodePoint(text, pos);
        if (IsInvalid(cp)) {
            cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf8ToXmlText(std::string_view text) {
    const auto allowed = [](char32_t cp) {
        return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
               (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    };
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = NextCodePoint(text, pos);
        AppendUtf8(out, !IsInvalid(cp) && allowed(cp) ? cp : char32_t{0xFFFD});
    }
    return out;
}

namespace {

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Whether a sorted table of ranges holds the code point.
template <std::size_t N>
bool InRanges(const CodePointRange (&ranges)[N], char32_t cp) {
    const auto after = std::upper_bound(
        std::begin(ranges), std::end(ranges), cp,
        [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return after != std::begin(ranges) && cp <= std::prev(after)->last;
}

template <std::size_t N>
constexpr bool SortedApart(const CodePointRange (&ranges)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (ranges[i].first > ranges[i].last || (i > 0 && ranges[i - 1].last >= ranges[i].first)) {
            return false;
        }
    }
    return true;
}

// The characters that a renderer draws as nothing whatever their category: the property
// Default_Ignorable_Code_Point of DerivedCoreProperties.txt, Unicode 15.0, its ranges merged. It
// adds to the categories below the combining grapheme joiner, the variation selectors, the Khmer
// inherent vowels, the Mongolian free variation selectors and the Hangul fillers.
constexpr CodePointRange kDefaultIgnorable[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},  {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},  {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},  {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}};
static_assert(SortedApart(kDefaultIgnorable));

// U+2800 BRAILLE PATTERN BLANK, a symbol that draws as a blank.
constexpr char32_t kBrailleBlank = 0x2800;

// Characters that would reorder, hide, add or split the lines of a shown text, or show as nothing
// or as a blank that is not one. The categories are glib's (the Unicode version of the installed
// glib, 15.0 with the glib 2.74 of Debian 12), which the program links through libgsf.
bool IsMarkedControl(char32_t cp) {
    if (cp < 0x80) {
        return cp <= 0x1F || cp == 0x7F;
    }
    if (cp > 0x10FFFF) {
        return false;
    }
    if (cp == kBrailleBlank || InRanges(kDefaultIgnorable, cp)) {
        return true;
    }
    switch (g_unichar_type(static_cast<gunichar>(cp))) {
        case G_UNICODE_CONTROL:
        case G_UNICODE_FORMAT:
        case G_UNICODE_LINE_SEPARATOR:
        case G_UNICODE_PARAGRAPH_SEPARATOR:
        case G_UNICODE_SPACE_SEPARATOR:  // U+0020 is ASCII, above
            return true;
        default:
            return false;
    }
}

// The blocks of the right-to-left scripts: every character of bidirectional class R, AL or AN
// that is not a format character (those are marked) lies in them, as do the unassigned code
// points that DerivedBidiClass.txt, Unicode 15.0, gives those classes.
constexpr CodePointRange kRightToLeftBlocks[] = {
    {0x0590, 0x08FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFF}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF}};
static_assert(SortedApart(kRightToLeftBlocks));

// A shown text with right-to-left characters stands between these: an isolate, so that it turns
// neither the text around it nor the direction of its line, holding an override, so that its
// characters read left to right in the order they are stored.
constexpr std::string_view kStoredOrderOpen = "\u2066\u202D";
constexpr std::string_view kStoredOrderClose = "\u202C\u2069";

bool IsStoredOrderCharacter(char32_t cp) {
    return cp == 0x2066 || cp == 0x202D || cp == 0x202C || cp == 0x2069;
}

// A mark as MarkControlCharacters writes it: "<U+" and the code point in upper-case hexadecimal,
// four digits in the Basic Multilingual Plane and five or six without leading zeros beyond it.
void AppendMark(std::string& out, char32_t cp) {
    char mark[16];
    std::snprintf(mark, sizeof mark, "<U+%04X>", static_cast<unsigned>(cp));
    out += mark;
}

// The first character of every mark. Where a text holds what reads as a mark, its "<" is marked
// in turn, so that a shown text reads back as one text only.
constexpr char32_t kMarkStart = '<';
constexpr std::string_view kMarkOfMarkStart = "<U+003C>";

// The length of the mark at `pos` (of a marked character or of a marked "<"), or 0 when none
// starts there.
std::size_t MarkLengthAt(std::string_view text, std::size_t pos) {
    constexpr std::string_view kOpen = "<U+";
    if (text.substr(pos, kOpen.size()) != kOpen) {
        return 0;
    }
    char32_t cp = 0;
    std::size_t end = pos + kOpen.size();
    while (end < text.size() && end - pos - kOpen.size() < 6) {
        const char c = text[end];
        const bool digit = c >= '0' && c <= '9';
        if (!digit && !(c >= 'A' && c <= 'F')) {
            break;
        }
        cp = cp * 16 + static_cast<char32_t>(digit ? c - '0' : c - 'A' + 10);
        ++end;
    }
    if (end >= text.size() || text[end] != '>' || !(IsMarkedControl(cp) || cp == kMarkStart)) {
        return 0;
    }
    // Only the form the marks are written in: "<U+0085>", never "<U+85>" or "<U+00085>".
    std::string written;
    AppendMark(written, cp);
    return text.substr(pos, end + 1 - pos) == written ? written.size() : 0;
}

// What MarkControlCharacters asks of each character of the Basic Multilingual Plane, where nearly
// every shown character lies, worked out once: a list of tens of thousands of names is then
// marked without a call into glib and two searches per character.
struct BmpClasses {
    std::bitset<0x10000> marked;
    std::bitset<0x10000> rightToLeft;
};

const BmpClasses& ClassesOfBmp() {
    static const std::unique_ptr<const BmpClasses> classes = [] {
        auto made = std::make_unique<BmpClasses>();
        for (char32_t cp = 0; cp < 0x10000; ++cp) {
            made->marked[cp] = IsMarkedControl(cp);
            made->rightToLeft[cp] = InRanges(kRightToLeftBlocks, cp);
        }
        return made;
    }();
    return *classes;
}

bool IsShownMarked(const BmpClasses& bmp, char32_t cp) {
    return cp < 0x10000 ? bmp.marked[cp] : IsMarkedControl(cp);
}

bool IsShownRightToLeft(const BmpClasses& bmp, char32_t cp) {
    return cp < 0x10000 ? bmp.rightToLeft[cp] : InRanges(kRightToLeftBlocks, cp);
}

bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (IsInvalid(NextCodePoint(text, pos))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string MarkControlCharacters(std::string_view text) {
    const BmpClasses& bmp = ClassesOfBmp();
    std::string out;
    out.reserve(text.size());
    bool rightToLeft = false;
    std::size_t copied = 0;  // the text before this is in `out`
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Printable ASCII other than the mark's start, the bulk of most texts, stands as it is.
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte > 0x1F && byte < 0x7F && byte != kMarkStart) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t cp = NextCodePoint(text, pos);
        if (IsInvalid(cp)) {
            continue;
        }
        if (IsShownMarked(bmp, cp) || (cp == kMarkStart && MarkLengthAt(text, start) != 0)) {
            out.append(text.substr(copied, start - copied));
            AppendMark(out, cp);
            copied = pos;
        } else {
            rightToLeft = rightToLeft || IsShownRightToLeft(bmp, cp);
        }
    }
    out.append(text.substr(copied));
    if (rightToLeft) {
        out.insert(0, kStoredOrderOpen);
        out += kStoredOrderClose;
    }
    return out;
}

std::string RemoveControlMarks(std::string_view text) {
    const std::string unordered = RemoveStoredOrderWrap(text);
    std::string out;
    out.reserve(unordered.size());
    for (std::size_t pos = 0; pos < unordered.size();) {
        if (const std::size_t length = MarkLengthAt(unordered, pos)) {
            // A marked "<" stands for itself; the marked characters were only there to be seen.
            if (std::string_view(unordered).substr(pos, length) == kMarkOfMarkStart) {
                out += static_cast<char>(kMarkStart);
            }
            pos += length;
        } else {
            out += unordered[pos++];
        }
    }
    return out;
}

std::string RemoveStoredOrderWrap(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t cp = NextCodePoint(text, pos);
        if (!IsStoredOrderCharacter(cp)) {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

std::string FileNameText(std::string_view name) {
    return IsValidUtf8(name) ? std::string(name) : Cp1251ToUtf8(name);
}

std::string ShownPath(std::string_view path) {
    std::string text;
    text.reserve(path.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        text += FileNameText(path.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        text += '/';
        start = slash + 1;
    }
    return MarkControlCharacters(text);
}

std::string Utf8ToCp1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = NextCodePoint(text, pos);
        const int b = IsInvalid(cp) ? -1 : Cp1251Byte(cp);
        out += b >= 0 ? static_cast<char>(b) : '?';
    }
    return out;
}

int CompareNoCaseLocale(std::string_view a, std::string_view b) {
    return CompareKeys(a, b, FoldLocale);
}

std::uint64_t HashNoCaseLocale(std::string_view text) {
    // FNV-1a over what CompareNoCaseLocale compares of each character, then a final mix so that
    // the low bits, which pick a bucket, depend on every character.
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (std::size_t pos = 0; pos < text.size();) {
        hash ^= FoldLocale(SortKey(NextCodePoint(text, pos)));
        hash *= 0x100000001B3u;
    }
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDu;
    hash ^= hash >> 33;
    return hash;
}

int CompareNoCaseLatin(std::string_view a, std::string_view b) {
    return CompareKeys(a, b, FoldLatin);
}

namespace {

char UpperLatin(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool EqualsNoCaseLatinLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperLatin(x) == UpperLatin(y); });
}

std::string FoldLatinLetters(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = UpperLatin(c);
    }
    return folded;
}

int CompareBytes(std::string_view a, std::string_view b) {
    return CompareKeys(a, b, [](std::uint32_t k) { return k; });
}

}  // namespace platform
