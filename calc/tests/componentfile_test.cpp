/*
 * Tests how CComponentTable reads its constants file through LoadCsv and CheckFileCrc, using files
 * written into a temporary folder. Row and kHeader build the file's bytes. Load writes them,
 * parses them with a fresh table and returns the stored records. ExpectSameRecord compares two
 * records, including every numeric constant. The cases cover line ends, separators and decimal
 * commas, quoting, the 95-line cap, a last line with no line feed, a missing file, random bytes,
 * paths that are not small regular files, and a file exactly at kMaxComponentFileSize.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/componenttable.h"
#include "platform/tests/unusable_files.h"
#include "platform/text.h"
#include "recordfields.h"
#include "tempdir.h"

namespace {

// A row of the constants file: number, quoted name and formula, then `values` joined by `sep`.
std::string Row(int number, const std::string& name, const std::string& values, char sep = ';',
                const char* eol = "\r\n") {
    // The name is quoted and then converted from UTF-8 to CP1251, so the file holds single-byte
    // text. The tests still compare loaded names in UTF-8, which requires the loader to convert
    // them back. The formula column is always "CH4".
    return std::to_string(number) + sep + platform::Utf8ToCp1251("\"" + name + "\"") + sep +
           "\"CH4\"" + sep + values + eol;
}

// The first line is a header. The variant whose header is just "N" shows that its contents do not
// matter. A file holding only the header loads no rows and still reports success.
const char* const kHeader = "N;name;formula;M\r\n";

std::vector<ComponentRecord> Load(const TempDir& dir, const std::string& bytes,
                                  bool* ok = nullptr) {
    CComponentTable table;
    // A new table is made on each call, so no records carry over from an earlier load in the same
    // test.
    const bool loaded = table.LoadCsv(dir.Write("table.csv", bytes).c_str());
    if (ok) {
        *ok = loaded;
    }
    return table.components;
}

void ExpectSameRecord(const ComponentRecord& a, const ComponentRecord& b) {
    EXPECT_EQ(a.componentNumber, b.componentNumber);
    EXPECT_EQ(a.standardName, b.standardName);
    EXPECT_EQ(a.formula, b.formula);
    // Each entry is a pointer to a member, applied with .*, so every constant is compared without
    // being named. Exact equality means a decimal comma must parse to the same double as a point.
    for (auto field : kRecordConstants) {
        EXPECT_EQ(a.*field, b.*field);
    }
}

}  // namespace

TEST(ComponentFile, HeaderAloneLoadsNothing) {
    TempDir dir;
    bool ok = false;
    EXPECT_TRUE(Load(dir, kHeader, &ok).empty());
    EXPECT_TRUE(ok);
}

TEST(ComponentFile, LineEndsSeparatorsAndDecimalCommasGiveTheSameRecord) {
    TempDir dir;
    // There are 18 values. The reference check below takes hs0 from the 14th value (892.97) and
    // hi0 from the 15th (802.82).
    const std::string points =
        "16.043;0.9976;0.0490;0.998;0.0447;0.9981;0.0436;890.63;802.6;"
        "891.09;802.65;891.56;802.69;892.97;802.82;1;2;3";
    std::string commas = points;
    std::string tabs = points;
    // points contains no commas, so only the decimal separators change here.
    for (char& c : commas) {
        c = c == '.' ? ',' : c;
    }
    // Only the column separators become tabs, and Row is then given '\t' so its own separators
    // match.
    for (char& c : tabs) {
        c = c == ';' ? '\t' : c;
    }
    const std::vector<ComponentRecord> reference = Load(dir, kHeader + Row(1, "Метан", points));
    ASSERT_EQ(reference.size(), 1u);
    EXPECT_EQ(reference[0].standardName, "Метан");
    EXPECT_EQ(reference[0].formula, "CH4");
    EXPECT_EQ(reference[0].hi0, 802.82);
    EXPECT_EQ(reference[0].hs0, 892.97);

    // The variants are: LF line ends only, decimal commas, tab separators, and a one-word header
    // with tabs and LF. Each must give a record equal to the reference.
    const std::string variants[] = {
        kHeader + Row(1, "Метан", points, ';', "\n"),
        kHeader + Row(1, "Метан", commas),
        kHeader + Row(1, "Метан", tabs, '\t'),
        std::string("N\n") + Row(1, "Метан", tabs, '\t', "\n"),
    };
    for (const std::string& bytes : variants) {
        SCOPED_TRACE(bytes);
        const std::vector<ComponentRecord> loaded = Load(dir, bytes);
        ASSERT_EQ(loaded.size(), 1u);
        ExpectSameRecord(loaded[0], reference[0]);
    }
}

TEST(ComponentFile, QuotesKeepBlanksButNotOtherSeparators) {
    TempDir dir;
    // A quoted name with a blank stays whole; a comma in the name stays a comma.
    auto rows = Load(dir, kHeader + Row(1, "Диоксид углерода", "44.010") +
                              Row(2, "2,2-Диметилпропан", "72,150"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].standardName, "Диоксид углерода");
    EXPECT_EQ(rows[0].molarMass, 44.010);
    EXPECT_EQ(rows[1].standardName, "2,2-Диметилпропан");
    EXPECT_EQ(rows[1].molarMass, 72.150);

    // Unquoted, the blank splits the name and every later column moves by one.
    rows = Load(dir, kHeader + platform::Utf8ToCp1251("3;Диоксид углерода;CO2;44.010\r\n"));
    ASSERT_EQ(rows.size(), 1u);
    // The expected texts drop the first and last byte of each unquoted text field: "Диоксид" gives
    // "иокси" and "углерода" gives "глерод". The text "CO2" then falls into the molar mass column
    // and reads as 0.
    EXPECT_EQ(rows[0].standardName, "иокси");
    EXPECT_EQ(rows[0].formula, "глерод");
    EXPECT_EQ(rows[0].molarMass, 0.0);
    EXPECT_EQ(rows[0].z0, 44.010);

    // A semicolon inside quotes still ends the field; a quoted number reads as 0.
    rows = Load(dir, std::string(kHeader) + "1;\"a;b\";\"F\";16\r\n");
    ASSERT_EQ(rows.size(), 1u);
    // Splitting at the inner semicolon leaves the fields "a and b", which both come back empty.
    // The quoted "F" then lands in the molar mass column.
    EXPECT_EQ(rows[0].standardName, "");
    EXPECT_EQ(rows[0].formula, "");
    EXPECT_EQ(rows[0].molarMass, 0.0);
    EXPECT_EQ(rows[0].z0, 16.0);
}

TEST(ComponentFile, SkippedLinesCountTowardsTheLimit) {
    TempDir dir;
    std::string many = kHeader;
    for (int i = 1; i <= 100; ++i) {
        std::string name = "C";
        name += std::to_string(i);
        many += Row(i, name, "1");
    }
    // The header is not counted. Of the 100 rows, rows 1 to 95 are kept.
    EXPECT_EQ(Load(dir, many).size(), 95u);  // lines after the 95th are never read

    // A line ending in a separator and an empty line store nothing but are counted.
    std::string skipped =
        std::string(kHeader) + "1;\"x\";\r\n" + "\n" + many.substr(std::string(kHeader).size());
    const auto rows = Load(dir, skipped);
    // The two counted lines that store nothing take two of the 95 places, which leaves 93 rows;
    // the last one kept is row 93.
    ASSERT_EQ(rows.size(), 93u);
    EXPECT_EQ(rows.back().componentNumber, 93);
}

TEST(ComponentFile, LastLineWithoutLineFeedIsStored) {
    TempDir dir;
    // An empty line end means the file stops right after the last value.
    const auto rows = Load(dir, kHeader + Row(1, "Метан", "16.043", ';', ""));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].molarMass, 16.043);
}

TEST(ComponentFile, MissingFileFailsBothTests) {
    TempDir dir;
    CComponentTable table;
    const std::string missing = dir.Path("none.csv").string();
    // LoadCsv and CheckFileCrc both report failure for the missing path, and neither stores a
    // record.
    EXPECT_FALSE(table.LoadCsv(missing.c_str()));
    EXPECT_FALSE(table.CheckFileCrc(missing.c_str()));
    EXPECT_TRUE(table.components.empty());
}

TEST(ComponentFile, AnyBytesLoadWithoutHarm) {
    TempDir dir;
    // The fixed seed makes every round repeat the same bytes on each run.
    std::mt19937 random(12345);
    // The alphabet mixes digits, both decimal marks, both separators, blanks, quotes, line ends
    // and bytes above 0x7F, so the parser meets every kind of token in random order.
    const std::string alphabet = "0123456789.,;\t \"\r\nab\xcc\xff";
    for (std::size_t size : {0u, 1u, 7u, 300u, 5000u, 70000u}) {
        for (int round = 0; round < 4; ++round) {
            std::string bytes(size, '\0');
            for (char& c : bytes) {
                // Odd rounds use fully random bytes, including zeros; even rounds draw only from
                // the alphabet.
                c = round % 2 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
            }
            bool ok = false;
            const auto rows = Load(dir, bytes, &ok);
            // LoadCsv succeeds for any contents, so its result reports only that the file was
            // read, not that a row parsed.
            EXPECT_TRUE(ok);
            EXPECT_LE(rows.size(), 95u);
        }
    }
}

// Whatever stands in the file's place, neither test blocks, spins or fills the memory: both fail
// at once, as for a missing file, and nothing is loaded.
TEST(ComponentFile, AnythingButASmallRegularFileFailsBothTestsAtOnce) {
    for (UnusableFile kind : {UnusableFile::fifo, UnusableFile::linkToDevZero,
                              UnusableFile::oversized, UnusableFile::folder}) {
        SCOPED_TRACE(UnusableFileName(kind));
        TempDir dir;
        const std::string path = dir.Path("qalt57data.csv").string();
        // The bound is passed to the helper that makes the unusable file, the same bound the
        // loader checks against.
        ASSERT_TRUE(MakeUnusableFile(path, kind, kMaxComponentFileSize));
        CComponentTable table;
        const Deadline deadline(std::string("the constants file as ") + UnusableFileName(kind), 20);
        // Both calls are made on the same table, checksum first, and each must fail on its own.
        EXPECT_FALSE(table.CheckFileCrc(path.c_str()));
        EXPECT_FALSE(table.LoadCsv(path.c_str()));
        EXPECT_TRUE(table.components.empty());
    }
}

// A file at the bound is still read whole.
TEST(ComponentFile, AFileAtTheBoundLoads) {
    TempDir dir;
    std::string bytes = kHeader + Row(1, "Метан", "16.043");
    // Padding with line feeds makes the file exactly kMaxComponentFileSize bytes long. The row
    // comes first, so the empty lines after it change nothing that is stored.
    bytes.resize(kMaxComponentFileSize, '\n');
    bool ok = false;
    const auto rows = Load(dir, bytes, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].molarMass, 16.043);
}
