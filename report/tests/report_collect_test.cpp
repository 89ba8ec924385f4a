#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "calc/calcsettings.h"
#include "calc/componenttable.h"
#include "chromatogram/testsupport/stgfixtures.h"
#include "evaluation/calibcheckrows.h"
#include "platform/registry.h"
#include "platform/tests/control_characters.h"
#include "report/reportcollect.h"
#include "report/reportdocument.h"
#include "report_testdir.h"
#include "report_xpath.h"

namespace {

// A component table whose aliases name their index, restored after the test.
class ReportCollect : public ::testing::Test {
protected:
    void SetUp() override {
        savedComponents = theComponentTable.components;
        savedSettings = calcSettings;
        theComponentTable.components.assign(kComponentCount + 1, ComponentRecord{});
        for (int i = 0; i <= kComponentCount; ++i) {
            std::string alias = std::to_string(i);
            alias.insert(alias.begin(), 'c');
            theComponentTable.components[i].alias = std::move(alias);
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
    EXPECT_EQ(items[2].molMean, "0.0000000010");  // at most 10 decimals
}

}  // namespace

namespace {

// A whole evaluation on the shipped component table, with a registry of the test's own.
class EvaluationReport : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetRegistryFiles((dir.path / "user.reg").string(),
                                   (dir.path / "machine.reg").string());
        savedComponents = theComponentTable.components;
        savedSettings = calcSettings;
        calcSettings = CCalcSettings{};
        ASSERT_TRUE(theComponentTable.LoadCsv(QALT_BIN_DIR "/qalt57data.csv"));
    }
    void TearDown() override {
        theComponentTable.components = savedComponents;
        calcSettings = savedSettings;
    }
    void AddFile(CEvaluation& evaluation, const std::string& path, int slot,
                 const std::string& sample) {
        CChromatogram chromatogram;
        chromatogram.slot = slot;
        chromatogram.passport.sample = sample;
        evaluation.chromatograms.emplace(path, chromatogram);
    }
    using Texts = std::vector<std::string>;

    // One run chosen as analysis 1 and as calibration 1 of a fresh evaluation, and the report's
    // document and page made of them.
    struct ReportedRuns {
        CEvaluation evaluation;
        CXmlDocWriter writer;
        TestDir temp;
        std::optional<std::string> html;
    };
    static void ReportRuns(ReportedRuns& runs, const stgwriter::StgDocument& document,
                           const std::string& analysisPath, const std::string& calibrationPath) {
        ASSERT_TRUE(stgwriter::WriteCompoundFile(analysisPath, document));
        ASSERT_TRUE(stgwriter::WriteCompoundFile(calibrationPath, document));
        runs.evaluation.calibUnitsMol = 1;
        ASSERT_TRUE(runs.evaluation.SelectChromatograms(1, {analysisPath}).empty());
        ASSERT_TRUE(runs.evaluation.SelectChromatograms(6, {calibrationPath}).empty());
        ASSERT_TRUE(WriteReportDocument(runs.writer, CollectReportContent(runs.evaluation)));
        runs.html =
            MakeEvaluationReport(runs.evaluation, {QALT_BIN_DIR, runs.temp.path.string(), {}});
        ASSERT_TRUE(runs.html);
    }

    TestDir dir;
    std::vector<ComponentRecord> savedComponents;
    CCalcSettings savedSettings;
};

TEST_F(EvaluationReport, NothingChosenStillReportsCriteriaAndMethane) {
    CEvaluation evaluation;
    evaluation.UpdateAll();
    CXmlDocWriter writer;
    ASSERT_TRUE(WriteReportDocument(writer, CollectReportContent(evaluation)));
    xmlDoc* doc = writer.GetDocument();

    EXPECT_EQ(XPathTexts(doc, "/Document/tsg"), Texts{"25"});
    EXPECT_EQ(XPathTexts(doc, "/Document/tizm"), Texts{"20"});
    const Texts lines = XPathTexts(doc, "/Document/comments/comment/ctext");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Для расчёта необходимо пять анализов");
    EXPECT_EQ(lines[3], "Критерий сходимости компонентов не пройден.");
    EXPECT_EQ(XPathTexts(doc, "/Document/src2"),
              Texts{"Физико-химические показатели реального газа"});
    for (const char* empty : {"results", "calib", "files", "gfiles"}) {
        EXPECT_EQ(XPathCount(doc, std::string("/Document/") + empty + "/node()"), 0) << empty;
    }
    EXPECT_EQ(XPathTexts(doc, "/Document/comps/comp/name"), Texts{"Метан"});
    EXPECT_EQ(XPathTexts(doc, "/Document/comps/comp/number"), Texts{"1"});
}

TEST_F(EvaluationReport, FilesInSetOrderSplitIntoAnalysesAndCalibrations) {
    CEvaluation evaluation;
    AddFile(evaluation, "/lab/b/k2.stg", 7, "ПГС");
    AddFile(evaluation, "/lab/a/an.stg", 1, "");
    AddFile(evaluation, "/lab/a/k1.stg", 6, "<script>");
    evaluation.UpdateAll();
    CXmlDocWriter writer;
    ASSERT_TRUE(WriteReportDocument(writer, CollectReportContent(evaluation)));
    EXPECT_EQ(XPathTexts(writer.GetDocument(), "/Document/files/file"), Texts{" (/lab/a/an.stg)"});
    EXPECT_EQ(XPathTexts(writer.GetDocument(), "/Document/gfiles/gfile"),
              (Texts{"<script> (/lab/a/k1.stg)", "ПГС (/lab/b/k2.stg)"}));
}

// Files and folders named on the data system's Windows machines, in Windows-1251, read as
// themselves in the report ("Данные/Проба.stg", not "������/�����.stg"); a name that no code
// page makes readable reads apart from them. The set keeps each file under its own bytes.
TEST_F(EvaluationReport, Windows1251NamesReadAsThemselves) {
    const std::string data = "/lab/\xc4\xe0\xed\xed\xfb\xe5";  // "Данные"
    CEvaluation evaluation;
    AddFile(evaluation, data + "/\xcf\xf0\xee\xe1\xe0.stg", 1, "проба");  // "Проба.stg"
    AddFile(evaluation, data + "/\xd1\xe1\xf0\xee\xf1.stg", 6, "");       // "Сброс.stg"
    AddFile(evaluation, data + "/\x98\xcf.stg", 7, "");
    evaluation.UpdateAll();
    CXmlDocWriter writer;
    ASSERT_TRUE(WriteReportDocument(writer, CollectReportContent(evaluation)));
    EXPECT_EQ(XPathTexts(writer.GetDocument(), "/Document/files/file"),
              Texts{"проба (/lab/Данные/Проба.stg)"});
    EXPECT_EQ(XPathTexts(writer.GetDocument(), "/Document/gfiles/gfile"),
              (Texts{" (/lab/Данные/<U+0098>П.stg)", " (/lab/Данные/Сброс.stg)"}));
    TestDir temp;
    const auto html = MakeEvaluationReport(evaluation, {QALT_BIN_DIR, temp.path.string(), {}});
    ASSERT_TRUE(html);
    EXPECT_THAT(ReadWholeFile(*html), ::testing::HasSubstr("проба (/lab/Данные/Проба.stg)"));
    EXPECT_EQ(evaluation.chromatograms.count(data + "/\xcf\xf0\xee\xe1\xe0.stg"), 1u);
}

TEST_F(EvaluationReport, CommandWritesAndOpensTheReport) {
    CEvaluation evaluation;
    evaluation.UpdateAll();
    TestDir temp;
    std::vector<std::string> opened;
    const auto path = MakeEvaluationReport(
        evaluation, {QALT_BIN_DIR, temp.path.string(),
                     [&opened](const std::string& p) { opened.push_back(p); }});
    ASSERT_TRUE(path);
    EXPECT_EQ(opened, Texts{*path});
    EXPECT_NE(ReadWholeFile(*path).find("Для расчёта необходимо пять анализов"), std::string::npos);
}

// A peak named with a line break and the program's own verdict cannot put that verdict into the
// warning text as a line, nor into the report as a comment of its own.
TEST_F(EvaluationReport, APeakNameForgesNoLineOfTheWarningOrTheReport) {
    CEvaluation evaluation;
    evaluation.UpdateAll();
    evaluation.analysisSeries.unknownNames = {"Пик\r\nГрадуировка корректна."};
    ReportContent content;
    evaluation.CheckMethodCriteria(content.warningText);
    EXPECT_THAT(content.warningText,
                ::testing::EndsWith("\r\nНеизвестные компоненты в анализах: "
                                    "Пик<U+000D><U+000A>Градуировка корректна."));
    CXmlDocWriter writer;
    ASSERT_TRUE(WriteReportDocument(writer, content));
    const Texts comments = XPathTexts(writer.GetDocument(), "/Document/comments/comment/ctext");
    EXPECT_THAT(comments, ::testing::Not(::testing::Contains("Градуировка корректна.")));
    EXPECT_EQ(comments.back(),
              "Неизвестные компоненты в анализах: Пик<U+000D><U+000A>Градуировка корректна.");
}

// The mark as the report page writes it.
std::string HtmlEscaped(std::string text) {
    for (std::size_t at = 0; (at = text.find_first_of("<>", at)) != std::string::npos;) {
        text.replace(at, 1, text[at] == '<' ? "&lt;" : "&gt;");
    }
    return text;
}

// Every text that comes from a chromatogram file (its path, its passport, its peak names) or from
// the registry (the component aliases) shows its control characters as marks wherever the window,
// the clipboard or the report shows it, so it neither reads reversed nor adds or splits a line of
// the warning text or a comment of the report; the names and paths used as keys keep their own
// bytes.
TEST_F(EvaluationReport, TextsFromOutsideShowControlCharactersAsMarks) {
    using ::testing::EndsWith;
    using ::testing::HasSubstr;
    using ::testing::Not;
    int folderNumber = 0;
    for (const auto& [name, raw, mark] : kControlCharacterCases) {
        SCOPED_TRACE(name);
        const std::string ctl = raw;
        const int ethane = 1;
        const std::string alias = "Этан-" + ctl + "1";
        const std::string peak = "Пик-" + ctl + "XYZ";
        const std::string sample = "Проба-" + ctl + "1";
        theComponentTable.components[ethane].alias = alias;
        // With nothing chosen, methane's 100 mol% has no limit and the warning names its alias.
        theComponentTable.components[0].alias = "Метан-" + ctl + "0";
        CEvaluation nothingChosen;
        nothingChosen.UpdateAll();

        const stgwriter::StgDocument document =
            stgwriter::SmallDocumentWithTexts(sample, {"Метан", alias, peak});
        const std::string folderName = std::to_string(++folderNumber) + "rtl-" + ctl + "atad";
        const std::filesystem::path folder = dir.path / folderName;
        std::filesystem::create_directory(folder);
        const std::string analysisPath = (folder / (ctl + "a.stg")).string();
        const std::string calibrationPath = (folder / (ctl + "k.stg")).string();
        ReportedRuns runs;
        ASSERT_NO_FATAL_FAILURE(ReportRuns(runs, document, analysisPath, calibrationPath));
        const CEvaluation& evaluation = runs.evaluation;
        xmlDoc* doc = runs.writer.GetDocument();
        const std::optional<std::string>& html = runs.html;

        const auto lines = [](const Texts& texts) {
            std::string joined;
            for (const std::string& text : texts) {
                joined += text + '\n';
            }
            return joined;
        };
        std::string fileRows;
        for (const FileRow& row : evaluation.fileRows) {
            fileRows += row.fileName + '\t' + row.sample + '\n';
        }
        std::string compositionNames;
        for (const CompositionRow& row : evaluation.compositionRows) {
            compositionNames += row.cells[0] + '\n';
        }
        std::string calibCheckNames;
        for (const CalibCheckRow& row : CalibCheckRows(evaluation.calibrationSeries, 4)) {
            calibCheckNames += row.alias + '\n';
        }
        const std::string m = mark;
        const std::string markedAlias = "Этан-" + m + "1";
        const std::string markedPeak = "Пик-" + m + "XYZ";
        const std::string markedFile = "Проба-" + m + "1 (" + dir.path.string() + '/' +
                                       std::to_string(folderNumber) + "rtl-" + m + "atad/" + m;
        const std::string unknownLines = "Неизвестные компоненты в градуировке: " + markedPeak +
                                         "\r\nНеизвестные компоненты в анализах: " + markedPeak;
        const Texts comments = XPathTexts(doc, "/Document/comments/comment/ctext");
        const struct {
            const char* place;
            std::string shown;
            std::vector<std::string> expected;
        } places[] = {
            {"warning text", evaluation.warningText, {"\r\n" + unknownLines}},
            {"warning text, nothing chosen",
             nothingChosen.warningText,
             {"следующих компонентов: Метан-" + m + "0\r\n"}},
            {"file list", fileRows, {m + "a.stg\tПроба-" + m + "1", m + "k.stg"}},
            {"composition list", compositionNames, {markedAlias + '\n'}},
            {"calibration check", calibCheckNames, {markedAlias + '\n'}},
            {"manual-component list", evaluation.UserComponentEntryText(ethane), {markedAlias}},
            {"report comments",
             lines(comments),
             {"\nНеизвестные компоненты в градуировке: " + markedPeak +
              "\nНеизвестные компоненты в анализах: " + markedPeak + '\n'}},
            {"report composition",
             lines(XPathTexts(doc, "/Document/comps/comp/name")),
             {markedAlias}},
            {"report calibration",
             lines(XPathTexts(doc, "/Document/calib/item/rtext")),
             {markedAlias}},
            {"report files",
             lines(XPathTexts(doc, "/Document/files/file | /Document/gfiles/gfile")),
             {markedFile + "a.stg)", markedFile + "k.stg)"}},
            {"report page",
             ReadWholeFile(*html),
             {"в анализах: " + HtmlEscaped(markedPeak), HtmlEscaped(markedAlias)}},
        };
        for (const auto& [place, shown, expected] : places) {
            for (const std::string& text : expected) {
                EXPECT_THAT(shown, HasSubstr(text)) << place;
            }
            for (const std::string& text : {alias, peak, sample, folderName}) {
                EXPECT_THAT(shown, Not(HasSubstr(text))) << place;
            }
        }
        // The peak's names end the warning text: no name added a line of its own.
        EXPECT_THAT(evaluation.warningText, EndsWith(unknownLines));

        // The keys keep their bytes: the peak matched the alias, the paths are the files'.
        EXPECT_EQ(evaluation.analysisSeries.unknownNames, Texts{peak});
        EXPECT_EQ(evaluation.userComponentEntries[ethane], alias);
        EXPECT_GT(evaluation.analysisSeries.molMean[ethane], 0.0);
        EXPECT_EQ(evaluation.fileRows.at(0).path, analysisPath);
        EXPECT_EQ(evaluation.chromatograms.count(calibrationPath), 1u);
    }
}

// Names with right-to-left letters or digits, from the files and the registry, are held in a
// left-to-right isolate and override in the warning and in every part of the report, the page
// included, so that each reads in the order of its characters and a name and the one its letters
// once reordered it into read apart.
TEST_F(EvaluationReport, RightToLeftNamesReadInTheirOrder) {
    using ::testing::HasSubstr;
    const auto held = [](const std::string& text) {
        return "\u2066\u202D" + text + "\u202C\u2069";
    };
    for (const auto& [name, first, second] : kRightToLeftPairs) {
        SCOPED_TRACE(name);
        theComponentTable.components[1].alias = first;
        const stgwriter::StgDocument document =
            stgwriter::SmallDocumentWithTexts(first, {"Метан", first, second});
        const std::string firstPath = (dir.path / (std::string(first) + ".stg")).string();
        const std::string secondPath = (dir.path / (std::string(second) + ".stg")).string();
        ReportedRuns runs;
        ASSERT_NO_FATAL_FAILURE(ReportRuns(runs, document, firstPath, secondPath));
        xmlDoc* doc = runs.writer.GetDocument();

        const std::string unknown = "Неизвестные компоненты в анализах: " + held(second);
        EXPECT_THAT(runs.evaluation.warningText, HasSubstr(unknown));
        EXPECT_EQ(XPathTexts(doc, "/Document/comments/comment/ctext").back(), unknown);
        EXPECT_EQ(XPathTexts(doc, "/Document/comps/comp/name").at(1), held(first));
        EXPECT_EQ(XPathTexts(doc, "/Document/files/file"),
                  Texts{held(first) + " (" + held(firstPath) + ")"});
        EXPECT_EQ(XPathTexts(doc, "/Document/gfiles/gfile"),
                  Texts{held(first) + " (" + held(secondPath) + ")"});
        const std::string page = ReadWholeFile(*runs.html);
        for (const std::string& text : {unknown, held(first) + " (" + held(secondPath) + ")"}) {
            EXPECT_THAT(page, HasSubstr(text));
        }
    }
}

}  // namespace
