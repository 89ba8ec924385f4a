#include <gtest/gtest.h>

#include "calc/calcsettings.h"
#include "calc/componenttable.h"
#include "platform/registry.h"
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

}  // namespace
