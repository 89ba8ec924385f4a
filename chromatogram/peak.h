#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CSignalArray;
class RecordReader;

// A pair of texts stored with a peak or a peak table; kept, never interpreted.
struct TextPair {
    std::string first;
    std::string second;

    bool operator==(const TextPair&) const = default;
};

// One peak of a chromatogram's peak table. Its bounds, name, stored concentration and group
// link come from the file; baselines, apex, height and area from the re-integration.
class CPeak {
public:
    double apexTime = 0.0;
    double area = 0.0;
    double height = 0.0;
    double concentration = 0.0;
    std::string componentName;
    std::int32_t position = 0;
    std::int32_t attribute = 0;
    std::int32_t prevPeak = -1;
    std::int32_t nextPeak = -1;
    double baselineAtEnd = 0.0;
    double baselineAtStart = 0.0;
    double startTime = 0.0;
    double endTime = 0.0;
    std::vector<TextPair> textPairs;

    // Reads the peak's record of the given table version; `index` becomes its position. Its text
    // pairs are taken from `pairsLeft` (see ReadTextPairs).
    void ReadPeak(RecordReader& reader, std::int32_t version, std::int32_t index,
                  std::uint32_t& pairsLeft);

    // Baselines from the straight line through the signal at ta and tb (a group's baseline).
    void SetGroupBaseline(double ta, double tb, const CSignalArray& signal);

    // Apex, height and area above the baseline; a peak in no group first takes its baseline
    // from the signal at its own bounds.
    void IntegratePeak(const CSignalArray& signal);
};

// Size of the old fixed peak record (table version 0).
constexpr std::size_t kOldPeakRecordSize = 112;

// Most text pairs one peak table holds, its peaks' and its own together. A pair costs 64 bytes
// in memory and may take only 2 in the stream; the limit keeps a table's pairs to a few
// megabytes, far beyond the handful a chromatography data system stores.
inline constexpr std::uint32_t kMaxTextPairsPerTable = 65536;

// Most peaks one peak table holds. A chromatogram of natural gas has some dozens of peaks, a
// detailed hydrocarbon analysis some hundreds; a larger count is refused as bad data before any
// peak is read, which bounds the time and memory of a load whatever the stream's size.
inline constexpr std::uint32_t kMaxPeaksPerTable = 65536;

// Reads a text-pair list (versions 3 and later; nothing for earlier ones) into `list`, growing it
// as the pairs are read. The list's count is taken from `pairsLeft`: a count beyond it throws
// RecordReadError (bad data), a count beyond what the stream can hold (end of data).
void ReadTextPairs(RecordReader& reader, std::int32_t version, std::vector<TextPair>& list,
                   std::uint32_t& pairsLeft);
