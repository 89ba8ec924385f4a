/*
 * Reads a record's fields through a 4 KiB read-ahead buffer, checking each field against two
 * bounds before reading it: the bytes the stream still holds and the record's size limit. Refill
 * fills the buffer, ReadBlock and ReadExactly copy from it, and the typed readers decode
 * little-endian bytes on top of them; StartRecord resets the per-record count between records.
 */
#include "recordreader.h"

#include <algorithm>
#include <cstring>

#include "chromatogram/littleendian.h"
#include "platform/text.h"

namespace {

constexpr std::uint16_t kUtf16Announcement = 0xFFFE;
constexpr std::uint16_t kLongLength = 0xFFFF;

}  // namespace

RecordReader::RecordReader(platform::ByteStream& stream, std::uint64_t maxRecordSize)
    : stream_(stream), maxRecordSize_(maxRecordSize) {
    try {
        // The size is taken once, here; Refill then counts it down, so Remaining never asks the
        // stream again.
        streamRemaining_ = platform::RemainingBytes(stream_);
    } catch (const platform::StreamError&) {
        throw RecordReadError(RecordReadError::FileError, "cannot find the stream's size");
    }
}

void RecordReader::StartRecord(std::uint64_t maxRecordSize) {
    maxRecordSize_ = maxRecordSize;
    consumed_ = 0;
}

bool RecordReader::Refill() {
    if (begin_ < end_) {
        return true;
    }
    begin_ = end_ = 0;
    if (streamRemaining_ == 0) {
        return false;
    }
    std::size_t got = 0;
    try {
        got = stream_.Read(buffer_.data(), buffer_.size());
    } catch (const platform::StreamError&) {
        throw RecordReadError(RecordReadError::FileError, "cannot read the stream");
    }
    // The whole read is buffered even when it holds more than the size promised; the min below
    // then stops the count at 0, e.g. 10 bytes left and 4096 read leaves 0 rather than wrapping.
    end_ = got;
    // A stream that delivers less than its size said has ended there.
    streamRemaining_ =
        got == 0 ? 0 : streamRemaining_ - std::min<std::uint64_t>(got, streamRemaining_);
    return got > 0;
}

std::size_t RecordReader::ReadBlock(void* buffer, std::size_t n) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t copied = 0;
    while (copied < n && Refill()) {
        const std::size_t chunk = std::min(n - copied, end_ - begin_);
        std::memcpy(out + copied, buffer_.data() + begin_, chunk);
        begin_ += chunk;
        copied += chunk;
    }
    // Counts what was copied, short or not, toward the record; this path runs no Require, so
    // consumed_ can pass the limit.
    consumed_ += copied;
    return copied;
}

// The next n bytes of a field are there and keep the record within its size limit.
void RecordReader::Require(std::uint64_t n, const char* what) const {
    if (n > Remaining()) {
        throw RecordReadError(RecordReadError::EndOfData, what);
    }
    // The min keeps the subtraction from wrapping once consumed_ has passed the limit; e.g. with
    // limit 65536 and 65530 consumed, an 8-byte double finds room for 6 and throws BadData.
    if (n > maxRecordSize_ - std::min(consumed_, maxRecordSize_)) {
        throw RecordReadError(RecordReadError::BadData, "record longer than its limit");
    }
}

void RecordReader::ReadExactly(void* buffer, std::size_t n) {
    // Checked first, so a field past the end fails before any byte is copied; the count check
    // below catches a stream that delivers less than its size said.
    Require(n, "record ends early");
    if (ReadBlock(buffer, n) != n) {
        throw RecordReadError(RecordReadError::EndOfData, "record ends early");
    }
}

std::uint8_t RecordReader::ReadByte() {
    unsigned char b = 0;
    ReadExactly(&b, 1);
    return b;
}

std::uint16_t RecordReader::ReadUInt16() {
    unsigned char b[2];
    ReadExactly(b, sizeof b);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t RecordReader::ReadUInt32() {
    unsigned char b[4];
    ReadExactly(b, sizeof b);
    return LeUInt32(b);
}

std::int32_t RecordReader::ReadInt32() {
    return static_cast<std::int32_t>(ReadUInt32());
}

double RecordReader::ReadDouble() {
    unsigned char b[8];
    ReadExactly(b, sizeof b);
    return LeDouble(b);
}

std::time_t RecordReader::ReadTime() {
    return static_cast<std::time_t>(ReadInt32());
}

std::uint32_t RecordReader::ReadLength(bool& utf16) {
    const std::uint8_t b = ReadByte();
    // One byte is the length. 0xFF escapes to a 16-bit word, where 0xFFFF escapes further to 32
    // bits and kUtf16Announcement restarts the length once with UTF-16 set; e.g. FF FE FF 05 gives
    // 5 code units, which is 10 bytes.
    if (b < 0xFF) {
        return b;
    }
    const std::uint16_t w = ReadUInt16();
    if (w == kUtf16Announcement) {
        if (utf16) {
            throw RecordReadError(RecordReadError::BadData, "UTF-16 text announced twice");
        }
        utf16 = true;
        return ReadLength(utf16);
    }
    if (w == kLongLength) {
        return ReadUInt32();
    }
    return w;
}

std::string RecordReader::ReadText() {
    bool utf16 = false;
    // Held in 64 bits so that doubling a 32-bit UTF-16 count cannot overflow; Require then refuses
    // an oversized count before the string is allocated.
    const std::uint64_t length = ReadLength(utf16);
    const std::uint64_t bytes = utf16 ? 2 * length : length;
    Require(bytes, "text ends early");
    std::string raw(static_cast<std::size_t>(bytes), '\0');
    ReadExactly(raw.data(), raw.size());
    if (!utf16) {
        return platform::Cp1251ToUtf8(raw);
    }
    // A UTF-16 text ends at its first zero code unit; the rest was still consumed.
    std::size_t units = 0;
    while (units < length && (raw[2 * units] != 0 || raw[2 * units + 1] != 0)) {
        ++units;
    }
    return platform::Utf16LeToUtf8(reinterpret_cast<const unsigned char*>(raw.data()), 2 * units);
}
