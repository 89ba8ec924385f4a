#include "htmlreport.h"

#include <exception>

#include "reportdocument.h"
#include "reportfile.h"
#include "reporttransform.h"

namespace {

std::optional<std::string> RenderHtml(const ReportContent& content,
                                      const std::string& stylesheetPath) {
    try {
        CXmlDocWriter writer;
        if (!WriteReportDocument(writer, content)) {
            return std::nullopt;
        }
        return TransformReport(writer.GetDocument(), stylesheetPath);
    } catch (const std::exception&) {  // the XML library failed or memory ran out
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> MakeHtmlReport(const ReportContent& content, const ReportPlace& place) {
    // Without the program's folder the stylesheet would be looked up wherever the process runs.
    if (place.programFolder.empty()) {
        return std::nullopt;
    }
    const std::string stylesheetPath = place.programFolder + "/" + kReportStylesheetName;
    const std::optional<std::string> html = RenderHtml(content, stylesheetPath);
    if (!html) {
        return std::nullopt;
    }
    std::optional<std::string> reportPath = WriteReportFile(place.tempFolder, *html);
    if (reportPath && place.open) {
        place.open(*reportPath);
    }
    return reportPath;
}
