// The shipped constants file: its checksum matches the program's, and every number in it is the
// one of the reference table it was generated from.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/componenttable.h"
#include "tempdir.h"

namespace {

// The test that checks the checksum asserts that this copy beside the program exists before it
// reads it.
const std::string kShippedFile = std::string(QALT_BIN_DIR) + "/qalt57data.csv";

// std::getline drops a final empty field, so a line ending in a tab gets one empty cell appended:
// "a\tb\t" gives {"a", "b", ""}, keeping later column indexes in step with the header. An empty
// line gives no cells.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, '\t')) {
        cells.push_back(cell);
    }
    if (!line.empty() && line.back() == '\t') {
        cells.emplace_back();
    }
    return cells;
}

// Reference rows by Russian name: the column name to its value.
std::map<std::string, std::map<std::string, double>> ReadReference() {
    // The first line is the header; columns from index 4 on hold numbers, and a row is keyed by
    // its third cell. A missing or empty cell reads as 0.0, and a repeated name overwrites that
    // row's earlier values.
    std::ifstream in(std::string(QALT_SOURCE_DIR) + "/data/iso6976-1995-constants.tsv");
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = SplitTabs(line);
    std::map<std::string, std::map<std::string, double>> rows;
    while (std::getline(in, line)) {
        const std::vector<std::string> cells = SplitTabs(line);
        for (std::size_t i = 4; i < header.size(); ++i) {
            rows[cells[2]][header[i]] =
                i < cells.size() && !cells[i].empty() ? std::stod(cells[i]) : 0.0;
        }
    }
    return rows;
}

// rfind with position 0 is a prefix test. Each pseudo-component of a carbon-number group is
// compared with the row of its normal alkane; any other name is looked up as it stands.
std::string ReferenceName(const std::string& name) {
    if (name.rfind("С6", 0) == 0)
        return "н-Гексан";  // Cyrillic С: pseudo-components
    if (name.rfind("С7", 0) == 0)
        return "н-Гептан";
    if (name.rfind("С8", 0) == 0)
        return "н-Октан";
    return name;
}

}  // namespace

// Both the copy the build places beside the program and the source resource must pass, so neither
// can drift from the checksum the program expects.
TEST(ShippedConstants, ChecksumMatchesTheProgram) {
    CComponentTable table;
    ASSERT_TRUE(std::filesystem::exists(kShippedFile)) << "the build copies it beside the program";
    EXPECT_TRUE(table.CheckFileCrc(kShippedFile.c_str()));
    EXPECT_TRUE(table.CheckFileCrc((std::string(QALT_SOURCE_DIR) + "/res/qalt57data.csv").c_str()));
}

TEST(ShippedConstants, ChangedByteFailsTheChecksum) {
    TempDir dir;
    std::ifstream in(kShippedFile, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(bytes.empty());
    // Flipping the low bit of the middle byte changes exactly one byte, which the checksum must
    // catch.
    bytes[bytes.size() / 2] ^= 1;
    CComponentTable table;
    EXPECT_FALSE(table.CheckFileCrc(dir.Write("changed.csv", bytes).c_str()));
}

TEST(ShippedConstants, RowsMatchTheReferenceTable) {
    TempDir dir;
    CComponentTable table;
    ASSERT_TRUE(table.LoadCsv(kShippedFile.c_str()));
    ASSERT_EQ(table.components.size(), 95u);
    const auto reference = ReadReference();
    ASSERT_EQ(reference.size(), 56u);

    const char* const fixedNames[] = {"Метан", "Этан", "Пропан", "2-Метилпропан", "н-Бутан"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table.components[i].standardName, fixedNames[i]);
    }
    EXPECT_EQ(table.components[8].standardName, "н-Гексан");
    EXPECT_EQ(table.components[20].standardName, "н-Гептан");
    EXPECT_EQ(table.components[31].standardName, "н-Октан");
    EXPECT_EQ(table.components[87].standardName, "Азот");
    EXPECT_EQ(table.components[89].standardName, "Диоксид углерода");
    EXPECT_EQ(table.components[kAirIndex].standardName, "Воздух");

    // The loop runs through the air row, the last index checked. Only indexes below
    // kComponentCount carry an alias equal to the standard name; later rows must have an empty
    // alias.
    for (int i = 0; i <= kAirIndex; ++i) {
        const ComponentRecord& r = table.components[i];
        SCOPED_TRACE(r.standardName);
        EXPECT_EQ(r.componentNumber, i + 1);
        EXPECT_EQ(r.alias, i < kComponentCount ? r.standardName : "");
        // The thiols at 91 to 93 have no reference row, so only their molar mass is checked, and a
        // sum of zero shows their other constants are unset.
        if (i >= 91 && i <= 93) {
            EXPECT_GT(r.molarMass, 60.0);  // thiols: a molar mass only
            EXPECT_EQ(r.z0 + r.hs25 + r.sqrtB15, 0.0);
            continue;
        }
        const auto found = reference.find(ReferenceName(r.standardName));
        ASSERT_NE(found, reference.end());
        const auto& ref = found->second;
        // Exact equality, not a tolerance: each number in the file must parse to the same double
        // as the reference text.
        EXPECT_EQ(r.molarMass, ref.at("M"));
        EXPECT_EQ(r.z0, ref.at("Z0"));
        EXPECT_EQ(r.z15, ref.at("Z15"));
        EXPECT_EQ(r.z20, ref.at("Z20"));
        EXPECT_EQ(r.sqrtB0, ref.at("sqrtb0"));
        EXPECT_EQ(r.sqrtB15, ref.at("sqrtb15"));
        EXPECT_EQ(r.sqrtB20, ref.at("sqrtb20"));
        EXPECT_EQ(r.hs25, ref.at("Hs25"));
        EXPECT_EQ(r.hi25, ref.at("Hi25"));
        EXPECT_EQ(r.hs20, ref.at("Hs20"));
        EXPECT_EQ(r.hi20, ref.at("Hi20"));
        EXPECT_EQ(r.hs15, ref.at("Hs15"));
        EXPECT_EQ(r.hi15, ref.at("Hi15"));
        EXPECT_EQ(r.hs0, ref.at("Hs0"));
        EXPECT_EQ(r.hi0, ref.at("Hi0"));
    }
}
