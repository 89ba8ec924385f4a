#include "calc/crc32.h"

#include <array>
#include <cerrno>
#include <cstdio>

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

}  // namespace

std::uint32_t CCrc32::CalcFileCrc32(const char* path, std::uint32_t& crc) {
    std::uint32_t reg = 0xFFFFFFFFu;
    std::uint32_t error = 0;
    if (std::FILE* file = std::fopen(path, "rb")) {
        unsigned char block[4096];
        for (;;) {
            const std::size_t got = std::fread(block, 1, sizeof block, file);
            if (got == 0) {
                break;
            }
            for (std::size_t i = 0; i < got; ++i) {
                reg = (reg >> 8) ^ kTable[(reg ^ block[i]) & 0xFF];
            }
        }
        std::fclose(file);
    } else {
        error = errno != 0 ? static_cast<std::uint32_t>(errno) : 1u;
    }
    crc = ~reg;
    return error;
}
