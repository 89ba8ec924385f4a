/*
 * Appends record fields to a public byte vector through chained calls, each returning the builder,
 * and wraps the result as a memory stream over that vector. Numbers go out little-endian with
 * their exact bit patterns. Texts get the shortest length prefix, and UTF-16 texts get an FF FE FF
 * announcement ahead of it.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bytestream.h"

// Builds the bytes of records in the stream encoding, field by field, for tests.
class RecordBytes {
public:
    std::vector<unsigned char> bytes;

    RecordBytes& Raw(std::initializer_list<unsigned char> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }
    RecordBytes& Raw(const std::string& raw) {
        bytes.insert(bytes.end(), raw.begin(), raw.end());
        return *this;
    }
    RecordBytes& U16(std::uint16_t v) { return Little(v, 2); }
    RecordBytes& U32(std::uint32_t v) { return Little(v, 4); }
    RecordBytes& I32(std::int32_t v) { return Little(static_cast<std::uint32_t>(v), 4); }
    RecordBytes& F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return Little(bits, 4);
    }
    RecordBytes& F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return Little(bits, 8);
    }
    // The shortest length prefix for `length`.
    RecordBytes& Prefix(std::uint32_t length) {
        // One byte serves lengths up to 254, because 0xFF is kept as the escape to a longer form:
        // 300 becomes FF 2C 01.
        if (length < 0xFF) {
            return Raw({static_cast<unsigned char>(length)});
        }
        // Two-byte lengths stop below 0xFFFE because FF FE FF announces UTF-16 and FF FF FF
        // escapes to a four-byte length.
        if (length < 0xFFFE) {
            return Raw({0xFF}).U16(static_cast<std::uint16_t>(length));
        }
        return Raw({0xFF, 0xFF, 0xFF}).U32(length);
    }
    // An 8-bit text of the given (Windows-1251) bytes.
    RecordBytes& Text(const std::string& cp1251) {
        return Prefix(static_cast<std::uint32_t>(cp1251.size())).Raw(cp1251);
    }
    // A UTF-16 text of the given code units.
    RecordBytes& Text16(const std::u16string& units) {
        // The prefix counts code units, not bytes, so the text takes twice that many bytes after
        // it.
        Raw({0xFF, 0xFE, 0xFF}).Prefix(static_cast<std::uint32_t>(units.size()));
        for (char16_t u : units) {
            U16(u);
        }
        return *this;
    }

    // The stream points into `bytes`, so the builder must outlive it and must not grow while the
    // stream is read.
    platform::MemoryStream Stream() const {
        return platform::MemoryStream(bytes.data(), bytes.size());
    }

private:
    RecordBytes& Little(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) {
            bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
        }
        return *this;
    }
};
