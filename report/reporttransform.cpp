#include "reporttransform.h"

#include <mutex>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxslt/security.h>
#include <libxslt/xsltutils.h>

namespace {

void IgnoreMessage(void*, const char*, ...) {}

// Keeps the libraries' generic error messages off stderr while it lives.
class QuietXmlErrors {
public:
    QuietXmlErrors()
        : xmlHandler(xmlGenericError),
          xmlContext(xmlGenericErrorContext),
          xsltHandler(xsltGenericError),
          xsltContext(xsltGenericErrorContext) {
        xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
        xsltSetGenericErrorFunc(nullptr, IgnoreMessage);
    }
    ~QuietXmlErrors() {
        xmlSetGenericErrorFunc(xmlContext, xmlHandler);
        xsltSetGenericErrorFunc(xsltContext, xsltHandler);
    }
    QuietXmlErrors(const QuietXmlErrors&) = delete;
    QuietXmlErrors& operator=(const QuietXmlErrors&) = delete;

private:
    xmlGenericErrorFunc xmlHandler;
    void* xmlContext;
    xmlGenericErrorFunc xsltHandler;
    void* xsltContext;
};

// Refuses every network load while it lives. The flag XML_PARSE_NONET covers the stylesheet's own
// file only: libxslt parses imported stylesheets and the documents of document() with options of
// its own, which load a document type from wherever it says.
class NoNetworkLoads {
public:
    NoNetworkLoads() : previous(xmlGetExternalEntityLoader()) {
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    }
    ~NoNetworkLoads() { xmlSetExternalEntityLoader(previous); }
    NoNetworkLoads(const NoNetworkLoads&) = delete;
    NoNetworkLoads& operator=(const NoNetworkLoads&) = delete;

private:
    xmlExternalEntityLoader previous;
};

// The report's stylesheet may read local files (document(), xsl:import) and nothing more. The
// same preferences are the process default, so that imports met while the stylesheet is parsed
// are checked as well; libxslt serves only the report here.
xsltSecurityPrefs* ReportSecurityPrefs() {
    static xsltSecurityPrefs* prefs = [] {
        xsltSecurityPrefs* p = xsltNewSecurityPrefs();
        if (p != nullptr) {
            xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
            xsltSetSecurityPrefs(p, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
            xsltSetSecurityPrefs(p, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
            xsltSetSecurityPrefs(p, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
            xsltSetDefaultSecurityPrefs(p);
        }
        exsltRegisterAll();  // date:date-time() for the report's date
        return p;
    }();
    return prefs;
}

XsltStylesheetPtr LoadStylesheet(const std::string& path) {
    XmlDocPtr doc(
        xmlReadFile(path.c_str(), nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        return nullptr;
    }
    XsltStylesheetPtr style(xsltParseStylesheetDoc(doc.get()));
    if (!style) {
        return nullptr;  // a failed parse leaves the document to its owner
    }
    doc.release();  // the stylesheet frees its document
    return style;
}

}  // namespace

std::optional<std::string> TransformReport(xmlDoc* report, const std::string& stylesheetPath) {
    if (report == nullptr) {
        return std::nullopt;
    }
    QuietXmlErrors quiet;
    NoNetworkLoads noNetwork;
    xsltSecurityPrefs* prefs = ReportSecurityPrefs();
    if (prefs == nullptr) {
        return std::nullopt;
    }
    XsltStylesheetPtr style = LoadStylesheet(stylesheetPath);
    if (!style) {
        return std::nullopt;
    }
    XsltTransformContextPtr context(xsltNewTransformContext(style.get(), report));
    if (!context || xsltSetCtxtSecurityPrefs(prefs, context.get()) != 0) {
        return std::nullopt;
    }
    xsltSetTransformErrorFunc(context.get(), nullptr, IgnoreMessage);
    XmlDocPtr result(
        xsltApplyStylesheetUser(style.get(), report, nullptr, nullptr, nullptr, context.get()));
    if (!result || context->state != XSLT_STATE_OK) {
        return std::nullopt;
    }
    xmlChar* bytes = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&bytes, &length, result.get(), style.get()) != 0) {
        return std::nullopt;
    }
    XmlBufferPtr owned(bytes);
    if (bytes == nullptr || length <= 0) {
        return std::string();  // an empty result is still a report
    }
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}
