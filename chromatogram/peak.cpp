/*
 * Reads one peak's record from a peak table stream, either the old fixed layout of version 0 or
 * the field-by-field layout of later versions, and reads the text-pair lists of peaks and tables.
 * Every list's count is drawn from one pairsLeft budget the caller shares across a table.
 */
#include "peak.h"

#include <string_view>
#include <unordered_set>

#include "chromatogram/littleendian.h"
#include "chromatogram/recordreader.h"
#include "platform/text.h"

namespace {

// The fixed record: end time, start time, concentration, a 32-byte name, the next-peak link.
void ReadOldRecord(CPeak& peak, RecordReader& reader) {
    unsigned char record[kOldPeakRecordSize];
    // A short block means the stream ended inside the record.
    if (reader.ReadBlock(record, sizeof record) != sizeof record) {
        throw RecordReadError(RecordReadError::EndOfData, "short peak record");
    }
    constexpr std::size_t kNameOffset = 24;
    constexpr std::size_t kNameSize = 32;
    peak.endTime = LeDouble(record);
    peak.startTime = LeDouble(record + 8);
    peak.concentration = LeDouble(record + 16);
    const auto* name = reinterpret_cast<const char*>(record + kNameOffset);
    const std::string_view field(name, kNameSize);
    // The name ends at its first zero byte, or after 32 bytes when none, and is converted to
    // UTF-8.
    peak.componentName = platform::Cp1251ToUtf8(field.substr(0, field.find('\0')));
    peak.nextPeak = LeInt32(record + kNameOffset + kNameSize);
    // The old record holds no back link, attribute or pairs, so they are reset; prevPeak is filled
    // later from the links.
    peak.prevPeak = -1;
    peak.attribute = 0;
    peak.textPairs.clear();
}

}  // namespace

void CPeak::ReadPeak(RecordReader& reader, std::int32_t version, std::int32_t index,
                     std::uint32_t& pairsLeft) {
    position = index;
    if (version == 0) {
        ReadOldRecord(*this, reader);
        return;
    }
    startTime = reader.ReadDouble();
    endTime = reader.ReadDouble();
    concentration = reader.ReadDouble();
    componentName = reader.ReadText();
    nextPeak = reader.ReadInt32();
    // Version 1 has no attribute field, so the peak keeps its earlier value.
    if (version >= 2) {
        attribute = reader.ReadInt32();
    }
    ReadTextPairs(reader, version, textPairs, pairsLeft);
}

void ReadTextPairs(RecordReader& reader, std::int32_t version, std::vector<TextPair>& list,
                   std::uint32_t& pairsLeft) {
    if (version < 3) {
        return;
    }
    const std::uint32_t count = reader.ReadUInt32();
    if (count == 0) {
        list.clear();
        return;
    }
    // Every pair takes at least its two one-byte length prefixes.
    if (count > reader.Remaining() / 2) {
        // E.g. 10 bytes left admit at most 5 pairs; a count of 6 fails here before anything is
        // read.
        throw RecordReadError(RecordReadError::EndOfData, "pair count beyond the stream");
    }
    if (count > pairsLeft) {
        throw RecordReadError(RecordReadError::BadData, "more text pairs than a table holds");
    }
    // The budget is spent before reading, so a read that fails part-way still uses it up.
    pairsLeft -= count;
    if (version >= 4) {
        // The list grows with the pairs actually read, never ahead of the bytes.
        list.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            TextPair pair;
            pair.first = reader.ReadText();
            pair.second = reader.ReadText();
            list.push_back(std::move(pair));
        }
        return;
    }
    // Version 3 keeps the first pair of each non-empty first text.
    std::unordered_set<std::string> firsts;
    for (const TextPair& pair : list) {
        firsts.insert(pair.first);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        TextPair pair;
        pair.first = reader.ReadText();
        pair.second = reader.ReadText();
        if (!pair.first.empty() && firsts.insert(pair.first).second) {
            list.push_back(std::move(pair));
        }
    }
}
