/*
 * Turns each part of a chromatogram document into the bytes of its stream by filling an
 * ArchiveWriter field by field and taking its buffer. EncodeTable chooses between fixed 112-byte
 * records and archive records from the table's layout flag and version, and caps the record
 * version at 4. EncodePassport writes a fixed run of fields and adds trailing ones by passport
 * version. EncodeTime reuses the raw-data encoding for its three floats.
 */
#include "chromatogram/testsupport/streamencoders.h"

#include <algorithm>
#include <cstring>

#include "chromatogram/testsupport/archivewriter.h"
#include "platform/text.h"

namespace stgwriter {
namespace {

// Three doubles (24 bytes), the 32-byte name and the 4-byte link fill bytes 0 to 59; the rest of
// the 112 is filler.
constexpr std::size_t kOldRecordSize = 112;
constexpr std::size_t kOldNameSize = 32;
// Bytes 60 to 111 of an old record hold data the reader must skip; a pattern instead of zeros
// makes a reader that looks at them go wrong visibly.
constexpr unsigned char kUnreadFiller = 0xCD;

// The count comes first as a uint32, then both texts of each pair; an empty list writes only the
// 4-byte zero count.
void PutTextPairs(ArchiveWriter& out, const std::vector<TextPair>& pairs, TextEncoding encoding) {
    out.PutUInt32(static_cast<std::uint32_t>(pairs.size()));
    for (const TextPair& pair : pairs) {
        out.PutText(pair.first, encoding);
        out.PutText(pair.second, encoding);
    }
}

// Unlike the old record, start time comes before end time here. Any version below 2, negative ones
// included, writes just these first five fields.
void PutArchivePeak(ArchiveWriter& out, const Peak& peak, std::int32_t version,
                    TextEncoding encoding) {
    out.PutDouble(peak.startTime);
    out.PutDouble(peak.endTime);
    out.PutDouble(peak.concentration);
    out.PutText(peak.name, encoding);
    out.PutInt32(peak.nextPeak);
    if (version >= 2) {
        out.PutInt32(peak.attribute);
    }
    if (version >= 3) {
        PutTextPairs(out, peak.textPairs, encoding);
    }
}

}  // namespace

// The end is the abscissa of the last sample: start 0, step 0.01 and 600 samples give 5.99. Zero
// samples give the start, so that sampleCount - 1 never wraps around.
std::array<float, 3> TimeAxis(double start, double step, std::size_t sampleCount) {
    const double end =
        sampleCount == 0 ? start : start + step * static_cast<double>(sampleCount - 1);
    return {static_cast<float>(start), static_cast<float>(start + step), static_cast<float>(end)};
}

Bytes EncodeRawData(const std::vector<float>& samples) {
    ArchiveWriter out;
    for (float sample : samples) {
        // The float's bit pattern goes out through PutUInt32; memcpy reads it without breaking
        // aliasing rules, and the static_assert keeps the copy to exactly four bytes.
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof sample);
        std::memcpy(&bits, &sample, sizeof bits);
        out.PutUInt32(bits);
    }
    return out.Take();
}

Bytes EncodeTime(const std::array<float, 3>& time) {
    return EncodeRawData(std::vector<float>(time.begin(), time.end()));
}

Bytes EncodeOldPeakRecord(const Peak& peak) {
    ArchiveWriter out;
    out.PutDouble(peak.endTime);
    out.PutDouble(peak.startTime);
    out.PutDouble(peak.concentration);
    // The name is converted first so that the cut counts Windows-1251 bytes. The first resize cuts
    // a long name to 32 bytes, and the second pads a short one with zeros.
    std::string name = platform::Utf8ToCp1251(peak.name);
    name.resize(std::min(name.size(), kOldNameSize));
    name.resize(kOldNameSize, '\0');
    out.PutBytes(name);
    out.PutInt32(peak.nextPeak);
    Bytes record = out.Take();
    // The writer holds 60 bytes here; the filler pads them out to 112.
    record.resize(kOldRecordSize, kUnreadFiller);
    return record;
}

Bytes EncodeTable(const PeakTable& table) {
    ArchiveWriter out;
    // Version 0 keeps the 16-byte header but writes 112-byte records after it.
    const bool oldRecords = table.oldLayout || table.version == 0;
    if (!table.oldLayout) {
        out.PutUInt32(table.magic1);
        out.PutUInt32(table.magic2);
        out.PutInt32(table.version);
        // A declared count lets a broken fixture claim more or fewer peaks than the records that
        // follow.
        out.PutUInt32(table.declaredCount.value_or(static_cast<std::uint32_t>(table.peaks.size())));
    }
    // Negative versions stay negative and so write version-1 records; anything above 4 writes
    // version-4 records.
    const std::int32_t recordVersion = std::min(table.version, 4);
    for (const Peak& peak : table.peaks) {
        if (oldRecords) {
            const Bytes record = EncodeOldPeakRecord(peak);
            out.PutBytes(record.data(), record.size());
        } else {
            PutArchivePeak(out, peak, recordVersion, table.encoding);
        }
    }
    // The table's own pairs follow only archive records of version 3 or later, never old records.
    if (!oldRecords && recordVersion >= 3) {
        PutTextPairs(out, table.tablePairs, table.encoding);
    }
    return out.Take();
}

// Versions 0 and 1 and every negative version write the same fields. Version 2 adds the sampling
// site, and version 3 adds noise and drift as well.
Bytes EncodePassport(const PassportFields& p) {
    ArchiveWriter out;
    const TextEncoding enc = p.encoding;
    out.PutUInt32(p.magic);
    out.PutInt32(p.version);
    out.PutText(p.sample, enc);
    out.PutText(p.sampleNote, enc);
    out.PutDouble(p.volume);
    out.PutDouble(p.dilution);
    out.PutDouble(p.norm);
    out.PutTime(p.samplingTime);
    out.PutText(p.samplingPoint, enc);
    out.PutText(p.method, enc);
    out.PutDouble(p.duration);
    out.PutInt32(p.seriesNumber);
    out.PutInt32(p.vial);
    out.PutInt32(p.calibrationFlag);
    out.PutText(p.operatorName, enc);
    out.PutText(p.detector, enc);
    out.PutText(p.column, enc);
    out.PutInt32(p.columnNumber);
    out.PutDouble(p.grainSize);
    out.PutDouble(p.columnDiameter);
    out.PutDouble(p.columnLength);
    out.PutDouble(p.tm);
    out.PutText(p.eluent, enc);
    out.PutDouble(p.eluentFlow);
    out.PutDouble(p.eluentPressure);
    out.PutDouble(p.eluentTemperature);
    out.PutText(p.reagent, enc);
    out.PutDouble(p.reagentFlow);
    out.PutDouble(p.reagentPressure);
    out.PutDouble(p.reagentTemperature);
    out.PutTime(p.analysisTime);
    out.PutInt32(p.databaseNumber);
    out.PutText(p.extraText, enc);
    out.PutText(p.commentText, enc);
    if (p.version >= 2) {
        out.PutText(p.samplingSite, enc);
    }
    if (p.version >= 3) {
        out.PutDouble(p.noise);
        out.PutDouble(p.drift);
    }
    return out.Take();
}

}  // namespace stgwriter
