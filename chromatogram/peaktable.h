#pragma once

#include <cstdint>
#include <vector>

#include "chromatogram/peak.h"
#include "platform/bytestream.h"

class CSignalArray;

// Most bytes one peak's record of the "Table" stream may take. The chromatography data system
// writes a peak as three numbers, its group link and attribute, the name of its component and a
// few short text pairs: some dozens of bytes, rarely some hundreds. A name is one the operator
// types into the data system's component table (the oldest record had room for 32 bytes), so
// 64 KiB holds hundreds of such records; a longer record is none the data system wrote. The
// bound keeps each name read from a file short enough to be shown, compared and copied at once,
// where a name of megabytes froze the window at every layout. A version-4 record without text
// pairs holds a name of at most kMaxPeakRecordSize - 39 bytes in Windows-1251 (65,497) or
// (kMaxPeakRecordSize - 42) / 2 UTF-16 code units (32,747).
inline constexpr std::uint64_t kMaxPeakRecordSize = 64 * 1024;

// Most bytes the table's own text-pair list, after the peaks, may take. The data system writes a
// handful of pairs there; the bound is the passport's, and holds the most pairs a table may have
// (kMaxTextPairsPerTable pairs of empty texts take 128 KiB).
inline constexpr std::uint64_t kMaxTablePairsSize = 256 * 1024;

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
    // fix-up and the re-integration. Throws RecordReadError or platform::StreamError; a peak's
    // record longer than kMaxPeakRecordSize, or a table's own pair list longer than
    // kMaxTablePairsSize, is refused (bad data) before its oversized field is read.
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
