#include "calc/crc32.h"

#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/regularfile.h"

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

// Runs the register over `count` bytes; it starts at 0xFFFFFFFF and the checksum is its inverse.
std::uint32_t Update(std::uint32_t reg, const unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        reg = (reg >> 8) ^ kTable[(reg ^ bytes[i]) & 0xFF];
    }
    return reg;
}

}  // namespace

std::uint32_t CCrc32::CalcCrc32(std::string_view bytes) {
    return ~Update(0xFFFFFFFFu, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::uint32_t CCrc32::CalcFileCrc32(const char* path, std::uint32_t& crc, std::uint64_t maxSize) {
    std::uint32_t reg = 0xFFFFFFFFu;
    crc = 0;  // the checksum of a file that cannot be opened
    const platform::FileDescriptor fd(platform::OpenRegularFile(path, maxSize));
    if (fd.Get() < 0) {
        return errno != 0 ? static_cast<std::uint32_t>(errno) : 1u;
    }
    std::uint64_t total = 0;
    unsigned char block[4096];
    for (;;) {
        const ssize_t got = read(fd.Get(), block, sizeof block);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;  // the end, or a read that failed: the checksum of the bytes before it
        }
        total += static_cast<std::uint64_t>(got);
        if (total > maxSize) {
            return EFBIG;  // it grew while it was read
        }
        reg = Update(reg, block, static_cast<std::size_t>(got));
    }
    crc = ~reg;
    return 0;
}
