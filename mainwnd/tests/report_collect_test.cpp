/*
 * Checks CalibrationItems against a component table whose aliases are "c" followed by the index.
 * SetUp saves the global component table and calcSettings, and TearDown restores both, so the
 * replacement table and settings do not carry over into other tests.
 */
#include <gtest/gtest.h>

#include "calc/calcsettings.h"
#include "calc/componenttable.h"
#include "mainwnd/reportcollect.h"

namespace {

// A component table whose aliases name their index, restored after the test.
class ReportCollect : public ::testing::Test {
protected:
    void SetUp() override {
        savedComponents = theComponentTable.components;
        savedSettings = calcSettings;
        // The table gets kComponentCount + 1 records, one more than the series arrays, so the
        // items stop at kComponentCount and not at the table size.
        theComponentTable.components.assign(kComponentCount + 1, ComponentRecord{});
        for (int i = 0; i <= kComponentCount; ++i) {
            theComponentTable.components[i].alias = "c" + std::to_string(i);
        }
        calcSettings.AutoZnak = 0;
    }
    void TearDown() override {
        theComponentTable.components = savedComponents;
        calcSettings = savedSettings;
    }

    std::vector<ComponentRecord> savedComponents;
    CCalcSettings savedSettings;
};

TEST_F(ReportCollect, CalibrationItemsSkipMethaneAndAbsentComponents) {
    CAnalysisSeries series;
    series.molMean[0] = 96.5;  // methane: never an item
    series.molMean[1] = 1.23456;
    series.rsd[1] = 0.41234;
    series.rsdLimit[1] = 1.5;
    series.factorMean[1] = 0.000123456;
    series.factorSpread[1] = 2.34567;
    series.verdict[1] = VerdictPassed;
    series.rsd[2] = 9;  // mean 0: no item, whatever else it has
    series.molMean[7] = 0.004;
    series.rsdLimit[7] = 0;
    series.verdict[7] = VerdictNoLimit;
    series.molMean[93] = 1e-9;  // tiny but not 0

    // With 3 significant figures: 1.5 keeps a trailing zero ("1.50"), 0.000123456 gives
    // "0.000123", 0.004 gives "0.00400", and an rsd of 0 on component 7 gives "0.00".
    const std::vector<ReportCalibItem> items = CalibrationItems(series, 3);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].alias, "c1");
    EXPECT_EQ(items[0].molMean, "1.23");
    EXPECT_EQ(items[0].rsd, "0.412");
    EXPECT_EQ(items[0].rsdLimit, "1.50");
    EXPECT_EQ(items[0].factorMean, "0.000123");
    EXPECT_EQ(items[0].factorSpread, "2.35");
    EXPECT_EQ(items[1].alias, "c7");
    EXPECT_EQ(items[1].molMean, "0.00400");
    EXPECT_EQ(items[1].rsdLimit, "???");
    EXPECT_EQ(items[1].rsd, "0.00");
    EXPECT_EQ(items[2].alias, "c93");
    // Three significant figures of 1e-9 would need 11 decimals. The cap of 10 leaves
    // "0.0000000010".
    EXPECT_EQ(items[2].molMean, "0.0000000010");  // at most 10 decimals
}

}  // namespace
