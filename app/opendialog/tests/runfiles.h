#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "chromatogram/testsupport/compoundfilewriter.h"
#include "chromatogram/testsupport/stgfixtures.h"

// Chromatogram files for the open-chromatogram dialog's tests: the small test document with the
// passport fields the listing shows.
namespace runfiles {

struct Run {
    std::int32_t analysisTime = stgwriter::kDefaultFixtureTime;
    std::string sample = "Газ природный";
    std::string method;
    std::string samplingSite;
    std::string samplingPoint;
    std::int32_t calibrationFlag = 0;
};

// A run analysed at `analysisTime`, with the fields the filters look at.
inline Run At(std::int32_t analysisTime, std::string method = "", std::int32_t calibrationFlag = 0,
              std::string samplingSite = "") {
    Run run;
    run.analysisTime = analysisTime;
    run.method = std::move(method);
    run.calibrationFlag = calibrationFlag;
    run.samplingSite = std::move(samplingSite);
    return run;
}

inline stgwriter::StgDocument RunDocument(const Run& run) {
    stgwriter::StgDocument document = stgwriter::SmallDocument();
    document.passport.analysisTime = run.analysisTime;
    document.passport.sample = run.sample;
    document.passport.method = run.method;
    document.passport.samplingSite = run.samplingSite;
    document.passport.samplingPoint = run.samplingPoint;
    document.passport.calibrationFlag = run.calibrationFlag;
    return document;
}

inline void WriteRun(const std::string& path, const Run& run) {
    std::string error;
    if (!stgwriter::WriteCompoundFile(path, RunDocument(run), &error))
        throw std::runtime_error(error);
}

// A chromatogram file whose "Passport" stream is missing.
inline void WriteRunWithoutPassport(const std::string& path) {
    stgwriter::StgStreams streams = stgwriter::BuildStreams(RunDocument({}));
    streams.Remove(stgwriter::kPassportStream);
    if (!stgwriter::WriteCompoundFile(path, streams))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace runfiles
