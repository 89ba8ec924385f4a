#pragma once

#include <string>
#include <vector>

#include "chromatogram/testsupport/compoundfilewriter.h"
#include "chromatogram/testsupport/stgrecords.h"

// Ready-made chromatogram files: a small well-formed document, the same document in every layout
// the reader accepts, and broken files, each named for its defect.
namespace stgwriter {

struct NamedFixture {
    std::string name;
    StgStreams streams;
};

// 600 samples 0.01 min apart with three Gaussian peaks ("Метан", "Этан", "Пропан") on a drifting
// baseline, a version 4 peak table and a version 3 passport, all texts in Windows-1251.
StgDocument SmallDocument();

// The small document with its texts in UTF-16, so that they may hold any character: every text of
// the passport is `passportText`, and the peaks are named `peakNames` in order (as far as both
// go).
StgDocument SmallDocumentWithTexts(const std::string& passportText,
                                   const std::vector<std::string>& peakNames);

// The small document with one narrow peak for each of `peakNames`, in order, side by side on a
// signal long enough that every peak has a sample of its own: the names of a table as long as the
// caller likes, without the table being refused for its peaks' overlaps.
StgDocument DocumentWithPeakNames(const std::vector<std::string>& peakNames);

// The small document in every accepted layout: old bare records, header version 0, archive
// versions -1 and 1 to 4, UTF-16 texts, passport versions -1 and 0 to 3, grouped peaks, an empty
// table, extra streams and storages beside the four.
std::vector<NamedFixture> ValidStgFixtures();

// Files that a reader must refuse or survive: wrong magics, versions out of range, truncated
// streams, huge counts and lengths, looping and stray peak links, missing streams, odd sizes.
std::vector<NamedFixture> BrokenStgFixtures();

}  // namespace stgwriter
