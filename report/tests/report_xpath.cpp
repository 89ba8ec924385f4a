/*
 * Implements the XPath helpers for tests. Evaluate builds a context for the document, binds the
 * prefix dt to CXmlDocWriter::kDataTypeNamespace, and accepts only a node-set result. The public
 * functions take texts, names or a count from that set, and Serialize dumps the whole document as
 * UTF-8. unique_ptr deleters free each context and result when the helper returns.
 */
#include "report_xpath.h"

#include <memory>
#include <stdexcept>

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include "report/xmldocwriter.h"

namespace {

const xmlChar* Xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

struct XPathContextFree {
    void operator()(xmlXPathContext* c) const { xmlXPathFreeContext(c); }
};
struct XPathObjectFree {
    void operator()(xmlXPathObject* o) const { xmlXPathFreeObject(o); }
};
using XPathObjectPtr = std::unique_ptr<xmlXPathObject, XPathObjectFree>;

// Throws runtime_error when evaluation fails or gives anything but a node-set; count(...) yields a
// number, for example, and is refused.
XPathObjectPtr Evaluate(xmlDoc* doc, const std::string& expression) {
    std::unique_ptr<xmlXPathContext, XPathContextFree> context(xmlXPathNewContext(doc));
    xmlXPathRegisterNs(context.get(), Xml("dt"), Xml(CXmlDocWriter::kDataTypeNamespace));
    XPathObjectPtr result(xmlXPathEvalExpression(Xml(expression.c_str()), context.get()));
    if (!result || result->type != XPATH_NODESET) {
        throw std::runtime_error("not a node-set expression: " + expression);
    }
    return result;
}

}  // namespace

std::vector<std::string> XPathTexts(xmlDoc* doc, const std::string& expression) {
    XPathObjectPtr result = Evaluate(doc, expression);
    std::vector<std::string> texts;
    const xmlNodeSet* nodes = result->nodesetval;
    // nodesetval can be null for an empty selection, and is then treated as holding no nodes.
    for (int i = 0; nodes != nullptr && i < nodes->nodeNr; ++i) {
        xmlChar* content = xmlNodeGetContent(nodes->nodeTab[i]);
        // xmlNodeGetContent returns a copy of the node's text, which for an element joins all its
        // descendant text; a null result becomes an empty string.
        texts.emplace_back(content != nullptr ? reinterpret_cast<const char*>(content) : "");
        xmlFree(content);
    }
    return texts;
}

std::vector<std::string> XPathNames(xmlDoc* doc, const std::string& expression) {
    XPathObjectPtr result = Evaluate(doc, expression);
    std::vector<std::string> names;
    const xmlNodeSet* nodes = result->nodesetval;
    for (int i = 0; nodes != nullptr && i < nodes->nodeNr; ++i) {
        // The node's own name field, without any prefix.
        names.emplace_back(reinterpret_cast<const char*>(nodes->nodeTab[i]->name));
    }
    return names;
}

int XPathCount(xmlDoc* doc, const std::string& expression) {
    XPathObjectPtr result = Evaluate(doc, expression);
    // A null set counts as zero.
    return result->nodesetval != nullptr ? result->nodesetval->nodeNr : 0;
}

std::string Serialize(xmlDoc* doc) {
    xmlChar* bytes = nullptr;
    int length = 0;
    xmlDocDumpMemoryEnc(doc, &bytes, &length, "UTF-8");
    // length is used instead of the terminator, so every byte libxml2 wrote is copied before its
    // buffer is freed with xmlFree.
    std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    xmlFree(bytes);
    return text;
}
