#pragma once

#include <cstddef>
#include <vector>

#include "chromatogram/peak.h"

// Most (outer, inner) pairs of nested peaks a table may hold, per peak of the table. Real
// chromatograms nest a few riders in a peak, a few levels deep; a table of thousands of peaks
// with the same bounds would nest every peak in every other one.
inline constexpr std::size_t kMaxNestedPairsPerPeak = 64;

// The last step of the re-integration: every peak loses the areas of the other peaks lying
// within its bounds (start at or after its start, end at or before its end), each as it stands
// at that moment: peaks are taken in index order, and the inner ones in index order too. The
// result is bit for bit that of comparing every peak with every other, with work in proportion
// to the nested pairs rather than to the square of the peaks.
class NestedAreas {
public:
    // Indexes the peaks' bounds. Throws RecordReadError (bad data) when the peaks form more than
    // kMaxNestedPairsPerPeak nested pairs per peak.
    explicit NestedAreas(const std::vector<CPeak>& peaks);

    // Subtracts the inner areas; `peaks` are those indexed, with their bounds unchanged.
    void Subtract(std::vector<CPeak>& peaks) const;

private:
    // A node of the tree over the sorted peaks, with the range of positions it covers.
    struct Node {
        std::size_t node, lo, hi;
    };

    // Calls found(i) for every peak i other than `outer` within outer's bounds, in no
    // particular order, until found returns false.
    template <class Found>
    void ForEachInside(const CPeak& outer, std::size_t outerIndex, Found&& found) const;

    // Peaks with comparable bounds sorted by start, their starts, and a tree holding the least
    // end below every node: the peaks inside a peak are found by descending only into subtrees
    // that hold one.
    std::vector<std::size_t> order_;
    std::vector<double> starts_;
    std::size_t leaves_ = 1;
    std::vector<double> leastEnd_;
    mutable std::vector<Node> pending_;
};
