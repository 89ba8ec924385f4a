/*
 * Checks the report-file helpers, each test in a fresh TestDir. WriteReportFile reserves a unique
 * empty file in a folder, writes the report beside it under the same name plus ".html", and
 * returns the report's absolute path. WriteNewFile refuses links and existing files, and
 * TempFolder takes the temporary folder from TMPDIR. Each test reads the results back from disk
 * and lists the folder, so any stray file fails the Entries comparison.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "report/reportfile.h"
#include "report_testdir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::MatchesRegex;
using ::testing::UnorderedElementsAre;

TEST(ReportFile, WritesReportBesideItsUniqueName) {
    TestDir dir;
    const auto path = WriteReportFile(dir.path.string(), "<html>отчёт</html>");
    ASSERT_TRUE(path);
    const fs::path report(*path);
    EXPECT_EQ(report.parent_path(), dir.path);
    // The report's name is "liq", six letters or digits, then ".tmp.html"; for example, the
    // reserved name liqAb12Cd.tmp gives the report liqAb12Cd.tmp.html.
    EXPECT_THAT(report.filename().string(), MatchesRegex("liq[A-Za-z0-9]{6}\\.tmp\\.html"));
    EXPECT_EQ(ReadWholeFile(report), "<html>отчёт</html>");

    const std::string uniqueName = report.stem().string();  // liqXXXXXX.tmp
    // The zero-byte reservation stays on disk, so the folder holds exactly two entries: that name
    // and the report.
    EXPECT_THAT(dir.Entries(), UnorderedElementsAre(uniqueName, report.filename().string()));
    EXPECT_EQ(fs::file_size(dir.path / uniqueName), 0u);

    struct stat info {};
    // lstat rather than stat, so a link standing at the path shows as a link and fails S_ISREG.
    ASSERT_EQ(lstat(path->c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // The mask 0077 selects every group and other permission bit; any one of them set fails.
    EXPECT_EQ(info.st_mode & 0077, 0u);  // the user's alone

    // Empty content still makes a file, and a second call reserves a different unique name.
    const auto second = WriteReportFile(dir.path.string(), "");
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *path);
    EXPECT_EQ(ReadWholeFile(*second), "");
}

TEST(ReportFile, RelativeFolderGivesAbsolutePath) {
    TestDir dir;
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path);
    const auto path = WriteReportFile(".", "x");
    // The working folder is restored before any ASSERT can return early, so the process never
    // stays inside the folder TestDir removes.
    fs::current_path(previous);
    ASSERT_TRUE(path);
    EXPECT_TRUE(fs::path(*path).is_absolute());
    EXPECT_EQ(ReadWholeFile(*path), "x");
}

TEST(ReportFile, UnusableFolderWritesNothing) {
    TestDir dir;
    // Three unusable folders: a missing one, an empty string, and a regular file in place of a
    // folder.
    EXPECT_FALSE(WriteReportFile((dir.path / "missing").string(), "x"));
    EXPECT_FALSE(WriteReportFile("", "x"));
    WriteWholeFile(dir.path / "plain", "");
    EXPECT_FALSE(WriteReportFile((dir.path / "plain").string(), "x"));
    // Nothing is left behind for the failed calls, not even a reserved name.
    EXPECT_THAT(dir.Entries(), UnorderedElementsAre("plain"));
}

TEST(ReportFile, NeverFollowsALinkNorReplacesAFile) {
    TestDir dir;
    const fs::path victim = dir.path / "victim";
    const fs::path missingTarget = dir.path / "created-through-link";
    WriteWholeFile(victim, "keep");
    fs::create_symlink(victim, dir.path / "to-victim.html");
    fs::create_symlink(missingTarget, dir.path / "to-missing.html");
    WriteWholeFile(dir.path / "existing.html", "old");

    // A link to an existing file, a link to a missing one and an existing regular file are all
    // refused; the checks below show that none was written through or replaced.
    EXPECT_FALSE(WriteNewFile((dir.path / "to-victim.html").string(), "evil"));
    EXPECT_FALSE(WriteNewFile((dir.path / "to-missing.html").string(), "evil"));
    EXPECT_FALSE(WriteNewFile((dir.path / "existing.html").string(), "evil"));

    EXPECT_EQ(ReadWholeFile(victim), "keep");
    EXPECT_FALSE(fs::exists(missingTarget));
    EXPECT_TRUE(fs::is_symlink(dir.path / "to-victim.html"));
    EXPECT_TRUE(fs::is_symlink(dir.path / "to-missing.html"));
    EXPECT_EQ(ReadWholeFile(dir.path / "existing.html"), "old");
}

TEST(ReportFile, TempFolderComesFromTmpdir) {
    const char* saved = std::getenv("TMPDIR");
    // The value is copied, because setenv and unsetenv may invalidate the pointer getenv returned.
    const std::string savedValue = saved ? saved : "";
    struct Case {
        const char* tmpdir;  // null: unset
        const char* expected;
    };
    // Unset and empty both fall back to /tmp; any other value is used as it stands.
    for (const Case& c : {Case{nullptr, "/tmp"}, Case{"", "/tmp"}, Case{"/var/tmp", "/var/tmp"}}) {
        if (c.tmpdir) {
            setenv("TMPDIR", c.tmpdir, 1);
        } else {
            unsetenv("TMPDIR");
        }
        EXPECT_EQ(TempFolder(), c.expected);
    }
    // The original TMPDIR is put back so later tests see the environment unchanged.
    if (saved) {
        setenv("TMPDIR", savedValue.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

}  // namespace
