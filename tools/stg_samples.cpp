// Writes the sample chromatogram set (see chromatogram/testsupport/sampleset.h). The output is the
// same bytes on every run.
//
// Usage: stg_samples <output folder>

#include <cstdio>
#include <filesystem>
#include <string>

#include "chromatogram/testsupport/compoundfilewriter.h"
#include "chromatogram/testsupport/sampleset.h"

using namespace stgwriter;

int main(int argc, char** argv) {
    // Exit code 2 marks a usage error and 1 a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // The error_code form does not throw, and ec is not read, so success is decided by the writes
    // below.
    std::filesystem::create_directories(folder, ec);
    // Calibration files are written first. Adding 1 to run numbers the names from 1, so run 0
    // gives calibration-1.stg.
    for (bool calibration : {true, false}) {
        for (int run = 0; run < kSampleSetRuns; ++run) {
            const std::string name =
                (calibration ? "calibration-" : "analysis-") + std::to_string(run + 1) + ".stg";
            std::string error;
            if (!WriteCompoundFile((folder / name).string(),
                                   SampleSetRun(calibration, run).document, &error)) {
                // The first failing write ends the tool; the files already written stay in place.
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
        }
    }
    return 0;
}
