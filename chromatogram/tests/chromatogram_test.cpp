/*
 * Tests LoadStg and ReadPassportFile end to end. Each test builds the streams of a compound file
 * from fixtures, writes them to a temporary folder and loads the result. The tests check what is
 * read from each stream, that a failing load keeps what earlier streams gave, and that broken
 * files either fail or load as listed, never ending the program.
 */
#include "chromatogram/chromatogram.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <new>
#include <stdexcept>

#include "chromatogram/fileread.h"
#include "chromatogram/testsupport/signalsynth.h"
#include "chromatogram/testsupport/stgfixtures.h"
#include "chromatogram/testsupport/streamencoders.h"
#include "tempfolder.h"

namespace {

using stgwriter::StgStreams;

class LoadStgTest : public ::testing::Test {
protected:
    // Returns the path of the written file; a failed write is recorded as a test failure, and the
    // path is still returned.
    std::string Write(const StgStreams& streams, const std::string& name = "run.stg") {
        const std::string path = folder_.Path(name);
        EXPECT_TRUE(stgwriter::WriteCompoundFile(path, streams));
        return path;
    }
    // Builds a fresh set of streams on each call, so a test may change its own set freely.
    static StgStreams SmallStreams() { return stgwriter::BuildStreams(stgwriter::SmallDocument()); }

    TempFolder folder_;
};

TEST_F(LoadStgTest, ReadsTheFourStreamsAndReintegrates) {
    const std::string path = Write(SmallStreams());
    CChromatogram document;
    ASSERT_TRUE(document.LoadStg(path));
    // SmallDocument's signal is 600 samples at step 0.01, so its time axis spans 0 to 5.99.
    EXPECT_EQ(document.signal.samples.size(), 600u);
    EXPECT_FLOAT_EQ(document.signal.start, 0.0);
    EXPECT_NEAR(document.signal.step, 0.01, 1e-7);
    ASSERT_EQ(document.peakTable.peaks.size(), 3u);
    const CPeak& methane = document.peakTable.peaks[0];
    EXPECT_EQ(methane.componentName, "Метан");
    EXPECT_EQ(methane.concentration, 96.5);
    // Bounds five standard deviations either side of the apex: nearly the whole Gaussian.
    const double expected = stgwriter::GaussianArea({1.2, 80.0, 0.04});
    EXPECT_NEAR(methane.area, expected, expected * 0.01);
    EXPECT_NEAR(methane.apexTime, 1.2, 0.005);
    EXPECT_EQ(document.passport.sample, "Газ природный");
    EXPECT_EQ(document.passport.analysisTime, stgwriter::kDefaultFixtureTime + 3600);
    EXPECT_EQ(document.passport.filePath, path);

    // The copy gets no sourceSignal link but keeps the peaks' computed values and the samples.
    CChromatogram copy = document;
    EXPECT_EQ(copy.peakTable.sourceSignal, nullptr);
    EXPECT_EQ(copy.peakTable.peaks[0].area, methane.area);
    EXPECT_EQ(copy.signal.samples, document.signal.samples);
}

TEST_F(LoadStgTest, NotACompoundFileLeavesTheDocumentUnchanged) {
    ASSERT_TRUE(stgwriter::WriteFileBytes(folder_.Path("notes.stg"), {'t', 'e', 'x', 't', '\n'}));
    // A text file, a missing file and the folder's own path all fail, and each document keeps its
    // default axis and the analysis time it had when constructed.
    for (const std::string& path :
         {folder_.Path("notes.stg"), folder_.Path("missing.stg"), folder_.Path("")}) {
        CChromatogram document;
        const std::time_t created = document.passport.analysisTime;
        EXPECT_FALSE(document.LoadStg(path)) << path;
        EXPECT_TRUE(document.signal.samples.empty());
        EXPECT_EQ(document.signal.step, 1.0);
        EXPECT_EQ(document.passport.analysisTime, created);
    }
}

TEST_F(LoadStgTest, StreamSizesAndTheTimeAxis) {
    StgStreams streams = SmallStreams();
    // Ten bytes of raw data yield 2 samples. The first two Time values give start 0.5 and step
    // 0.75 - 0.5 = 0.25; the third does not change them.
    streams.Set("Raw_data", stgwriter::Bytes(10, 0));
    streams.Set("Time", stgwriter::EncodeTime({0.5f, 0.75f, 99.0f}));
    CChromatogram document;
    EXPECT_TRUE(document.LoadStg(Write(streams)));
    EXPECT_EQ(document.signal.samples.size(), 2u);
    EXPECT_EQ(document.signal.start, 0.5);
    EXPECT_EQ(document.signal.step, 0.25);

    // An 8-byte Time stream with no raw data still loads. The axis stays at start 0 and step 1,
    // and without two samples re-integration leaves the three peaks as they were read.
    streams.Set("Time", stgwriter::Bytes(8, 0x3F));
    streams.Set("Raw_data", {});
    CChromatogram shortTime;
    EXPECT_TRUE(shortTime.LoadStg(Write(streams, "short.stg")));
    EXPECT_TRUE(shortTime.signal.samples.empty());
    EXPECT_EQ(shortTime.signal.start, 0.0);
    EXPECT_EQ(shortTime.signal.step, 1.0);
    EXPECT_EQ(shortTime.peakTable.peaks.size(), 3u);
    EXPECT_EQ(shortTime.peakTable.peaks[0].area, 0.0);
}

TEST_F(LoadStgTest, FailureKeepsWhatWasReadBeforeIt) {
    // Streams are read signal first, then the table, then the passport. A failure at one keeps
    // what the streams before it gave and leaves the rest empty.
    CChromatogram noTable;
    StgStreams streams = SmallStreams();
    streams.Remove("Table");
    EXPECT_FALSE(noTable.LoadStg(Write(streams, "notable.stg")));
    EXPECT_EQ(noTable.signal.samples.size(), 600u);
    EXPECT_NEAR(noTable.signal.step, 0.01, 1e-7);
    EXPECT_TRUE(noTable.peakTable.peaks.empty());
    EXPECT_EQ(noTable.passport.sample, "");

    stgwriter::PassportFields wrongMagic;
    wrongMagic.magic = 0xE04561CD;
    streams = SmallStreams();
    streams.Set("Passport", stgwriter::EncodePassport(wrongMagic));
    CChromatogram badPassport;
    EXPECT_FALSE(badPassport.LoadStg(Write(streams, "badpassport.stg")));
    ASSERT_EQ(badPassport.peakTable.peaks.size(), 3u);
    // Re-integration ran before the passport failed, so the third peak already has an area.
    EXPECT_GT(badPassport.peakTable.peaks[2].area, 0.0);
    EXPECT_EQ(badPassport.passport.filePath, "");

    // A time axis that places no sample is not taken: the samples stay on the default axis and
    // no peak is read from it.
    streams = SmallStreams();
    // Three equal times give a step of 0.
    streams.Set("Time", stgwriter::EncodeTime({2.0f, 2.0f, 2.0f}));
    CChromatogram stepZero;
    EXPECT_FALSE(stepZero.LoadStg(Write(streams, "stepzero.stg")));
    EXPECT_EQ(stepZero.signal.samples.size(), 600u);
    EXPECT_EQ(stepZero.signal.start, 0.0);
    EXPECT_EQ(stepZero.signal.step, 1.0);
    EXPECT_TRUE(stepZero.peakTable.peaks.empty());
}

// Every fixture that stgwriter lists as valid must load; the fixture's name is printed, so a
// failure says which one.
TEST_F(LoadStgTest, EveryAcceptedLayoutLoads) {
    for (const auto& fixture : stgwriter::ValidStgFixtures()) {
        CChromatogram document;
        EXPECT_TRUE(document.LoadStg(Write(fixture.streams, fixture.name + ".stg")))
            << fixture.name;
    }
}

TEST_F(LoadStgTest, BrokenFilesFailOrLoadAsTheirDefectAllows) {
    // Defects the reader tolerates; every other broken file must fail. Unlisted fixtures are
    // loaded too, so that they cannot crash or hang.
    const std::map<std::string, bool> loads = {
        {"TableSecondMagicWrong", true},
        {"TableSevenBytes", true},
        {"TableLinksRing", true},
        {"TableLinksIntoLoop", true},
        {"TableLinkToItself", true},
        {"TableLinksOutOfRange", true},
        {"TableTwoLinksToOnePeak", true},
        {"TablePeakBoundsNotFinite", true},
        {"TablePeakBoundsReversed", true},
        {"RawDataTenBytes", true},
        {"RawDataEmpty", true},
        {"RawDataOneSample", true},
        {"TimeEightBytes", true},
        {"TimeStepZero", false},
        {"TimeStepNegative", false},
        {"TimeStepNaN", false},
        {"TimeStepInfinite", false},
        {"TimeStepMinusInfinite", false},
        {"TimeStartNaN", false},
        {"TimeStartInfinite", false},
        {"TimeStartMinusInfinite", false},
        {"TableVersion5", false},
        {"TableCountHuge", false},
        {"TableCutInDouble", false},
        {"TablePeakNameOf100000Bytes", false},
        {"PassportWrongMagic", false},
        {"PassportVersion4", false},
        {"NoRawData", false},
        {"NoTime", false},
        {"NoTable", false},
        {"NoPassport", false},
        {"TableIsAStorage", false},
    };
    for (const auto& fixture : stgwriter::BrokenStgFixtures()) {
        CChromatogram document;
        const bool loaded = document.LoadStg(Write(fixture.streams, fixture.name + ".stg"));
        // The lookup uses find rather than at, so a fixture missing from the map asserts nothing.
        const auto expected = loads.find(fixture.name);
        if (expected != loads.end()) {
            EXPECT_EQ(loaded, expected->second) << fixture.name;
        }
    }
}

TEST_F(LoadStgTest, PassportAloneFromAFile) {
    const std::string path = Write(SmallStreams());
    CPassport passport;
    // ReadPassportFile reads only the named stream and records the file's path on success; a
    // missing stream or a missing file leaves filePath empty.
    EXPECT_TRUE(passport.ReadPassportFile(path, "Passport"));
    EXPECT_EQ(passport.method, "ТП-РГС-730/05");
    EXPECT_EQ(passport.filePath, path);

    StgStreams streams = SmallStreams();
    streams.Remove("Passport");
    CPassport missing;
    EXPECT_FALSE(missing.ReadPassportFile(Write(streams, "nopassport.stg"), "Passport"));
    EXPECT_FALSE(missing.ReadPassportFile(folder_.Path("missing.stg"), "Passport"));
    EXPECT_EQ(missing.filePath, "");
}

// Whatever a read throws of the standard exceptions, the file is only unreadable: no exception
// leaves LoadStg or ReadPassportFile to end the program.
TEST(ReadSucceedsTest, EveryStandardExceptionIsAFailedRead) {
    // A bad_alloc, two standard logic errors, the reader's own error and MissingStream must each
    // turn into false.
    const std::function<void()> throwers[] = {
        [] { throw std::bad_alloc(); },
        [] { throw std::length_error("length"); },
        [] { throw std::out_of_range("range"); },
        [] { throw RecordReadError(RecordReadError::BadData, "record"); },
        [] { throw MissingStream{}; },
    };
    for (const auto& thrower : throwers) {
        EXPECT_FALSE(ReadSucceeds(thrower));
    }
    // A function that returns normally counts as a successful read.
    EXPECT_TRUE(ReadSucceeds([] {}));
}

}  // namespace
