/*
 * Builds named stream sets for reader tests. SmallDocument is a three-peak chromatogram with a
 * peak table and passport. ValidStgFixtures changes one field of it at a time and re-encodes all
 * four streams through BuildStreams. BrokenStgFixtures starts from the same document's streams and
 * replaces, cuts or removes one stream. Some replacements are table bytes written directly with
 * ArchiveWriter, with lengths and layouts the encoder never produces. Each NamedFixture pairs a
 * name, describing what it carries, with the StgStreams to be written as a compound file.
 */
#include "chromatogram/testsupport/stgfixtures.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "chromatogram/testsupport/archivewriter.h"
#include "chromatogram/testsupport/signalsynth.h"
#include "chromatogram/testsupport/streamencoders.h"

namespace stgwriter {
namespace {

// 600 samples at 0.01 give an axis from 0 to 5.99, which covers every peak bound in SmallTable.
constexpr double kStep = 0.01;
constexpr std::size_t kSamples = 600;

// The bounds bracket the Gaussians that SmallDocument places at 1.2, 2.5 and 4.0.
PeakTable SmallTable() {
    PeakTable table;
    table.version = 4;
    table.peaks = {
        {1.00, 1.40, 96.5, "Метан", -1, 0, {{"Группа", "Углеводороды"}}},
        {2.30, 2.70, 2.1, "Этан", -1, 1, {}},
        {3.80, 4.20, 0.75, "Пропан", -1, 0, {{"Примечание", "калибровка по ГСО"}}},
    };
    table.tablePairs = {{"Детектор", "ДТП"}, {"Колонка", "HayeSep R"}};
    return table;
}

// Fields not set here keep their PassportFields defaults.
PassportFields SmallPassport() {
    PassportFields p;
    p.sample = "Газ природный";
    p.sampleNote = "проба №12";
    p.samplingPoint = "Узел учёта газа №1";
    p.method = "ТП-РГС-730/05";
    p.duration = 6.0;
    p.operatorName = "Иванова А. С.";
    p.detector = "ДТП";
    p.column = "HayeSep R";
    p.tm = -1.0;
    p.eluent = "Гелий, 30 мл/мин";
    p.reagent = "Термостат 60 °C";
    p.analysisTime = kDefaultFixtureTime + 3600;
    p.commentText = "Контрольный образец";
    p.samplingSite = "ГРС-3";
    p.noise = 0.002;
    p.drift = 0.05;
    return p;
}

// Negative versions become "Minus" plus the number: -1 gives "Minus1", 3 gives "3".
std::string VersionName(std::int32_t version) {
    return version < 0 ? "Minus" + std::to_string(-version) : std::to_string(version);
}

NamedFixture Variant(std::string name, StgDocument document) {
    return {std::move(name), BuildStreams(document)};
}

// Only the named stream differs from SmallDocument's streams. Set appends it if it is missing.
NamedFixture WithStream(std::string name, std::string_view stream, Bytes data) {
    StgStreams streams = BuildStreams(SmallDocument());
    streams.Set(stream, std::move(data));
    return {std::move(name), std::move(streams)};
}

NamedFixture WithTable(std::string name, const PeakTable& table) {
    return WithStream(std::move(name), kTableStream, EncodeTable(table));
}

NamedFixture WithPassport(std::string name, const PassportFields& passport) {
    return WithStream(std::move(name), kPassportStream, EncodePassport(passport));
}

// Leaves the stream unchanged when it is already shorter than `size`.
NamedFixture Truncated(std::string name, std::string_view stream, std::size_t size) {
    StgStreams streams = BuildStreams(SmallDocument());
    streams.Truncate(stream, size);
    return {std::move(name), std::move(streams)};
}

NamedFixture Without(std::string name, std::string_view stream) {
    StgStreams streams = BuildStreams(SmallDocument());
    streams.Remove(stream);
    return {std::move(name), std::move(streams)};
}

// A table header (version 4, count 1) and the start of a peak whose name is given by `putName`.
template <typename PutName>
Bytes TableWithName(PutName putName) {
    // The bytes end right after the name, so no later field of the peak is present.
    ArchiveWriter out;
    out.PutUInt32(kTableMagic1);
    out.PutUInt32(kTableMagic2);
    out.PutInt32(4);
    out.PutUInt32(1);
    out.PutDouble(1.0);
    out.PutDouble(1.4);
    out.PutDouble(0.5);
    putName(out);
    return out.Take();
}

// Sets nextPeak on peaks 0, 1, 2 in order. It takes at most three links, one for each peak of
// SmallTable.
PeakTable LinkedTable(std::initializer_list<std::int32_t> links) {
    PeakTable table = SmallTable();
    std::size_t i = 0;
    for (std::int32_t link : links) {
        table.peaks[i++].nextPeak = link;
    }
    return table;
}

}  // namespace

// The fixed seed 7 makes every call give the same samples. Each Gaussian is given as apex, height
// and sigma.
StgDocument SmallDocument() {
    StgDocument document;
    SignalSpec spec;
    spec.step = kStep;
    spec.sampleCount = kSamples;
    spec.baseline = 0.5;
    spec.driftPerTimeUnit = 0.01;
    spec.noiseSigma = 0.001;
    spec.seed = 7;
    spec.peaks = {{1.2, 80.0, 0.04}, {2.5, 6.0, 0.05}, {4.0, 2.5, 0.05}};
    document.signal.samples = SynthesizeSignal(spec);
    document.signal.time = TimeAxis(spec.start, spec.step, spec.sampleCount);
    document.table = SmallTable();
    document.passport = SmallPassport();
    return document;
}

StgDocument SmallDocumentWithTexts(const std::string& passportText,
                                   const std::vector<std::string>& peakNames) {
    StgDocument document = SmallDocument();
    // Both the table and the passport switch to UTF-16. Only the first min(peakNames.size(), 3)
    // names are replaced; the rest keep their small-document names.
    document.table.encoding = TextEncoding::Utf16;
    for (std::size_t i = 0; i < peakNames.size() && i < document.table.peaks.size(); ++i) {
        document.table.peaks[i].name = peakNames[i];
    }
    PassportFields& p = document.passport;
    p.encoding = TextEncoding::Utf16;
    // Every text field of the passport gets the same text.
    for (std::string* text :
         {&p.sample, &p.sampleNote, &p.samplingPoint, &p.method, &p.operatorName, &p.detector,
          &p.column, &p.eluent, &p.reagent, &p.extraText, &p.commentText, &p.samplingSite}) {
        *text = passportText;
    }
    return document;
}

StgDocument DocumentWithPeakNames(const std::vector<std::string>& peakNames) {
    StgDocument document = SmallDocument();
    // A flat baseline with no peaks, drift or noise. The table alone carries the names.
    SignalSpec spec;
    spec.step = kStep;
    // At least 2n + 2 samples, so the last apex, at sample 2n - 1, lies on the axis. For example,
    // 400 names give 802 samples.
    spec.sampleCount = std::max(kSamples, 2 * peakNames.size() + 2);
    spec.baseline = 0.5;
    spec.seed = 7;
    document.signal.samples = SynthesizeSignal(spec);
    document.signal.time = TimeAxis(spec.start, spec.step, spec.sampleCount);
    document.table.peaks.clear();
    for (std::size_t i = 0; i < peakNames.size(); ++i) {
        // Sample 2i + 1 alone lies within the bounds, so no peak lies within another.
        const double apex = static_cast<double>(2 * i + 1) * kStep;
        document.table.peaks.push_back(
            {apex - kStep / 2, apex + kStep / 2, 0.01, peakNames[i], -1, 0, {}});
    }
    return document;
}

std::vector<NamedFixture> ValidStgFixtures() {
    std::vector<NamedFixture> fixtures;
    const StgDocument base = SmallDocument();
    // Each variant below resets `d` to base first, so it differs from base in one change. The only
    // exception is TableVersion4RepeatedPairs, which keeps the repeated pairs of the case before
    // it.
    fixtures.push_back(Variant("TableVersion4", base));

    StgDocument d = base;
    d.table.oldLayout = true;
    fixtures.push_back(Variant("TableOldLayout", d));
    for (std::int32_t version : {0, -1, 1, 2, 3}) {
        d = base;
        d.table.version = version;
        fixtures.push_back(Variant("TableVersion" + VersionName(version), d));
    }
    d = base;
    d.table.encoding = TextEncoding::Utf16;
    fixtures.push_back(Variant("TableUtf16Texts", d));
    d = base;
    d.table.peaks.clear();
    d.table.tablePairs.clear();
    fixtures.push_back(Variant("TableWithoutPeaks", d));
    d = base;
    d.table.peaks[0].nextPeak = 1;
    d.table.peaks[1].nextPeak = 2;
    fixtures.push_back(Variant("TableGroupOfThree", d));
    d = base;
    d.table.version = 3;
    d.table.tablePairs = {{"Ключ", "1"}, {"", "пусто"}, {"Ключ", "2"}};
    fixtures.push_back(Variant("TableVersion3RepeatedPairs", d));
    d.table.version = 4;
    fixtures.push_back(Variant("TableVersion4RepeatedPairs", d));

    for (std::int32_t version : {-1, 0, 1, 2}) {
        d = base;
        d.passport.version = version;
        fixtures.push_back(Variant("PassportVersion" + VersionName(version), d));
    }
    d = base;
    d.passport.encoding = TextEncoding::Utf16;
    fixtures.push_back(Variant("PassportUtf16Texts", d));

    // Method is inserted first, ahead of the usual four streams. Results is added as an empty
    // storage and then holds a second copy of the table stream.
    StgStreams extra = BuildStreams(base);
    extra.entries.insert(extra.entries.begin(), {"Method", Bytes{1, 2, 3}});
    extra.entries.push_back({"Results", {}, true});
    extra.entries.push_back({"Results/Table", EncodeTable(base.table)});
    fixtures.push_back({"ExtraStreamsAndStorages", std::move(extra)});
    return fixtures;
}

std::vector<NamedFixture> BrokenStgFixtures() {
    std::vector<NamedFixture> fixtures;
    const StgDocument base = SmallDocument();
    // The sizes of the well-formed encodings, used to cut a stream just before its end.
    const std::size_t tableSize = EncodeTable(base.table).size();
    const std::size_t passportSize = EncodePassport(base.passport).size();

    PeakTable table = SmallTable();
    table.magic2 = 0xA2D28C46;
    fixtures.push_back(WithTable("TableSecondMagicWrong", table));
    table = SmallTable();
    table.version = 5;
    fixtures.push_back(WithTable("TableVersion5", table));
    table.version = std::numeric_limits<std::int32_t>::max();
    fixtures.push_back(WithTable("TableVersionMaxInt", table));
    table = SmallTable();
    // The table holds three records, so count 4 is one too many.
    table.declaredCount = 0xFFFFFFFFu;
    fixtures.push_back(WithTable("TableCountHuge", table));
    table.declaredCount = 4;
    fixtures.push_back(WithTable("TableCountOneTooMany", table));
    // A version 0 table that claims three records but carries two.
    table = SmallTable();
    table.version = 0;
    table.declaredCount = 3;
    table.peaks.pop_back();
    fixtures.push_back(WithTable("TableVersion0RecordMissing", table));
    // Seven bytes end inside the second 4-byte magic.
    fixtures.push_back(WithStream("TableSevenBytes", kTableStream, Bytes(7, 0x11)));
    // Two magics, the version and the count take 16 bytes, so 12 cuts inside the count. 16 + 12
    // falls in the middle of the second double, and 16 + 24 + 3 is three bytes into the first
    // name.
    fixtures.push_back(Truncated("TableCutInHeader", kTableStream, 12));
    fixtures.push_back(Truncated("TableCutInDouble", kTableStream, 16 + 12));
    fixtures.push_back(Truncated("TableCutInName", kTableStream, 16 + 24 + 3));
    // Drops the last three bytes, which lie in the table pairs that follow the peaks.
    fixtures.push_back(Truncated("TableCutInTablePairs", kTableStream, tableSize - 3));
    fixtures.push_back(WithStream("TableNameLengthHuge", kTableStream, TableWithName([](auto& out) {
                                      // A length prefix far larger than the bytes that follow it.
                                      out.PutLengthPrefixRaw(0xFFFFFFF0u);
                                  })));
    fixtures.push_back(
        WithStream("TableNameUtf16AnnouncedTwice", kTableStream, TableWithName([](auto& out) {
                       out.PutUtf16AnnouncementRaw();
                       out.PutUtf16AnnouncementRaw();
                       out.PutLengthPrefixRaw(1);
                   })));
    fixtures.push_back(
        WithStream("TableNameUtf16LengthHuge", kTableStream, TableWithName([](auto& out) {
                       out.PutUtf16AnnouncementRaw();
                       out.PutLengthPrefixRaw(0x7FFFFFFFu);
                   })));
    // Far longer than any name a data system stores, though well within the stream.
    table = SmallTable();
    table.peaks[1].name = std::string(100000, 'N');
    fixtures.push_back(WithTable("TablePeakNameOf100000Bytes", table));
    // {1, 2, 0} forms a ring through all peaks. {1, 2, 1} enters a loop between peaks 1 and 2. {3,
    // -5, INT_MAX} all point outside peaks 0 to 2. {1, -1, 1} gives peak 1 two predecessors.
    fixtures.push_back(WithTable("TableLinksRing", LinkedTable({1, 2, 0})));
    fixtures.push_back(WithTable("TableLinksIntoLoop", LinkedTable({1, 2, 1})));
    fixtures.push_back(WithTable("TableLinkToItself", LinkedTable({0, -1, -1})));
    fixtures.push_back(WithTable("TableLinksOutOfRange", LinkedTable({3, -5, 2147483647})));
    fixtures.push_back(WithTable("TableTwoLinksToOnePeak", LinkedTable({1, -1, 1})));
    table = SmallTable();
    // The -1e300 and 1e300 bounds are finite but extreme.
    table.peaks[0].startTime = std::numeric_limits<double>::quiet_NaN();
    table.peaks[1].endTime = std::numeric_limits<double>::infinity();
    table.peaks[2].startTime = -1e300;
    table.peaks[2].endTime = 1e300;
    fixtures.push_back(WithTable("TablePeakBoundsNotFinite", table));
    table = SmallTable();
    // Peak 0's start lies after its end; peak 1 has zero width.
    table.peaks[0].startTime = 5.0;
    table.peaks[0].endTime = 1.0;
    table.peaks[1].startTime = table.peaks[1].endTime = 2.5;
    fixtures.push_back(WithTable("TablePeakBoundsReversed", table));

    PassportFields passport = SmallPassport();
    passport.magic = 0xE04561CD;
    fixtures.push_back(WithPassport("PassportWrongMagic", passport));
    passport = SmallPassport();
    passport.version = 4;
    fixtures.push_back(WithPassport("PassportVersion4", passport));
    // The fields of version 1 under the version number 2: the sampling site is missing.
    passport.version = 1;
    Bytes withoutSite = EncodePassport(passport);
    // Byte 4 is taken as the low byte of the version that follows the 4-byte magic.
    withoutSite[4] = 2;
    fixtures.push_back(
        WithStream("PassportVersion2EndsAfterComment", kPassportStream, withoutSite));
    // Drops the last four bytes of the well-formed passport.
    fixtures.push_back(Truncated("PassportCutInDouble", kPassportStream, passportSize - 4));
    fixtures.push_back(WithStream("PassportEmpty", kPassportStream, {}));

    // Ten bytes is not a whole number of 4-byte float samples.
    fixtures.push_back(WithStream("RawDataTenBytes", kRawDataStream, Bytes(10, 0x3F)));
    fixtures.push_back(WithStream("RawDataEmpty", kRawDataStream, {}));
    StgStreams one = BuildStreams(base);
    // Leaves one 4-byte sample, while the Time stream keeps its full length.
    one.Truncate(kRawDataStream, 4);
    fixtures.push_back({"RawDataOneSample", std::move(one)});
    // A Time stream of only two floats.
    fixtures.push_back(WithStream("TimeEightBytes", kTimeStream, EncodeRawData({0.5f, 0.75f})));
    // Time axes that place no sample: the start (t0) not finite, or the step (t1 - t0) not a
    // positive finite number.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<const char*, std::array<float, 3>> brokenAxes[] = {
        {"TimeStepZero", {1.0f, 1.0f, 1.0f}},
        {"TimeStepNegative", {1.0f, 0.99f, 0.98f}},
        {"TimeStepNaN", {0.0f, nan, 0.0f}},
        {"TimeStepInfinite", {0.0f, inf, 0.0f}},
        {"TimeStepMinusInfinite", {0.0f, -inf, 0.0f}},
        {"TimeStartNaN", {nan, 0.01f, 0.02f}},
        {"TimeStartInfinite", {inf, 0.01f, 0.02f}},
        {"TimeStartMinusInfinite", {-inf, 0.01f, 0.02f}},
    };
    // Each axis replaces the Time stream, while the other three streams stay well-formed.
    for (const auto& [name, axis] : brokenAxes) {
        fixtures.push_back(WithStream(name, kTimeStream, EncodeTime(axis)));
    }

    fixtures.push_back(Without("NoRawData", kRawDataStream));
    fixtures.push_back(Without("NoTime", kTimeStream));
    fixtures.push_back(Without("NoTable", kTableStream));
    fixtures.push_back(Without("NoPassport", kPassportStream));
    // The Table name still exists, but as a storage appended after the other streams.
    StgStreams storage = BuildStreams(base);
    storage.Remove(kTableStream);
    storage.entries.push_back({kTableStream, {}, true});
    fixtures.push_back({"TableIsAStorage", std::move(storage)});
    return fixtures;
}

}  // namespace stgwriter
