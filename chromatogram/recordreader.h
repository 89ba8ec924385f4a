#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/bytestream.h"

// A record of the "Table" or "Passport" stream could not be read.
class RecordReadError : public std::runtime_error {
public:
    enum Cause { EndOfData, BadData, FileError };

    RecordReadError(Cause cause, const char* what) : std::runtime_error(what), cause_(cause) {}

    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// Reads the fields of one record, in order, from a stream's current position: little-endian
// numbers, 4-byte times and length-prefixed texts (8-bit Windows-1251 or UTF-16LE), returned as
// UTF-8. Reads ahead through a buffer, so the stream's position afterwards is not meaningful.
class RecordReader {
public:
    // Throws RecordReadError (FileError) when the stream cannot tell its size. A field that
    // would take the record beyond `maxRecordSize` bytes throws RecordReadError (BadData) before
    // anything is allocated for it.
    explicit RecordReader(platform::ByteStream& stream, std::uint64_t maxRecordSize = UINT64_MAX);

    // Starts the next record: from here on, a field that would take it beyond `maxRecordSize`
    // bytes throws as above. For streams of several records, each bounded on its own.
    void StartRecord(std::uint64_t maxRecordSize);

    std::uint32_t ReadUInt32();
    std::int32_t ReadInt32();
    double ReadDouble();
    std::time_t ReadTime();
    std::string ReadText();
    // Copies up to n bytes and returns how many there were; a short block is the caller's call.
    std::size_t ReadBlock(void* buffer, std::size_t n);

    // Bytes the stream still holds for this reader: counts read from the record are checked
    // against it before anything is allocated for them.
    std::uint64_t Remaining() const { return (end_ - begin_) + streamRemaining_; }

private:
    std::uint8_t ReadByte();
    std::uint16_t ReadUInt16();
    std::uint32_t ReadLength(bool& utf16);
    void ReadExactly(void* buffer, std::size_t n);
    void Require(std::uint64_t n, const char* what) const;
    bool Refill();

    platform::ByteStream& stream_;
    std::array<unsigned char, 4096> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::uint64_t streamRemaining_ = 0;
    std::uint64_t maxRecordSize_;
    std::uint64_t consumed_ = 0;
};
