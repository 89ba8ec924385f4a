// Reading the passport alone from arbitrary file bytes, as the folder listing does.
#include <cstddef>
#include <cstdint>

#include "chromatogram/passport.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!WriteFuzzInput(data, size)) {
        return 0;
    }
    CPassport passport;
    passport.ReadPassportFile(FuzzInputPath(), "Passport");
    return 0;
}
