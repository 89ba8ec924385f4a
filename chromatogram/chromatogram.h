#pragma once

#include <cstdint>
#include <string>

#include "chromatogram/passport.h"
#include "chromatogram/peaktable.h"
#include "chromatogram/signalarray.h"

namespace platform {
class CompoundFile;
}

// One chromatogram file in memory: raw signal and time axis, the peak table with areas
// re-integrated from the signal, and the passport. A copyable value; files are only read.
class CChromatogram {
public:
    // 1-5 analysis slots, 6-10 calibration slots; set by the main window after loading.
    std::int32_t slot = 0;
    CSignalArray signal;
    CPassport passport;
    CPeakTable peakTable;

    // Reads the streams "Raw_data", "Time", "Table" and "Passport" of the compound file at
    // `path`, in that order, into this freshly made document. True when all four were read;
    // a "Time" stream whose start is not finite or whose step is not a positive finite number
    // fails the load. On failure what was read before it stays.
    bool LoadStg(const std::string& path);

private:
    void ReadStreams(const platform::CompoundFile& file, const std::string& path);
};
