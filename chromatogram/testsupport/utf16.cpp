/*
 * Converts UTF-8 to UTF-16 by decoding one code point at a time and splitting code points above
 * U+FFFF into surrogate pairs. A broken sequence becomes U+FFFD and consumes only its lead byte,
 * so decoding resumes at the next byte and never stops early.
 */
#include "chromatogram/testsupport/utf16.h"

namespace stgwriter {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the character at `pos` and advances past it; a broken sequence consumes one byte.
char32_t DecodeOne(std::string_view s, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    // 0xC0, 0xC1, stray continuation bytes and leads above 0xF4 all fall to the final branch and
    // become U+FFFD.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3;
        cp = lead & 0x07;
    } else {
        return kReplacement;
    }
    // A sequence cut short by the end of the text gives U+FFFD; pos has passed only the lead byte.
    if (s.size() - pos < static_cast<std::size_t>(length)) {
        return kReplacement;
    }
    for (int i = 0; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + i]);
        // A byte that is not 10xxxxxx ends the sequence here without consuming it, so it is
        // decoded again as a lead byte.
        if ((next & 0xC0) != 0x80) {
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += length;
    // Values above U+10FFFF, possible after a lead of 0xF4, and surrogate code points are
    // replaced.
    return (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) ? kReplacement : cp;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = DecodeOne(utf8, pos);
        // For U+1F600, cp - 0x10000 = 0xF600. The top ten bits, 0x3D, give 0xD83D, and the low
        // ten, 0x200, give 0xDE00.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

}  // namespace stgwriter
