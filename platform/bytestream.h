#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace platform {

// Raised by a stream that cannot seek or deliver its bytes.
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class SeekOrigin { Begin, Current, End };

// A readable, seekable stream of bytes: a stream of a compound file, or bytes in memory.
class ByteStream {
public:
    virtual ~ByteStream() = default;

    // Moves the position and returns it, counted from the start. A position before the start or
    // beyond the end throws StreamError.
    virtual std::uint64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;

    // Copies up to `count` bytes from the position and moves past them; fewer only at the end of
    // the stream. Throws StreamError when the stream cannot deliver bytes it holds.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
};

// Bytes from the position to the end of the stream; the position is left where it was.
std::uint64_t RemainingBytes(ByteStream& stream);

// A stream over bytes owned by the caller, who keeps them alive while the stream is used.
class MemoryStream : public ByteStream {
public:
    MemoryStream(const void* data, std::size_t size);

    std::uint64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    std::size_t Read(void* buffer, std::size_t count) override;

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// The position a seek asks for, checked against the stream's size; throws StreamError outside it.
std::uint64_t SeekTarget(std::uint64_t position, std::uint64_t size, std::int64_t offset,
                         SeekOrigin origin);

}  // namespace platform
