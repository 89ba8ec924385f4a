#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chromatogram/testsupport/stgrecords.h"

namespace stgwriter {

// Appends fields in the record encoding of the "Table" and "Passport" streams: little-endian,
// no gaps, texts with a length prefix. The Put*Raw operations write a prefix or characters alone,
// so tests can build records that lie about their lengths.
class ArchiveWriter {
public:
    void PutUInt32(std::uint32_t value);
    void PutInt32(std::int32_t value);
    void PutDouble(double value);
    void PutTime(std::int32_t secondsSince1970) { PutInt32(secondsSince1970); }
    void PutBytes(const void* data, std::size_t size);
    void PutBytes(std::string_view bytes) { PutBytes(bytes.data(), bytes.size()); }

    // A UTF-8 text, converted to the given encoding, with its prefix.
    void PutText(std::string_view utf8, TextEncoding encoding);
    // An 8-bit text taken byte for byte (Windows-1251 or any other bytes).
    void PutText8(std::string_view bytes);
    // A UTF-16 text given as code units; zero units are kept.
    void PutTextUtf16(std::u16string_view units);

    // The length prefix of an 8-bit text: one byte below 0xFF, else FF and a 2-byte length below
    // 0xFFFE, else FF FF FF and a 4-byte length.
    void PutLengthPrefixRaw(std::uint32_t length);
    // FF FE FF: the announcement of a UTF-16 text; its length prefix follows.
    void PutUtf16AnnouncementRaw();

    std::size_t size() const { return bytes_.size(); }
    const Bytes& bytes() const { return bytes_; }
    Bytes Take() { return std::move(bytes_); }

private:
    void PutUInt16(std::uint16_t value);
    Bytes bytes_;
};

}  // namespace stgwriter
