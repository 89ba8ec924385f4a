#pragma once

#include <cstdint>
#include <vector>

#include "chromatogram/peak.h"
#include "platform/bytestream.h"

class CSignalArray;

// The peak table of a chromatogram, read from its "Table" stream and re-integrated from the
// document's signal.
class CPeakTable {
public:
    std::vector<CPeak> peaks;
    std::vector<TextPair> tablePairs;
    // The owning document's signal, linked while the file is loaded; a copy has none.
    const CSignalArray* sourceSignal = nullptr;

    CPeakTable() = default;
    CPeakTable(const CPeakTable& other);
    CPeakTable(CPeakTable&& other) noexcept;
    CPeakTable& operator=(const CPeakTable& other);
    CPeakTable& operator=(CPeakTable&& other) noexcept;

    // Reads the "Table" stream from its start; `size` is the stream's size. Ends with the link
    // fix-up and the re-integration. Throws RecordReadError or platform::StreamError.
    void ReadTableStream(platform::ByteStream& stream, std::uint32_t size);

    // Recomputes baselines, apex, height and area of every peak from `sourceSignal`. Without a
    // signal of two samples or more nothing can be computed and the peaks keep their values.
    // Throws RecordReadError (bad data), before any peak changes, for peaks that cover the
    // signal more than 16 times over in all or nest more than 4 pairs per peak and 1024 more:
    // no chromatogram asks for that much work.
    void Reintegrate();

private:
    void FixLinks();
    void SetGroupBaselines(const CSignalArray& signal);
};
