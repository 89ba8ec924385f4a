// Re-integration of the peaks from the raw signal: group baselines, apex, height and area.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "chromatogram/nestedareas.h"
#include "chromatogram/peak.h"
#include "chromatogram/peaktable.h"
#include "chromatogram/recordreader.h"
#include "chromatogram/signalarray.h"

namespace {

// The first and the last sample within [s, e]; last < first when none lies there.
struct SampleRange {
    std::int64_t first;
    std::int64_t last;
};

SampleRange SamplesWithin(double s, double e, const CSignalArray& signal) {
    const double x0 = signal.start;
    const double d = signal.step;
    const auto n = static_cast<std::int64_t>(signal.samples.size());
    std::int64_t first = ToSampleIndex(std::ceil((s - x0) / d));
    if (first < 0) {
        first = 0;
    }
    std::int64_t last = ToSampleIndex(std::floor((e - x0) / d));
    if (last > n - 1) {
        last = n - 1;
    }
    return {first, last};
}

// Every peak walks the samples within its bounds. Peaks of a real chromatogram cover the signal
// about once (groups and nested peaks a few times over); a table whose peaks together cover it
// more than this many times over is refused rather than integrated for minutes.
constexpr std::uint64_t kMaxCoveragePerSample = 16;

void CheckIntegrationWork(const std::vector<CPeak>& peaks, const CSignalArray& signal) {
    const std::uint64_t limit = kMaxCoveragePerSample * signal.samples.size();
    std::uint64_t covered = 0;
    for (const CPeak& peak : peaks) {
        const SampleRange range = SamplesWithin(peak.startTime, peak.endTime, signal);
        if (range.last >= range.first) {
            covered += static_cast<std::uint64_t>(range.last - range.first + 1);
            if (covered > limit) {
                throw RecordReadError(RecordReadError::BadData,
                                      "peaks cover the signal more often than any chromatogram");
            }
        }
    }
}

}  // namespace

void CPeak::SetGroupBaseline(double ta, double tb, const CSignalArray& signal) {
    const double ya = signal.ValueAt(ta);
    const double yb = signal.ValueAt(tb);
    if (ta == tb) {
        baselineAtStart = ya;
        baselineAtEnd = ya;
        return;
    }
    baselineAtStart = ya + (startTime - ta) * (yb - ya) / (tb - ta);
    baselineAtEnd = ya + (endTime - ta) * (yb - ya) / (tb - ta);
}

void CPeak::IntegratePeak(const CSignalArray& signal) {
    const double s = startTime;
    const double e = endTime;
    const double x0 = signal.start;
    const double d = signal.step;
    const auto [first, last] = SamplesWithin(s, e, signal);
    const double fs = signal.ValueAt(s);
    const double fe = signal.ValueAt(e);
    if (prevPeak < 0 && nextPeak < 0) {
        baselineAtStart = fs;
        baselineAtEnd = fe;
    }
    const double bs = baselineAtStart;
    const double be = baselineAtEnd;

    double raw = 0.0;
    if (last < first) {
        apexTime = (s + e) / 2;
        height = (fs + fe) / 2 - (bs + be) / 2;
        // No sample lies inside, so the signal is one straight piece between the bounds.
        raw = (fs + fe) * (e - s) / 2;
    } else {
        height = std::numeric_limits<double>::lowest();
        apexTime = 0.0;
        double sum = 0.0;
        for (std::int64_t i = first; i <= last; ++i) {
            const double t = static_cast<double>(i) * d + x0;
            const double baseline = e == s ? bs : bs + (be - bs) * (t - s) / (e - s);
            const double y = signal.samples[i];
            const double dev = std::fabs(y - baseline);
            if (dev > height) {
                height = dev;
                apexTime = t;
            }
            sum += y;
        }
        const double yFirst = signal.samples[first];
        const double yLast = signal.samples[last];
        const double tFirst = static_cast<double>(first) * d + x0;
        const double tLast = static_cast<double>(last) * d + x0;
        raw = d * sum - d * (yFirst + yLast) / 2 +
              ((e - tLast) * (yLast + fe) + (tFirst - s) * (yFirst + fs)) / 2;
    }
    area = std::fabs(raw - (bs + be) * (e - s) / 2);
}

void CPeakTable::Reintegrate() {
    if (sourceSignal == nullptr || sourceSignal->samples.size() < 2) {
        return;
    }
    const CSignalArray& signal = *sourceSignal;
    CheckIntegrationWork(peaks, signal);
    const NestedAreas nested(peaks);
    SetGroupBaselines(signal);
    for (CPeak& peak : peaks) {
        peak.IntegratePeak(signal);
    }
    nested.Subtract(peaks);
}

// Every group shares the straight baseline from its head's start to its tail's end. When heads
// lead into the same chain, the one with the highest index sets the shared members, as if each
// head's chain were walked in index order. A chain whose links never reach -1 is no group: its
// members take their baselines from their own bounds, like peaks in no group.
void CPeakTable::SetGroupBaselines(const CSignalArray& signal) {
    const auto count = static_cast<std::int32_t>(peaks.size());
    constexpr std::int32_t kLooping = -2;
    constexpr std::int32_t kUnknown = -3;
    // A link outside the table ends its chain.
    auto next = [&](std::int32_t node) {
        const std::int32_t g = peaks[node].nextPeak;
        return g < count ? g : -1;
    };
    // The tail each peak's chain ends in, or kLooping; one pass over the links.
    std::vector<std::int32_t> tail(count, kUnknown);
    std::vector<bool> onPath(count, false);
    std::vector<std::int32_t> path;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t node = i;
        std::int32_t result = kUnknown;
        while (result == kUnknown) {
            if (tail[node] != kUnknown) {
                result = tail[node];
            } else if (onPath[node]) {
                result = kLooping;
            } else if (next(node) < 0) {
                result = node;
            } else {
                onPath[node] = true;
                path.push_back(node);
                node = next(node);
            }
        }
        if (result == node) {
            tail[node] = node;
        }
        for (std::int32_t member : path) {
            tail[member] = result;
            onPath[member] = false;
        }
        path.clear();
    }

    std::vector<bool> assigned(count, false);
    for (std::int32_t h = count - 1; h >= 0; --h) {
        const CPeak& head = peaks[h];
        if (head.nextPeak < 0 || head.prevPeak >= 0 || tail[h] == kLooping) {
            continue;
        }
        const double ta = head.startTime;
        const double tb = peaks[tail[h]].endTime;
        for (std::int32_t node = h; node >= 0 && !assigned[node]; node = next(node)) {
            peaks[node].SetGroupBaseline(ta, tb, signal);
            assigned[node] = true;
        }
    }
    for (std::int32_t i = 0; i < count; ++i) {
        if (tail[i] == kLooping) {
            peaks[i].baselineAtStart = signal.ValueAt(peaks[i].startTime);
            peaks[i].baselineAtEnd = signal.ValueAt(peaks[i].endTime);
        }
    }
}
