/*
 * Appends fields to a byte vector in the record encoding. Integers go out little-endian and
 * doubles as their IEEE bits, low word first. Texts are a length prefix followed by bytes or
 * UTF-16 units. PutText converts UTF-8 before choosing one of the two text forms.
 */
#include "chromatogram/testsupport/archivewriter.h"

#include <cstring>

#include "platform/text.h"

namespace stgwriter {

void ArchiveWriter::PutUInt16(std::uint16_t value) {
    bytes_.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes_.push_back(static_cast<unsigned char>(value >> 8));
}

void ArchiveWriter::PutUInt32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
    }
}

void ArchiveWriter::PutInt32(std::int32_t value) {
    PutUInt32(static_cast<std::uint32_t>(value));
}

void ArchiveWriter::PutDouble(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // The low 32 bits go first, so the whole double ends up little-endian.
    PutUInt32(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    PutUInt32(static_cast<std::uint32_t>(bits >> 32));
}

void ArchiveWriter::PutBytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
}

void ArchiveWriter::PutLengthPrefixRaw(std::uint32_t length) {
    // For example, 254 becomes FE, 300 becomes FF 2C 01, and 65534 becomes FF FF FF FE FF 00 00.
    if (length < 0xFF) {
        bytes_.push_back(static_cast<unsigned char>(length));
        return;
    }
    bytes_.push_back(0xFF);
    // Two-byte lengths stop below 0xFFFE: FF followed by FE FF is the UTF-16 announcement, and FF
    // FF FF is the escape to four bytes.
    if (length < 0xFFFE) {
        PutUInt16(static_cast<std::uint16_t>(length));
        return;
    }
    PutUInt16(0xFFFF);
    PutUInt32(length);
}

void ArchiveWriter::PutUtf16AnnouncementRaw() {
    bytes_.push_back(0xFF);
    PutUInt16(0xFFFE);
}

void ArchiveWriter::PutText8(std::string_view bytes) {
    PutLengthPrefixRaw(static_cast<std::uint32_t>(bytes.size()));
    PutBytes(bytes);
}

void ArchiveWriter::PutTextUtf16(std::u16string_view units) {
    PutUtf16AnnouncementRaw();
    // The length counts 16-bit units, so the text takes twice that many bytes after the prefix.
    PutLengthPrefixRaw(static_cast<std::uint32_t>(units.size()));
    for (char16_t unit : units) {
        PutUInt16(static_cast<std::uint16_t>(unit));
    }
}

void ArchiveWriter::PutText(std::string_view utf8, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf16) {
        PutTextUtf16(platform::Utf8ToUtf16(utf8));
    } else {
        PutText8(platform::Utf8ToCp1251(utf8));
    }
}

}  // namespace stgwriter
