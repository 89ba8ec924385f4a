/*
 * Tests how CPassport reads a passport record and how it formats a printable summary. Passport
 * records are built with stgwriter's encoder from field sets whose values all differ, then read
 * back through Load or ReadPassportFile and checked field by field: version gating, refusals,
 * partial reads and the record size limit. Summary tests pin the process time zone with
 * ScopedTimeZone first, because FormatPassportSummary prints dates in local time. They then
 * compare the exact text, including number formatting, cutting of the comment and marking of
 * control characters.
 */
#include "chromatogram/passport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "chromatogram/recordreader.h"
#include "chromatogram/testsupport/compoundfilewriter.h"
#include "chromatogram/testsupport/streamencoders.h"
#include "readhelpers.h"
#include "tempfolder.h"

namespace {

using stgwriter::Bytes;
using stgwriter::PassportFields;

// Sets the local time zone for one test and restores the previous one.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // getenv's result is copied into an owned string, because the setenv below may invalidate
        // the pointer it returned.
        if (const char* old = std::getenv("TZ")) {
            previous_ = old;
        }
        setenv("TZ", zone, 1);
        // localtime_r is not required to reread TZ, so tzset is called to make the new zone take
        // effect for the test's conversions.
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Called again after restoring or removing TZ, so later tests convert times in the
        // previous zone.
        tzset();
    }

private:
    // Empty when TZ was unset on entry; the destructor then unsets it rather than setting an empty
    // value.
    std::optional<std::string> previous_;
};

// Every field distinct, so that a field read in the wrong place shows.
PassportFields DistinctFields(std::int32_t version) {
    PassportFields p;
    p.version = version;
    p.sample = "Газ природный";
    p.sampleNote = "проба 2";
    p.volume = 3;
    p.dilution = 4;
    p.norm = 5;
    p.samplingTime = 1000006;
    p.samplingPoint = "точка";
    p.method = "метод";
    p.duration = 7;
    p.seriesNumber = 8;
    p.vial = 9;
    p.calibrationFlag = 10;
    p.operatorName = "оператор";
    p.detector = "ДТП";
    p.column = "колонка";
    p.columnNumber = 11;
    p.grainSize = 12;
    p.columnDiameter = 13;
    p.columnLength = 14;
    // The only negative number here, so a sign error in reading this field would show.
    p.tm = -1;
    p.eluent = "элюент";
    p.eluentFlow = 15;
    p.eluentPressure = 16;
    p.eluentTemperature = 17;
    p.reagent = "реагент";
    p.reagentFlow = 18;
    p.reagentPressure = 19;
    p.reagentTemperature = 20;
    p.analysisTime = 1000021;
    p.databaseNumber = 22;
    p.extraText = "прочее";
    p.commentText = "комментарий";
    p.samplingSite = "ГРС-3";
    p.noise = 23;
    p.drift = 24;
    return p;
}

// The default path is what ReadsEveryFieldInOrder expects to find in filePath after a successful
// load.
void Load(CPassport& passport, const Bytes& bytes, const std::string& path = "/data/a.stg") {
    auto stream = StreamOf(bytes);
    passport.LoadPassport(stream, path);
}

TEST(Passport, ReadsEveryFieldInOrder) {
    CPassport p;
    Load(p, stgwriter::EncodePassport(DistinctFields(3)));
    EXPECT_EQ(p.sample, "Газ природный");
    EXPECT_EQ(p.sampleNote, "проба 2");
    EXPECT_EQ(p.volume, 3);
    EXPECT_EQ(p.dilution, 4);
    EXPECT_EQ(p.norm, 5);
    EXPECT_EQ(p.samplingTime, 1000006);
    EXPECT_EQ(p.samplingPoint, "точка");
    EXPECT_EQ(p.method, "метод");
    EXPECT_EQ(p.duration, 7);
    EXPECT_EQ(p.seriesNumber, 8);
    EXPECT_EQ(p.vial, 9);
    EXPECT_EQ(p.calibrationFlag, 10);
    EXPECT_EQ(p.operatorName, "оператор");
    EXPECT_EQ(p.detector, "ДТП");
    EXPECT_EQ(p.column, "колонка");
    EXPECT_EQ(p.columnNumber, 11);
    EXPECT_EQ(p.grainSize, 12);
    EXPECT_EQ(p.columnDiameter, 13);
    EXPECT_EQ(p.columnLength, 14);
    EXPECT_EQ(p.tm, -1);
    EXPECT_EQ(p.eluent, "элюент");
    EXPECT_EQ(p.eluentFlow, 15);
    EXPECT_EQ(p.eluentPressure, 16);
    EXPECT_EQ(p.eluentTemperature, 17);
    EXPECT_EQ(p.reagent, "реагент");
    EXPECT_EQ(p.reagentFlow, 18);
    EXPECT_EQ(p.reagentPressure, 19);
    EXPECT_EQ(p.reagentTemperature, 20);
    EXPECT_EQ(p.analysisTime, 1000021);
    EXPECT_EQ(p.databaseNumber, 22);
    EXPECT_EQ(p.extraText, "прочее");
    EXPECT_EQ(p.commentText, "комментарий");
    EXPECT_EQ(p.samplingSite, "ГРС-3");
    EXPECT_EQ(p.noise, 23);
    EXPECT_EQ(p.drift, 24);
    EXPECT_EQ(p.filePath, "/data/a.stg");
}

TEST(Passport, VersionsCarryTheirFields) {
    struct Case {
        std::int32_t version;
        const char* samplingSite;
        double noise;
    };
    // Sampling site appears only from version 2 and noise and drift only from version 3. Versions
    // -1 to 1 leave these at their defaults of empty and 0, while the comment is read in every
    // version.
    const Case cases[] = {{-1, "", 0}, {0, "", 0}, {1, "", 0}, {2, "ГРС-3", 0}, {3, "ГРС-3", 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CPassport p;
        Load(p, stgwriter::EncodePassport(DistinctFields(c.version)));
        EXPECT_EQ(p.commentText, "комментарий");
        EXPECT_EQ(p.samplingSite, c.samplingSite);
        EXPECT_EQ(p.noise, c.noise);
        // Drift travels with noise, so it is 24 exactly where noise is expected to be 23.
        EXPECT_EQ(p.drift, c.noise == 0 ? 0 : 24);
    }
}

TEST(Passport, RefusedBeforeAnyField) {
    PassportFields wrongMagic = DistinctFields(3);
    // Any magic value other than the encoder's default is enough here; only the refusal matters.
    wrongMagic.magic = 0xE04561CD;
    for (const Bytes& bytes :
         {stgwriter::EncodePassport(DistinctFields(4)), stgwriter::EncodePassport(wrongMagic)}) {
        CPassport p;
        // Both a version above 3 and a wrong magic fail with BadData before any field is stored.
        // The sample, volume and path keep their defaults of empty, 1.0 and empty.
        EXPECT_EQ(FailureCause([&] { Load(p, bytes); }), RecordReadError::BadData);
        EXPECT_EQ(p.sample, "");
        EXPECT_EQ(p.volume, 1.0);
        EXPECT_EQ(p.filePath, "");
    }
}

TEST(Passport, VersionTwoEndingAfterTheCommentKeepsWhatItRead) {
    Bytes bytes = stgwriter::EncodePassport(DistinctFields(1));
    // Overwrites byte 4 of a version-1 encoding so that the record declares version 2. The reader
    // then looks for the sampling site after the comment and hits the end of the stream.
    bytes[4] = 2;
    CPassport p;
    EXPECT_EQ(FailureCause([&] { Load(p, bytes); }), RecordReadError::EndOfData);
    EXPECT_EQ(p.commentText, "комментарий");
    EXPECT_EQ(p.databaseNumber, 22);
    // Fields read before the failure stay, but filePath is set only when the whole load succeeds.
    EXPECT_EQ(p.filePath, "");
}

// The folder listing reads every file's passport: a record is at most 256 KiB, so a passport
// with texts of megabytes fails its read instead of costing seconds and hundreds of megabytes.
// Bytes after the record are never read and need no limit.
TEST(Passport, RecordBeyondItsSizeLimitIsRefused) {
    auto withSample = [](std::size_t length) {
        PassportFields p = DistinctFields(3);
        p.sample = std::string(length, 'x');
        return stgwriter::EncodePassport(p);
    };
    const std::size_t probe = 100000;
    // The encoded size minus the sample length is the same for every sample of 'x'. Adding the gap
    // between the limit and the probe's size therefore gives the sample length whose record is
    // exactly kMaxPassportSize, which the assertion confirms.
    const std::size_t fitting = probe + (kMaxPassportSize - withSample(probe).size());
    ASSERT_EQ(withSample(fitting).size(), kMaxPassportSize);
    Bytes trailing = withSample(fitting);
    // Pads the stream to four times the limit after a record that ends at the limit. It still has
    // to read, since only the record itself is bounded.
    trailing.resize(4 * kMaxPassportSize, 'y');
    struct Case {
        const char* what;
        Bytes stream;
        bool read;
        std::size_t sampleRead;  // a sample within the limit is read before the record fails
    };
    const Case cases[] = {
        {"at the limit", withSample(fitting), true, fitting},
        {"at the limit, megabytes after it", trailing, true, fitting},
        {"one byte beyond", withSample(fitting + 1), false, fitting + 1},
        {"a sample of 4 MiB", withSample(4 << 20), false, 0},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.Path("run.stg");
        ASSERT_TRUE(stgwriter::WriteCompoundFile(path, {{{"Passport", c.stream}}}));
        CPassport p;
        // ReadPassportFile returns whether the read succeeded, and filePath is set to the path
        // only on success.
        EXPECT_EQ(p.ReadPassportFile(path, "Passport"), c.read);
        EXPECT_EQ(p.sample.size(), c.sampleRead);
        EXPECT_EQ(p.filePath, c.read ? path : "");
    }
}

TEST(PassportSummary, FreshPassport) {
    ScopedTimeZone zone("MSK-3");
    CPassport p;
    std::tm analysis{};
    std::tm sampling{};
    // A fresh passport's two times fall on the same local day, with the sampling time at local
    // midnight.
    localtime_r(&p.analysisTime, &analysis);
    localtime_r(&p.samplingTime, &sampling);
    EXPECT_EQ(sampling.tm_yday, analysis.tm_yday);
    EXPECT_EQ(sampling.tm_hour * 3600 + sampling.tm_min * 60 + sampling.tm_sec, 0);

    // In the POSIX zone "MSK-3", local time is three hours ahead of UTC, so 08:00 UTC prints as
    // 11:00 and the analysis time an hour later prints as 12:00.
    p.samplingTime = 1710230400;  // 2024-03-12 08:00 UTC
    p.analysisTime = 1710234000;
    // The defaults show here: volume 1, dilution 1, norm 100, duration 0 and series number 1.
    EXPECT_EQ(p.FormatPassportSummary(),
              "ПРОБА: \t\r\n\t\r\nОбъём: 1        Разведение: 1        Норма: 100\r\n"
              "Дата / Время: 12.03.24   11:00         Точка отбора:  \r\n\r\n"
              "АНАЛИЗ\r\nОператор:         Метод: \r\n"
              "Продолжительность: 0 мин        Номер в серии: 1\r\n"
              "Дата / Время анализа: 12.03.24   12:00\r\n"
              "Элюент:         Реагент: \r\n\r\nКОММЕНТАРИЙ: ");
}

TEST(PassportSummary, FilledPassport) {
    ScopedTimeZone zone("UTC0");
    CPassport p;
    p.sample = "Газ";
    p.sampleNote = "№5";
    p.volume = 2.5;
    // Numbers print with six significant digits, in exponent form where needed: 1234567 becomes
    // 1.23457e+06 and 1e-5 becomes 1e-05.
    p.dilution = 1234567;
    p.norm = 0.0001;
    p.samplingTime = 0;
    p.samplingPoint = "узел";
    p.operatorName = "Иванова";
    p.method = "ТП";
    p.duration = 1e-5;
    p.seriesNumber = -3;
    p.analysisTime = 86399;
    p.eluent = "He";
    // The reagent holds a zero byte, and the summary prints only the "60" before it.
    p.reagent = std::string("60\0x", 4);
    p.commentText = std::string(300, 'a');
    for (int i = 0; i < 300; ++i) {
        p.commentText += "я";
    }
    // The 600-character comment is cut to its first 255 characters, which are all 'a'.
    std::string comment = std::string(255, 'a');
    EXPECT_EQ(p.FormatPassportSummary(),
              "ПРОБА: \tГаз\r\n\t№5\r\nОбъём: 2.5        Разведение: 1.23457e+06        Норма: "
              "0.0001\r\nДата / Время: 01.01.70   00:00         Точка отбора:  узел\r\n\r\n"
              "АНАЛИЗ\r\nОператор: Иванова        Метод: ТП\r\n"
              "Продолжительность: 1e-05 мин        Номер в серии: -3\r\n"
              "Дата / Время анализа: 01.01.70   23:59\r\n"
              "Элюент: He        Реагент: 60\r\n\r\nКОММЕНТАРИЙ: " +
                  comment);
    p.commentText = std::string(250, 'a') + "яяяяяяяя";
    // The cut counts characters, not bytes: 250 'a' plus 8 two-byte "я" is cut to 250 'a' plus 5
    // "я", giving 255 characters.
    EXPECT_TRUE(p.FormatPassportSummary().ends_with(std::string(250, 'a') + "яяяяя"));
}

// A passport read from a hostile file may hold numbers that are not finite: they print empty, no
// "nan" or "inf" that passes for a value.
TEST(PassportSummary, NumbersThatAreNotFinitePrintEmpty) {
    ScopedTimeZone zone("UTC0");
    CPassport p;
    p.volume = std::nan("");
    p.dilution = HUGE_VAL;
    p.norm = -HUGE_VAL;
    p.duration = -std::nan("");
    // Both times are 0, so the dates print as 01.01.70 00:00 in UTC and only the four numeric
    // fields vary.
    p.samplingTime = 0;
    p.analysisTime = 0;
    EXPECT_EQ(p.FormatPassportSummary(),
              "ПРОБА: \t\r\n\t\r\nОбъём:         Разведение:         Норма: \r\n"
              "Дата / Время: 01.01.70   00:00         Точка отбора:  \r\n\r\n"
              "АНАЛИЗ\r\nОператор:         Метод: \r\n"
              "Продолжительность:  мин        Номер в серии: 1\r\n"
              "Дата / Время анализа: 01.01.70   00:00\r\n"
              "Элюент:         Реагент: \r\n\r\nКОММЕНТАРИЙ: ");
}

// The texts of the file show their control characters as marks, so they add no line or tab to
// the summary's own; the comment is cut at 255 characters before it is marked.
TEST(PassportSummary, TextsShowTheirControlCharactersAsMarks) {
    ScopedTimeZone zone("UTC0");
    CPassport p;
    p.sample = "Газ\r\nОбъём: 9";
    p.sampleNote = "\t\u202E";
    p.reagent = std::string("\x1B\0\n", 3);
    p.commentText = std::string(254, 'a') + "\u2029\u2028";
    const std::string summary = p.FormatPassportSummary();
    EXPECT_TRUE(
        summary.starts_with("ПРОБА: \tГаз<U+000D><U+000A>Объём: 9\r\n\t<U+0009><U+202E>\r\n"))
        << summary;
    // The escape byte is marked, and nothing after the zero byte that follows it is printed.
    EXPECT_NE(summary.find("Реагент: <U+001B>\r\n"), std::string::npos) << summary;
    // 254 'a' plus U+2029 and U+2028 is 256 characters. The cut to 255 drops U+2028 before
    // marking, so the text ends with the mark for U+2029.
    EXPECT_TRUE(summary.ends_with(std::string(254, 'a') + "<U+2029>")) << summary;
}

}  // namespace
