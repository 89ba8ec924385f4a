/*
 * Checks CCrc32::CalcFileCrc32 and CalcCrc32 against ReferenceCrc, a CRC-32 computed one bit at a
 * time. File lengths straddle multiples of 4096 bytes. A missing file, a path that is not a
 * regular file, and a file over the caller's bound must each return an error code and set the
 * checksum to 0.
 */
#include "calc/crc32.h"

#include <cerrno>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/tests/unusable_files.h"
#include "tempdir.h"

namespace {

// Bit-by-bit reference over a whole buffer in one pass.
std::uint32_t ReferenceCrc(const std::string& bytes) {
    // The register starts with all bits set and is inverted at the end, as in the usual CRC-32.
    std::uint32_t reg = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        reg ^= b;
        for (int k = 0; k < 8; ++k) {
            // When the low bit is set, the register shifts right and is XORed with the reflected
            // polynomial; otherwise it only shifts.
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
        // i * 31 + 7, truncated to a char, gives bytes that keep changing across the 4097
        // positions.
        block[i] = static_cast<char>(i * 31 + 7);
    }
    const std::string cases[] = {"", "123456789", block.substr(0, 4096), block,
                                 std::string(3 * 4096 + 1, 'x')};
    for (const std::string& content : cases) {
        SCOPED_TRACE(content.size());
        // Starting at 1 shows that the call overwrites the checksum rather than adding to it.
        std::uint32_t crc = 1;
        EXPECT_EQ(CCrc32::CalcFileCrc32(dir.Write("f", content).c_str(), crc), 0u);
        EXPECT_EQ(crc, ReferenceCrc(content));
        EXPECT_EQ(CCrc32::CalcCrc32(content), crc);
    }
    std::uint32_t crc = 1;
    CCrc32::CalcFileCrc32(dir.Write("check", "123456789").c_str(), crc);
    // "123456789" must give 0xCBF43926.
    EXPECT_EQ(crc, 0xCBF43926u);  // the standard check value
}

TEST(Crc32, MissingFileGivesErrorAndZero) {
    TempDir dir;
    std::uint32_t crc = 1;
    EXPECT_NE(CCrc32::CalcFileCrc32(dir.Path("missing").c_str(), crc), 0u);
    EXPECT_EQ(crc, 0u);
}

// Only a regular file is read, and one over the bound the caller gives is not: each fails as a
// file that cannot be opened, at once, with the checksum 0.
TEST(Crc32, AnythingButARegularFileWithinTheBoundIsNotRead) {
    constexpr std::uint64_t kBound = 4096;
    // A FIFO, a link to /dev/zero and a folder each fail with EINVAL; a file over the bound fails
    // with EFBIG.
    const std::pair<UnusableFile, std::uint32_t> cases[] = {
        {UnusableFile::fifo, EINVAL},
        {UnusableFile::linkToDevZero, EINVAL},
        {UnusableFile::folder, EINVAL},
        {UnusableFile::oversized, EFBIG},
    };
    for (const auto& [kind, error] : cases) {
        SCOPED_TRACE(UnusableFileName(kind));
        TempDir dir;
        const std::string path = dir.Path("f").string();
        ASSERT_TRUE(MakeUnusableFile(path, kind, kBound));
        const Deadline deadline(std::string("the checksum of ") + UnusableFileName(kind), 20);
        std::uint32_t crc = 1;
        EXPECT_EQ(CCrc32::CalcFileCrc32(path.c_str(), crc, kBound), error);
        EXPECT_EQ(crc, 0u);
    }
    TempDir dir;
    std::uint32_t crc = 1;
    // A file of exactly kBound bytes is still read in full.
    EXPECT_EQ(CCrc32::CalcFileCrc32(dir.Write("at", std::string(kBound, 'x')).c_str(), crc, kBound),
              0u);
    EXPECT_EQ(crc, ReferenceCrc(std::string(kBound, 'x')));
}
