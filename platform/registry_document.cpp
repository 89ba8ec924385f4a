/*
 * Holds a registry file's keys and values in memory and checks the names and paths given to them.
 * Keys sit in a vector in the order added and are found through an ordered index of their
 * Latin-letter-folded paths. A key's values are found by walking them until the key has more than
 * eight; a folded-name index is then built once and kept up to date. The file also encodes and
 * decodes the four-byte DWORD form.
 */
#include "platform/registry_document.h"

#include <algorithm>

#include "platform/text.h"

namespace platform {

namespace {

// Keys of up to this many values are searched by a walk; a bigger one keeps an index.
constexpr std::size_t kValuesWalked = 8;

// Length of the UTF-8 sequence that starts at text[i], or 0 when it is not a valid one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    // ASCII is one byte. Leads 0x80 to 0xC1 (continuation bytes or overlong two-byte forms) and
    // leads above 0xF4 are refused.
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - i < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Catches overlong forms the lead checks let through: E0 80 80 decodes to code point 0 in
    // three bytes and is refused.
    const bool overlong =
        (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    // Surrogates D800 to DFFF and code points above 10FFFF (F4 90 and up) are refused.
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) {
        return 0;
    }
    return length;
}

}  // namespace

std::string DwordBytes(std::uint32_t number) {
    std::string bytes;
    // Least significant byte first: 0x01020304 gives the bytes 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>((number >> shift) & 0xFF);
    }
    return bytes;
}

bool DwordOf(const RegistryValue& value, std::uint32_t& number) {
    if (value.type != REG_DWORD || value.data.size() != 4) {
        return false;
    }
    number = 0;
    for (int i = 3; i >= 0; --i) {
        number = (number << 8) | static_cast<unsigned char>(value.data[i]);
    }
    return true;
}

bool IsPlainText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Control bytes are refused before decoding. Bytes of 0x80 and above never match this test
        // and go to the UTF-8 check.
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

bool IsValidKeyPath(std::string_view path) {
    if (path.empty()) {
        return true;
    }
    std::size_t start = 0;
    while (true) {
        // For the last name find gives npos, which min turns into the path's end. "A\B" yields "A"
        // and then "B". A leading, trailing or doubled backslash yields an empty name, which
        // fails.
        const std::size_t end = std::min(path.find('\\', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name.empty() || name.size() > 255 || !IsPlainText(name)) {
            return false;
        }
        if (end == path.size()) {
            return true;
        }
        start = end + 1;
    }
}

std::size_t RegistryKeyRecord::PlaceOf(std::string_view name) const {
    // Without an index the first name that matches, ignoring Latin letter case, wins.
    // values_.size() means not found.
    if (valueIndex_.empty()) {
        for (std::size_t i = 0; i < values_.size(); ++i) {
            if (EqualsNoCaseLatinLetters(values_[i].name, name)) {
                return i;
            }
        }
        return values_.size();
    }
    const auto found = valueIndex_.find(FoldLatinLetters(name));
    return found == valueIndex_.end() ? values_.size() : found->second;
}

const RegistryValue* RegistryKeyRecord::FindValue(std::string_view name) const {
    const std::size_t place = PlaceOf(name);
    return place < values_.size() ? &values_[place] : nullptr;
}

void RegistryKeyRecord::SetValue(std::string_view name, std::uint32_t type, std::string data) {
    std::size_t place = values_.size();
    if (valueIndex_.empty()) {
        place = PlaceOf(name);
    } else {
        // One hash of the name, whether it is new or not.
        place = valueIndex_.try_emplace(FoldLatinLetters(name), values_.size()).first->second;
    }
    if (place < values_.size()) {
        values_[place].type = type;
        values_[place].data = std::move(data);
        return;
    }
    values_.push_back({std::string(name), type, std::move(data)});
    // Built when the ninth value arrives, from all values including the new one.
    if (valueIndex_.empty() && values_.size() > kValuesWalked) {
        for (std::size_t i = 0; i < values_.size(); ++i) {
            valueIndex_.emplace(FoldLatinLetters(values_[i].name), i);
        }
    }
}

RegistryKeyRecord* RegistryDocument::FindKey(std::string_view path) {
    const auto found = keyIndex_.find(FoldLatinLetters(path));
    return found == keyIndex_.end() ? nullptr : &keys_[found->second];
}

const RegistryKeyRecord* RegistryDocument::FindKey(std::string_view path) const {
    const auto found = keyIndex_.find(FoldLatinLetters(path));
    return found == keyIndex_.end() ? nullptr : &keys_[found->second];
}

bool RegistryDocument::HasKey(std::string_view path) const {
    std::string folded = FoldLatinLetters(path);
    if (keyIndex_.contains(folded)) {
        return true;
    }
    // Keys below the path sort right after "path\" in the index.
    folded += '\\';
    const auto below = keyIndex_.lower_bound(folded);
    // For "A\B", a stored "a\b\c" makes the key exist, but "A\BC" does not, because the prefix
    // includes the backslash.
    return below != keyIndex_.end() && below->first.starts_with(folded);
}

RegistryKeyRecord& RegistryDocument::AddKey(std::string_view path) {
    // A new key gets the next vector position. An existing key, matched by its folded path, is
    // returned with its original spelling.
    const auto [place, isNew] = keyIndex_.try_emplace(FoldLatinLetters(path), keys_.size());
    if (isNew) {
        keys_.emplace_back(std::string(path));
    }
    return keys_[place->second];
}

}  // namespace platform
