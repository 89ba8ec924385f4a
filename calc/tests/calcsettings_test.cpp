/*
 * Tests that CCalcSettings loads its defaults on a first start and keeps defaults for fields a
 * partly written section lacks. It must also return every field after one save and report the
 * errno of a save that cannot be written. Each test runs inside its own TempDir.
 */
#include "calc/calcsettings.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/profilestore.h"
#include "platform/registry.h"
#include "platform/tests/rename_counter.h"
#include "tempdir.h"

namespace {

// Every field in one vector, in the order of the aggregate initialisation below, so one comparison
// covers all 26.
std::vector<int> Fields(const CCalcSettings& s) {
    return {s.comp_zn, s.calib_zn, s.v1,   s.v2,           s.v3,        s.v4,   s.v5,
            s.v6,      s.v7,       s.v8,   s.HvolKkalFlag, s.Ideal,     s.c4,   s.c5,
            s.c7,      s.c8,       s.c1_1, s.c1_2,         s.c2_1,      s.c2_2, s.c3_1,
            s.c3_2,    s.c6_1,     s.c6_2, s.AutoZnak,     s.SummC6C7C8};
}

}  // namespace

TEST(CalcSettings, FirstStartGivesTheDefaults) {
    TempDir dir;
    CCalcSettings settings;
    settings.LoadFromRegistry();
    EXPECT_EQ(Fields(settings), (std::vector<int>{5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 0, 0, 1,
                                                  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
}

TEST(CalcSettings, PartialSectionKeepsDefaultsForTheRest) {
    TempDir dir;
    platform::CProfileStore profile("rgs730-settings");
    profile.WriteInt("v3", 7);
    profile.WriteString("v4", "9");  // a text where a number belongs is not read
    CCalcSettings settings;
    settings.LoadFromRegistry();
    EXPECT_EQ(settings.v3, 7);
    // v4 keeps its default 4 because its stored text was not read, and fields never written keep
    // theirs.
    EXPECT_EQ(settings.v4, 4);
    EXPECT_EQ(settings.AutoZnak, 0);
    EXPECT_EQ(settings.SummC6C7C8, 0);
}

TEST(CalcSettings, SaveThenLoadGivesBackEveryField) {
    TempDir dir;
    CCalcSettings changed;
    changed = CCalcSettings{2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 1, 1, 0,
                            0, 0, 0, 0, 0, 0, 0,  0,  0,  0,  0, 1, 1};
    changed.comp_zn = 40;
    changed.v1 = -2;
    const RenameCounter renames(dir.Path("").string());
    EXPECT_TRUE(changed.SaveToRegistry());
    // Renames of user.reg in the temporary folder are counted during the save; exactly one is
    // expected.
    EXPECT_EQ(renames.Count("user.reg"), 1);  // the whole section in one write
    CCalcSettings loaded;
    loaded.LoadFromRegistry();
    EXPECT_EQ(Fields(loaded), Fields(changed));
}

// A store that cannot be written says so, with the reason; here a file stands where the folder
// of the registry file should be.
TEST(CalcSettings, AFailedSaveTellsItsReason) {
    TempDir dir;
    const std::string blocked = dir.Write("blocked", "a file, not a folder");
    // The user file is placed under a regular file, so its folder cannot exist and the save fails
    // with ENOTDIR.
    platform::SetRegistryFiles(blocked + "/user.reg", dir.Path("machine.reg").string());
    int error = 0;
    EXPECT_FALSE(CCalcSettings().SaveToRegistry(&error));
    EXPECT_EQ(error, ENOTDIR);
}
