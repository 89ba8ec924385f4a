#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "xmlptr.h"

// Raised by CXmlDocWriter when the XML library fails or an operation needs the document's root
// before NewDocument made one. The report catches it and ends silently.
class CXmlWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds one XML document in memory for the HTML report: the root element "Document" with the
// data-type namespace declared as "dt", and below it plain elements and elements typed "string"
// or "i4". The type is recorded as the attribute dt:dt, as the report's stylesheet expects.
// Element names and texts are UTF-8.
class CXmlDocWriter {
public:
    static constexpr const char* kDataTypeNamespace = "urn:schemas-microsoft-com:datatypes";

    CXmlDocWriter() = default;
    virtual ~CXmlDocWriter() = default;
    CXmlDocWriter(const CXmlDocWriter&) = delete;
    CXmlDocWriter& operator=(const CXmlDocWriter&) = delete;

    // Starts an empty document <Document/> with the namespace declaration; false when the start
    // text does not load. A previous document is dropped.
    bool NewDocument();

    // Appends an element as the last child of `parent`, or of the root when `parent` is null.
    // Throws CXmlWriteError when there is no root yet, the name is not an XML name or memory
    // runs out.
    xmlNode* AddElement(xmlNode* parent, const std::string& name);
    // As AddElement, typed "string"; an empty text gives an element without text. The text is
    // written whole: a zero byte, any other character XML 1.0 cannot hold and any broken UTF-8
    // byte becomes U+FFFD.
    xmlNode* AddStringElement(xmlNode* parent, const std::string& name, const std::string& text);
    // As AddElement, typed "i4", holding the decimal value.
    xmlNode* AddIntElement(xmlNode* parent, const std::string& name, std::int32_t value);

    // The document built so far (null before NewDocument); the writer keeps it.
    xmlDoc* GetDocument() const { return document.get(); }

private:
    xmlNode* AddTypedElement(xmlNode* parent, const std::string& name, const char* dataType,
                             const std::string& text);

    xmlNode* rootElement = nullptr;
    xmlNs* dataTypeNs = nullptr;
    XmlDocPtr document;
};
