/*
 * Checks the bytes that ArchiveWriter and the stream encoders produce against hand-worked byte
 * sequences and record sizes.
 */
#include "chromatogram/testsupport/archivewriter.h"

#include <gtest/gtest.h>

#include "chromatogram/testsupport/streamencoders.h"

namespace stgwriter {
namespace {

Bytes PrefixOf(std::uint32_t length) {
    ArchiveWriter out;
    out.PutLengthPrefixRaw(length);
    return out.Take();
}

// The cases sit at the switch points. Up to 254 the length is one byte. From 255 to 65533 it is
// 0xFF and a 16-bit value. From 65534 on it is 0xFF 0xFF 0xFF and a 32-bit value.
TEST(ArchiveWriterTest, LengthPrefixTakesTheShortestForm) {
    EXPECT_EQ(PrefixOf(0), (Bytes{0x00}));
    EXPECT_EQ(PrefixOf(254), (Bytes{0xFE}));
    EXPECT_EQ(PrefixOf(255), (Bytes{0xFF, 0xFF, 0x00}));
    EXPECT_EQ(PrefixOf(65533), (Bytes{0xFF, 0xFD, 0xFF}));
    EXPECT_EQ(PrefixOf(65534), (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}));
}

// The emoji takes a surrogate pair, so the three characters of the UTF-16 text give a count of 4
// code units after the 0xFF 0xFE 0xFF marker.
TEST(ArchiveWriterTest, TextsInBothEncodings) {
    ArchiveWriter out;
    out.PutText("Аз", TextEncoding::Cp1251);
    out.PutText("Аз\U0001F600", TextEncoding::Utf16);
    EXPECT_EQ(out.bytes(), (Bytes{0x02, 0xC0, 0xE7,                                // 8-bit
                                  0xFF, 0xFE, 0xFF, 0x04, 0x10, 0x04, 0x37, 0x04,  // UTF-16
                                  0x3D, 0xD8, 0x00, 0xDE}));
}

// -2 comes out as FE FF FF FF. 1.0 is 0x3FF0000000000000, stored low byte first, so 0xF0 and 0x3F
// end it.
TEST(ArchiveWriterTest, NumbersAreLittleEndian) {
    ArchiveWriter out;
    out.PutUInt32(0xE04561CC);
    out.PutInt32(-2);
    out.PutDouble(1.0);
    EXPECT_EQ(out.bytes(), (Bytes{0xCC, 0x61, 0x45, 0xE0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0,
                                  0xF0, 0x3F}));
}

// The end time fills bytes 0 to 7, so 2.0's top byte 0x40 sits at 7, and the start time fills 8 to
// 15. The name takes 24 to 55 with no zero byte, and the link starts at 56.
TEST(StreamEncodersTest, OldRecordPutsEndTimeFirstAndCutsTheName) {
    Peak peak;
    peak.endTime = 2.0;
    peak.startTime = 1.0;
    peak.name = std::string(40, 'N');
    peak.nextPeak = 5;
    const Bytes record = EncodeOldPeakRecord(peak);
    ASSERT_EQ(record.size(), 112u);
    EXPECT_EQ(record[7], 0x40);   // 2.0 = 0x4000000000000000
    EXPECT_EQ(record[15], 0x3F);  // 1.0
    EXPECT_EQ(std::string(record.begin() + 24, record.begin() + 56), std::string(32, 'N'));
    EXPECT_EQ(record[56], 5);
}

TEST(StreamEncodersTest, RecordsGrowWithTheirVersion) {
    PeakTable table;
    table.peaks.resize(2);
    table.peaks[0].textPairs = {{"a", "b"}};
    table.tablePairs = {{"c", "d"}};
    const auto sizeAt = [&](std::int32_t version) {
        table.version = version;
        return EncodeTable(table).size();
    };
    // One peak record of version 1: three doubles, an empty name and the link.
    const std::size_t v1 = 8 * 3 + 1 + 4;
    // The header is 16 bytes: two magics, the version and the count.
    EXPECT_EQ(sizeAt(0), 16 + 2 * 112u);
    EXPECT_EQ(sizeAt(1), 16 + 2 * v1);
    EXPECT_EQ(sizeAt(-7), 16 + 2 * v1);
    EXPECT_EQ(sizeAt(2), 16 + 2 * (v1 + 4));
    // Each version-3 record adds a 4-byte pair count. The extra 4 + 4 + 4 are peak 0's pair texts
    // ("a" and "b", one length byte and one byte each), the table's pair count and the table
    // pair's texts.
    EXPECT_EQ(sizeAt(3), 16 + 2 * (v1 + 4 + 4) + 4 + 4 + 4);
    table.oldLayout = true;
    // The old layout drops the 16-byte header.
    EXPECT_EQ(EncodeTable(table).size(), 2 * 112u);
}

// "ГРС" takes a length byte and three Windows-1251 bytes, hence +4 at version 2. Version 3 adds
// two doubles, hence +16.
TEST(StreamEncodersTest, PassportVersionDecidesTheTrailingFields) {
    PassportFields passport;
    passport.samplingSite = "ГРС";
    const auto sizeAt = [&](std::int32_t version) {
        passport.version = version;
        return EncodePassport(passport).size();
    };
    EXPECT_EQ(sizeAt(0), sizeAt(1));
    EXPECT_EQ(sizeAt(-1), sizeAt(1));
    EXPECT_EQ(sizeAt(2), sizeAt(1) + 4);
    EXPECT_EQ(sizeAt(3), sizeAt(2) + 16);
}

}  // namespace
}  // namespace stgwriter
