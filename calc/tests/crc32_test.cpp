#include "calc/crc32.h"

#include <string>

#include <gtest/gtest.h>

#include "tempdir.h"

namespace {

// Bit-by-bit reference over a whole buffer in one pass.
std::uint32_t ReferenceCrc(const std::string& bytes) {
    std::uint32_t reg = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        reg ^= b;
        for (int k = 0; k < 8; ++k) {
            reg = (reg & 1) ? (reg >> 1) ^ 0xEDB88320u : reg >> 1;
        }
    }
    return ~reg;
}

}  // namespace

TEST(Crc32, WholeFilesAcrossBlockBoundaries) {
    TempDir dir;
    std::string block(4097, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<char>(i * 31 + 7);
    }
    const std::string cases[] = {"", "123456789", block.substr(0, 4096), block,
                                 std::string(3 * 4096 + 1, 'x')};
    for (const std::string& content : cases) {
        SCOPED_TRACE(content.size());
        std::uint32_t crc = 1;
        EXPECT_EQ(CCrc32::CalcFileCrc32(dir.Write("f", content).c_str(), crc), 0u);
        EXPECT_EQ(crc, ReferenceCrc(content));
    }
    std::uint32_t crc = 1;
    CCrc32::CalcFileCrc32(dir.Write("check", "123456789").c_str(), crc);
    EXPECT_EQ(crc, 0xCBF43926u);  // the standard check value
}

TEST(Crc32, MissingFileGivesErrorAndZero) {
    TempDir dir;
    std::uint32_t crc = 1;
    EXPECT_NE(CCrc32::CalcFileCrc32(dir.Path("missing").c_str(), crc), 0u);
    EXPECT_EQ(crc, 0u);
}
