/*
 * Drives MakeHtmlReport end to end. A fixture gives each test a temporary folder for the report, a
 * program folder for its own stylesheet, and a list of every path the opener callback receives.
 * The shipped stylesheet is checked for the values, headings, escaping and name cells it produces.
 * Test-made stylesheets and unusable files in the stylesheet's place check that a failure returns
 * nothing, opens nothing and leaves the temporary folder empty. Further cases check that a
 * stylesheet cannot write files, reach the network, or load imported or document() files that are
 * not regular.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <libxml/HTMLparser.h>

#include "platform/tests/unusable_files.h"
#include "report/htmlreport.h"
#include "report/reporttransform.h"
#include "report_testdir.h"
#include "report_xpath.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

ReportContent SampleContent() {
    ReportContent c;
    c.combustionTempIndex = 3;
    c.meteringTempIndex = 1;
    // The two warning lines are joined by CRLF; the test below finds each half on its own.
    c.warningText = "Для расчёта необходимо пять анализов\r\nНеизвестные компоненты в анализах: X1";
    c.resultRows = {
        {"Высшая молярная теплота сгорания, кДж/моль", "891.56"},
        {"Плотность, кг/м3", "0.6794", "0.0021"},
    };
    c.calibItems = {{"Этан", "4.0123", "0.351", "???", "0.000104", "1.75"}};
    c.compositionRows = {
        {"Метан", "98.07", "98.11", "0.041", "???", "0.12", "???", "0.083"},
        {"Азот", "", "1.237", "-", "-", "-", "-", "-"},
    };
    c.files = {{1, "Проба 17", "/data/2024/a1.stg"}, {6, "ПГС-1", "/data/2024/k1.stg"}};
    return c;
}

class HtmlReport : public ::testing::Test {
protected:
    // Passes the program folder, the temporary folder as the report's destination, and a callback
    // that records each opened path; the result is the report path, or nothing on failure.
    std::optional<std::string> Run(const ReportContent& content, const std::string& programFolder) {
        return MakeHtmlReport(content,
                              {programFolder, temp.path.string(),
                               [this](const std::string& path) { opened.push_back(path); }});
    }
    // A stylesheet of the test's own, beside a program of its own.
    std::string ProgramWithStylesheet(const std::string& text) {
        // The sheet is written under kReportStylesheetName, the name MakeHtmlReport looks for in
        // the program folder.
        WriteWholeFile(program.path / kReportStylesheetName, text);
        return program.path.string();
    }

    // temp receives the reports, program holds test-made stylesheets and the files they read, and
    // opened lists the paths handed to the opener, in call order.
    TestDir temp;
    TestDir program;
    std::vector<std::string> opened;
};

// The folder from QALT_BIN_DIR, where the shipped stylesheet is read from.
const std::string kShippedFolder = QALT_BIN_DIR;

TEST_F(HtmlReport, ShippedStylesheetShowsEveryValue) {
    const ReportContent content = SampleContent();
    const auto path = Run(content, kShippedFolder);
    ASSERT_TRUE(path);
    // Exactly one open, and it is of the path that was returned.
    EXPECT_EQ(opened, std::vector<std::string>{*path});
    const std::string html = ReadWholeFile(*path);

    EXPECT_THAT(html, HasSubstr("<!DOCTYPE html"));
    EXPECT_THAT(html, ContainsRegex("charset=[Uu][Tt][Ff]-8"));
    EXPECT_THAT(html, HasSubstr("Физико-химические показатели природного газа"));
    // A date and time such as "05.03.2024 14:07"; the pattern bounds each digit only loosely.
    EXPECT_THAT(html, ContainsRegex("[0-3][0-9]\\.[01][0-9]\\.20[0-9][0-9] [0-2][0-9]:[0-5][0-9]"));
    EXPECT_THAT(html, HasSubstr("25 °C"));
    EXPECT_THAT(html, HasSubstr("15 °C"));
    EXPECT_THAT(html, HasSubstr("Для расчёта необходимо пять анализов"));
    EXPECT_THAT(html, HasSubstr("Неизвестные компоненты в анализах: X1"));
    EXPECT_THAT(html, HasSubstr("Физико-химические показатели реального газа"));
    for (const auto& rows : {content.resultRows, content.compositionRows}) {
        for (const auto& row : rows) {
            for (const auto& cell : row) {
                EXPECT_THAT(html, HasSubstr(cell));
            }
        }
    }
    for (const char* text : {"Этан", "4.0123", "0.351", "0.000104", "1.75",
                             "Проба 17 (/data/2024/a1.stg)", "ПГС-1 (/data/2024/k1.stg)",
                             "Предел ОСКО (%)", "Абс.расш. неопр.(мол%)", "Средний К.К."}) {
        EXPECT_THAT(html, HasSubstr(text));
    }
    EXPECT_THAT(html, HasSubstr("@media print"));
    // The dt:dt type attributes of the source document must not leak into the page.
    EXPECT_THAT(html, Not(HasSubstr("dt:dt")));
}

TEST_F(HtmlReport, ShippedStylesheetWithoutWarningsOrData) {
    ReportContent content;
    // Empty content with ideal set: the correct-calibration line, the ideal-gas heading and the
    // no-data placeholder.
    content.ideal = true;
    const auto path = Run(content, kShippedFolder);
    ASSERT_TRUE(path);
    const std::string html = ReadWholeFile(*path);
    EXPECT_THAT(html, HasSubstr("Градуировка корректна."));
    EXPECT_THAT(html, HasSubstr("Физико-химические показатели идеального газа"));
    EXPECT_THAT(html, HasSubstr("Нет данных."));
}

TEST_F(HtmlReport, HostileTextsStayText) {
    ReportContent content = SampleContent();
    content.files = {{1, "<script>alert(\"x\")</script>", "/data/a&b.stg"}};
    content.compositionRows = {{"<img src=x onerror=alert(1)>", "1", "1", "", "", "", "", ""}};
    const auto path = Run(content, kShippedFolder);
    ASSERT_TRUE(path);
    const std::string html = ReadWholeFile(*path);
    // A file line is the name, a space and the path in parentheses; <, > and & become entities
    // while quotes stay as written.
    EXPECT_THAT(html, HasSubstr("&lt;script&gt;alert(\"x\")&lt;/script&gt; (/data/a&amp;b.stg)"));
    EXPECT_THAT(html, HasSubstr("&lt;img src=x onerror=alert(1)&gt;"));
    EXPECT_THAT(html, Not(HasSubstr("<script")));
    EXPECT_THAT(html, Not(HasSubstr("<img")));
}

TEST_F(HtmlReport, NamesAreShownAsTheyAre) {
    // Copied from the report, a name must still find the component in a search or a look-up.
    const std::vector<std::string> names = {"2-Метилпропан", "2,2-Диметилпропан", "цис-2-Бутен",
                                            "2-Метилпропан-2-тиол", "Метан"};
    ReportContent content = SampleContent();
    content.compositionRows.clear();
    content.calibItems.clear();
    for (const std::string& name : names) {
        content.compositionRows.push_back({name, "1", "1", "", "", "", "", ""});
        content.calibItems.push_back({name, "1", "1", "1", "1", "1"});
    }
    const auto path = Run(content, kShippedFolder);
    ASSERT_TRUE(path);
    // The output is parsed with libxml2's HTML parser, with no network access and errors silenced;
    // xmlFreeDoc frees the tree when the test ends.
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadFile(path->c_str(), "UTF-8", HTML_PARSE_NONET | HTML_PARSE_NOERROR), &xmlFreeDoc);
    ASSERT_TRUE(doc);
    // Exact equality in row order: every character of each name must survive, with nothing
    // inserted or changed.
    EXPECT_EQ(XPathTexts(doc.get(), "//table[contains(@class, 'composition')]/tbody/tr/td[2]"),
              names);
    EXPECT_EQ(XPathTexts(doc.get(), "//table[contains(@class, 'calibration')]/tbody/tr/td[1]"),
              names);
    // They keep from breaking at their hyphens by the page's style alone.
    EXPECT_EQ(XPathCount(doc.get(), "//td[contains(@class, 'name')]"),
              2 * static_cast<int>(names.size()));
    EXPECT_THAT(ReadWholeFile(*path), ContainsRegex("td\\.name \\{[^}]*white-space: nowrap"));
}

TEST_F(HtmlReport, UnusableStylesheetEndsSilently) {
    struct Case {
        const char* what;
        const char* stylesheet;  // null: no stylesheet beside the program
    };
    for (const Case& c : {
             Case{"missing", nullptr},
             Case{"not well-formed", "<xsl:stylesheet version=\"1.0\""},
             Case{"not a stylesheet", "<report/>"},
             Case{"transformation stops",
                  "<xsl:stylesheet version=\"1.0\" "
                  "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                  "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">no</xsl:message>"
                  "</xsl:template></xsl:stylesheet>"},
         }) {
        // The previous case's sheet is removed, so the "missing" case really has none.
        fs::remove(program.path / kReportStylesheetName);
        const std::string folder =
            c.stylesheet ? ProgramWithStylesheet(c.stylesheet) : program.path.string();
        // Each case must return nothing, open nothing and leave nothing in the temporary folder.
        EXPECT_FALSE(Run(SampleContent(), folder)) << c.what;
        EXPECT_THAT(opened, IsEmpty()) << c.what;
        EXPECT_THAT(temp.Entries(), IsEmpty()) << c.what;
    }
    EXPECT_FALSE(Run(SampleContent(), ""));  // never looked up in the current folder
    EXPECT_THAT(opened, IsEmpty());
}

// Whatever stands in the stylesheet's place, the report neither blocks nor reads without end:
// it ends as it does without a stylesheet. The sheet over the bound is the shipped one with
// blanks after it, which the bound alone refuses.
TEST_F(HtmlReport, AStylesheetThatIsNoFileEndsAsAMissingOne) {
    for (UnusableFile kind : {UnusableFile::fifo, UnusableFile::linkToDevZero,
                              UnusableFile::oversized, UnusableFile::folder}) {
        SCOPED_TRACE(UnusableFileName(kind));
        const fs::path path = program.path / kReportStylesheetName;
        // remove_all, because the previous kind may have left a folder in this place.
        fs::remove_all(path);
        if (kind == UnusableFile::oversized) {
            std::string sheet = ReadWholeFile(fs::path(kShippedFolder) / kReportStylesheetName);
            // The padding is one byte past kMaxReportStylesheetSize, so the content stays a valid
            // sheet and only the size bound can refuse it.
            sheet.resize(kMaxReportStylesheetSize + 1, ' ');
            WriteWholeFile(path, sheet);
        } else {
            ASSERT_TRUE(MakeUnusableFile(path.string(), kind, kMaxReportStylesheetSize));
        }
        const Deadline deadline(std::string("the report with ") + UnusableFileName(kind), 20);
        EXPECT_FALSE(Run(SampleContent(), program.path.string()));
        EXPECT_THAT(opened, IsEmpty());
        EXPECT_THAT(temp.Entries(), IsEmpty());
    }
}

// What the stylesheet imports and reads with document() is loaded the same way: in a folder
// whose name needs escaping in a URL, a regular file is read; anything else fails to load as a
// missing file does, at once. A failed import ends the report; a failed document() leaves its
// value empty.
TEST_F(HtmlReport, FilesTheStylesheetReadsAreLoadedOnlyWhenRegular) {
    // The folder name holds a space, Cyrillic letters and a percent sign, all of which need
    // escaping in a URL.
    const fs::path folder = program.path / "Программа 1%";
    fs::create_directories(folder);
    WriteWholeFile(folder / kReportStylesheetName,
                   "<xsl:stylesheet version=\"1.0\" "
                   "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                   "<xsl:import href=\"part.xsl\"/><xsl:output method=\"text\"/>"
                   "<xsl:template match=\"/\"><xsl:call-template name=\"part\"/>"
                   "<xsl:value-of select=\"document('data.xml')/r\"/></xsl:template>"
                   "</xsl:stylesheet>");
    // Resets both files to regular ones before each case, since the previous case replaced one of
    // them; remove_all also clears the folder kind.
    const auto writeFiles = [&] {
        fs::remove_all(folder / "part.xsl");
        fs::remove_all(folder / "data.xml");
        WriteWholeFile(folder / "part.xsl",
                       "<xsl:stylesheet version=\"1.0\" "
                       "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                       "<xsl:template name=\"part\">imported,</xsl:template></xsl:stylesheet>");
        WriteWholeFile(folder / "data.xml", "<r>read</r>");
    };
    writeFiles();
    auto path = Run(SampleContent(), folder.string());
    ASSERT_TRUE(path);
    // "imported," comes from the imported template, and "read" comes from data.xml through
    // document().
    EXPECT_EQ(ReadWholeFile(*path), "imported,read");

    for (UnusableFile kind : {UnusableFile::fifo, UnusableFile::linkToDevZero,
                              UnusableFile::oversized, UnusableFile::folder}) {
        SCOPED_TRACE(UnusableFileName(kind));
        writeFiles();
        // Only data.xml is replaced: the import still works, document() gives nothing, and the
        // output is "imported,".
        fs::remove(folder / "data.xml");
        ASSERT_TRUE(
            MakeUnusableFile((folder / "data.xml").string(), kind, kMaxReportStylesheetSize));
        {
            // The braces end the deadline's lifetime together with the run.
            const Deadline deadline(std::string("document() of ") + UnusableFileName(kind), 20);
            path = Run(SampleContent(), folder.string());
        }
        ASSERT_TRUE(path);
        EXPECT_EQ(ReadWholeFile(*path), "imported,");

        writeFiles();
        fs::remove(folder / "part.xsl");
        ASSERT_TRUE(
            MakeUnusableFile((folder / "part.xsl").string(), kind, kMaxReportStylesheetSize));
        // The run just above opened a report, so the list is cleared before checking that this run
        // opens nothing.
        opened.clear();
        const Deadline deadline(std::string("an import of ") + UnusableFileName(kind), 20);
        EXPECT_FALSE(Run(SampleContent(), folder.string()));
        EXPECT_THAT(opened, IsEmpty());
    }
}

TEST_F(HtmlReport, UnwritableReportIsNotOpened) {
    // The report folder "gone" does not exist, so writing fails: nothing is opened and temp stays
    // empty.
    const auto path =
        MakeHtmlReport(SampleContent(), {kShippedFolder, (temp.path / "gone").string(),
                                         [this](const std::string& p) { opened.push_back(p); }});
    EXPECT_FALSE(path);
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_THAT(temp.Entries(), IsEmpty());
}

TEST_F(HtmlReport, StylesheetCannotWriteFiles) {
    const fs::path target = temp.path / "written-by-stylesheet.html";
    // The sheet tries to write the target, by absolute path, with exsl:document. The result of Run
    // is ignored; only the target's absence is checked.
    const std::string folder = ProgramWithStylesheet(
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
        "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
        "<xsl:template match=\"/\"><exsl:document href=\"" +
        target.string() +
        "\"><p>x</p></exsl:document><p>report</p></xsl:template>"
        "</xsl:stylesheet>");
    Run(SampleContent(), folder);
    EXPECT_FALSE(fs::exists(target));
}

// A listener on the loopback interface that counts the connections made to it while a report
// is made on another thread; each connection is closed at once, so no reader waits for an answer.
class LoopbackListener {
public:
    LoopbackListener() {
        // The address stays zeroed apart from family and host, so bind gets port 0 and the system
        // picks a free port, which getsockname reads back.
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Any failed step throws, so a test never runs against a listener that does not exist.
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(fd, 8) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("no loopback listener");
        }
        port = ntohs(address.sin_port);
    }
    // Copying is deleted, so the socket is closed once, by this destructor alone.
    ~LoopbackListener() { close(fd); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    template <typename Work>
    int ConnectionsDuring(Work work) {
        std::atomic<bool> done = false;
        std::thread worker([&] {
            work();
            done = true;
        });
        int connections = 0;
        for (bool last = false; !last;) {
            // done is read before polling. Once it is seen true, one last pass with a zero timeout
            // drains connections queued just before work ended; without that pass, they would go
            // uncounted.
            last = done;
            pollfd ready{fd, POLLIN, 0};
            // While work runs, each poll waits up to 10 ms, so the loop keeps checking done.
            while (poll(&ready, 1, last ? 0 : 10) > 0) {
                close(accept(fd, nullptr, nullptr));
                ++connections;
            }
        }
        worker.join();
        return connections;
    }

    int fd = -1;
    int port = 0;
};

// Three ways a sheet could reach out: a local document with a remote DTD, an import with a remote
// DTD, and document() on a network URL. None may connect.
TEST_F(HtmlReport, StylesheetReachesNoNetwork) {
    LoopbackListener listener;
    // The URL points at the listener's own port, so any request made during the run is counted.
    const std::string remote = "http://127.0.0.1:" + std::to_string(listener.port);
    // Local files whose document type lives on the network.
    WriteWholeFile(program.path / "data.xml",
                   "<!DOCTYPE r SYSTEM \"" + remote + "/r.dtd\"><r>local</r>");
    WriteWholeFile(program.path / "part.xsl",
                   "<!DOCTYPE xsl:stylesheet SYSTEM \"" + remote +
                       "/s.dtd\"><xsl:stylesheet version=\"1.0\" "
                       "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>");
    const std::string open =
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">";
    struct Case {
        const char* what;
        std::string stylesheet;
    };
    for (const Case& c : {
             Case{"document", open + "<xsl:template match=\"/\"><p><xsl:value-of "
                                     "select=\"document('data.xml')/r\"/></p></xsl:template>"
                                     "</xsl:stylesheet>"},
             Case{"import", open + "<xsl:import href=\"part.xsl\"/>"
                                   "<xsl:template match=\"/\"><p>x</p></xsl:template>"
                                   "</xsl:stylesheet>"},
             Case{"network document", open +
                                          "<xsl:template match=\"/\"><p><xsl:value-of select="
                                          "\"document('" +
                                          remote +
                                          "/d.xml')\"/></p></xsl:template>"
                                          "</xsl:stylesheet>"},
         }) {
        const std::string folder = ProgramWithStylesheet(c.stylesheet);
        EXPECT_EQ(listener.ConnectionsDuring([&] { Run(SampleContent(), folder); }), 0) << c.what;
    }
}

// With text output and an empty template, the report is an empty file, yet it is still written and
// opened once.
TEST_F(HtmlReport, EmptyTransformationStillOpensAnEmptyReport) {
    const std::string folder = ProgramWithStylesheet(
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"text\"/><xsl:template match=\"/\"/></xsl:stylesheet>");
    const auto path = Run(SampleContent(), folder);
    ASSERT_TRUE(path);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ReadWholeFile(*path), "");
}

}  // namespace
