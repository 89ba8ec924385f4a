/*
 * Finds, for each peak, the other peaks within its bounds, then subtracts their areas. The
 * constructor sorts the peaks by start, builds a binary tree holding the least end below each
 * node, and collects each peak's inner indices into one flat array with offsets. It then frees the
 * search structures, so Subtract only walks the stored pairs.
 */
#include "nestedareas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "chromatogram/recordreader.h"

NestedAreas::NestedAreas(const std::vector<CPeak>& peaks) {
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        // A bound that is not a number compares false: such a peak nests nothing and lies in
        // nothing.
        if (!std::isnan(peaks[i].startTime) && !std::isnan(peaks[i].endTime)) {
            order_.push_back(i);
        }
    }
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        return peaks[a].startTime < peaks[b].startTime;
    });
    starts_.reserve(order_.size());
    for (std::size_t i : order_) {
        starts_.push_back(peaks[i].startTime);
    }
    // Rounds up to a power of two, e.g. 5 sortable peaks give 8 leaves; unused leaves keep
    // +infinity and never pass the end test.
    while (leaves_ < order_.size()) {
        leaves_ *= 2;
    }
    leastEnd_.assign(2 * leaves_, std::numeric_limits<double>::infinity());
    for (std::size_t k = 0; k < order_.size(); ++k) {
        leastEnd_[leaves_ + k] = peaks[order_[k]].endTime;
    }
    // Each inner node takes the smaller end of its children, so node 1 holds the least end of all.
    for (std::size_t node = leaves_ - 1; node >= 1; --node) {
        leastEnd_[node] = std::min(leastEnd_[2 * node], leastEnd_[2 * node + 1]);
    }

    // Computed in 64 bits, e.g. 100 peaks allow 4 * 100 + 1024 = 1424 pairs.
    const std::uint64_t maxPairs =
        kMaxNestedPairsPerPeak * static_cast<std::uint64_t>(peaks.size()) + kMaxNestedPairsBase;
    innerBegin_.reserve(peaks.size() + 1);
    innerBegin_.push_back(0);
    for (std::size_t k = 0; k < peaks.size(); ++k) {
        ForEachInside(peaks[k], k, [&](std::size_t m) {
            if (inner_.size() >= maxPairs) {
                throw RecordReadError(RecordReadError::BadData,
                                      "peaks nested beyond any chromatogram");
            }
            inner_.push_back(static_cast<std::uint32_t>(m));
        });
        // The subtractions go in index order, keeping the rounding of the all-pairs comparison.
        std::sort(inner_.begin() + static_cast<std::ptrdiff_t>(innerBegin_.back()), inner_.end());
        innerBegin_.push_back(inner_.size());
    }
    order_ = {};
    starts_ = {};
    leastEnd_ = {};
    pending_ = {};
}

template <class Found>
void NestedAreas::ForEachInside(const CPeak& outer, std::size_t outerIndex, Found&& found) {
    const double start = outer.startTime;
    const double end = outer.endTime;
    if (std::isnan(start) || std::isnan(end)) {
        return;
    }
    // Sorted positions before this have starts below outer's start, so they cannot lie inside it;
    // equal starts are kept.
    const auto first = static_cast<std::size_t>(
        std::lower_bound(starts_.begin(), starts_.end(), start) - starts_.begin());
    pending_.assign(1, {1, 0, leaves_});
    while (!pending_.empty()) {
        const Node n = pending_.back();
        pending_.pop_back();
        // Skips a subtree lying wholly before `first`, wholly in the unused leaves, or whose least
        // end is past outer's end.
        if (n.hi <= first || n.lo >= order_.size() || !(leastEnd_[n.node] <= end)) {
            continue;
        }
        if (n.hi - n.lo == 1) {
            const std::size_t inner = order_[n.lo];
            // Outer always meets its own bounds, so it is excluded by index.
            if (inner != outerIndex) {
                found(inner);
            }
            continue;
        }
        const std::size_t mid = (n.lo + n.hi) / 2;
        pending_.push_back({2 * n.node + 1, mid, n.hi});
        pending_.push_back({2 * n.node, n.lo, mid});
    }
}

// Areas change in place: an inner peak with a lower index has already lost its own inner areas,
// one with a higher index still has its full area.
void NestedAreas::Subtract(std::vector<CPeak>& peaks) const {
    for (std::size_t k = 0; k + 1 < innerBegin_.size(); ++k) {
        for (std::size_t i = innerBegin_[k]; i < innerBegin_[k + 1]; ++i) {
            peaks[k].area -= peaks[inner_[i]].area;
        }
    }
}
