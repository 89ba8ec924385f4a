#include "xmldocwriter.h"

#include <libxml/parser.h>

#include <climits>

#include "platform/text.h"

namespace {

const char kStartText[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document />";

const xmlChar* Xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

}  // namespace

bool CXmlDocWriter::NewDocument() {
    rootElement = nullptr;
    dataTypeNs = nullptr;
    document.reset(xmlReadMemory(kStartText, sizeof kStartText - 1, nullptr, "UTF-8",
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!document) {
        return false;
    }
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (root == nullptr) {
        return false;
    }
    // A real namespace declaration, so that the typing attributes below are in that namespace.
    dataTypeNs = xmlNewNs(root, Xml(kDataTypeNamespace), Xml("dt"));
    if (dataTypeNs == nullptr) {
        throw CXmlWriteError("cannot declare the data-type namespace");
    }
    rootElement = root;
    return true;
}

xmlNode* CXmlDocWriter::AddElement(xmlNode* parent, const std::string& name) {
    if (rootElement == nullptr) {
        throw CXmlWriteError("no document");
    }
    if (parent == nullptr) {
        parent = rootElement;
    }
    if (xmlValidateName(Xml(name.c_str()), 0) != 0) {
        throw CXmlWriteError("not an element name: " + name);
    }
    xmlNode* element = xmlNewDocNode(document.get(), nullptr, Xml(name.c_str()), nullptr);
    if (element == nullptr) {
        throw CXmlWriteError("cannot create an element");
    }
    if (xmlAddChild(parent, element) == nullptr) {
        xmlFreeNode(element);
        throw CXmlWriteError("cannot append an element");
    }
    return element;
}

xmlNode* CXmlDocWriter::AddTypedElement(xmlNode* parent, const std::string& name,
                                        const char* dataType, const std::string& text) {
    xmlNode* element = AddElement(parent, name);
    // As with the typed value of the original document model, a failure to record the type or the
    // value leaves the element in place without it.
    xmlNewNsProp(element, dataTypeNs, Xml("dt"), Xml(dataType));
    if (!text.empty()) {
        // The whole text reaches the document: a zero byte would end it early for libxml2 and a
        // character XML cannot hold would make the document unreadable, so both become U+FFFD.
        const std::string xmlText = platform::Utf8ToXmlText(text);
        if (xmlText.size() > static_cast<std::size_t>(INT_MAX)) {
            throw CXmlWriteError("text too long for the document");
        }
        xmlNodeAddContentLen(element, Xml(xmlText.c_str()), static_cast<int>(xmlText.size()));
    }
    return element;
}

xmlNode* CXmlDocWriter::AddStringElement(xmlNode* parent, const std::string& name,
                                         const std::string& text) {
    return AddTypedElement(parent, name, "string", text);
}

xmlNode* CXmlDocWriter::AddIntElement(xmlNode* parent, const std::string& name,
                                      std::int32_t value) {
    return AddTypedElement(parent, name, "i4", std::to_string(value));
}
