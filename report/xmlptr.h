#pragma once

#include <memory>

#include <libxml/tree.h>
#include <libxml/xmlmemory.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>

// Owners of libxml2 and libxslt objects: each frees its object with the library's own function,
// on every path.
struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct XsltStylesheetFree {
    void operator()(xsltStylesheet* style) const { xsltFreeStylesheet(style); }
};
struct XsltTransformContextFree {
    void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};
struct XmlBufferFree {
    void operator()(xmlChar* buffer) const { xmlFree(buffer); }
};

using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;
using XsltStylesheetPtr = std::unique_ptr<xsltStylesheet, XsltStylesheetFree>;
using XsltTransformContextPtr = std::unique_ptr<xsltTransformContext, XsltTransformContextFree>;
using XmlBufferPtr = std::unique_ptr<xmlChar, XmlBufferFree>;
