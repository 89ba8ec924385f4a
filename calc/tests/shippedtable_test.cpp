#include <gtest/gtest.h>

#include <string>

#include "calc/componenttable.h"
#include "calc/tests/calcfixture.h"
#include "calc/tests/testcomponenttable.h"
#include "platform/tests/temp_registry.h"
#include "recordfields.h"

namespace {

// The shipped constants file against the calculation's own tables and the tests' table.
class ShippedTableTest : public CalcFixture {
protected:
    void SetUp() override {
        CalcFixture::SetUp();
        FillTestComponentTable();
        testTable = theComponentTable.components;
        theComponentTable.components.clear();
        ASSERT_TRUE(theComponentTable.LoadCsv(QALT_SOURCE_DIR "/res/qalt57data.csv"));
        ASSERT_EQ(theComponentTable.components.size(), 95u);
    }

    TempRegistry registry;  // the aliases load from a store of this test's own
    std::vector<ComponentRecord> testTable;
};

TEST_F(ShippedTableTest, EveryUncertaintyRowNamesAComponentOfTheFile) {
    // The 58 rows: components 0 to 52 (up to toluene), hydrogen, helium, nitrogen, oxygen and
    // carbon dioxide.
    for (int i = 0; i < kComponentCount; ++i) {
        const bool listed = i <= 52 || i == 76 || i == 84 || i == 87 || i == 88 || i == 89;
        EXPECT_EQ(theComponentTable.ComponentUncertainty(i, 0.0) != 0.0, listed)
            << i << " " << theComponentTable.GetStandardName(i);
    }
}

TEST_F(ShippedTableTest, TestTableAgreesWithTheFile) {
    for (int i = 0; i <= kAirIndex; ++i) {
        const ComponentRecord& shipped = theComponentTable.components[i];
        const ComponentRecord& test = testTable[i];
        EXPECT_EQ(test.standardName, shipped.standardName) << i;
        if (test.molarMass == 0.0) {
            continue;  // the test table carries constants for common components only
        }
        for (const auto field : kRecordConstants) {
            EXPECT_EQ(test.*field, shipped.*field) << i;
        }
    }
}

}  // namespace
