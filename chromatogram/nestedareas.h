#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chromatogram/peak.h"

// Most (outer, inner) pairs of nested peaks a table may hold: kMaxNestedPairsPerPeak per peak
// and kMaxNestedPairsBase more. Real chromatograms nest a few riders in some peaks, a level or
// two deep; a table of thousands of peaks with the same bounds would nest every peak in every
// other one. The pairs are found and kept, so the limit bounds that work and memory.
inline constexpr std::size_t kMaxNestedPairsPerPeak = 4;
inline constexpr std::size_t kMaxNestedPairsBase = 1024;

// The last step of the re-integration: every peak loses the areas of the other peaks lying
// within its bounds (start at or after its start, end at or before its end), each as it stands
// at that moment: peaks are taken in index order, and the inner ones in index order too. The
// result is bit for bit that of comparing every peak with every other, with work in proportion
// to the nested pairs rather than to the square of the peaks.
class NestedAreas {
public:
    // Finds the nested pairs from the peaks' bounds. Throws RecordReadError (bad data) when
    // there are more than the limit above.
    explicit NestedAreas(const std::vector<CPeak>& peaks);

    // Subtracts the inner areas; `peaks` are those given at construction, with their bounds
    // unchanged.
    void Subtract(std::vector<CPeak>& peaks) const;

private:
    // A node of the tree over the sorted peaks, with the range of positions it covers.
    struct Node {
        std::size_t node, lo, hi;
    };

    // Calls found(i) for every peak i other than `outer` within outer's bounds, in no
    // particular order.
    template <class Found>
    void ForEachInside(const CPeak& outer, std::size_t outerIndex, Found&& found);

    // While the pairs are found: the peaks with comparable bounds sorted by start, their starts,
    // and a tree holding the least end below every node, so that the peaks inside a peak are
    // found by descending only into subtrees that hold one.
    std::vector<std::size_t> order_;
    std::vector<double> starts_;
    std::size_t leaves_ = 1;
    std::vector<double> leastEnd_;
    std::vector<Node> pending_;
    // The peaks inside peak k, in index order: inner_[innerBegin_[k]] to
    // inner_[innerBegin_[k + 1]].
    std::vector<std::size_t> innerBegin_;
    std::vector<std::uint32_t> inner_;
};
