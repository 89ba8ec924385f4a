// The "Table" stream reader with its link fix-up and re-integration, on arbitrary stream bytes
// over a fixed signal.
#include <cstddef>
#include <cstdint>

#include "chromatogram/peaktable.h"
#include "chromatogram/recordreader.h"
#include "chromatogram/signalarray.h"
#include "chromatogram/testsupport/stgfixtures.h"

namespace {

const CSignalArray& Signal() {
    static const CSignalArray signal = [] {
        CSignalArray s;
        s.samples = stgwriter::SmallDocument().signal.samples;
        s.start = 0.0;
        s.step = 0.01;
        return s;
    }();
    return signal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CPeakTable table;
    table.sourceSignal = &Signal();
    platform::MemoryStream stream(data, size);
    try {
        table.ReadTableStream(stream, static_cast<std::uint32_t>(size));
    } catch (const RecordReadError&) {
    } catch (const platform::StreamError&) {
    }
    CPeakTable copy = table;
    return 0;
}
