#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Text helpers for the 8-bit Windows-1251 and UTF-16LE texts that arrive in files, and the
// three ways the program compares texts. Inside the program every text is UTF-8.
namespace platform {

// Decodes Windows-1251 bytes to UTF-8. Every byte has a meaning; none is dropped.
std::string Cp1251ToUtf8(std::string_view bytes);

// Decodes UTF-16LE bytes to UTF-8. An odd last byte is ignored; an unpaired surrogate becomes
// U+FFFD. Inner zero characters are kept.
std::string Utf16LeToUtf8(const unsigned char* data, std::size_t byteCount);

// Encodes UTF-8 to UTF-16 (native code units); a broken sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

// The text as XML 1.0 can hold it: valid UTF-8 in which a zero byte, every other character XML
// does not allow (control characters but tab, line feed and carriage return; U+FFFE, U+FFFF) and
// every broken byte becomes U+FFFD. Nothing is dropped, so the text keeps its length in characters.
std::string Utf8ToXmlText(std::string_view text);

// The text as it may be shown: each character that is not seen as itself becomes a visible mark
// of its code point, "<U+202E>", so that a name reads in the order its characters are stored,
// cannot pass for another and adds or splits no line of the text it is put in. Marked are the
// control characters (Unicode category Cc: U+0000 to U+001F, DEL and U+0080 to U+009F), the
// format characters (Cf: the bidirectional controls, the soft hyphen, the zero-width characters,
// the byte order mark, the tags, ...), the line and paragraph separators U+2028 and U+2029, every
// space but U+0020 (Zs: the no-break space, U+3000, ...), every other character that draws as
// nothing (Default_Ignorable_Code_Point: the combining grapheme joiner, the variation selectors,
// the Hangul fillers, ...) and the braille blank U+2800. A "<" that begins what would read as a
// mark is marked too, "<U+003C>", so that a text holding "<U+00A0>" reads apart from one holding
// U+00A0. A text with right-to-left letters (Hebrew, Arabic, ...) is put between a left-to-right
// isolate and override (U+2066 U+202D) and their ends (U+202C U+2069), so that it reads left to
// right in the order of its characters and turns nothing around it. Letters are never marked, a
// Latin "a" among Cyrillic ones included, and broken bytes stay as they are. For shown texts only,
// never for keys or paths that are opened; mark each outside text before it is joined into lines
// of our own.
std::string MarkControlCharacters(std::string_view text);

// The text without the marks that MarkControlCharacters puts in: what a user typed over a shown
// text, taken back without the marks that were only there to be seen and without the characters
// that held it in order; a marked "<" is a "<" again.
std::string RemoveControlMarks(std::string_view text);

// The text without the isolate and override that MarkControlCharacters puts around right-to-left
// texts (U+2066, U+202D, U+202C, U+2069 wherever they stand: the text's own are marks): a shown
// text as plain data, for the clipboard and for ordering by what it reads.
std::string RemoveStoredOrderWrap(std::string_view text);

// A file or folder name as text (UTF-8): the name itself when it is valid UTF-8, else its bytes
// read as Windows-1251 (the code page of the data system's machines), where every byte is a
// character, so that no two such names read alike; the byte 0x98 that the code page leaves
// unassigned becomes U+0098, a control that the marks show. Only for showing and ordering names;
// the file is opened by its own bytes.
std::string FileNameText(std::string_view name);

// A path or a file name as every window and the report show it: each component between the
// slashes decoded on its own by FileNameText (a folder in UTF-8 may hold a file named in
// Windows-1251), and the marks of MarkControlCharacters put in.
std::string ShownPath(std::string_view path);

// Encodes UTF-8 to Windows-1251; a character the code page lacks (or a broken sequence) becomes
// '?'. For files written in that code page.
std::string Utf8ToCp1251(std::string_view text);

// Case-insensitive comparison as the user's locale does it: Latin and Cyrillic letters of the
// Windows-1251 repertoire (Ё/ё included) are folded. Returns <0, 0 or >0.
int CompareNoCaseLocale(std::string_view a, std::string_view b);
inline bool EqualsNoCaseLocale(std::string_view a, std::string_view b) {
    return CompareNoCaseLocale(a, b) == 0;
}
// A hash under which the texts that EqualsNoCaseLocale finds equal meet: for sets and maps keyed
// by that comparison, computed without building a folded copy of the text.
std::uint64_t HashNoCaseLocale(std::string_view text);

// Case-insensitive for the Latin letters A to Z only; every other character is compared by its
// Windows-1251 byte value.
int CompareNoCaseLatin(std::string_view a, std::string_view b);

// Byte for byte, the Latin letters A to Z matched in either case. For names of our own (registry
// keys and values, file extensions, month abbreviations) where no other letter folds.
bool EqualsNoCaseLatinLetters(std::string_view a, std::string_view b);
// The text with its Latin letters a to z in upper case: a key under which
// EqualsNoCaseLatinLetters texts meet.
std::string FoldLatinLetters(std::string_view text);

// Byte order of the Windows-1251 encoding of the two texts. Characters outside the code page sort
// after every byte, by code point, so distinct texts never compare equal.
int CompareBytes(std::string_view a, std::string_view b);

// Strict weak order for maps keyed by text in Windows-1251 byte order.
struct BytesLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return CompareBytes(a, b) < 0;
    }
};

}  // namespace platform
