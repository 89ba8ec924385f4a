/*
 * Tests CXmlDocWriter. A nullptr parent appends to the root Document, and a given node appends
 * inside that node, in call order. String and int elements carry a dt:dt attribute ("string" or
 * "i4") in the data-type namespace declared on the root, while plain elements carry none. The
 * tests read the tree back through Serialize and the XPath helpers.
 */
#include <gtest/gtest.h>

#include "mainwnd/xmldocwriter.h"
#include "report_xpath.h"

namespace {

TEST(XmlDocWriter, BuildsTypedElementsInCallOrder) {
    CXmlDocWriter writer;
    ASSERT_TRUE(writer.NewDocument());
    xmlNode* list = writer.AddElement(nullptr, "list");
    writer.AddStringElement(list, "a", "первый");
    writer.AddIntElement(list, "n", -42);
    // "top" goes under Document after "list", while the later "empty" and "zero" still go inside
    // "list".
    writer.AddStringElement(nullptr, "top", "x");
    // Empty text gives a self-closing element that keeps its type attribute.
    writer.AddStringElement(list, "empty", "");
    writer.AddIntElement(list, "zero", 0);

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
    // "plain" has no type attribute, so only two values come back.
    EXPECT_EQ(XPathTexts(writer.GetDocument(), "/Document/*/@dt:dt"),
              (std::vector<std::string>{"string", "i4"}));
}

// Before NewDocument any add throws. Afterwards, names that are not valid XML (a leading digit, a
// space, empty) throw and add nothing to the root.
TEST(XmlDocWriter, RefusesElementsWithoutDocumentOrWithBadNames) {
    CXmlDocWriter writer;
    EXPECT_THROW(writer.AddElement(nullptr, "a"), CXmlWriteError);
    EXPECT_THROW(writer.AddStringElement(nullptr, "a", "t"), CXmlWriteError);
    ASSERT_TRUE(writer.NewDocument());
    EXPECT_THROW(writer.AddElement(nullptr, "1bad"), CXmlWriteError);
    EXPECT_THROW(writer.AddElement(nullptr, "a b"), CXmlWriteError);
    EXPECT_THROW(writer.AddElement(nullptr, ""), CXmlWriteError);
    EXPECT_EQ(XPathCount(writer.GetDocument(), "/Document/*"), 0);
}

TEST(XmlDocWriter, NewDocumentStartsAfresh) {
    CXmlDocWriter writer;
    ASSERT_TRUE(writer.NewDocument());
    writer.AddElement(nullptr, "old");
    // A second NewDocument drops every element added before it.
    ASSERT_TRUE(writer.NewDocument());
    EXPECT_EQ(XPathCount(writer.GetDocument(), "/Document/*"), 0);
}

TEST(XmlDocWriter, TextIsKeptAsTextNotMarkup) {
    CXmlDocWriter writer;
    ASSERT_TRUE(writer.NewDocument());
    // The text is escaped, not parsed: no b element appears, and the string reads back unchanged.
    writer.AddStringElement(nullptr, "s", "<b>&amp;</b>");
    EXPECT_EQ(XPathCount(writer.GetDocument(), "//b"), 0);
    EXPECT_EQ(XPathTexts(writer.GetDocument(), "/Document/s"),
              (std::vector<std::string>{"<b>&amp;</b>"}));
}

}  // namespace
