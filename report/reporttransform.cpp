#include "reporttransform.h"

#include <cerrno>
#include <string_view>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/xmlIO.h>
#include <libxslt/security.h>
#include <libxslt/xsltutils.h>

#include "platform/regularfile.h"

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

// The part of a URL that names a local file, as libxml2 takes it: a plain path, or a "file:" URL
// without its scheme and host; nullopt for any other scheme.
std::optional<std::string> LocalPath(const char* url) {
    const std::string_view text(url);
    for (std::string_view prefix : {"file://localhost/", "file:///", "file:/"}) {
        if (text.starts_with(prefix)) {
            return std::string(text.substr(prefix.size() - 1));
        }
    }
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos && text.find('/') > colon) {
        return std::nullopt;  // a scheme of its own (http:, ftp:, ...)
    }
    return std::string(text);
}

// Every file the transformation reads (the stylesheet, what it imports or includes, the documents
// of document() and the document types they name) is a regular file within the bound.
std::optional<std::string> ReadStylesheetFile(const std::string& path, int* error = nullptr) {
    return platform::ReadRegularFile(path, kMaxReportStylesheetSize, error);
}

// The file a URL that libxml2 would load names, read as ReadStylesheetFile reads.
std::optional<std::string> ReadFileOfUrl(const std::string& path) {
    int error = 0;
    std::optional<std::string> bytes = ReadStylesheetFile(path, &error);
    if (!bytes && error == ENOENT) {
        // libxml2 tries a path with %-escapes (as a URL built from a relative one holds them)
        // once more unescaped.
        if (char* unescaped = xmlURIUnescapeString(path.c_str(), 0, nullptr)) {
            const std::string plain(unescaped);
            xmlFree(unescaped);
            if (plain != path) {
                bytes = ReadStylesheetFile(plain);
            }
        }
    }
    return bytes;
}

// Local files are read as every file beside the program is (platform/regularfile.h): a FIFO, a
// device or a huge file is never handed to libxml2, whose own reader would block on it or read it
// without end; it fails to load, as a missing file does. Everything else goes to the loader that
// refuses the network: XML_PARSE_NONET covers the stylesheet's own file only, and libxslt parses
// imported stylesheets and the documents of document() with options of its own, which load a
// document type from wherever it says.
xmlParserInputPtr LoadLocalFilesOnly(const char* url, const char* id, xmlParserCtxtPtr context) {
    if (url == nullptr) {
        return xmlNoNetExternalEntityLoader(url, id, context);
    }
    const std::optional<std::string> path = LocalPath(url);
    if (!path) {
        return xmlNoNetExternalEntityLoader(url, id, context);
    }
    const std::optional<std::string> bytes = ReadFileOfUrl(*path);
    if (!bytes) {
        return nullptr;
    }
    xmlParserInputBufferPtr buffer = xmlParserInputBufferCreateMem(
        bytes->data(), static_cast<int>(bytes->size()), XML_CHAR_ENCODING_NONE);  // a copy
    if (buffer == nullptr) {
        return nullptr;
    }
    xmlParserInputPtr input = xmlNewIOInputStream(context, buffer, XML_CHAR_ENCODING_NONE);
    if (input == nullptr) {
        xmlFreeParserInputBuffer(buffer);
        return nullptr;
    }
    // The name relative references in the file are resolved against, as for a file read by
    // libxml2 itself.
    input->filename =
        reinterpret_cast<const char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(url)));
    return input;
}

// Loads every external file through LoadLocalFilesOnly while it lives.
class LocalFilesOnly {
public:
    LocalFilesOnly() : previous(xmlGetExternalEntityLoader()) {
        xmlSetExternalEntityLoader(LoadLocalFilesOnly);
    }
    ~LocalFilesOnly() { xmlSetExternalEntityLoader(previous); }
    LocalFilesOnly(const LocalFilesOnly&) = delete;
    LocalFilesOnly& operator=(const LocalFilesOnly&) = delete;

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
    // Read through the same reader as every file it loads, then parsed from memory: libxml2
    // never opens the path itself. The path stays the document's name, against which imports
    // and document() resolve.
    const std::optional<std::string> bytes = ReadStylesheetFile(path);
    if (!bytes) {
        return nullptr;
    }
    XmlDocPtr doc(xmlReadMemory(
        bytes->data(), static_cast<int>(bytes->size()), path.c_str(), nullptr,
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
    LocalFilesOnly localFilesOnly;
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
