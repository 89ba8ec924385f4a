// The chromatogram set, the file rows and their focus.
#include "chromatogram/testsupport/stgfixtures.h"
#include "evaluation_fixture.h"

namespace {

using FileListTest = EvaluationTest;

void Put(CEvaluation& e, const std::string& path, int slot, const std::string& sample = "") {
    e.chromatograms.emplace(path, MakeChromatogram(slot, 1700000000, {}, sample));
}

std::vector<std::string> Paths(const CEvaluation& e) {
    std::vector<std::string> paths;
    for (const FileRow& row : e.fileRows) {
        paths.push_back(row.path);
    }
    return paths;
}

TEST_F(FileListTest, AnalysesBySlotThenCalibrationRunsByPath) {
    CEvaluation e;
    Put(e, "/d/c.stg", 8, "газ C");
    Put(e, "/d/a.stg", 2);
    Put(e, "/d/e.stg", 1);
    Put(e, "/d/Z.stg", 10);
    Put(e, "/d/b.stg", 1);
    Put(e, "/d/k/x.stg", 6);
    Put(e, "name-only.stg", 3);
    e.FillFileList();

    EXPECT_EQ(Paths(e),
              (std::vector<std::string>{"/d/b.stg", "/d/e.stg", "/d/a.stg", "name-only.stg",
                                        "/d/Z.stg", "/d/c.stg", "/d/k/x.stg"}));
    const FileRow& calibration = e.fileRows[5];
    EXPECT_EQ(calibration.fileName, "c.stg");
    EXPECT_EQ(calibration.sample, "газ C");
    EXPECT_EQ(calibration.typeText, "Калибров.3");
    EXPECT_EQ(e.fileRows[4].typeText, "Калибров.5");
    EXPECT_EQ(e.fileRows[6].fileName, "x.stg");
    EXPECT_EQ(e.fileRows[3].fileName, "name-only.stg");
    EXPECT_EQ(e.fileRows[3].typeText, "Анализ3");
}

// A name or sample with control characters shows them as marks, so the row cannot pass for
// another file; the key keeps the name's own bytes.
TEST_F(FileListTest, RowsMarkDirectionControls) {
    CEvaluation e;
    const std::string path = "/d/rtl-\u202Egts.exe.stg";
    Put(e, path, 1, "\u2067проба\u2069");
    e.FillFileList();
    ASSERT_EQ(e.fileRows.size(), 1u);
    EXPECT_EQ(e.fileRows[0].fileName, "rtl-<U+202E>gts.exe.stg");
    EXPECT_EQ(e.fileRows[0].sample, "<U+2067>проба<U+2069>");
    EXPECT_EQ(e.fileRows[0].path, path);
}

// Keys sort by their Windows-1251 bytes: "ё" (0xB8) before "а" (0xE0), unlike UTF-8.
TEST_F(FileListTest, PathsSortByWindows1251BytesAndLetterCaseCounts) {
    CEvaluation e;
    Put(e, "/d/а.stg", 6);
    Put(e, "/d/ё.stg", 6);
    Put(e, "/d/A.stg", 6);
    Put(e, "/d/a.stg", 6);
    e.FillFileList();
    EXPECT_EQ(Paths(e), (std::vector<std::string>{"/d/A.stg", "/d/a.stg", "/d/ё.stg", "/d/а.stg"}));
}

TEST_F(FileListTest, FocusKeepsTheRowNumber) {
    struct Case {
        int files;
        int focused;  // before the fill
        int expected;
    };
    const Case cases[] = {{5, 3, 3},  {5, 4, 4},  {5, 5, 0},  {2, 3, 0},
                          {3, -1, 0}, {0, 2, -1}, {0, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.files << " " << c.focused);
        CEvaluation e;
        for (int i = 0; i < c.files; ++i) {
            Put(e, "/f" + std::to_string(i), 1);
        }
        e.focusedFileRow = c.focused;
        e.FillFileList();
        EXPECT_EQ(e.focusedFileRow, c.expected);
    }
}

TEST_F(FileListTest, RemoveSelectedErasesTheRowsPathsAndFocusesRowZero) {
    CEvaluation e;
    for (const char* path : {"/a", "/b", "/c", "/d"}) {
        Put(e, path, 6);
    }
    e.UpdateAll();
    e.focusedFileRow = 3;
    e.RemoveSelected({});
    EXPECT_EQ(e.chromatograms.size(), 4u);
    EXPECT_EQ(e.focusedFileRow, 0);

    e.focusedFileRow = 2;
    e.RemoveSelected({1, 3, 7, -1});
    EXPECT_EQ(Paths(e), (std::vector<std::string>{"/a", "/c"}));
    EXPECT_EQ(e.focusedFileRow, 0);

    e.RemoveSelected({0, 1});
    EXPECT_TRUE(e.chromatograms.empty());
    EXPECT_TRUE(e.fileRows.empty());
    EXPECT_EQ(e.focusedFileRow, -1);

    e.RemoveAll();
    EXPECT_TRUE(e.fileRows.empty());
    EXPECT_EQ(e.compositionRows.size(), 1u);  // refreshed: pure methane
}

TEST_F(FileListTest, RemoveAllRefreshes) {
    CEvaluation e;
    Put(e, "/a", 1);
    Put(e, "/b", 7);
    e.UpdateAll();
    ASSERT_EQ(e.fileRows.size(), 2u);
    e.RemoveAll();
    EXPECT_TRUE(e.chromatograms.empty());
    EXPECT_TRUE(e.fileRows.empty());
}

// Files are loaded when chosen; a path already in the set keeps its first document and slot, and
// a file that cannot be read stays out of the set and is handed back.
TEST_F(FileListTest, SelectChromatogramsLoadsStampsAndInserts) {
    const std::string one = (dir_ / "one.stg").string();
    const std::string upper = (dir_ / "ONE.stg").string();
    const std::string broken = (dir_ / "broken.stg").string();
    stgwriter::StgDocument document = stgwriter::SmallDocument();
    ASSERT_TRUE(stgwriter::WriteCompoundFile(one, document));
    document.passport.sample = "Вторая проба";
    ASSERT_TRUE(stgwriter::WriteCompoundFile(upper, document));
    ASSERT_TRUE(stgwriter::WriteFileBytes(broken, {'n', 'o', 't', ' ', 'o', 'l', 'e'}));
    // A time axis that stands still would make every peak area 0.
    const std::string stepZero = (dir_ / "stepzero.stg").string();
    stgwriter::StgDocument standing = document;
    standing.signal.time = {1.0f, 1.0f, 1.0f};
    ASSERT_TRUE(stgwriter::WriteCompoundFile(stepZero, standing));

    CEvaluation e;
    e.calibUnitsMol = 1;  // the stored concentrations stay as they are
    EXPECT_TRUE(e.SelectChromatograms(2, {one}).empty());
    EXPECT_EQ(e.SelectChromatograms(7, {broken, one, stepZero, upper}),
              (std::vector<std::string>{broken, stepZero}));

    ASSERT_EQ(e.chromatograms.size(), 2u);
    EXPECT_EQ(e.chromatograms.at(one).slot, 2);
    EXPECT_EQ(e.chromatograms.at(upper).slot, 7);
    ASSERT_EQ(e.fileRows.size(), 2u);
    EXPECT_EQ(e.fileRows[0].typeText, "Анализ2");
    EXPECT_EQ(e.fileRows[0].sample, "Газ природный");
    EXPECT_EQ(e.fileRows[1].typeText, "Калибров.2");
    EXPECT_EQ(e.fileRows[1].sample, "Вторая проба");
    // The refresh ran on the loaded peaks: ethane and propane, methane skipped.
    ASSERT_EQ(e.analysisSeries.analyses.size(), 1u);
    EXPECT_GT(e.analysisSeries.analyses[0].areas[IndexOf("Этан")], 0.0);
    EXPECT_EQ(e.calibrationSeries.analyses.at(0).concentrations[IndexOf("Пропан")], 0.75);

    // Cancel in the dialog: no paths, and the refresh runs all the same.
    e.fileRows.clear();
    EXPECT_TRUE(e.SelectChromatograms(1, {}).empty());
    EXPECT_EQ(e.fileRows.size(), 2u);
}

}  // namespace
