#pragma once

#include "chromatogram/testsupport/signalsynth.h"
#include "chromatogram/testsupport/stgrecords.h"

namespace stgwriter {

// One run of the sample set: the description of its detector trace and the document written
// from it. Peak k of the table lies over Gaussian k of the trace, within four of its sigmas.
struct SampleRun {
    SignalSpec trace;
    StgDocument document;

    // Writes the trace into the document's signal again, after a change of the trace.
    void Synthesize();
};

inline constexpr int kSampleSetRuns = 5;

// Run 0 to 4 of the calibration gas or of the sample, the same on every call. The peak table
// names the components by their standard names, "Метан" first.
SampleRun SampleSetRun(bool calibration, int run);

}  // namespace stgwriter
