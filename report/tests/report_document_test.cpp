/*
 * Checks the XML document WriteReportDocument builds from a ReportContent, the one the report's
 * stylesheet reads, by running XPath queries on the writer's document. Most tests fill the
 * fixture's content and Build into the fixture's writer once. The table-driven tests instead write
 * each case into a fresh CXmlDocWriter, changing only the fields under test between cases, so each
 * document holds just that case's output.
 */
#include <gtest/gtest.h>

#include "report/reportdocument.h"
#include "report_xpath.h"

namespace {

using Texts = std::vector<std::string>;

class ReportDocument : public ::testing::Test {
protected:
    // ASSERT_TRUE inside a helper ends only this helper on failure; the calling test goes on
    // running its checks.
    void Build() { ASSERT_TRUE(WriteReportDocument(writer, content)); }
    Texts Get(const std::string& xpath) { return XPathTexts(writer.GetDocument(), xpath); }
    int Count(const std::string& xpath) { return XPathCount(writer.GetDocument(), xpath); }
    Texts Names(const std::string& xpath) { return XPathNames(writer.GetDocument(), xpath); }

    ReportContent content;
    CXmlDocWriter writer;
};

TEST_F(ReportDocument, EmptyEvaluationStillHasEveryContainerInOrder) {
    content.warningText =
        "Невозможно рассчитать норматив ОСКО для следующих компонентов: Метан\r\n"
        "Недостаточно градуировок\r\n"
        "Для расчёта необходимо пять анализов\r\n"
        "Критерий сходимости компонентов не пройден.";
    content.compositionRows = {{"Метан", "100", "100", "0", "???", "0", "???", "0"}};
    Build();

    // All nine containers appear, in this fixed order, even when they hold nothing. A default
    // content yields tsg 25 and tizm 20, the values the table below gives for indexes 3 and 2.
    EXPECT_EQ(Names("/Document/node()"), (Texts{"tsg", "tizm", "comments", "src2", "results",
                                                "calib", "comps", "files", "gfiles"}));
    EXPECT_EQ(Get("/Document/tsg"), Texts{"25"});
    EXPECT_EQ(Get("/Document/tizm"), Texts{"20"});
    // The warning text's four "\r\n"-separated lines become four comments.
    EXPECT_EQ(Count("/Document/comments/comment"), 4);
    EXPECT_EQ(Get("/Document/comments/comment[3]/ctext"),
              Texts{"Для расчёта необходимо пять анализов"});
    EXPECT_EQ(Get("/Document/src2"), Texts{"Физико-химические показатели реального газа"});
    for (const char* empty : {"results", "calib", "files", "gfiles"}) {
        EXPECT_EQ(Count(std::string("/Document/") + empty + "/node()"), 0) << empty;
    }
    EXPECT_EQ(Get("/Document/comps/comp/name"), Texts{"Метан"});
    EXPECT_EQ(Get("/Document/comps/comp/rstar"), Texts{"???"});
}

TEST_F(ReportDocument, TemperaturesOnlyForKnownIndexes) {
    struct Case {
        int combustion, metering;
        Texts tsg, tizm;
    };
    // Indexes 0, 1 and 2 map to 0, 15 and 20 for both temperatures, but only combustion has an
    // index 3 (25). Indexes 4, -1 and 5 leave the element out rather than writing an empty one.
    for (const Case& c :
         {Case{0, 0, {"0"}, {"0"}}, Case{1, 1, {"15"}, {"15"}}, Case{2, 2, {"20"}, {"20"}},
          Case{3, 3, {"25"}, {}}, Case{4, -1, {}, {}}, Case{-1, 5, {}, {}}}) {
        CXmlDocWriter fresh;
        content.combustionTempIndex = c.combustion;
        content.meteringTempIndex = c.metering;
        ASSERT_TRUE(WriteReportDocument(fresh, content));
        EXPECT_EQ(XPathTexts(fresh.GetDocument(), "/Document/tsg"), c.tsg) << c.combustion;
        EXPECT_EQ(XPathTexts(fresh.GetDocument(), "/Document/tizm"), c.tizm) << c.metering;
        // The seven other children are always present, so case {3, 3} expects 7 + 1 + 0 = 8
        // elements.
        EXPECT_EQ(XPathCount(fresh.GetDocument(), "/Document/*"),
                  7 + static_cast<int>(c.tsg.size() + c.tizm.size()));
    }
}

TEST_F(ReportDocument, WarningTextBecomesOneCommentPerLine) {
    struct Case {
        std::string text;
        Texts lines;
    };
    for (const Case& c : {
             // An empty warning text still gives one comment, the program's "calibration correct"
             // line.
             Case{"", {"Градуировка корректна."}},
             Case{"Для расчёта необходимо пять анализов", {"Для расчёта необходимо пять анализов"}},
             Case{"один\r\nдва\r\nтри", {"один", "два", "три"}},
         }) {
        CXmlDocWriter fresh;
        content.warningText = c.text;
        ASSERT_TRUE(WriteReportDocument(fresh, content));
        EXPECT_EQ(XPathTexts(fresh.GetDocument(), "/Document/comments/comment/ctext"), c.lines);
        EXPECT_EQ(XPathCount(fresh.GetDocument(), "/Document/comments/comment"),
                  static_cast<int>(c.lines.size()));
        // Each comment holds exactly one child element, its ctext.
        EXPECT_EQ(XPathCount(fresh.GetDocument(), "/Document/comments/comment[count(*) != 1]"), 0);
    }
}

TEST_F(ReportDocument, ResultsTitleFollowsTheGasModel) {
    content.ideal = true;
    Build();
    EXPECT_EQ(Get("/Document/src2"), Texts{"Физико-химические показатели идеального газа"});
}

TEST_F(ReportDocument, ResultRowsCopiedCellByCellWithEmptyUncertainty) {
    content.resultRows = {
        {"Высшая молярная теплота сгорания, кДж/моль", "891.09"},
        {"Плотность, кг/м3", "0.6682", "0.0011"},
        {"Коэффициент сжимаемости", "0.9981", ""},
    };
    Build();
    EXPECT_EQ(Count("/Document/results/result"), 3);
    EXPECT_EQ(Count("/Document/results/result[count(*) = 3]"), 3);
    EXPECT_EQ(Get("/Document/results/result/rtext"),
              (Texts{"Высшая молярная теплота сгорания, кДж/моль", "Плотность, кг/м3",
                     "Коэффициент сжимаемости"}));
    EXPECT_EQ(Get("/Document/results/result/value"), (Texts{"891.09", "0.6682", "0.9981"}));
    EXPECT_EQ(Get("/Document/results/result/u-value"), (Texts{"", "0.0011", ""}));
    // The first row has only two cells, yet it still gets a u-value, empty and typed string, like
    // the third row's explicit "". That makes 2 empty u-values.
    EXPECT_EQ(Count("/Document/results/result/u-value[not(node())][@dt:dt = 'string']"), 2);
}

TEST_F(ReportDocument, CompositionRowsAreNumberedAsShown) {
    content.compositionRows = {
        {"Метан", "98.1", "98.2", "0.02", "???", "0.1", "???", "0.05"},
        {"Азот", "", "1.2", "-", "-", "-", "-", "-"},
        {"Гелий", "0.01", "0.011", "0.001", "0.002", "1.5", "3", "0.001"},
    };
    Build();
    // Numbers count from 1 in row order and are typed i4, whatever the cells hold.
    EXPECT_EQ(Get("/Document/comps/comp/number"), (Texts{"1", "2", "3"}));
    EXPECT_EQ(Count("/Document/comps/comp/number[@dt:dt = 'i4']"), 3);
    EXPECT_EQ(Names("/Document/comps/comp[1]/node()"),
              (Texts{"number", "name", "vol", "mol", "r", "rstar", "osko", "losko", "Ux"}));
    // Cells after the number are copied verbatim, empty strings and "-" included.
    EXPECT_EQ(Get("/Document/comps/comp[2]/*[position() > 1]"),
              (Texts{"Азот", "", "1.2", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(Get("/Document/comps/comp[3]/Ux"), Texts{"0.001"});
}

TEST_F(ReportDocument, CalibrationItemsKeepTheirFieldOrder) {
    content.calibItems = {{"Этан", "4.01", "0.35", "???", "1.02e-05", "0.8"}};
    Build();
    EXPECT_EQ(Get("/Document/calib/item/*"),
              (Texts{"Этан", "4.01", "0.35", "???", "1.02e-05", "0.8"}));
    // Element names follow the item's field order: alias, mean, RSD, limit, factor mean, factor
    // spread.
    EXPECT_EQ(Names("/Document/calib/item/node()"),
              (Texts{"rtext", "xsred", "osko", "oskostar", "ksred", "kr"}));
}

TEST_F(ReportDocument, FilesSplitByKindInSetOrder) {
    content.files = {
        {7, "Калибровка", "/data/a.stg"},
        {1, "", "/data/b.stg"},
        {6, "Калибровка", "/data/c.stg"},
        {11, "проба", "/data/d.stg"},
    };
    Build();
    // Slots 6 and 7 go to gfiles and slots 1 and 11 to files, each list keeping the content's
    // order. An entry reads "sample (path)", so an empty sample leaves a leading space.
    EXPECT_EQ(Get("/Document/gfiles/gfile"),
              (Texts{"Калибровка (/data/a.stg)", "Калибровка (/data/c.stg)"}));
    EXPECT_EQ(Get("/Document/files/file"), (Texts{" (/data/b.stg)", "проба (/data/d.stg)"}));
}

// A file entry shows the control characters of its sample and path as marks.
TEST_F(ReportDocument, FileEntriesMarkDirectionControls) {
    content.files = {{1, "\u202Bпроба", "/data/rtl-\u202Egts.exe.stg"}};
    Build();
    // Direction controls are written as <U+XXXX> marks in both the sample and the path, so the
    // path cannot show reversed and read as an .exe.
    EXPECT_EQ(Get("/Document/files/file"),
              (Texts{"<U+202B>проба (/data/rtl-<U+202E>gts.exe.stg)"}));
}

}  // namespace
