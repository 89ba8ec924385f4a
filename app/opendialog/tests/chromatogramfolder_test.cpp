#include "app/opendialog/chromatogramfolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/opendialog/tests/runfiles.h"
#include "app/opendialog/tests/unenterablefolder.h"
#include "chromatogram/tests/tempfolder.h"
#include "chromatogram/testsupport/directoryshapes.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kTen = stgwriter::kDefaultFixtureTime + 2 * 3600;  // 10:00:00 UTC

std::vector<std::string> Titles(const std::vector<FileListEntry>& entries) {
    std::vector<std::string> titles;
    for (const FileListEntry& entry : entries)
        titles.push_back(entry.title);
    return titles;
}

std::vector<std::string> SortedFileNames(std::vector<FileListEntry> entries) {
    std::vector<std::string> names;
    for (const FileListEntry& entry : entries)
        names.push_back(entry.fileName);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ChromatogramFolderTest, ListsNewestFirstByAnalysisTime) {
    TempFolder folder;
    runfiles::WriteRun(folder.Path("b.stg"), runfiles::At(kTen + 5));
    runfiles::WriteRun(folder.Path("a.stg"), runfiles::At(kTen));
    runfiles::WriteRun(folder.Path("c.stg"), runfiles::At(kTen + 10));
    const auto entries = ScanChromatogramFolder(folder.Path(""), TypeAny);
    EXPECT_EQ(Titles(entries), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(entries[0].time, kTen + 10);
    EXPECT_EQ(entries[0].sample, "Газ природный");
}

// A file without a passport stream is listed with "????" and its last-write time, and counts
// as an analysis: its fresh passport's calibration flag stays 0.
TEST(ChromatogramFolderTest, TypeFilterCountsAFileWithoutPassportAsAnalysis) {
    TempFolder folder;
    runfiles::WriteRun(folder.Path("calibration.stg"), runfiles::At(kTen, "М", 1));
    runfiles::WriteRun(folder.Path("analysis.stg"), runfiles::At(kTen + 60));
    runfiles::WriteRunWithoutPassport(folder.Path("nopassport.stg"));
    const timespec written[2] = {{kTen - 86400, 0}, {kTen - 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.Path("nopassport.stg").c_str(), written, 0), 0);

    EXPECT_EQ(Titles(ScanChromatogramFolder(folder.Path(""), TypeAny)),
              (std::vector<std::string>{"analysis", "calibration", "nopassport"}));
    EXPECT_EQ(Titles(ScanChromatogramFolder(folder.Path(""), TypeCalibration)),
              (std::vector<std::string>{"calibration"}));
    const auto analyses = ScanChromatogramFolder(folder.Path(""), TypeAnalysis);
    ASSERT_EQ(Titles(analyses), (std::vector<std::string>{"analysis", "nopassport"}));
    const FileListEntry& missing = analyses[1];
    EXPECT_EQ(missing.sample, "????");
    EXPECT_EQ(missing.method, "");
    EXPECT_EQ(missing.samplingSite, "");
    EXPECT_EQ(missing.samplingPoint, "");
    struct stat st {};
    ASSERT_EQ(::stat(folder.Path("nopassport.stg").c_str(), &st), 0);
    EXPECT_EQ(missing.time, st.st_mtime);
}

// Whatever lies in the folder, the scan lists the regular files it can, in any letter case of the
// extension and under their names on disk, and neither blocks nor loops: a FIFO opened for
// reading would wait for a writer forever.
TEST(ChromatogramFolderTest, ListsWhatItCanAmongHostileEntries) {
    TempFolder folder;
    runfiles::WriteRun(folder.Path("valid.stg"), runfiles::At(kTen));
    runfiles::WriteRun(folder.Path("PROBE.STG"), runfiles::At(kTen + 1));
    runfiles::WriteRun(folder.Path("\xC7\xE0\xEF.stg"), runfiles::At(kTen + 2));  // not UTF-8
    runfiles::WriteRun(folder.Path("other.stgx"), {});
    runfiles::WriteRun(folder.Path("other.txt"), {});
    const stgwriter::Bytes whole =
        stgwriter::CompoundFileBytes(stgwriter::BuildStreams(runfiles::RunDocument({})));
    stgwriter::WriteFileBytes(folder.Path("cut.stg"),
                              stgwriter::Bytes(whole.begin(), whole.begin() + whole.size() / 3));
    stgwriter::WriteFileBytes(folder.Path("empty.stg"), {});
    ASSERT_EQ(::mkfifo(folder.Path("pipe.stg").c_str(), 0600), 0);
    fs::create_directory(folder.Path("folder.stg"));
    fs::create_symlink(folder.Path("valid.stg"), folder.Path("link.stg"));
    fs::create_symlink(folder.Path("gone.stg"), folder.Path("dangling.stg"));
    fs::create_symlink(folder.Path("loop.stg"), folder.Path("loop.stg"));
    fs::create_directory_symlink(folder.Path("folder.stg"), folder.Path("dirlink.stg"));

    const auto entries = ScanChromatogramFolder(folder.Path(""), TypeAny);
    EXPECT_EQ(SortedFileNames(entries),
              (std::vector<std::string>{"PROBE.STG", "cut.stg", "empty.stg", "link.stg",
                                        "valid.stg", "\xC7\xE0\xEF.stg"}));
    for (const FileListEntry& entry : entries) {
        const bool readable = entry.title == "valid" || entry.title == "PROBE" ||
                              entry.title == "link" || entry.title == "\xC7\xE0\xEF";
        EXPECT_EQ(entry.sample == "????", !readable) << entry.fileName;
    }
    // The broken files carry their last-write time, today; the others follow by analysis time.
    std::vector<std::string> readableTitles;
    for (const FileListEntry& entry : entries) {
        if (entry.sample != "????")
            readableTitles.push_back(entry.title);
    }
    ASSERT_EQ(readableTitles.size(), 4u);
    EXPECT_EQ(readableTitles[0], "\xC7\xE0\xEF");
    EXPECT_EQ(readableTitles[1], "PROBE");
}

// Files of a huge apparent size that take a few KiB on disk, their headers claiming allocation
// tables as large as that size allows: they once crashed the scan (a stack overflow inside the
// compound-file library at 64 GiB, an uncaught std::bad_alloc at 4 TiB). They are listed as
// unreadable, beside a readable file.
TEST(ChromatogramFolderTest, ListsFilesOfHugeApparentSizeAsUnreadable) {
    TempFolder folder;
    runfiles::WriteRun(folder.Path("valid.stg"), runfiles::At(kTen));
    ASSERT_TRUE(stgwriter::WriteHugeTableFile(folder.Path("64GiB.stg"), std::uint64_t{64} << 30));
    ASSERT_TRUE(stgwriter::WriteHugeTableFile(folder.Path("4TiB.stg"), std::uint64_t{4} << 40));

    const auto entries = ScanChromatogramFolder(folder.Path(""), TypeAny);
    ASSERT_EQ(SortedFileNames(entries),
              (std::vector<std::string>{"4TiB.stg", "64GiB.stg", "valid.stg"}));
    for (const FileListEntry& entry : entries)
        EXPECT_EQ(entry.sample == "????", entry.title != "valid") << entry.fileName;
}

// A folder that may be listed but not entered: neither the passport nor the last-write time of
// its file can be read, so the file is listed with "????" and an empty date, not 01.01.70.
TEST(ChromatogramFolderTest, AFileWhoseTimeCannotBeReadHasAnEmptyDate) {
    TempFolder folder;
    const std::string locked = folder.Path("locked");
    fs::create_directory(locked);
    runfiles::WriteRun(locked + "/run.stg", runfiles::At(kTen));

    std::vector<FileListEntry> entries;
    if (!WhileUnenterable(folder.Path(""), locked,
                          [&] { entries = ScanChromatogramFolder(locked, TypeAny); }))
        GTEST_SKIP() << "file permissions cannot stop this process";

    ASSERT_EQ(Titles(entries), std::vector<std::string>{"run"});
    EXPECT_EQ(entries[0].sample, "????");
    EXPECT_EQ(FormatListDate(entries[0].time), "");
}

// Newest first, dates before 1970 included; the entries without a time come after every dated
// one, in the order they were found.
TEST(ChromatogramFolderTest, EntriesWithoutATimeSortAfterTheDatedOnes) {
    const struct {
        const char* title;
        std::optional<std::time_t> time;
    } found[] = {
        {"undated-1", std::nullopt}, {"epoch", 0},   {"1969", -86400},
        {"undated-2", std::nullopt}, {"2024", kTen}, {"undated-3", std::nullopt},
    };
    std::vector<FileListEntry> entries;
    for (const auto& f : found) {
        FileListEntry entry;
        entry.title = f.title;
        entry.time = f.time;
        entries.push_back(entry);
    }
    SortNewestFirst(entries);
    EXPECT_EQ(Titles(entries), (std::vector<std::string>{"2024", "epoch", "1969", "undated-1",
                                                         "undated-2", "undated-3"}));
}

TEST(ChromatogramFolderTest, AFolderThatCannotBeReadGivesNoEntries) {
    TempFolder folder;
    EXPECT_TRUE(ScanChromatogramFolder(folder.Path("missing"), TypeAny).empty());
    runfiles::WriteRun(folder.Path("file.stg"), {});
    EXPECT_TRUE(ScanChromatogramFolder(folder.Path("file.stg"), TypeAny).empty());
}

TEST(ChromatogramFolderTest, NamesPathsAndDates) {
    EXPECT_EQ(TitleOf("a.b.stg"), "a.b");
    EXPECT_EQ(TitleOf(".stg"), "");
    EXPECT_EQ(TitleOf("noext"), "noext");
    EXPECT_TRUE(HasChromatogramExtension("x.StG"));
    EXPECT_FALSE(HasChromatogramExtension("stg"));
    EXPECT_EQ(platform::JoinFolderPath("/data", "x.STG"), "/data/x.STG");
    EXPECT_EQ(platform::JoinFolderPath("/", "x.stg"), "/x.stg");
    EXPECT_EQ(platform::JoinFolderPath("", "x.stg"), "/x.stg");

    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(FormatListDate(kTen), "12.03.24");
}

}  // namespace
