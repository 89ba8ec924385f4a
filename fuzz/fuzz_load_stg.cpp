// Loading a whole chromatogram file from arbitrary file bytes: the compound-file layer, the four
// streams, the re-integration; then a copy of the document.
#include <cstddef>
#include <cstdint>

#include "chromatogram/chromatogram.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!WriteFuzzInput(data, size)) {
        return 0;
    }
    CChromatogram document;
    document.LoadStg(FuzzInputPath());
    const CChromatogram copy = document;
    return 0;
}
