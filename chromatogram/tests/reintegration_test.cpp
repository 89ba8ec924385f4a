#include <gtest/gtest.h>

#include <cmath>

#include "chromatogram/peaktable.h"
#include "chromatogram/signalarray.h"

namespace {

CSignalArray Signal(std::vector<float> samples, double start = 0.0, double step = 1.0) {
    CSignalArray signal;
    signal.samples = std::move(samples);
    signal.start = start;
    signal.step = step;
    return signal;
}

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
    table.sourceSignal = &signal;
    table.peaks = std::move(peaks);
    return table;
}

TEST(SignalArray, ValueAtInterpolatesAndExtrapolates) {
    const CSignalArray signal = Signal({1, 3, 7}, 10, 2);
    const std::pair<double, double> cases[] = {
        {10, 1}, {12, 3}, {14, 7}, {11, 2}, {13, 5}, {8, -1}, {16, 11},
    };
    for (const auto& [x, y] : cases) {
        EXPECT_EQ(signal.ValueAt(x), y) << x;
    }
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
        EXPECT_EQ(peak.baselineAtStart, signal.ValueAt(c.start));
        EXPECT_EQ(peak.baselineAtEnd, signal.ValueAt(c.end));
    }
}

TEST(IntegratePeak, StepZeroTakesTheNoSampleBranchOnTheFirstSample) {
    const CSignalArray signal = Signal({2, 5, 9}, 0, 0);
    EXPECT_EQ(signal.ValueAt(-4), 2);
    EXPECT_EQ(signal.ValueAt(7), 2);
    CPeak peak = Peak(1, 3);
    peak.IntegratePeak(signal);
    EXPECT_EQ(peak.apexTime, 2);
    EXPECT_EQ(peak.height, 0);
    EXPECT_EQ(peak.area, 0);
}

TEST(Reintegrate, GroupSharesOneBaselineFromHeadStartToTailEnd) {
    // y = x, except a raised sample under the head's start.
    const CSignalArray signal = Signal({0, 5, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    CPeakTable table = Table(signal, {Peak(1, 3, -1, 1), Peak(3, 6, 0, 2), Peak(6, 9, 1, -1)});
    table.Reintegrate();
    // The line through (1, 5) and (9, 9).
    const double expected[][2] = {{5, 6}, {6, 7.5}, {7.5, 9}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(table.peaks[i].baselineAtStart, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(table.peaks[i].baselineAtEnd, expected[i][1]) << i;
    }
}

TEST(Reintegrate, LastHeadIntoASharedChainSetsIt) {
    const CSignalArray signal = Signal({0, 5, 0, 1, 0, 0, 0, 3, 0});
    CPeakTable table = Table(signal, {Peak(1, 2, -1, 2), Peak(3, 4, -1, 2), Peak(5, 7, 1, -1)});
    table.Reintegrate();
    // Peak 2 lies on the line of head 1; head 0 keeps its own line to the shared tail.
    EXPECT_DOUBLE_EQ(table.peaks[2].baselineAtStart, 2);
    EXPECT_DOUBLE_EQ(table.peaks[2].baselineAtEnd, 3);
    EXPECT_DOUBLE_EQ(table.peaks[0].baselineAtEnd, 5 - 2.0 / 6);
    EXPECT_DOUBLE_EQ(table.peaks[1].baselineAtStart, 1);
}

TEST(Reintegrate, LoopingChainsEndAndTakeTheirOwnBounds) {
    const CSignalArray signal = Signal({0, 4, 1, 6, 2, 8, 3});
    struct Case {
        const char* what;
        std::vector<CPeak> peaks;
    };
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
    auto alone = [&](CPeak peak) {
        peak.IntegratePeak(signal);
        return peak.area;
    };
    // Peak 0 spans peaks 1 and 2; peak 2 lies inside peak 1.
    CPeakTable spanning = Table(signal, {Peak(0, 6), Peak(1, 5), Peak(2, 4)});
    const double a0 = alone(spanning.peaks[0]);
    const double a1 = alone(spanning.peaks[1]);
    const double a2 = alone(spanning.peaks[2]);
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
    EXPECT_EQ(same.peaks[0].area, a - b);
    EXPECT_EQ(same.peaks[1].area, b - (a - b));
}

TEST(Reintegrate, NeedsTwoSamples) {
    const CSignalArray signal = Signal({3});
    CPeakTable table = Table(signal, {Peak(0, 1)});
    table.Reintegrate();
    EXPECT_EQ(table.peaks[0].area, 0);
    EXPECT_EQ(table.peaks[0].baselineAtStart, 0);
}

}  // namespace
