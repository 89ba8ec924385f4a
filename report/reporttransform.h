#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "xmlptr.h"

// The largest stylesheet, or file it reads, that is loaded. The shipped stylesheet takes 12 KB;
// one a laboratory writes for its own page, with its logo embedded, stays far under 4 MiB, which
// libxml2 still reads and parses in a fraction of a second. A bigger one, like a FIFO or a device
// in the file's place, ends the report as a missing stylesheet does.
inline constexpr std::size_t kMaxReportStylesheetSize = 4 * 1024 * 1024;

// Transforms the report document with the stylesheet file at `stylesheetPath` and returns the
// result serialised as the stylesheet's xsl:output asks (the report's stylesheet gives UTF-8
// HTML). nullopt when the stylesheet is missing, unreadable, not well-formed or not a valid
// stylesheet (or not a regular file within the bound), or when the transformation fails. The
// stylesheet may read local regular files within the bound but reaches no network and writes
// nothing; the library's messages are kept off the terminal.
std::optional<std::string> TransformReport(xmlDoc* report, const std::string& stylesheetPath);
