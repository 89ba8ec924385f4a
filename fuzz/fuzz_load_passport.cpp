// The "Passport" stream reader on arbitrary stream bytes, then the summary of whatever it read.
#include <cstddef>
#include <cstdint>

#include "chromatogram/passport.h"
#include "chromatogram/recordreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CPassport passport;
    platform::MemoryStream stream(data, size);
    try {
        passport.LoadPassport(stream, "/data/fuzz.stg");
    } catch (const RecordReadError&) {
    } catch (const platform::StreamError&) {
    }
    passport.FormatPassportSummary();
    return 0;
}
