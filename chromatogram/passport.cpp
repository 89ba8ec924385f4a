#include "passport.h"

#include "chromatogram/fileread.h"
#include "chromatogram/recordreader.h"

namespace {

constexpr std::uint32_t kPassportMagic = 0xE04561CC;
constexpr std::int32_t kLatestPassportVersion = 3;

// Midnight of the moment's local calendar day; the moment itself when it has no local form or
// mktime fails.
std::time_t LocalMidnight(std::time_t moment) {
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        return moment;
    }
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Lets mktime decide whether daylight saving applies at midnight, which may differ from the
    // moment's own.
    local.tm_isdst = -1;
    const std::time_t midnight = std::mktime(&local);
    return midnight == static_cast<std::time_t>(-1) ? moment : midnight;
}

}  // namespace

CPassport::CPassport() : analysisTime(std::time(nullptr)) {
    samplingTime = LocalMidnight(analysisTime);
}

void CPassport::LoadPassport(platform::ByteStream& stream, const std::string& path) {
    // The record is read from the first byte whatever the stream's position.
    stream.Seek(0, platform::SeekOrigin::Begin);
    RecordReader reader(stream, kMaxPassportSize);
    if (reader.ReadUInt32() != kPassportMagic) {
        throw RecordReadError(RecordReadError::BadData, "not a passport");
    }
    const std::int32_t version = reader.ReadInt32();
    // Older and negative versions read the base fields only, e.g. a version 1 record stops after
    // commentText, leaving samplingSite, noise and drift as they were.
    if (version > kLatestPassportVersion) {
        throw RecordReadError(RecordReadError::BadData, "passport version too new");
    }
    sample = reader.ReadText();
    sampleNote = reader.ReadText();
    volume = reader.ReadDouble();
    dilution = reader.ReadDouble();
    norm = reader.ReadDouble();
    samplingTime = reader.ReadTime();
    samplingPoint = reader.ReadText();
    method = reader.ReadText();
    duration = reader.ReadDouble();
    seriesNumber = reader.ReadInt32();
    vial = reader.ReadInt32();
    calibrationFlag = reader.ReadInt32();
    operatorName = reader.ReadText();
    detector = reader.ReadText();
    column = reader.ReadText();
    columnNumber = reader.ReadInt32();
    grainSize = reader.ReadDouble();
    columnDiameter = reader.ReadDouble();
    columnLength = reader.ReadDouble();
    tm = reader.ReadDouble();
    eluent = reader.ReadText();
    eluentFlow = reader.ReadDouble();
    eluentPressure = reader.ReadDouble();
    eluentTemperature = reader.ReadDouble();
    reagent = reader.ReadText();
    reagentFlow = reader.ReadDouble();
    reagentPressure = reader.ReadDouble();
    reagentTemperature = reader.ReadDouble();
    analysisTime = reader.ReadTime();
    databaseNumber = reader.ReadInt32();
    extraText = reader.ReadText();
    commentText = reader.ReadText();
    if (version >= 2) {
        samplingSite = reader.ReadText();
    }
    if (version >= 3) {
        noise = reader.ReadDouble();
        drift = reader.ReadDouble();
    }
    // Set last, so it changes only after every field was read.
    filePath = path;
}

bool CPassport::ReadPassportFile(const std::string& path, const std::string& streamName) {
    const auto file = platform::CompoundFile::Open(path);
    if (!file) {
        return false;
    }
    return ReadSucceeds([&] { LoadPassport(*OpenRequiredStream(*file, streamName), path); });
}
