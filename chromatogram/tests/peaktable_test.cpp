#include "chromatogram/peaktable.h"

#include <gtest/gtest.h>

#include "chromatogram/recordreader.h"
#include "chromatogram/signalarray.h"
#include "recordbytes.h"

namespace {

using Pairs = std::vector<TextPair>;

struct PeakSpec {
    double start = 0;
    double end = 0;
    double concentration = 0;
    std::string name;
    std::int32_t next = -1;
    std::int32_t attribute = 0;
    Pairs pairs;
};

RecordBytes& OldRecord(RecordBytes& out, const PeakSpec& p, const std::string& name32) {
    out.F64(p.end).F64(p.start).F64(p.concentration);
    std::string name = name32;
    name.resize(32, '\0');
    return out.Raw(name).I32(p.next).Raw(std::string(52, '\x55'));
}

void PairList(RecordBytes& out, const Pairs& pairs) {
    out.U32(static_cast<std::uint32_t>(pairs.size()));
    for (const TextPair& pair : pairs) {
        out.Text(pair.first).Text(pair.second);
    }
}

RecordBytes NewTable(std::int32_t version, const std::vector<PeakSpec>& peaks,
                     const Pairs& tablePairs = {}) {
    RecordBytes out;
    out.U32(0x125FFE11).U32(0xA2D28C45).I32(version).U32(static_cast<std::uint32_t>(peaks.size()));
    for (const PeakSpec& p : peaks) {
        if (version == 0) {
            OldRecord(out, p, p.name);
            continue;
        }
        out.F64(p.start).F64(p.end).F64(p.concentration).Text(p.name).I32(p.next);
        if (version >= 2) {
            out.I32(p.attribute);
        }
        if (version >= 3) {
            PairList(out, p.pairs);
        }
    }
    if (version >= 3) {
        PairList(out, tablePairs);
    }
    return out;
}

void Read(CPeakTable& table, const RecordBytes& bytes) {
    auto stream = bytes.Stream();
    table.ReadTableStream(stream, static_cast<std::uint32_t>(bytes.bytes.size()));
}

RecordReadError::Cause ReadFailure(CPeakTable& table, const RecordBytes& bytes) {
    try {
        Read(table, bytes);
    } catch (const RecordReadError& error) {
        return error.cause();
    }
    ADD_FAILURE() << "read did not fail";
    return RecordReadError::FileError;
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
    Read(table, RecordBytes().Raw("1234567"));
    EXPECT_TRUE(table.peaks.empty());
}

TEST(PeakTableStream, OldLayoutReadsWholeRecordsOnly) {
    RecordBytes bytes;
    OldRecord(bytes, {1.5, 2.5, 12.25, "", 1}, "\xcc\xe5\xf2\xe0\xed");
    OldRecord(bytes, {3.0, 4.0, 0.5, "", -1}, std::string(32, 'N'));
    bytes.Raw("tail!!");
    ASSERT_EQ(bytes.bytes.size(), 230u);
    CPeakTable table;
    Read(table, bytes);
    ASSERT_EQ(table.peaks.size(), 2u);
    const CPeak& first = table.peaks[0];
    EXPECT_EQ(first.startTime, 1.5);
    EXPECT_EQ(first.endTime, 2.5);
    EXPECT_EQ(first.concentration, 12.25);
    EXPECT_EQ(first.componentName, "Метан");
    EXPECT_EQ(first.nextPeak, 1);
    EXPECT_EQ(table.peaks[1].componentName, std::string(32, 'N'));
    EXPECT_EQ(table.peaks[1].position, 1);
    EXPECT_EQ(table.peaks[1].prevPeak, 0);
}

TEST(PeakTableStream, VersionsOfTheNewLayout) {
    const std::vector<PeakSpec> peaks = {{1, 2, 3, "\xdd\xf2\xe0\xed", -1, 7, {{"k", "v"}}}};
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
        Read(table, NewTable(c.version, peaks));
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
    EXPECT_EQ(ReadFailure(table, NewTable(5, {{1, 2, 3, "x"}})), RecordReadError::BadData);
    EXPECT_TRUE(table.peaks.empty());
}

TEST(PeakTableStream, CountBeyondTheStreamFailsBeforeAllocating) {
    RecordBytes bytes;
    bytes.U32(0x125FFE11).U32(0xA2D28C45).I32(1).U32(0xFFFFFFFF).F64(1);
    CPeakTable table;
    EXPECT_EQ(ReadFailure(table, bytes), RecordReadError::EndOfData);
    EXPECT_TRUE(table.peaks.empty());
}

TEST(PeakTableStream, FailedReadKeepsPeaksReadAndSkipsTheRest) {
    CSignalArray signal;
    signal.samples = {0, 1, 4, 1, 0, 0};
    RecordBytes bytes = NewTable(1, {{0, 4, 1, "a", 1}, {1, 3, 2, "b"}});
    bytes.bytes.resize(bytes.bytes.size() - 2);
    CPeakTable table;
    table.sourceSignal = &signal;
    EXPECT_EQ(ReadFailure(table, bytes), RecordReadError::EndOfData);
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
        std::vector<PeakSpec> peaks;
        for (std::int32_t next : c.next) {
            peaks.push_back({0, 1, 0, "p", next});
        }
        CPeakTable table;
        Read(table, NewTable(2, peaks));
        EXPECT_EQ(Links(table, false), c.fixedNext);
        EXPECT_EQ(Links(table, true), c.prev);
    }
}

TEST(PeakTableStream, PairListsOfVersionsThreeAndFour) {
    const Pairs written = {{"a", "1"}, {"", "2"}, {"a", "3"}};
    CPeakTable v3;
    Read(v3, NewTable(3, {{0, 1, 0, "p", -1, 0, written}}, written));
    EXPECT_EQ(v3.peaks[0].textPairs, (Pairs{{"a", "1"}}));
    EXPECT_EQ(v3.tablePairs, (Pairs{{"a", "1"}}));

    CPeakTable v4;
    Read(v4, NewTable(4, {{0, 1, 0, "p", -1, 0, written}}, written));
    EXPECT_EQ(v4.peaks[0].textPairs, written);
    EXPECT_EQ(v4.tablePairs, written);
}

TEST(PeakTable, CopyCarriesNoSignalLink) {
    CSignalArray signal;
    CPeakTable table;
    table.sourceSignal = &signal;
    table.peaks.resize(2);
    table.peaks[1].area = 5;
    CPeakTable copy = table;
    EXPECT_EQ(copy.sourceSignal, nullptr);
    EXPECT_EQ(copy.peaks[1].area, 5);
    copy = table;
    EXPECT_EQ(copy.sourceSignal, nullptr);
}

}  // namespace
