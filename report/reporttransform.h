#pragma once

#include <optional>
#include <string>

#include "xmlptr.h"

// Transforms the report document with the stylesheet file at `stylesheetPath` and returns the
// result serialised as the stylesheet's xsl:output asks (the report's stylesheet gives UTF-8
// HTML). nullopt when the stylesheet is missing, unreadable, not well-formed or not a valid
// stylesheet, or when the transformation fails. The stylesheet may read local files but reaches
// no network and writes nothing; the library's messages are kept off the terminal.
std::optional<std::string> TransformReport(xmlDoc* report, const std::string& stylesheetPath);
