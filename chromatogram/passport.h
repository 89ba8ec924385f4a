#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/bytestream.h"

// The descriptive record of a run, from a chromatogram file's "Passport" stream. Texts are
// UTF-8; times are seconds since 1970 (UTC), shown in local time.
class CPassport {
public:
    // A passport with its defaults: the analysis time is now, the sampling time today's local
    // midnight.
    CPassport();

    std::string sample;
    std::string sampleNote;
    double volume = 1.0;
    double dilution = 1.0;
    double norm = 100.0;
    std::time_t samplingTime = 0;
    std::string samplingPoint;
    std::string method;
    double duration = 0.0;
    std::int32_t seriesNumber = 1;
    std::int32_t vial = 0;
    std::int32_t calibrationFlag = 0;
    std::string operatorName;
    std::string detector;
    std::string column;
    std::int32_t columnNumber = 0;
    double grainSize = 0.0;
    double columnDiameter = 0.0;
    double columnLength = 0.0;
    double tm = 0.0;
    std::string eluent;
    double eluentFlow = 0.0;
    double eluentPressure = 0.0;
    double eluentTemperature = 0.0;
    std::string reagent;
    double reagentFlow = 0.0;
    double reagentPressure = 0.0;
    double reagentTemperature = 0.0;
    std::time_t analysisTime = 0;
    std::int32_t databaseNumber = 0;
    std::string extraText;
    std::string commentText;
    std::string samplingSite;
    double noise = 0.0;
    double drift = 0.0;
    // The file the passport was read from.
    std::string filePath;

    // Reads the record from the start of `stream`, then sets filePath to `path`. Throws
    // RecordReadError or platform::StreamError; fields read before a failure keep their new
    // values and filePath stays as it was. A record longer than kMaxPassportSize is refused
    // (bad data) before its oversized field is read.
    void LoadPassport(platform::ByteStream& stream, const std::string& path);

    // Reads the passport alone from stream `streamName` of the compound file at `path`
    // (callers pass "Passport"). False when the file, the stream or the record cannot be read.
    bool ReadPassportFile(const std::string& path, const std::string& streamName);

    // The multi-line summary of the open-chromatogram dialog's preview (CR LF line ends), with
    // the control characters of the passport's texts shown as marks.
    std::string FormatPassportSummary() const;
};

// Most bytes a passport record may take. Operators type a few lines into a passport; a record
// of texts running to megabytes would make the folder listing, which reads every file's
// passport, crawl.
inline constexpr std::uint64_t kMaxPassportSize = 256 * 1024;

// A time as the passport summary shows it, in local time: "dd.mm.yy   HH:MM"; empty when the
// time has no local-time form.
std::string FormatPassportTime(std::time_t time);
