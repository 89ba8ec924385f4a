// The per-user values of the main window in the profile section "rgs730".
#include "evaluation_fixture.h"
#include "platform/profilestore.h"

namespace {

using UserValuesTest = EvaluationTest;

// With nothing stored, the constructor gives these defaults. Leaving the scope then runs the
// destructor, which writes them to the section.
TEST_F(UserValuesTest, FirstStartGivesTheDefaultsAndWritesThemOnDestruction) {
    {
        CEvaluation e;
        EXPECT_EQ(e.userComponent, (std::array<int, 5>{0, 0, 0, 0, 0}));
        EXPECT_EQ(e.userValue, (std::array<double, 5>{0, 0, 0, 0, 0}));
        EXPECT_EQ(e.calibUnitsMol, 0);
        EXPECT_EQ(e.meteringTempIndex, 2);
        EXPECT_EQ(e.combustionTempIndex, 3);
        EXPECT_EQ(e.componentCriterionPassed, 1);
        // The first of the 94 entries is the off choice, and the last one, 93, carries the alias
        // of component 93.
        ASSERT_EQ(e.userComponentEntries.size(), 94u);
        EXPECT_EQ(e.userComponentEntries[0], "(Выкл)");
        EXPECT_EQ(e.userComponentEntries[1], "Этан");
        EXPECT_EQ(e.userComponentEntries[93], theComponentTable.components[93].alias);
    }
    // The reads below use fallbacks (-7, "missing") that differ from the defaults, so they pass
    // only if the destructor really wrote the keys.
    const platform::CProfileStore store("rgs730");
    EXPECT_EQ(store.ReadInt("UserName5", -7), 0);
    EXPECT_EQ(store.ReadString("UserValue1", "missing"), "0.000000");
    EXPECT_EQ(store.ReadInt("InRazmernMol", -7), 0);
}

// Stored values are read back through the leading-number parse, and an entry outside 0..93 is
// turned into no selection (-1). On destruction the numbers go back as fixed six-decimal text.
TEST_F(UserValuesTest, StoredValuesComeBackAndAreWrittenAsPercentF) {
    {
        platform::CProfileStore store("rgs730");
        store.WriteInt("UserName3", 5);
        store.WriteString("UserValue3", "1.5");
        store.WriteString("UserValue1", "  2.25abc");
        store.WriteString("UserValue2", "abc");
        store.WriteInt("UserName4", 94);  // beyond the last entry
        store.WriteInt("InRazmernMol", 1);
    }
    {
        CEvaluation e;
        EXPECT_EQ(e.userComponent, (std::array<int, 5>{0, 0, 5, -1, 0}));
        EXPECT_EQ(e.userValue, (std::array<double, 5>{2.25, 0, 1.5, 0, 0}));
        EXPECT_EQ(e.calibUnitsMol, 1);
        // 0.0000004 has no digit within six decimals, so it is written as "0.000000". 12.5 is
        // written as "12.500000".
        e.userValue[0] = 0.0000004;
        e.userValue[4] = 12.5;
        e.userComponent[0] = 93;
    }
    const platform::CProfileStore store("rgs730");
    EXPECT_EQ(store.ReadString("UserValue1", ""), "0.000000");
    EXPECT_EQ(store.ReadString("UserValue3", ""), "1.500000");
    EXPECT_EQ(store.ReadString("UserValue5", ""), "12.500000");
    EXPECT_EQ(store.ReadInt("UserName1", 0), 93);
    EXPECT_EQ(store.ReadInt("UserName3", 0), 5);
    // The -1 made from 94 on load is what gets saved, not the original 94.
    EXPECT_EQ(store.ReadInt("UserName4", 0), -1);
    EXPECT_EQ(store.ReadInt("InRazmernMol", 0), 1);
}

}  // namespace
