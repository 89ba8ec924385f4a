#include "htmlreport.h"

#include <exception>

#include "reportdocument.h"
#include "reportfile.h"
#include "reporttransform.h"

namespace {

// The report file's path, or nullopt when any step failed.
std::optional<std::string> WriteReport(const ReportContent& content, const ReportPlace& place) {
    // Without the program's folder the stylesheet would be looked up wherever the process runs.
    if (place.programFolder.empty()) {
        return std::nullopt;
    }
    CXmlDocWriter writer;
    if (!WriteReportDocument(writer, content)) {
        return std::nullopt;
    }
    const std::optional<std::string> html =
        TransformReport(writer.GetDocument(), place.programFolder + "/" + kReportStylesheetName);
    if (!html) {
        return std::nullopt;
    }
    return WriteReportFile(place.tempFolder, *html);
}

}  // namespace

std::optional<std::string> MakeHtmlReport(const ReportContent& content, const ReportPlace& place) {
    std::optional<std::string> reportPath;
    try {
        reportPath = WriteReport(content, place);
    } catch (const std::exception&) {  // the XML library failed or memory ran out
        return std::nullopt;
    }
    if (reportPath && place.open) {
        place.open(*reportPath);
    }
    return reportPath;
}
