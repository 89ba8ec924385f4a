/*
 * Tests how CComponentTable::LoadComponentNames and SaveComponentNames move each component's alias
 * and the global calibGasUncertainty values to and from the "rgs730" profile store. MakeTable
 * gives rows numbered 1 to kAirIndex+1, with standard names "Компонент i". Values are saved, then
 * read back into a fresh table.
 */
#include <gtest/gtest.h>

#include "calc/componenttable.h"
#include "platform/profilestore.h"
#include "tempdir.h"

namespace {

CComponentTable MakeTable() {
    CComponentTable table;
    // The loop includes kAirIndex, so the table ends with the air row.
    for (int i = 0; i <= kAirIndex; ++i) {
        ComponentRecord r;
        r.componentNumber = i + 1;
        r.standardName = "Компонент " + std::to_string(i);
        table.components.push_back(r);
    }
    return table;
}

}  // namespace

TEST(ComponentNames, FirstStartUsesStandardNamesAndZeroUncertainties) {
    TempDir dir;
    CComponentTable table = MakeTable();
    // Filling with 9 shows that loading writes 0 when nothing is saved, rather than leaving the
    // old value.
    calibGasUncertainty.fill(9);
    table.LoadComponentNames();
    for (int d = 0; d < kComponentCount; ++d) {
        EXPECT_EQ(table.components[d].alias, table.components[d].standardName);
        EXPECT_EQ(calibGasUncertainty[d], 0.0);
    }
    // The air row lies past the first kComponentCount rows and gets no alias.
    EXPECT_EQ(table.components[kAirIndex].alias, "");
}

TEST(ComponentNames, SavedValuesComeBackAndEmptyAliasStaysEmpty) {
    TempDir dir;
    CComponentTable table = MakeTable();
    table.LoadComponentNames();
    table.components[1].alias = "Ethane \"C2\"";
    table.components[2].alias = "";
    calibGasUncertainty.fill(0);
    calibGasUncertainty[1] = 0.5;
    // Saved with six decimals, as "0.500000" shows, 0.0000004 becomes "0.000000" and reloads as 0.
    calibGasUncertainty[3] = 0.0000004;
    table.SaveComponentNames();
    EXPECT_EQ(platform::CProfileStore("rgs730").ReadString("UxGr1", ""), "0.500000");
    // Keys carry the component index, so index 93 keeps its default alias, the standard name.
    EXPECT_EQ(platform::CProfileStore("rgs730").ReadString("UName93", ""), "Компонент 93");

    CComponentTable reloaded = MakeTable();
    calibGasUncertainty.fill(7);
    reloaded.LoadComponentNames();
    EXPECT_EQ(reloaded.components[1].alias, "Ethane \"C2\"");
    EXPECT_EQ(reloaded.components[2].alias, "");
    EXPECT_EQ(calibGasUncertainty[1], 0.5);
    EXPECT_EQ(calibGasUncertainty[3], 0.0);
    EXPECT_EQ(calibGasUncertainty[4], 0.0);
}

TEST(ComponentNames, UncertaintyTextsReadLikeAtof) {
    TempDir dir;
    platform::CProfileStore profile("rgs730");
    // "  1.25%" reads as 1.25, with leading blanks skipped and the trailing sign ignored; "abc"
    // reads as 0.
    profile.WriteString("UxGr0", "  1.25%");
    profile.WriteString("UxGr1", "abc");
    CComponentTable table = MakeTable();
    table.LoadComponentNames();
    EXPECT_EQ(calibGasUncertainty[0], 1.25);
    EXPECT_EQ(calibGasUncertainty[1], 0.0);
}

TEST(ComponentNames, ShortTableIsNamedAsFarAsItGoes) {
    TempDir dir;
    CComponentTable table = MakeTable();
    // With only three rows, the aliases are filled for those rows alone.
    table.components.resize(3);
    table.LoadComponentNames();
    EXPECT_EQ(table.components[2].alias, "Компонент 2");
}
