#pragma once

#include <functional>
#include <optional>
#include <string>

#include "reportcontent.h"

// Asks the desktop to open a written report; receives the report file's absolute path.
using ReportOpener = std::function<void(const std::string& path)>;

struct ReportPlace {
    std::string programFolder;  // the folder of qalt57.xsl: the running program's own
    std::string tempFolder;     // where the report file is written (TempFolder() in the program)
    ReportOpener open;
};

constexpr const char* kReportStylesheetName = "qalt57.xsl";

// The report command: builds the report document from `content`, transforms it with the
// stylesheet beside the program, writes the HTML to a new file in the temporary folder and asks
// `open` to show it. Any failure ends the command silently, with nothing written and nothing
// opened; the result is then nullopt, else the report file's path.
std::optional<std::string> MakeHtmlReport(const ReportContent& content, const ReportPlace& place);
