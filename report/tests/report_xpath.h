#pragma once

#include <string>
#include <vector>

#include <libxml/tree.h>

// Reads a document in tests with XPath; the prefix "dt" names the data-type namespace.
std::vector<std::string> XPathTexts(xmlDoc* doc, const std::string& expression);
// The names of the selected nodes, in document order.
std::vector<std::string> XPathNames(xmlDoc* doc, const std::string& expression);
int XPathCount(xmlDoc* doc, const std::string& expression);
// The whole document as libxml2 writes it.
std::string Serialize(xmlDoc* doc);
