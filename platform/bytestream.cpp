/*
 * Turns seek requests into checked absolute positions and serves reads from caller-owned memory.
 * MemoryStream resolves each seek through SeekTarget, and RemainingBytes measures the tail by
 * seeking to the end and back.
 */
#include "bytestream.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::uint64_t RemainingBytes(ByteStream& stream) {
    const std::uint64_t position = stream.Seek(0, SeekOrigin::Current);
    const std::uint64_t end = stream.Seek(0, SeekOrigin::End);
    // Restores the saved position, so the end seek leaves no trace.
    stream.Seek(static_cast<std::int64_t>(position), SeekOrigin::Begin);
    return end - position;
}

std::uint64_t SeekTarget(std::uint64_t position, std::uint64_t size, std::int64_t offset,
                         SeekOrigin origin) {
    std::uint64_t base = 0;
    switch (origin) {
        case SeekOrigin::Begin:
            base = 0;
            break;
        case SeekOrigin::Current:
            base = position;
            break;
        case SeekOrigin::End:
            base = size;
            break;
    }
    // Negating offset + 1 and adding 1 gets the magnitude without overflowing at INT64_MIN; offset
    // -3 from base 2 needs 3 bytes and throws.
    const bool before = offset < 0 && static_cast<std::uint64_t>(-(offset + 1)) + 1 > base;
    // Room left is size - base: size 10, base 4 allows offsets up to 6.
    const bool beyond = offset > 0 && static_cast<std::uint64_t>(offset) > size - base;
    if (before || beyond) {
        throw StreamError("seek outside the stream");
    }
    return offset < 0 ? base - (static_cast<std::uint64_t>(-(offset + 1)) + 1)
                      : base + static_cast<std::uint64_t>(offset);
}

MemoryStream::MemoryStream(const void* data, std::size_t size)
    : data_(static_cast<const unsigned char*>(data)), size_(size) {}

std::uint64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
    position_ = static_cast<std::size_t>(SeekTarget(position_, size_, offset, origin));
    return position_;
}

std::size_t MemoryStream::Read(void* buffer, std::size_t count) {
    // Seek keeps position_ within size_, so this cannot wrap; at the end n is 0 and nothing is
    // copied.
    const std::size_t n = std::min(count, size_ - position_);
    if (n > 0) {
        std::memcpy(buffer, data_ + position_, n);
        position_ += n;
    }
    return n;
}

}  // namespace platform
