/*
 * Checks RecordReader field by field against bytes built with ArchiveWriter: the three
 * length-prefix forms at their boundaries, 8-bit and UTF-16 texts, numbers and times, and failures
 * raised as RecordReadError with their cause. Each test reads fields back in the order they were
 * written. Reading the field after a text confirms the text consumed exactly its own bytes. Short
 * block reads return a count instead of raising, and long data is read past the first 4096 bytes.
 */
#include "chromatogram/recordreader.h"

#include <gtest/gtest.h>

#include <functional>

#include "chromatogram/testsupport/archivewriter.h"
#include "readhelpers.h"

namespace {

using stgwriter::ArchiveWriter;
using stgwriter::Bytes;

TEST(RecordReader, TextPrefixFormsAndTheFieldAfterThem) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // Each length sits on a boundary: 254 is the largest one-byte length, 65533 the largest
    // two-byte one, and 65534 the smallest that needs the four-byte form.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ArchiveWriter out;
        out.PutBytes(c.prefix.data(), c.prefix.size());
        out.PutBytes(std::string(c.length, '\xe0'));
        out.PutUInt32(0xDEADBEEF);
        auto stream = StreamOf(out.bytes());
        RecordReader reader(stream);
        std::string expected;
        // Each payload byte is expected back as one converted character.
        for (std::size_t i = 0; i < c.length; ++i) {
            expected += "а";
        }
        EXPECT_EQ(reader.ReadText(), expected);
        EXPECT_EQ(reader.ReadUInt32(), 0xDEADBEEFu);
        // Nothing may be left over once the trailing value is read.
        EXPECT_EQ(reader.Remaining(), 0u);
    }
}

TEST(RecordReader, Utf16TextEndsAtItsFirstZeroButConsumesAll) {
    ArchiveWriter out;
    // Three units with a zero in the middle; the assertion on the first four bytes shows the
    // announcement followed by a length of 3.
    out.PutTextUtf16(std::u16string(u"М\0x", 3));
    out.PutInt32(-7);
    out.PutTextUtf16(u"Пропан");
    out.PutText8("\xcc\xe5\xf2\xe0\xed");
    ASSERT_EQ(Bytes(out.bytes().begin(), out.bytes().begin() + 4), (Bytes{0xFF, 0xFE, 0xFF, 0x03}));
    auto stream = StreamOf(out.bytes());
    RecordReader reader(stream);
    // The text stops at the zero unit, yet all three units are consumed, so the next integer still
    // reads -7.
    EXPECT_EQ(reader.ReadText(), "М");
    EXPECT_EQ(reader.ReadInt32(), -7);
    EXPECT_EQ(reader.ReadText(), "Пропан");
    EXPECT_EQ(reader.ReadText(), "Метан");
}

TEST(RecordReader, EightBitTextKeepsEveryByte) {
    ArchiveWriter out;
    out.PutText8(std::string_view("a\0b", 3));
    auto stream = StreamOf(out.bytes());
    RecordReader reader(stream);
    // Unlike in a UTF-16 text, a zero byte does not end an 8-bit text.
    EXPECT_EQ(reader.ReadText(), std::string("a\0b", 3));
}

TEST(RecordReader, NumbersAndTimes) {
    ArchiveWriter out;
    out.PutUInt32(0xE04561CC);
    out.PutInt32(-2);
    out.PutDouble(-0.125);
    out.PutTime(-86400);
    auto stream = StreamOf(out.bytes());
    RecordReader reader(stream);
    EXPECT_EQ(reader.ReadUInt32(), 0xE04561CCu);
    EXPECT_EQ(reader.ReadInt32(), -2);
    EXPECT_EQ(reader.ReadDouble(), -0.125);
    EXPECT_EQ(reader.ReadTime(), -86400);
}

TEST(RecordReader, ShortOrBadFieldsRaise) {
    using Write = std::function<void(ArchiveWriter&)>;
    const auto text = [](RecordReader& r) { r.ReadText(); };
    struct Case {
        const char* what;
        Write write;
        std::function<void(RecordReader&)> read;
        RecordReadError::Cause cause;
    };
    const Case cases[] = {
        {"double cut short", [](ArchiveWriter& w) { w.PutBytes("\1\2\3\4\5"); },
         [](RecordReader& r) { r.ReadDouble(); }, RecordReadError::EndOfData},
        {"text beyond the stream",
         [](ArchiveWriter& w) {
             // Ten bytes are announced and only three follow.
             w.PutLengthPrefixRaw(10);
             w.PutBytes("abc");
         },
         text, RecordReadError::EndOfData},
        {"huge text length",
         [](ArchiveWriter& w) {
             // A length near four billion with three bytes behind it must raise EndOfData like any
             // other length beyond the stream.
             w.PutLengthPrefixRaw(0xFFFFFFF0);
             w.PutBytes("abc");
         },
         text, RecordReadError::EndOfData},
        {"prefix cut short", [](ArchiveWriter& w) { w.PutBytes("\xff\x10"); }, text,
         RecordReadError::EndOfData},
        {"UTF-16 announced twice",
         [](ArchiveWriter& w) {
             // Two announcements in a row are BadData, not a text.
             w.PutUtf16AnnouncementRaw();
             w.PutUtf16AnnouncementRaw();
             w.PutLengthPrefixRaw(1);
             w.PutBytes("ab");
         },
         text, RecordReadError::BadData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveWriter out;
        c.write(out);
        auto stream = StreamOf(out.bytes());
        RecordReader reader(stream);
        // FailureCause also records a test failure when no RecordReadError is raised at all.
        EXPECT_EQ(FailureCause([&] { c.read(reader); }), c.cause);
    }
}

TEST(RecordReader, ShortBlockIsNoFailure) {
    const Bytes bytes = {'a', 'b', 'c', 'd', 'e', 'f'};
    auto stream = StreamOf(bytes);
    RecordReader reader(stream);
    char block[10] = {};
    // A short final block returns the bytes it got, 2 of the 10 asked for, without raising.
    EXPECT_EQ(reader.ReadBlock(block, 4), 4u);
    EXPECT_EQ(reader.ReadBlock(block, 10), 2u);
    EXPECT_EQ(std::string(block, 2), "ef");
}

TEST(RecordReader, ReadsAcrossItsReadAheadBuffer) {
    ArchiveWriter out;
    // 4093 bytes place the double across offset 4096, and the 5000-byte text that follows is
    // longer than 4096 bytes.
    out.PutBytes(std::string(4093, 'x'));
    out.PutDouble(2.5);
    out.PutText8(std::string(5000, 'y'));
    out.PutInt32(9);
    auto stream = StreamOf(out.bytes());
    RecordReader reader(stream);
    char skip[4093];
    ASSERT_EQ(reader.ReadBlock(skip, sizeof skip), sizeof skip);
    EXPECT_EQ(reader.ReadDouble(), 2.5);
    EXPECT_EQ(reader.ReadText(), std::string(5000, 'y'));
    EXPECT_EQ(reader.ReadInt32(), 9);
}

}  // namespace
