/*
 * Tests how CPeakTable reads a peak-table stream encoded by stgwriter, covering the old fixed-size
 * layout and versions 0 to 4 of the newer one. Written builds one encoded peak and WrittenTable
 * wraps peaks with a version. Read passes the encoded bytes and their length to ReadTableStream,
 * and Links collects each peak's link to its neighbour for comparison. The cases cover what each
 * version carries, refusals before anything is stored, what a failed read keeps, the rebuilding of
 * links between peaks, bounds on text pairs and record sizes, and what copying a table keeps.
 */
#include "chromatogram/peaktable.h"

#include <gtest/gtest.h>

#include "chromatogram/recordreader.h"
#include "chromatogram/signalarray.h"
#include "chromatogram/testsupport/streamencoders.h"
#include "readhelpers.h"

namespace {

using Pairs = std::vector<TextPair>;
using stgwriter::Bytes;

stgwriter::Peak Written(double start, double end, double concentration, const std::string& name,
                        std::int32_t next = -1) {
    stgwriter::Peak peak;
    peak.startTime = start;
    peak.endTime = end;
    peak.concentration = concentration;
    peak.name = name;
    peak.nextPeak = next;
    return peak;
}

stgwriter::PeakTable WrittenTable(std::int32_t version, std::vector<stgwriter::Peak> peaks) {
    stgwriter::PeakTable table;
    table.version = version;
    table.peaks = std::move(peaks);
    return table;
}

void Read(CPeakTable& table, const Bytes& bytes) {
    auto stream = StreamOf(bytes);
    // The stream length is passed with the bytes; it is the size the reader checks declared counts
    // against.
    table.ReadTableStream(stream, static_cast<std::uint32_t>(bytes.size()));
}

void Read(CPeakTable& table, const stgwriter::PeakTable& written) {
    Read(table, stgwriter::EncodeTable(written));
}

std::vector<std::int32_t> Links(const CPeakTable& table, bool previous) {
    std::vector<std::int32_t> links;
    for (const CPeak& peak : table.peaks) {
        links.push_back(previous ? peak.prevPeak : peak.nextPeak);
    }
    return links;
}

TEST(PeakTableStream, StreamBelowEightBytesEmptiesTheTable) {
    CPeakTable table;
    table.peaks.resize(3);
    // A stream shorter than eight bytes clears the peaks already in the table without raising a
    // failure.
    Read(table, Bytes(7, 0x11));
    EXPECT_TRUE(table.peaks.empty());
}

TEST(PeakTableStream, OldLayoutReadsWholeRecordsOnly) {
    stgwriter::PeakTable written = WrittenTable(
        0, {Written(1.5, 2.5, 12.25, "Метан", 1), Written(3.0, 4.0, 0.5, std::string(40, 'N'))});
    written.oldLayout = true;
    Bytes bytes = stgwriter::EncodeTable(written);
    // Six bytes that make no whole record are appended to check that the reader stops at the last
    // complete one.
    bytes.insert(bytes.end(), 6, 0x7F);
    ASSERT_EQ(bytes.size(), 230u);
    CPeakTable table;
    Read(table, bytes);
    ASSERT_EQ(table.peaks.size(), 2u);
    const CPeak& first = table.peaks[0];
    EXPECT_EQ(first.startTime, 1.5);
    EXPECT_EQ(first.endTime, 2.5);
    EXPECT_EQ(first.concentration, 12.25);
    EXPECT_EQ(first.componentName, "Метан");
    EXPECT_EQ(first.nextPeak, 1);
    // 32 name bytes without a zero byte make the whole name.
    EXPECT_EQ(table.peaks[1].componentName, std::string(32, 'N'));
    // Each peak's position is its index, and prevPeak is rebuilt from the first peak's nextPeak of
    // 1.
    EXPECT_EQ(table.peaks[1].position, 1);
    EXPECT_EQ(table.peaks[1].prevPeak, 0);
}

TEST(PeakTableStream, VersionsOfTheNewLayout) {
    struct Case {
        std::int32_t version;
        std::int32_t attribute;
        std::size_t pairs;
    };
    // Version 0 after the magic words is the fixed record; negative versions read as 1.
    const Case cases[] = {{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {2, 7, 0}, {3, 7, 1}, {4, 7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CPeakTable table;
        stgwriter::Peak peak = Written(1, 2, 3, "Этан");
        peak.attribute = 7;
        peak.textPairs = {{"k", "v"}};
        Read(table, WrittenTable(c.version, {peak}));
        ASSERT_EQ(table.peaks.size(), 1u);
        EXPECT_EQ(table.peaks[0].startTime, 1);
        EXPECT_EQ(table.peaks[0].endTime, 2);
        EXPECT_EQ(table.peaks[0].concentration, 3);
        EXPECT_EQ(table.peaks[0].componentName, "Этан");
        EXPECT_EQ(table.peaks[0].attribute, c.attribute);
        EXPECT_EQ(table.peaks[0].textPairs.size(), c.pairs);
    }
}

TEST(PeakTableStream, RefusesVersionFiveBeforeAnyPeak) {
    CPeakTable table;
    EXPECT_EQ(FailureCause([&] { Read(table, WrittenTable(5, {Written(1, 2, 3, "x")})); }),
              RecordReadError::BadData);
    EXPECT_TRUE(table.peaks.empty());
}

TEST(PeakTableStream, CountBeyondTheStreamFailsBeforeAllocating) {
    stgwriter::PeakTable written = WrittenTable(1, {Written(1, 2, 3, "x")});
    // A count of about four billion peaks cannot fit in the stream. The read ends with EndOfData
    // and the table is left empty, without reserving room for that many peaks.
    written.declaredCount = 0xFFFFFFFF;
    CPeakTable table;
    EXPECT_EQ(FailureCause([&] { Read(table, written); }), RecordReadError::EndOfData);
    EXPECT_TRUE(table.peaks.empty());
}

TEST(PeakTableStream, FailedReadKeepsPeaksReadAndSkipsTheRest) {
    CSignalArray signal;
    signal.samples = {0, 1, 4, 1, 0, 0};
    Bytes bytes =
        stgwriter::EncodeTable(WrittenTable(1, {Written(0, 4, 1, "a", 1), Written(1, 3, 2, "b")}));
    // Dropping the last two bytes cuts into the second peak's record after its name.
    bytes.resize(bytes.size() - 2);
    CPeakTable table;
    table.sourceSignal = &signal;
    EXPECT_EQ(FailureCause([&] { Read(table, bytes); }), RecordReadError::EndOfData);
    ASSERT_EQ(table.peaks.size(), 2u);
    EXPECT_EQ(table.peaks[0].componentName, "a");
    EXPECT_EQ(table.peaks[1].componentName, "b");
    // No link fix-up and no re-integration after a failure.
    EXPECT_EQ(table.peaks[1].prevPeak, -1);
    EXPECT_EQ(table.peaks[0].area, 0.0);
}

TEST(PeakTableStream, LinkFixUp) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> next;
        std::vector<std::int32_t> fixedNext;
        std::vector<std::int32_t> prev;
    };
    const Case cases[] = {
        {"chain", {1, 2, -1}, {1, 2, -1}, {-1, 0, 1}},
        {"out of range", {3, -5, -1}, {-1, -1, -1}, {-1, -1, -1}},
        {"two peaks at one", {1, -1, 1}, {1, -1, 1}, {-1, 2, -1}},
        {"self link", {-1, 1, -1}, {-1, 1, -1}, {-1, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<stgwriter::Peak> peaks;
        for (std::int32_t next : c.next) {
            peaks.push_back(Written(0, 1, 0, "p", next));
        }
        CPeakTable table;
        Read(table, WrittenTable(2, peaks));
        EXPECT_EQ(Links(table, false), c.fixedNext);
        EXPECT_EQ(Links(table, true), c.prev);
    }
}

TEST(PeakTableStream, PairListsOfVersionsThreeAndFour) {
    const std::vector<stgwriter::TextPair> written = {{"a", "1"}, {"", "2"}, {"a", "3"}};
    const Pairs all = {{"a", "1"}, {"", "2"}, {"a", "3"}};
    for (std::int32_t version : {3, 4}) {
        SCOPED_TRACE(version);
        stgwriter::Peak peak = Written(0, 1, 0, "p");
        peak.textPairs = written;
        stgwriter::PeakTable table = WrittenTable(version, {peak});
        table.tablePairs = written;
        CPeakTable read;
        Read(read, table);
        // Of the same three pairs, version 3 yields only the first, while version 4 keeps all
        // three, including the empty key and the repeated key. The rule applies to the peaks'
        // lists and the table's own list alike.
        const Pairs expected = version == 3 ? Pairs{{"a", "1"}} : all;
        EXPECT_EQ(read.peaks[0].textPairs, expected);
        EXPECT_EQ(read.tablePairs, expected);
    }
}

// A pair may take only two bytes of the stream but 64 of memory: a table holds at most 65,536
// pairs, its peaks' and its own together, and a count beyond that fails before any pair is
// read. The lists grow as the pairs are read.
TEST(PeakTableStream, TextPairsPerTableAreBounded) {
    struct Case {
        const char* what;
        std::int32_t version;
        std::size_t perPeak;  // pairs of each of two peaks
        std::size_t own;      // the table's own pairs
        bool refused;
    };
    constexpr std::size_t kLimit = kMaxTextPairsPerTable;
    const Case cases[] = {
        {"the table's own at the limit", 4, 0, kLimit, false},
        {"the table's own beyond", 4, 0, kLimit + 1, true},
        {"peaks' and own together beyond", 4, kLimit / 2, 1, true},
        {"version 3 beyond", 3, 0, kLimit + 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stgwriter::Peak peak = Written(0, 1, 0, "p");
        for (std::size_t i = 0; i < c.perPeak; ++i) {
            peak.textPairs.push_back({"", std::to_string(i)});
        }
        stgwriter::PeakTable written = WrittenTable(c.version, {peak, peak});
        written.tablePairs.resize(c.own);
        CPeakTable table;
        if (c.refused) {
            EXPECT_EQ(FailureCause([&] { Read(table, written); }), RecordReadError::BadData);
            // On refusal the table's own list stays empty, because the count is checked before any
            // pair is read.
            EXPECT_TRUE(table.tablePairs.empty());
        } else {
            Read(table, written);
            EXPECT_EQ(table.tablePairs.size(), c.own);
        }
    }
}

// Each peak's record is bounded on its own, as a passport is: a record longer than
// kMaxPeakRecordSize fails before its oversized field is read, whatever the records before it
// took; the table's own pair list has a bound of its own. The longest names a version-4 record
// holds, in either encoding, are read whole.
TEST(PeakTableStream, RecordBeyondItsSizeLimitIsRefused) {
    constexpr std::size_t kLimit = kMaxPeakRecordSize;
    const auto peakNamed = [](std::size_t length) {
        return Written(0, 1, 0, std::string(length, 'x'));
    };
    const auto table = [](std::vector<stgwriter::Peak> peaks,
                          stgwriter::TextEncoding encoding = stgwriter::TextEncoding::Cp1251) {
        stgwriter::PeakTable written = WrittenTable(4, std::move(peaks));
        written.encoding = encoding;
        return written;
    };
    stgwriter::Peak pairs = Written(0, 1, 0, "p");
    pairs.textPairs = {{"Примечание", std::string(kLimit, 'y')}};
    stgwriter::PeakTable ownPairs = table({Written(0, 1, 0, "p")});
    ownPairs.tablePairs = {{"Примечание", std::string(kMaxTablePairsSize, 'y')}};
    constexpr auto kUtf16 = stgwriter::TextEncoding::Utf16;
    struct Case {
        const char* what;
        stgwriter::PeakTable written;
        std::size_t nameRead;  // the last peak's name, read in full before any failure
        bool read;
    };
    // The 8-bit name of kLimit - 39 bytes is the longest that fits, and one byte more is refused.
    // UTF-16 names take two bytes per code unit, so their lengths are halved.
    const Case cases[] = {
        {"the longest 8-bit name", table({peakNamed(kLimit - 39)}), kLimit - 39, true},
        {"one byte beyond", table({peakNamed(kLimit - 38)}), kLimit - 38, false},
        {"the longest UTF-16 name", table({peakNamed((kLimit - 42) / 2)}, kUtf16),
         (kLimit - 42) / 2, true},
        {"one code unit beyond", table({peakNamed((kLimit - 40) / 2)}, kUtf16), (kLimit - 40) / 2,
         false},
        {"two records, each at the limit", table({peakNamed(kLimit - 39), peakNamed(kLimit - 39)}),
         kLimit - 39, true},
        {"a name of 4 MiB", table({peakNamed(4 << 20)}), 0, false},
        {"a text pair beyond", table({pairs}), 1, false},
        {"the table's own pairs beyond", ownPairs, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPeakTable read;
        if (c.read) {
            Read(read, c.written);
        } else {
            EXPECT_EQ(FailureCause([&] { Read(read, c.written); }), RecordReadError::BadData);
        }
        // A failing peak is still added to the table, so the number of peaks read always matches
        // the number written.
        ASSERT_EQ(read.peaks.size(), c.written.peaks.size());
        EXPECT_EQ(read.peaks.back().componentName.size(), c.nameRead);
    }
}

TEST(PeakTable, CopyCarriesNoSignalLink) {
    CSignalArray signal;
    CPeakTable table;
    table.sourceSignal = &signal;
    table.peaks.resize(2);
    table.peaks[1].area = 5;
    CPeakTable copy = table;
    // Both copy construction and copy assignment drop the link to the source signal but keep the
    // peaks and their areas.
    EXPECT_EQ(copy.sourceSignal, nullptr);
    EXPECT_EQ(copy.peaks[1].area, 5);
    copy = table;
    EXPECT_EQ(copy.sourceSignal, nullptr);
}

}  // namespace
