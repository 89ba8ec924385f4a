#include "calc/componenttable.h"

#include <climits>

#include <gtest/gtest.h>

#include "calc/calcsettings.h"

namespace {

class ComponentTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        calcSettings = CCalcSettings{};
        for (int i = 0; i <= kAirIndex; ++i) {
            ComponentRecord r;
            r.componentNumber = i + 1;
            r.standardName = "C";
            r.standardName += std::to_string(i);
            r.alias = r.standardName;
            r.z0 = 0.9 + i * 1e-4;
            r.z15 = 0.91 + i * 1e-4;
            r.z20 = 0.92 + i * 1e-4;
            r.sqrtB0 = 0.1 + i;
            r.sqrtB15 = 0.2 + i;
            r.sqrtB20 = 0.3 + i;
            r.hs0 = 1000 + i;
            r.hs15 = 1015 + i;
            r.hs20 = 1020 + i;
            r.hs25 = 1025 + i;
            r.hi0 = 900 + i;
            r.hi15 = 915 + i;
            r.hi20 = 920 + i;
            r.hi25 = 925 + i;
            table.components.push_back(r);
        }
        table.components[1].alias = "Этан";
        table.components[2].alias = "Ёлка";
        table.components[3].alias = "Ёлка";
    }
    void TearDown() override { calcSettings = CCalcSettings{}; }

    CComponentTable table;
};

}  // namespace

TEST_F(ComponentTableTest, TemperatureLookUps) {
    const ComponentRecord& r = table.components[5];
    EXPECT_EQ(table.GetZ(5, 0), r.z0);
    EXPECT_EQ(table.GetZ(5, 15), r.z15);
    EXPECT_EQ(table.GetZ(5, 20), r.z20);
    EXPECT_EQ(table.GetSqrtB(5, 20), r.sqrtB20);
    EXPECT_EQ(table.GetHs(5, 25), r.hs25);
    EXPECT_EQ(table.GetHi(5, 0), r.hi0);
    EXPECT_EQ(table.GetZ(kAirIndex, 15), table.components[kAirIndex].z15);
    // 25 °C is a combustion temperature only; anything else finds no constant.
    EXPECT_EQ(table.GetZ(5, 25), 0.0);
    EXPECT_EQ(table.GetZ(5, 10), 0.0);
    EXPECT_EQ(table.GetHs(5, 10), 0.0);
    EXPECT_EQ(table.GetZ(-1, 0), 0.0);
    EXPECT_EQ(table.GetZ(95, 0), 0.0);
    EXPECT_EQ(table.GetHi(95, 0), 0.0);
}

TEST_F(ComponentTableTest, IdealGasFixesZAndSqrtBButNotHeats) {
    calcSettings.Ideal = 1;
    EXPECT_EQ(table.GetZ(5, 15), 1.0);
    EXPECT_EQ(table.GetZ(kAirIndex, 0), 1.0);
    EXPECT_EQ(table.GetSqrtB(5, 20), 0.0);
    EXPECT_EQ(table.GetZ(5, 10), 0.0);  // an invalid temperature stays 0 in ideal mode
    EXPECT_EQ(table.GetZ(95, 15), 0.0);
    EXPECT_EQ(table.GetHs(5, 15), table.components[5].hs15);
}

TEST_F(ComponentTableTest, NamesAndAliases) {
    EXPECT_EQ(table.GetStandardName(7), "C7");
    EXPECT_EQ(table.GetStandardName(-1), "нет такого компонента");
    EXPECT_EQ(table.GetStandardName(95), "нет такого компонента");
    EXPECT_EQ(table.FindByAlias("ЭТАН"), 1);
    EXPECT_EQ(table.FindByAlias("этан"), 1);
    EXPECT_EQ(table.FindByAlias("ёЛКА"), 2);  // the earlier of two equal aliases wins
    EXPECT_EQ(table.FindByAlias("c7"), 7);
    EXPECT_EQ(table.FindByAlias("Этан "), -1);
    EXPECT_EQ(table.FindByAlias("Пропан"), -1);
}

// The index that the evaluation looks every peak up in answers as the walk over the rows does:
// letter case in either script, the first of two equal aliases, rows numbered out of order or
// outside the components, an empty alias.
TEST_F(ComponentTableTest, AliasIndexAnswersAsFindByAlias) {
    table.components[4].componentNumber = 0;
    table.components[6].componentNumber = 3;
    table.components[8].componentNumber = kComponentCount + 1;
    table.components[9].alias = "";
    table.components[10].alias = "Ёж Peak";
    table.components[11].alias = "Еж Peak";
    const std::vector<std::string> names = {
        "Этан", "ЭТАН", "этан ", "ёлка", "ЁЛКА", "Елка",    "C4",      "c6",      "C8",
        "c9",   "",     "c94",   "C93",  "C95",  "ёж peak", "ЕЖ PEAK", "Ёж Реак", "\xff"};
    const CAliasIndex index(table);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(index.Find(name), table.FindByAlias(name));
    }
    EXPECT_EQ(index.Find("ёлка"), 2);
    EXPECT_EQ(index.Find("c6"), 2);
    EXPECT_EQ(index.Find("ЕЖ PEAK"), 11);
}

// A damaged constants file may number its rows anyhow (a number beyond the int range saturates to
// INT_MIN or INT_MAX); such a row names no component, and the look-up never computes with it.
TEST_F(ComponentTableTest, RowsNumberedOutsideTheComponentsNeverMatch) {
    for (int number : {INT_MIN, -1, 0, kComponentCount + 1, INT_MAX}) {
        SCOPED_TRACE(number);
        table.components[3].componentNumber = number;
        EXPECT_EQ(table.FindByAlias("c3"), -1);
        table.components[5].alias = "C3";  // a later, well-numbered row of the same alias
        EXPECT_EQ(table.FindByAlias("c3"), 5);
        table.components[5].alias = "C5";
    }
}
