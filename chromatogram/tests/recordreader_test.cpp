#include "chromatogram/recordreader.h"

#include <gtest/gtest.h>

#include "recordbytes.h"

namespace {

RecordReadError::Cause FailureOf(const RecordBytes& record, void (*read)(RecordReader&)) {
    auto stream = record.Stream();
    RecordReader reader(stream);
    try {
        read(reader);
    } catch (const RecordReadError& error) {
        return error.cause();
    }
    ADD_FAILURE() << "no RecordReadError";
    return RecordReadError::FileError;
}

TEST(RecordReader, TextPrefixFormsAndTheFieldAfterThem) {
    struct Case {
        std::size_t length;
        std::vector<unsigned char> prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        RecordBytes record;
        record.bytes = c.prefix;
        record.Raw(std::string(c.length, '\xe0')).U32(0xDEADBEEF);
        EXPECT_EQ(RecordBytes().Prefix(static_cast<std::uint32_t>(c.length)).bytes, c.prefix);

        auto stream = record.Stream();
        RecordReader reader(stream);
        std::string expected;
        for (std::size_t i = 0; i < c.length; ++i) {
            expected += "а";
        }
        EXPECT_EQ(reader.ReadText(), expected);
        EXPECT_EQ(reader.ReadUInt32(), 0xDEADBEEFu);
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(RecordReader, Utf16TextEndsAtItsFirstZeroButConsumesAll) {
    auto record = RecordBytes().Raw({0xFF, 0xFE, 0xFF, 0x03}).U16(u'М').U16(0).U16(u'x').I32(-7);
    auto stream = record.Stream();
    RecordReader reader(stream);
    EXPECT_EQ(reader.ReadText(), "М");
    EXPECT_EQ(reader.ReadInt32(), -7);

    auto full = RecordBytes().Text16(u"Пропан").Text("\xcc\xe5\xf2\xe0\xed");
    auto fullStream = full.Stream();
    RecordReader fullReader(fullStream);
    EXPECT_EQ(fullReader.ReadText(), "Пропан");
    EXPECT_EQ(fullReader.ReadText(), "Метан");
}

TEST(RecordReader, EightBitTextKeepsEveryByte) {
    auto record = RecordBytes().Text(std::string("a\0b", 3));
    auto stream = record.Stream();
    RecordReader reader(stream);
    EXPECT_EQ(reader.ReadText(), std::string("a\0b", 3));
}

TEST(RecordReader, NumbersAndTimes) {
    auto record = RecordBytes().U32(0xE04561CC).I32(-2).F64(-0.125).I32(1700000000);
    auto stream = record.Stream();
    RecordReader reader(stream);
    EXPECT_EQ(reader.ReadUInt32(), 0xE04561CCu);
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadDouble(), -0.125);
    EXPECT_EQ(reader.ReadTime(), 1700000000);
}

TEST(RecordReader, ShortOrBadFieldsRaise) {
    using C = RecordReadError;
    // A double cut short, a text longer than the stream (a huge one allocates nothing), a
    // prefix cut short, and the UTF-16 announcement in place of the second prefix.
    EXPECT_EQ(
        FailureOf(RecordBytes().Raw({1, 2, 3, 4, 5}), [](RecordReader& r) { r.ReadDouble(); }),
        C::EndOfData);
    EXPECT_EQ(FailureOf(RecordBytes().Prefix(10).Raw("abc"), [](RecordReader& r) { r.ReadText(); }),
              C::EndOfData);
    EXPECT_EQ(FailureOf(RecordBytes().Prefix(0xFFFFFFF0).Raw("abc"),
                        [](RecordReader& r) { r.ReadText(); }),
              C::EndOfData);
    EXPECT_EQ(FailureOf(RecordBytes().Raw({0xFF, 0x10}), [](RecordReader& r) { r.ReadText(); }),
              C::EndOfData);
    EXPECT_EQ(FailureOf(RecordBytes().Text16(u"ab").Raw({0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF}),
                        [](RecordReader& r) {
                            r.ReadText();
                            r.ReadText();
                        }),
              C::BadData);
}

TEST(RecordReader, ShortBlockIsNoFailure) {
    auto record = RecordBytes().Raw("abcdef");
    auto stream = record.Stream();
    RecordReader reader(stream);
    char block[10] = {};
    EXPECT_EQ(reader.ReadBlock(block, 4), 4u);
    EXPECT_EQ(reader.ReadBlock(block, 10), 2u);
    EXPECT_EQ(std::string(block, 2), "ef");
}

TEST(RecordReader, ReadsAcrossItsReadAheadBuffer) {
    RecordBytes record;
    record.Raw(std::string(4093, 'x')).F64(2.5).Text(std::string(5000, 'y')).I32(9);
    auto stream = record.Stream();
    RecordReader reader(stream);
    char skip[4093];
    ASSERT_EQ(reader.ReadBlock(skip, sizeof skip), sizeof skip);
    EXPECT_EQ(reader.ReadDouble(), 2.5);
    EXPECT_EQ(reader.ReadText(), std::string(5000, 'y'));
    EXPECT_EQ(reader.ReadInt32(), 9);
}

}  // namespace
