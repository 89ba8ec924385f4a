#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Plain descriptions of what a chromatogram file holds, from the writer's side. Texts are UTF-8;
// the encoders turn them into Windows-1251 or UTF-16 as each record asks. Every member has an
// initializer, so fixtures may name only their first fields.
namespace stgwriter {

using Bytes = std::vector<unsigned char>;

enum class TextEncoding { Cp1251, Utf16 };

struct TextPair {
    std::string first{};
    std::string second{};
};

struct Peak {
    double startTime = 0.0;
    double endTime = 0.0;
    double concentration = 0.0;
    std::string name{};
    std::int32_t nextPeak = -1;
    std::int32_t attribute = 0;         // written from layout version 2 on
    std::vector<TextPair> textPairs{};  // written from layout version 3 on
};

inline constexpr std::uint32_t kTableMagic1 = 0x125FFE11;
inline constexpr std::uint32_t kTableMagic2 = 0xA2D28C45;

struct PeakTable {
    // Old layout: bare 112-byte records, no header at all.
    bool oldLayout = false;
    std::uint32_t magic1 = kTableMagic1;
    std::uint32_t magic2 = kTableMagic2;
    // Layout version in the header. 0 means 112-byte records; 1 (and any negative value) to 4
    // archive records. A version above 4 is written with the records of version 4.
    std::int32_t version = 4;
    // Count written in the header in place of peaks.size(), for broken tables.
    std::optional<std::uint32_t> declaredCount{};
    std::vector<Peak> peaks{};
    std::vector<TextPair> tablePairs{};  // written from layout version 3 on
    TextEncoding encoding = TextEncoding::Cp1251;
};

inline constexpr std::uint32_t kPassportMagic = 0xE04561CC;

// Seconds since 1970 of 2024-03-12 08:00:00 UTC, a fixed default so fixtures never read the clock.
inline constexpr std::int32_t kDefaultFixtureTime = 1710230400;

struct PassportFields {
    std::uint32_t magic = kPassportMagic;
    // 0 to 3; negative versions carry what version 1 carries. A version above 3 is written with
    // the fields of version 3.
    std::int32_t version = 3;
    std::string sample{};
    std::string sampleNote{};
    double volume = 1.0;
    double dilution = 1.0;
    double norm = 100.0;
    std::int32_t samplingTime = kDefaultFixtureTime;
    std::string samplingPoint{};
    std::string method{};
    double duration = 0.0;
    std::int32_t seriesNumber = 1;
    std::int32_t vial = 0;
    std::int32_t calibrationFlag = 0;
    std::string operatorName{};
    std::string detector{};
    std::string column{};
    std::int32_t columnNumber = 0;
    double grainSize = 0.0;
    double columnDiameter = 0.0;
    double columnLength = 0.0;
    double tm = 0.0;
    std::string eluent{};
    double eluentFlow = 0.0;
    double eluentPressure = 0.0;
    double eluentTemperature = 0.0;
    std::string reagent{};
    double reagentFlow = 0.0;
    double reagentPressure = 0.0;
    double reagentTemperature = 0.0;
    std::int32_t analysisTime = kDefaultFixtureTime;
    std::int32_t databaseNumber = 0;
    std::string extraText{};
    std::string commentText{};
    std::string samplingSite{};  // version 2 and later
    double noise = 0.0;          // version 3 and later
    double drift = 0.0;          // version 3 and later
    TextEncoding encoding = TextEncoding::Cp1251;
};

// The detector signal and the three floats of the "Time" stream: the abscissa of sample 0, of
// sample 1 and a third value the reader does not need (we write the end of the run there).
struct SignalData {
    std::vector<float> samples{};
    std::array<float, 3> time = {0.0f, 1.0f, 0.0f};
};

// Time stream values for samples starting at `start`, `step` apart.
std::array<float, 3> TimeAxis(double start, double step, std::size_t sampleCount);

struct StgDocument {
    SignalData signal;
    PeakTable table;
    PassportFields passport;
};

}  // namespace stgwriter
