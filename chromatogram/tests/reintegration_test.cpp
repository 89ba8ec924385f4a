/*
 * Tests the sample interpolation of CSignalArray, single-peak integration in CPeak, and the
 * table-wide Reintegrate of CPeakTable. Reintegrate lays shared baselines along chains of linked
 * peaks and subtracts the areas of nested peaks. NestedAreas is checked bit for bit against a
 * direct every-pair subtraction on random bounds. ReadTableStream is checked against tables that
 * would need too much work. The helpers build signals, peaks and tables; a table only points at
 * its signal, so each signal must outlive the table built on it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "chromatogram/nestedareas.h"
#include "chromatogram/peaktable.h"
#include "chromatogram/recordreader.h"
#include "chromatogram/signalarray.h"
#include "chromatogram/testsupport/streamencoders.h"
#include "readhelpers.h"

namespace {

// Sample i lies at time start + i * step, as the ValueAt test below relies on.
CSignalArray Signal(std::vector<float> samples, double start = 0.0, double step = 1.0) {
    CSignalArray signal;
    signal.samples = std::move(samples);
    signal.start = start;
    signal.step = step;
    return signal;
}

// A -1 in prev or next means no link; other values index the table's peaks.
CPeak Peak(double start, double end, std::int32_t prev = -1, std::int32_t next = -1) {
    CPeak peak;
    peak.startTime = start;
    peak.endTime = end;
    peak.prevPeak = prev;
    peak.nextPeak = next;
    return peak;
}

CPeakTable Table(const CSignalArray& signal, std::vector<CPeak> peaks) {
    CPeakTable table;
    // Only the address is kept, not a copy of the signal.
    table.sourceSignal = &signal;
    table.peaks = std::move(peaks);
    return table;
}

TEST(SignalArray, ValueAtInterpolatesAndExtrapolates) {
    const CSignalArray signal = Signal({1, 3, 7}, 10, 2);
    // The samples 1, 3 and 7 lie at 10, 12 and 14. 11 and 13 are midpoints. 8 extends the first
    // segment's slope of 1 per unit down to -1, and 16 extends the last segment's slope of 2 up to
    // 11.
    const std::pair<double, double> cases[] = {
        {10, 1}, {12, 3}, {14, 7}, {11, 2}, {13, 5}, {8, -1}, {16, 11},
    };
    for (const auto& [x, y] : cases) {
        EXPECT_EQ(signal.ValueAt(x), y) << x;
    }
    // A NaN, or a time beyond the int32 range, maps to INT32_MIN; negative indices pass through
    // unchanged.
    EXPECT_EQ(ToSampleIndex(NAN), INT32_MIN);
    EXPECT_EQ(ToSampleIndex(3e9), INT32_MIN);
    EXPECT_EQ(ToSampleIndex(-7), -7);
}

TEST(IntegratePeak, AreaHeightAndApex) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        double start;
        double end;
        double area;
        double height;
        double apex;
    };
    const std::vector<float> bump = {0, 0, 2, 4, 2, 0, 0};
    // With bounds on samples the baseline is 0, and the trapezoids over 2, 4, 2 give 8. With
    // bounds between samples the baseline is 1 at both 1.5 and 4.5, so the pieces 0.25 + 2 + 2 +
    // 0.25 give 4.5 and the height is 4 - 1. A dip still counts with positive area and height.
    // With no sample inside, the apex is the midpoint of the bounds.
    const Case cases[] = {
        {"bounds on samples", bump, 1, 5, 8, 4, 3},
        {"bounds between samples", bump, 1.5, 4.5, 4.5, 3, 3},
        {"dip below the baseline", {0, 0, -2, -4, -2, 0, 0}, 1, 5, 8, 4, 3},
        {"constant signal", {5, 5, 5, 5, 5}, 0.5, 3.5, 0, 0, 1},
        {"first of equal maxima", {0, 3, 0, 3, 0}, 0, 4, 6, 3, 1},
        {"no sample inside", bump, 2.25, 2.75, 0, 0, 2.5},
        {"bounds beyond the samples", {2, 2, 2}, -3, 6, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CSignalArray signal = Signal(c.samples);
        CPeak peak = Peak(c.start, c.end);
        peak.IntegratePeak(signal);
        EXPECT_NEAR(peak.area, c.area, 1e-12);
        EXPECT_NEAR(peak.height, c.height, 1e-12);
        EXPECT_EQ(peak.apexTime, c.apex);
        // A peak integrated alone takes its baselines from the signal's own values at its bounds.
        EXPECT_EQ(peak.baselineAtStart, signal.ValueAt(c.start));
        EXPECT_EQ(peak.baselineAtEnd, signal.ValueAt(c.end));
    }
}

TEST(IntegratePeak, StepZeroTakesTheNoSampleBranchOnTheFirstSample) {
    // With step 0 every time maps to the first sample, so ValueAt gives 2 on both sides.
    const CSignalArray signal = Signal({2, 5, 9}, 0, 0);
    EXPECT_EQ(signal.ValueAt(-4), 2);
    EXPECT_EQ(signal.ValueAt(7), 2);
    CPeak peak = Peak(1, 3);
    peak.IntegratePeak(signal);
    // The apex 2 is the midpoint of the bounds, the result seen when no sample lies inside.
    EXPECT_EQ(peak.apexTime, 2);
    EXPECT_EQ(peak.height, 0);
    EXPECT_EQ(peak.area, 0);
}

TEST(Reintegrate, GroupSharesOneBaselineFromHeadStartToTailEnd) {
    // y = x, except a raised sample under the head's start.
    const CSignalArray signal = Signal({0, 5, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The chain runs 0 to 1 to 2; head 0 starts at time 1 and tail 2 ends at time 9.
    CPeakTable table = Table(signal, {Peak(1, 3, -1, 1), Peak(3, 6, 0, 2), Peak(6, 9, 1, -1)});
    table.Reintegrate();
    // The line through (1, 5) and (9, 9).
    const double expected[][2] = {{5, 6}, {6, 7.5}, {7.5, 9}};
    // The slope is (9 - 5) / 8 = 0.5, so the line gives 6 at time 3 and 7.5 at time 6, and
    // adjacent peaks share those values.
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(table.peaks[i].baselineAtStart, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(table.peaks[i].baselineAtEnd, expected[i][1]) << i;
    }
}

TEST(Reintegrate, LastHeadIntoASharedChainSetsIt) {
    const CSignalArray signal = Signal({0, 5, 0, 1, 0, 0, 0, 3, 0});
    // Heads 0 and 1 both link to tail 2, and peak 2 links back only to 1.
    CPeakTable table = Table(signal, {Peak(1, 2, -1, 2), Peak(3, 4, -1, 2), Peak(5, 7, 1, -1)});
    table.Reintegrate();
    // Peak 2 lies on the line of head 1; head 0 keeps its own line to the shared tail.
    EXPECT_DOUBLE_EQ(table.peaks[2].baselineAtStart, 2);
    // Head 1's line runs from (3, 1) to (7, 3) with slope 0.5, giving 2 at time 5 and 3 at time 7.
    EXPECT_DOUBLE_EQ(table.peaks[2].baselineAtEnd, 3);
    // Head 0's line runs from (1, 5) to the shared tail end (7, 3), so at its own end, time 2, it
    // stands at 5 - 2/6.
    EXPECT_DOUBLE_EQ(table.peaks[0].baselineAtEnd, 5 - 2.0 / 6);
    EXPECT_DOUBLE_EQ(table.peaks[1].baselineAtStart, 1);
}

TEST(Reintegrate, LoopingChainsEndAndTakeTheirOwnBounds) {
    const CSignalArray signal = Signal({0, 4, 1, 6, 2, 8, 3});
    struct Case {
        const char* what;
        std::vector<CPeak> peaks;
    };
    // A ring, a self link and a head leading into a ring never reach a tail, and every peak in
    // them is expected to keep baselines from its own bounds.
    const Case cases[] = {
        {"ring", {Peak(1, 2, 1, 1), Peak(3, 5, 0, 0)}},
        {"self link", {Peak(1, 2, 0, 0)}},
        {"head into a ring", {Peak(0, 1, -1, 1), Peak(1, 3, 2, 2), Peak(4, 5, 1, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPeakTable table = Table(signal, c.peaks);
        table.Reintegrate();
        for (const CPeak& peak : table.peaks) {
            EXPECT_EQ(peak.baselineAtStart, signal.ValueAt(peak.startTime));
            EXPECT_EQ(peak.baselineAtEnd, signal.ValueAt(peak.endTime));
        }
    }
}

TEST(Reintegrate, NestedPeaksLoseInnerAreasInIndexOrder) {
    const CSignalArray signal = Signal({0, 1, 3, 6, 3, 1, 0, 2, 0});
    // This is the area of a peak integrated alone, before any nested subtraction.
    auto alone = [&](CPeak peak) {
        peak.IntegratePeak(signal);
        return peak.area;
    };
    // Peak 0 spans peaks 1 and 2; peak 2 lies inside peak 1.
    CPeakTable spanning = Table(signal, {Peak(0, 6), Peak(1, 5), Peak(2, 4)});
    const double a0 = alone(spanning.peaks[0]);
    const double a1 = alone(spanning.peaks[1]);
    const double a2 = alone(spanning.peaks[2]);
    // Peaks are handled in index order, and each one subtracts the current areas of the peaks
    // inside it: peak 0 subtracts a1 and a2 before peak 1 has lost a2.
    spanning.Reintegrate();
    EXPECT_EQ(spanning.peaks[0].area, a0 - a1 - a2);
    EXPECT_EQ(spanning.peaks[1].area, a1 - a2);
    EXPECT_EQ(spanning.peaks[2].area, a2);

    // Identical bounds count both ways; peak 1 has another area as head of a group.
    CPeakTable same = Table(signal, {Peak(1, 5), Peak(1, 5, -1, 2), Peak(5, 8, 1, -1)});
    same.Reintegrate();
    CPeakTable groupOnly = Table(signal, {Peak(1, 5, -1, 1), Peak(5, 8, 0, -1)});
    groupOnly.Reintegrate();
    const double a = alone(same.peaks[0]);
    const double b = groupOnly.peaks[0].area;
    ASSERT_NE(a, b);
    // Peak 0 subtracts peak 1's area b, and peak 1 then subtracts peak 0's already reduced a - b.
    EXPECT_EQ(same.peaks[0].area, a - b);
    EXPECT_EQ(same.peaks[1].area, b - (a - b));
}

TEST(Reintegrate, NeedsTwoSamples) {
    const CSignalArray signal = Signal({3});
    CPeakTable table = Table(signal, {Peak(0, 1)});
    // With a single sample nothing is integrated, so the area and the baseline stay 0.
    table.Reintegrate();
    EXPECT_EQ(table.peaks[0].area, 0);
    EXPECT_EQ(table.peaks[0].baselineAtStart, 0);
}

// The nested-area step compared every peak with every other one. The indexed step must give
// the same areas bit for bit: ties, identical and inverted bounds, zero widths, infinities and
// bounds that are not numbers.
TEST(NestedAreas, SameBitsAsComparingEveryPair) {
    // For each k in index order, this subtracts the current area of every other peak whose bounds
    // lie within k's, so reduced areas of lower indices feed later ones. A NaN in any of the four
    // bounds compared makes the test false, so such a peak neither contains nor lies in the other.
    auto allPairs = [](std::vector<CPeak> peaks) {
        for (std::size_t k = 0; k < peaks.size(); ++k) {
            for (std::size_t m = 0; m < peaks.size(); ++m) {
                if (m != k && peaks[m].startTime >= peaks[k].startTime &&
                    peaks[m].endTime <= peaks[k].endTime) {
                    peaks[k].area -= peaks[m].area;
                }
            }
        }
        return peaks;
    };
    const double bounds[] = {
        -std::numeric_limits<double>::infinity(), -1.5, -0.0, 0.0, 0.25, 1, 2, 3.75, 7,
        std::numeric_limits<double>::infinity(),  NAN};
    // The seed is fixed, so a failure repeats with the same peaks.
    std::mt19937 random(20240312);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(bounds) - 1);
    std::uniform_real_distribution<double> area(-1e3, 1e6);
    std::uniform_real_distribution<double> anywhere(-10, 10);
    for (int round = 0; round < 300; ++round) {
        // Tables hold 1 to 40 peaks, cycling with the round.
        std::vector<CPeak> peaks(1 + round % 40);
        for (CPeak& peak : peaks) {
            // Half the peaks take bounds from the edge-case set, so ties, signed zeros, infinities
            // and NaN recur; the rest are spread over -10 to 10.
            const bool fromSet = random() % 2 == 0;
            peak.startTime = fromSet ? bounds[pick(random)] : anywhere(random);
            peak.endTime = fromSet ? bounds[pick(random)] : anywhere(random);
            peak.area = area(random);
        }
        const std::vector<CPeak> expected = allPairs(peaks);
        NestedAreas(peaks).Subtract(peaks);
        for (std::size_t i = 0; i < peaks.size(); ++i) {
            // The areas are compared as bits, so only identical results pass, including the sign
            // of a zero.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(peaks[i].area),
                      std::bit_cast<std::uint64_t>(expected[i].area))
                << "round " << round << ", peak " << i;
        }
    }
}

// No chromatogram asks for minutes of integration: peaks covering the signal more than 16 times
// over in all, nesting more than 4 pairs per peak and 1024 more (a table of thousands of peaks
// with the same bounds nests every pair), or more peaks than any chromatogram holds, are refused
// as bad data before any peak changes.
TEST(Reintegrate, RefusesWorkNoChromatogramNeeds) {
    struct Case {
        const char* what;
        std::size_t samples;
        std::size_t peaks;
        double start;
        double end;
        double spacing;  // between the bounds of one peak and the next
        bool refused;
    };
    // 16 peaks over 0 to 999 cover the signal 16 times, and a 17th goes over; peaks reaching past
    // both ends are refused too. For n identical zero-width peaks, n(n - 1) pairs nest against a
    // limit of 4n + 1024: 34 peaks give 1122 of 1160, and 35 give 1190 of 1164. Peaks 0.5 wide at
    // spacing 1 never nest, so only the limit on the peak count applies to them.
    const Case cases[] = {
        {"16 peaks over the whole signal", 1000, 16, 0, 999, 0, false},
        {"17 peaks over the whole signal", 1000, 17, 0, 999, 0, true},
        {"17 peaks beyond both ends", 1000, 17, -5e6, 5e6, 0, true},
        {"34 identical peaks, 1122 pairs", 5000, 34, 3, 3, 0, false},
        {"35 identical peaks, 1190 pairs", 5000, 35, 3, 3, 0, true},
        {"40,000 zero records", 4000, 40000, 0, 0, 0, true},
        {"65,536 narrow peaks", 70000, kMaxPeaksPerTable, 0, 0.5, 1, false},
        {"65,537 narrow peaks", 70000, kMaxPeaksPerTable + 1, 0, 0.5, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The samples are constant; only the bounds matter here.
        const CSignalArray signal = Signal(std::vector<float>(c.samples, 1.0f));
        stgwriter::PeakTable written;
        written.version = 1;
        for (std::size_t i = 0; i < c.peaks; ++i) {
            const double shift = c.spacing * static_cast<double>(i);
            written.peaks.push_back({c.start + shift, c.end + shift});
        }
        const stgwriter::Bytes bytes = stgwriter::EncodeTable(written);
        CPeakTable table;
        table.sourceSignal = &signal;
        auto stream = StreamOf(bytes);
        auto read = [&] {
            // The whole encoded table is offered as the stream size.
            table.ReadTableStream(stream, static_cast<std::uint32_t>(bytes.size()));
        };
        if (c.refused) {
            EXPECT_EQ(FailureCause(read), RecordReadError::BadData);
            // A refused table keeps every area at 0, so no peak was integrated before the refusal.
            for (const CPeak& peak : table.peaks) {
                EXPECT_EQ(peak.area, 0.0);
            }
        } else {
            EXPECT_NO_THROW(read());
            EXPECT_EQ(table.peaks.size(), c.peaks);
        }
    }
}

}  // namespace
