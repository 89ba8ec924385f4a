/*
 * Tests CChromatogramListing, whose calls run in a fixed order: Rescan reads the folder's entries,
 * ApplyFilters then builds the rows, and EntryOfRow, JointPartners and EntryPath work on what
 * those left. The cases cover the filter choices drawn from the entries, filtering with letter
 * case folded, joint partners picked by analysis time, entries without a time, and paths under
 * their names on disk.
 */
#include "app/opendialog/chromatogramlisting.h"

#include <gtest/gtest.h>

#include "app/opendialog/tests/runfiles.h"
#include "app/opendialog/tests/unenterablefolder.h"
#include "chromatogram/tests/tempfolder.h"

namespace {

constexpr std::int32_t kNoon = stgwriter::kDefaultFixtureTime + 4 * 3600;  // 12:00:00 UTC

// Goes through EntryOfRow, so the titles come in the order of the filtered rows, not of the
// folder's entries.
std::vector<std::string> RowTitles(const CChromatogramListing& listing) {
    std::vector<std::string> titles;
    for (int row = 0; row < static_cast<int>(listing.Rows().size()); ++row)
        titles.push_back(listing.EntryOfRow(row).title);
    return titles;
}

// Methods Газ-1, газ-1 and Газ-2: the box offers one spelling of the first two, the newer
// file's, and choosing it lists both files; "any" shows everything in the same order again.
TEST(ChromatogramListingTest, FilterBoxesFoldLetterCaseAndKeepTheNewestSpelling) {
    TempFolder folder;
    runfiles::WriteRun(folder.Path("old.stg"), runfiles::At(kNoon, "газ-1"));
    runfiles::WriteRun(folder.Path("new.stg"), runfiles::At(kNoon + 60, "Газ-1"));
    runfiles::WriteRun(folder.Path("two.stg"), runfiles::At(kNoon + 30, "Газ-2", 0, "ГРС"));
    runfiles::WriteRunWithoutPassport(folder.Path("broken.stg"));
    CChromatogramListing listing;
    listing.Rescan(folder.Path(""), TypeAny);
    // Rescan alone leaves no rows; a row appears only after ApplyFilters.
    EXPECT_TRUE(listing.Rows().empty());

    // The broken file's empty method and site are not offered as choices, so no sampling point at
    // all gives an empty list.
    EXPECT_EQ(FilterChoices(listing.Entries(), &FileListEntry::method),
              (std::vector<std::string>{"Газ-1", "Газ-2"}));
    EXPECT_EQ(FilterChoices(listing.Entries(), &FileListEntry::samplingSite),
              (std::vector<std::string>{"ГРС"}));
    EXPECT_TRUE(FilterChoices(listing.Entries(), &FileListEntry::samplingPoint).empty());

    listing.ApplyFilters({});
    const std::vector<std::string> all = RowTitles(listing);
    // The default ListFilters filters nothing: all four files, broken.stg included, become rows.
    EXPECT_EQ(all.size(), 4u);
    ListFilters byMethod;
    byMethod.method = "Газ-1";
    listing.ApplyFilters(byMethod);
    EXPECT_EQ(RowTitles(listing), (std::vector<std::string>{"new", "old"}));
    ListFilters bySite;
    // The lower-case "грс" still finds the file stored as "ГРС".
    bySite.samplingSite = "грс";
    listing.ApplyFilters(bySite);
    EXPECT_EQ(RowTitles(listing), (std::vector<std::string>{"two"}));
    listing.ApplyFilters({});
    EXPECT_EQ(RowTitles(listing), all);
}

// Analysis times 12:00:00, 12:00:04 and 12:00:05: 4 s apart is one injection, 5 s is not.
TEST(ChromatogramListingTest, JointPartnersAreAnalysedLessThanFiveSecondsApart) {
    TempFolder folder;
    runfiles::WriteRun(folder.Path("t0.stg"), runfiles::At(kNoon));
    runfiles::WriteRun(folder.Path("t4.stg"), runfiles::At(kNoon + 4));
    runfiles::WriteRun(folder.Path("t5.stg"), runfiles::At(kNoon + 5));
    CChromatogramListing listing;
    listing.Rescan(folder.Path(""), TypeAny);
    listing.ApplyFilters({});
    ASSERT_EQ(RowTitles(listing), (std::vector<std::string>{"t5", "t4", "t0"}));

    // The rows are t5, t4 and t0 (0, 1, 2). From t0, only t4, 4 s away, is a partner. From t4,
    // both others are, 1 s and 4 s away. A row already marked in the second argument, here row 0,
    // is left out.
    EXPECT_EQ(listing.JointPartners(2, {false, false, true}), (std::vector<int>{1}));
    EXPECT_EQ(listing.JointPartners(1, {false, true, false}), (std::vector<int>{0, 2}));
    EXPECT_EQ(listing.JointPartners(1, {true, true, false}), (std::vector<int>{2}));
}

// Files whose times cannot be read were analysed with no other that anyone can tell: not even
// two of them are partners.
TEST(ChromatogramListingTest, FilesWithoutATimeHaveNoJointPartners) {
    TempFolder folder;
    const std::string locked = folder.Path("locked");
    std::filesystem::create_directory(locked);
    runfiles::WriteRun(locked + "/a.stg", runfiles::At(kNoon));
    runfiles::WriteRun(locked + "/b.stg", runfiles::At(kNoon));
    CChromatogramListing listing;
    if (!WhileUnenterable(folder.Path(""), locked, [&] { listing.Rescan(locked, TypeAny); }))
        GTEST_SKIP() << "file permissions cannot stop this process";
    listing.ApplyFilters({});
    ASSERT_EQ(listing.Rows().size(), 2u);
    // The locked folder hides both the passports and the last-write times, so neither entry has a
    // time, even though both runs were written at kNoon.
    ASSERT_FALSE(listing.EntryOfRow(0).time || listing.EntryOfRow(1).time);

    EXPECT_TRUE(listing.JointPartners(0, {true, false}).empty());
    EXPECT_TRUE(listing.JointPartners(1, {false, true}).empty());
}

TEST(ChromatogramListingTest, EntryPathNamesTheFileAsItIsOnDisk) {
    TempFolder folder;
    runfiles::WriteRun(folder.Path("Probe.STG"), {});
    CChromatogramListing listing;
    listing.Rescan(folder.Path(""), TypeAny);
    ASSERT_EQ(listing.Entries().size(), 1u);
    EXPECT_EQ(listing.Entries()[0].title, "Probe");
    // EntryPath takes an entry index, not a row, and keeps the upper-case extension as it is on
    // disk.
    EXPECT_EQ(listing.EntryPath(0), folder.Path("Probe.STG"));
}

}  // namespace
