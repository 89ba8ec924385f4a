/*
 * Reads a chromatogram's peak table stream, either a headed layout (two magic numbers, version,
 * peak count) or a headerless run of old fixed records, then links grouped peaks and re-integrates
 * them. Counts are checked against the bytes left and fixed limits before peaks are allocated. The
 * copy and move operations carry the peaks and table pairs but not sourceSignal; the assignments
 * set it to null, so a copied table is tied to no signal until one is set.
 */
#include "peaktable.h"

#include <optional>

#include "chromatogram/recordreader.h"

namespace {

constexpr std::uint32_t kTableMagic1 = 0x125FFE11;
constexpr std::uint32_t kTableMagic2 = 0xA2D28C45;
constexpr std::int32_t kLatestTableVersion = 4;

// Fewest bytes a peak record of the version can take, to bound counts read from the stream.
std::uint64_t MinPeakRecordSize(std::int32_t version) {
    if (version == 0) {
        return kOldPeakRecordSize;
    }
    // E.g. version 3 needs 24 + 1 + 4 + 4 + 4 = 37 bytes.
    std::uint64_t size = 3 * 8 + 1 + 4;  // three doubles, an empty name, the link
    if (version >= 2) {
        size += 4;
    }
    if (version >= 3) {
        size += 4;
    }
    return size;
}

}  // namespace

CPeakTable::CPeakTable(const CPeakTable& other)
    : peaks(other.peaks), tablePairs(other.tablePairs) {}

CPeakTable::CPeakTable(CPeakTable&& other) noexcept
    : peaks(std::move(other.peaks)), tablePairs(std::move(other.tablePairs)) {}

CPeakTable& CPeakTable::operator=(const CPeakTable& other) {
    peaks = other.peaks;
    tablePairs = other.tablePairs;
    sourceSignal = nullptr;
    return *this;
}

CPeakTable& CPeakTable::operator=(CPeakTable&& other) noexcept {
    peaks = std::move(other.peaks);
    tablePairs = std::move(other.tablePairs);
    sourceSignal = nullptr;
    return *this;
}

void CPeakTable::ReadTableStream(platform::ByteStream& stream, std::uint32_t size) {
    // Fewer than 8 bytes cannot hold the two magic numbers; the table is read as empty.
    if (size < 8) {
        peaks.clear();
        return;
    }
    std::int32_t version = 0;
    std::uint32_t count = 0;
    std::optional<RecordReader> reader(std::in_place, stream);
    const std::uint32_t magic1 = reader->ReadUInt32();
    const std::uint32_t magic2 = reader->ReadUInt32();
    if (magic1 == kTableMagic1 && magic2 == kTableMagic2) {
        version = reader->ReadInt32();
        if (version > kLatestTableVersion) {
            throw RecordReadError(RecordReadError::BadData, "peak table version too new");
        }
        if (version < 0) {
            version = 1;
        }
        count = reader->ReadUInt32();
    } else {
        // Old layout: bare fixed records from the first byte on.
        stream.Seek(0, platform::SeekOrigin::Begin);
        // A fresh reader starts again from the rewound stream. Version stays 0, e.g. a 250-byte
        // stream gives 2 records, with the 26 bytes after them ignored.
        reader.emplace(stream);
        count = size / kOldPeakRecordSize;
    }

    // Divides instead of multiplying, so a huge count cannot overflow, e.g. 370 bytes left allow
    // 10 peaks of version 3.
    if (count > reader->Remaining() / MinPeakRecordSize(version)) {
        throw RecordReadError(RecordReadError::EndOfData, "peak count beyond the stream");
    }
    if (count > kMaxPeaksPerTable) {
        throw RecordReadError(RecordReadError::BadData, "more peaks than a chromatogram holds");
    }
    peaks.resize(count);
    // One budget for the whole table: every peak's pairs and the table's own list draw on it.
    std::uint32_t pairsLeft = kMaxTextPairsPerTable;
    for (std::uint32_t i = 0; i < count; ++i) {
        reader->StartRecord(kMaxPeakRecordSize);
        peaks[i].ReadPeak(*reader, version, static_cast<std::int32_t>(i), pairsLeft);
    }
    reader->StartRecord(kMaxTablePairsSize);
    ReadTextPairs(*reader, version, tablePairs, pairsLeft);
    FixLinks();
    Reintegrate();
}

void CPeakTable::FixLinks() {
    const auto count = static_cast<std::int64_t>(peaks.size());
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int32_t g = peaks[i].nextPeak;
        // A link in range sets its target's back link; one out of range, e.g. 7 in a 5-peak table,
        // becomes -1. When several peaks link to one, the highest index wins.
        if (g >= 0 && g < count) {
            peaks[g].prevPeak = static_cast<std::int32_t>(i);
        } else {
            peaks[i].nextPeak = -1;
        }
    }
}
