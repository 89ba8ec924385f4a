#pragma once

#include "reportcontent.h"
#include "xmldocwriter.h"

// Writes the report document (root "Document") that the stylesheet qalt57.xsl consumes into a
// writer that has no document yet. Returns false when the document cannot be started; errors of
// the XML library are raised as CXmlWriteError.
bool WriteReportDocument(CXmlDocWriter& writer, const ReportContent& content);
