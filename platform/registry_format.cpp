/*
 * Converts between the registry file's text and a RegistryDocument. ParseRegistryText walks the
 * text one line at a time: the header must come first, a bracketed key line opens a key, and the
 * value lines after it fill that key. A line that fails to parse marks the document damaged, and
 * parsing goes on with the next line. FormatRegistryText writes the header, then each key in order
 * with its values. For each value it picks quoted text, dword or hex form, so that parsing the
 * output gives back the same type and bytes. Each Append helper writes the form that the matching
 * Take or Parse helper reads.
 */
#include "platform/registry_format.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Upper- and lower-case digits are both accepted, so text edited by hand still reads, while the
// writer always uses kHexDigits' lower case; any other character gives -1.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads a quoted, escaped text at the start of rest and moves rest past its closing quote.
std::optional<std::string> TakeQuoted(std::string_view& rest) {
    if (rest.empty() || rest.front() != '"') {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            // The check runs on the unescaped text, so control characters such as a tab inside the
            // quotes fail the whole line.
            if (!IsPlainText(text)) {
                return std::nullopt;
            }
            return text;
        }
        if (c == '\\') {
            if (i + 1 == rest.size() || (rest[i + 1] != '\\' && rest[i + 1] != '"')) {
                return std::nullopt;
            }
            ++i;
        }
        text += rest[i];
    }
    return std::nullopt;
}

// "xx,xx,...,xx" or nothing.
std::optional<std::string> ParseHexBytes(std::string_view text) {
    std::string bytes;
    if (text.empty()) {
        return bytes;
    }
    // n bytes take 3n-1 characters, e.g. "01,ff" is 5 long and (5+1)%3==0 gives 2 bytes; this also
    // keeps text[i + 1] in range for every i the loop visits.
    if ((text.size() + 1) % 3 != 0) {
        return std::nullopt;
    }
    bytes.reserve((text.size() + 1) / 3);
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        // Only a pair that is not the last one needs a comma after it.
        if (high < 0 || low < 0 || (i + 2 < text.size() && text[i + 2] != ',')) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// At most 8 digits keeps the number within 32 bits: "ffffffff" is the largest and cannot overflow.
std::optional<std::uint32_t> ParseHexNumber(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        number = number * 16 + static_cast<std::uint32_t>(digit);
    }
    return number;
}

std::optional<RegistryValue> ParseData(std::string_view data) {
    RegistryValue value;
    if (!data.empty() && data.front() == '"') {
        std::optional<std::string> text = TakeQuoted(data);
        if (!text || !data.empty()) {
            return std::nullopt;
        }
        value.type = REG_SZ;
        value.data = std::move(*text);
        value.data += '\0';
        return value;
    }
    constexpr std::string_view dwordTag = "dword:";
    if (data.starts_with(dwordTag)) {
        data.remove_prefix(dwordTag.size());
        const std::optional<std::uint32_t> number =
            data.size() == 8 ? ParseHexNumber(data, 8) : std::nullopt;
        if (!number) {
            return std::nullopt;
        }
        value.type = REG_DWORD;
        value.data = DwordBytes(*number);
        return value;
    }
    constexpr std::string_view hexTag = "hex";
    if (!data.starts_with(hexTag)) {
        return std::nullopt;
    }
    data.remove_prefix(hexTag.size());
    value.type = REG_BINARY;
    // "hex(7):00" gives type 7 with one zero byte. Empty parentheses or a missing ')' fail.
    // Without parentheses the type stays REG_BINARY.
    if (data.starts_with('(')) {
        const std::size_t close = data.find(')');
        const std::optional<std::uint32_t> type =
            close == std::string_view::npos ? std::nullopt
                                            : ParseHexNumber(data.substr(1, close - 1), 8);
        if (!type) {
            return std::nullopt;
        }
        value.type = *type;
        data.remove_prefix(close + 1);
    }
    if (!data.starts_with(':')) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = ParseHexBytes(data.substr(1));
    if (!bytes) {
        return std::nullopt;
    }
    value.data = std::move(*bytes);
    return value;
}

std::optional<RegistryValue> ParseValueLine(std::string_view line) {
    std::string name;
    // '@' names the default value. A quoted empty name "" also yields the empty name, and it is
    // written back as '@'.
    if (line.starts_with('@')) {
        line.remove_prefix(1);
    } else {
        std::optional<std::string> quoted = TakeQuoted(line);
        if (!quoted) {
            return std::nullopt;
        }
        name = std::move(*quoted);
    }
    if (!line.starts_with('=')) {
        return std::nullopt;
    }
    std::optional<RegistryValue> value = ParseData(line.substr(1));
    if (value) {
        value->name = std::move(name);
    }
    return value;
}

std::optional<std::string> ParseKeyLine(std::string_view line) {
    // The path keeps its hive as its first name. "[HKEY_LOCAL_MACHINE]" alone names the hive
    // itself, while any other first name fails the line.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') {
        return std::nullopt;
    }
    const std::string_view path = line.substr(1, line.size() - 2);
    const std::string_view hive = path.substr(0, path.find('\\'));
    const bool knownHive = hive == "HKEY_CURRENT_USER" || hive == "HKEY_LOCAL_MACHINE";
    if (!knownHive || !IsValidKeyPath(path)) {
        return std::nullopt;
    }
    return std::string(path);
}

// Trailing carriage returns, spaces and tabs are dropped, so files with CRLF line ends parse too.
// Leading whitespace is kept, and it fails the line.
std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
}

void AppendHexBytes(std::string& out, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (i > 0) {
            out += ',';
        }
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0x0F];
    }
}

// Digits are taken from the low nibble upward and padded with zeros to minDigits: 0x1a gives "1a"
// with minDigits 1 and "0000001a" with 8, and 0 gives "0" with 1.
void AppendHexNumber(std::string& out, std::uint32_t number, int minDigits) {
    std::string digits;
    while (number != 0 || static_cast<int>(digits.size()) < minDigits) {
        digits.insert(digits.begin(), kHexDigits[number & 0x0F]);
        number >>= 4;
    }
    out += digits;
}

void AppendData(std::string& out, const RegistryValue& value) {
    const std::string_view data = value.data;
    // Text is quoted only when it ends in its zero byte and the rest is plain text; any other
    // REG_SZ falls through to "hex(1):", so its bytes still survive.
    if (value.type == REG_SZ && !data.empty() && data.back() == '\0' &&
        IsPlainText(data.substr(0, data.size() - 1))) {
        AppendQuoted(out, data.substr(0, data.size() - 1));
        return;
    }
    std::uint32_t number = 0;
    // A REG_DWORD whose data is not 4 bytes long fails this check and is written as "hex(4):".
    if (DwordOf(value, number)) {
        out += "dword:";
        AppendHexNumber(out, number, 8);
        return;
    }
    out += "hex";
    if (value.type != REG_BINARY) {
        out += '(';
        AppendHexNumber(out, value.type, 1);
        out += ')';
    }
    out += ':';
    AppendHexBytes(out, data);
}

}  // namespace

RegistryDocument ParseRegistryText(std::string_view text) {
    RegistryDocument document;
    // A UTF-8 byte order mark before the header is skipped.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    RegistryKeyRecord* currentKey = nullptr;
    bool headerSeen = false;
    // Empty text never enters the loop, so it yields an empty document that is not damaged. A last
    // line without a newline is still read.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = TrimLineEnd(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!headerSeen) {
            // Any other first line returns a fresh damaged document with no keys at all, rather
            // than parsing the rest.
            if (line != kRegistryFileHeader) {
                RegistryDocument notOurs;
                notOurs.damaged = true;
                return notOurs;
            }
            headerSeen = true;
            continue;
        }
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            const std::optional<std::string> path = ParseKeyLine(line);
            // A repeated key line gets the existing record back, so its values merge. A bad key
            // line leaves no current key, and each of its value lines is then dropped as damage
            // instead of landing in the previous key.
            currentKey = path ? &document.AddKey(*path) : nullptr;
            document.damaged |= !path;
            continue;
        }
        // A value line before any valid key counts as damage.
        const std::optional<RegistryValue> value = currentKey ? ParseValueLine(line) : std::nullopt;
        if (!value) {
            document.damaged = true;
            continue;
        }
        // A name given twice keeps its first place and its last value, as importing the file
        // would; the key's index keeps this linear however many values it holds.
        currentKey->SetValue(value->name, value->type, std::move(value->data));
    }
    return document;
}

std::string FormatRegistryText(const RegistryDocument& document) {
    // A blank line precedes each key line, and a key's values are written in the order its record
    // keeps them.
    std::string out(kRegistryFileHeader);
    out += "\n";
    for (const RegistryKeyRecord& key : document.Keys()) {
        out += "\n[";
        out += key.Path();
        out += "]\n";
        for (const RegistryValue& value : key.Values()) {
            if (value.name.empty()) {
                out += '@';
            } else {
                AppendQuoted(out, value.name);
            }
            out += '=';
            AppendData(out, value);
            out += '\n';
        }
    }
    return out;
}

}  // namespace platform
