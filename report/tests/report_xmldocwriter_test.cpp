/*
 * Tests CXmlDocWriter. NewDocument must come first; it starts a Document root that declares the dt
 * data-type namespace. The three Add methods append under the given parent, or under the root when
 * the parent is nullptr; string and int elements carry dt:dt set to "string" or "i4". The results
 * are checked through Serialize and the XPath helpers, whose dt prefix is bound to the writer's
 * namespace.
 */
#include <libxml/parser.h>

#include <gtest/gtest.h>

#include "report/xmldocwriter.h"
#include "report/xmlptr.h"
#include "report_xpath.h"

namespace {

TEST(XmlDocWriter, BuildsTypedElementsInCallOrder) {
    CXmlDocWriter writer;
    ASSERT_TRUE(writer.NewDocument());
    xmlNode* list = writer.AddElement(nullptr, "list");
    writer.AddStringElement(list, "a", "первый");
    writer.AddIntElement(list, "n", -42);
    writer.AddStringElement(nullptr, "top", "x");
    writer.AddStringElement(list, "empty", "");
    writer.AddIntElement(list, "zero", 0);

    // top is added after list's first children but lands after list in the root, so each element
    // goes under its parent in call order. An empty string gives a self-closing element, and zero
    // is written as "0".
    EXPECT_EQ(Serialize(writer.GetDocument()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Document xmlns:dt=\"urn:schemas-microsoft-com:datatypes\">"
              "<list><a dt:dt=\"string\">первый</a><n dt:dt=\"i4\">-42</n>"
              "<empty dt:dt=\"string\"/><zero dt:dt=\"i4\">0</zero></list>"
              "<top dt:dt=\"string\">x</top></Document>\n");
}

TEST(XmlDocWriter, TypeAttributeLivesInTheDataTypeNamespace) {
    CXmlDocWriter writer;
    ASSERT_TRUE(writer.NewDocument());
    writer.AddStringElement(nullptr, "s", "text");
    writer.AddIntElement(nullptr, "i", 7);
    writer.AddElement(nullptr, "plain");
    // plain has no type attribute, so only two values are selected.
    EXPECT_EQ(XPathTexts(writer.GetDocument(), "/Document/*/@dt:dt"),
              (std::vector<std::string>{"string", "i4"}));
}

TEST(XmlDocWriter, RefusesElementsWithoutDocumentOrWithBadNames) {
    CXmlDocWriter writer;
    // Before NewDocument, adding throws CXmlWriteError.
    EXPECT_THROW(writer.AddElement(nullptr, "a"), CXmlWriteError);
    EXPECT_THROW(writer.AddStringElement(nullptr, "a", "t"), CXmlWriteError);
    ASSERT_TRUE(writer.NewDocument());
    // A leading digit, a space and an empty name are each refused, and none of them is added to
    // the root.
    EXPECT_THROW(writer.AddElement(nullptr, "1bad"), CXmlWriteError);
    EXPECT_THROW(writer.AddElement(nullptr, "a b"), CXmlWriteError);
    EXPECT_THROW(writer.AddElement(nullptr, ""), CXmlWriteError);
    EXPECT_EQ(XPathCount(writer.GetDocument(), "/Document/*"), 0);
}

TEST(XmlDocWriter, NewDocumentStartsAfresh) {
    CXmlDocWriter writer;
    ASSERT_TRUE(writer.NewDocument());
    writer.AddElement(nullptr, "old");
    ASSERT_TRUE(writer.NewDocument());
    // A second NewDocument drops everything added before it.
    EXPECT_EQ(XPathCount(writer.GetDocument(), "/Document/*"), 0);
}

TEST(XmlDocWriter, TextIsKeptAsTextNotMarkup) {
    CXmlDocWriter writer;
    ASSERT_TRUE(writer.NewDocument());
    writer.AddStringElement(nullptr, "s", "<b>&amp;</b>");
    // The string is stored as text and escaped on output, so no b element comes into being.
    EXPECT_EQ(XPathCount(writer.GetDocument(), "//b"), 0);
    EXPECT_EQ(XPathTexts(writer.GetDocument(), "/Document/s"),
              (std::vector<std::string>{"<b>&amp;</b>"}));
}

// A passport text may hold any bytes. It reaches the document whole (a zero byte must not end it
// early and make the report name another file), and whatever XML 1.0 cannot hold is written as
// U+FFFD, so the document written out reads back with the same text.
TEST(XmlDocWriter, EveryTextArrivesWholeWithUnwritableCharactersReplaced) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string written;
    };
    // NUL and the C0 controls other than tab, LF and CR become U+FFFD, while DEL is kept. U+FFFE
    // and U+FFFF become U+FFFD, and an existing U+FFFD stays. Each broken byte counts separately:
    // 0xFF gives one replacement, the lone 0xC3 before "(" another, and the three surrogate bytes
    // three more. Characters outside the BMP and the no-break space pass through.
    const Case cases[] = {
        {"Газ (/lab/archive/a.stg)\0/lab/other.stg"s,
         "Газ (/lab/archive/a.stg)\uFFFD/lab/other.stg"},
        {"\0"s, "\uFFFD"},
        {"a\x01"
         "b\x1F\x7F"s,
         "a\uFFFDb\uFFFD\x7F"},
        {"tab\tline\ncr\r", "tab\tline\ncr\r"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD", "\uFFFD\uFFFD\uFFFD"},  // U+FFFE, U+FFFF
        {"\xFF\xC3(\xED\xA0\x80", "\uFFFD\uFFFD(\uFFFD\uFFFD\uFFFD"},    // broken UTF-8, surrogate
        {"\U0001F600 \u00A0", "\U0001F600 \u00A0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        CXmlDocWriter writer;
        ASSERT_TRUE(writer.NewDocument());
        writer.AddStringElement(nullptr, "s", c.text);
        EXPECT_EQ(XPathTexts(writer.GetDocument(), "/Document/s"),
                  std::vector<std::string>{c.written});
        const std::string serialized = Serialize(writer.GetDocument());
        // Parsing the serialized form again proves the round trip keeps the same text.
        const XmlDocPtr reread(xmlReadMemory(serialized.data(), static_cast<int>(serialized.size()),
                                             nullptr, "UTF-8",
                                             XML_PARSE_NONET | XML_PARSE_NOERROR));
        ASSERT_NE(reread, nullptr);
        EXPECT_EQ(XPathTexts(reread.get(), "/Document/s"), std::vector<std::string>{c.written});
    }
}

}  // namespace
