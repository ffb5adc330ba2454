// The one XML reader: its two modes, the nesting cap and the node helpers.
#include "gx/support/GXXmlReader.h"
#include "tests/support/NestedXml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gx::GXXmlReader;
using Mode = GXXmlReader::Mode;

// With closed false the elements are left without their end tags.
std::string nested(int depth, bool closed = true)
{
    return gxtest::NestedXml(depth, "", "", closed);
}

// Asks for no tooDeep flag, so a refusal shows only as an empty node and in the log. The returned
// node is a handle into document, which must outlive it.
pugi::xml_node parse(pugi::xml_document& document, const std::string& text, Mode mode)
{
    return GXXmlReader::Parse(document, text.data(), text.size(), mode, "test.xml");
}

// The logged line carries the name given to Parse, so this name and the one in parse() must match.
const std::string kRefusedLine = gxtest::TooDeepLine("test.xml");

TEST(GXXmlReaderTest, NestingUpToTheCapIsReadAndDeeperIsRefusedWithOneLine)
{
    struct Case {
        int depth;
        bool closed;
        bool read;
    };
    // The cap is inclusive: kMaxDepth is read, one more is not. The last row is also malformed,
    // yet must be reported as too deep, so the depth has to be judged without relying on a
    // complete parse.
    const Case cases[] = {
        {1, true, true},
        {GXXmlReader::kMaxDepth, true, true},
        {GXXmlReader::kMaxDepth + 1, true, false},
        {50000, true, false},
        {100000, false, false},
    };
    for (Mode mode : {Mode::kDocument, Mode::kReply}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.depth) + (c.closed ? " closed" : " unclosed") +
                         (mode == Mode::kReply ? " reply" : " document"));
            const std::string text = nested(c.depth, c.closed);
            pugi::xml_document document;
            // Starts as true so that a document within the cap passes only if Parse writes false.
            bool tooDeep = true;
            // The refusal is printed to standard output. Comparing the whole capture proves that
            // exactly one line appears, and none for an accepted document.
            testing::internal::CaptureStdout();
            const pugi::xml_node root =
                GXXmlReader::Parse(document, text.data(), text.size(), mode, "test.xml", &tooDeep);
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_EQ(static_cast<bool>(root), c.read);
            const bool deep = c.depth > GXXmlReader::kMaxDepth;
            EXPECT_EQ(tooDeep, deep);
            EXPECT_EQ(log, deep ? kRefusedLine : std::string());
            if (!c.read) {
                EXPECT_FALSE(document.first_child()) << "a refused document keeps nothing";
            }
        }
    }
}

// r and x add two levels above the nested part, so the deepest element is at kMaxDepth + 2, while
// the first child of the root ends at level 2.
TEST(GXXmlReaderTest, DeepSiblingsAfterAShallowRootCount)
{
    // The cap counts the deepest element anywhere, not the first path.
    const std::string text = "<r><shallow/><x>" + nested(GXXmlReader::kMaxDepth) + "</x></r>";
    pugi::xml_document document;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(parse(document, text, Mode::kDocument));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kRefusedLine);
}

TEST(GXXmlReaderTest, ReplyTextsAreTrimmedAndCondensedDocumentTextsKept)
{
    struct Case {
        const char* text;
        const char* reply;
        const char* document;
    };
    // Reply mode turns each run of white space into one space and drops it at the ends. Document
    // mode keeps it, except that \r\n becomes \n, the normal XML line-end rule. CDATA is left
    // alone by both. A bare & and an unknown reference stay as written, while &#65; and &#x42;
    // become A and B.
    const Case cases[] = {
        {"<r>\n  Hidden   Leaf \t</r>", "Hidden Leaf", "\n  Hidden   Leaf \t"},
        {"<r>a\tb\r\nc</r>", "a b c", "a\tb\nc"},
        {"<r>plain words</r>", "plain words", "plain words"},
        {"<r><![CDATA[  kept  as  is ]]></r>", "  kept  as  is ", "  kept  as  is "},
        {"<r>AT&T &unknown; &amp;&lt;&#65;&#x42;</r>", "AT&T &unknown; &<AB", "AT&T &unknown; &<AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each mode gets its own document, alive until the comparison is done, because the node
        // handed to Text is only a handle into it.
        pugi::xml_document reply;
        EXPECT_STREQ(GXXmlReader::Text(parse(reply, c.text, Mode::kReply)), c.reply);
        pugi::xml_document document;
        EXPECT_STREQ(GXXmlReader::Text(parse(document, c.text, Mode::kDocument)), c.document);
    }
    pugi::xml_document document;
    const pugi::xml_node root = parse(document, "<r>  <a/>\n</r>", Mode::kDocument);
    ASSERT_TRUE(root);
    EXPECT_EQ(GXXmlReader::Text(root), nullptr) << "white space alone is no text";
}

TEST(GXXmlReaderTest, WhatEachModeRefusesAroundTheRoot)
{
    struct Case {
        const char* text;
        bool reply;
        bool document;
    };
    // The modes differ in opposite directions: a reply may have broken markup after its root but
    // no words before it, a document the reverse. Repeated attributes, a mismatched end tag and a
    // missing root are refused by both. The GBK declaration in the first row does not stop the
    // reading.
    const Case cases[] = {
        {"\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"GBK\"?>\n<!-- note --><r/>\n<!-- end -->", true, true},
        {"<r/>trailing words", true, true},
        {"<r/><", true, false},
        {"<r/></x>", true, false},
        {"words before <r/>", false, true},
        {"<r a=\"1\" a=\"2\"/>", false, false},
        {"<r><a/></r2>", false, false},
        {"<!-- only a note -->", false, false},
        {"", false, false},
        {"<!DOCTYPE r [<!ENTITY e \"v\">]><r>&e;</r>", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pugi::xml_document reply;
        EXPECT_EQ(static_cast<bool>(parse(reply, c.text, Mode::kReply)), c.reply);
        pugi::xml_document document;
        EXPECT_EQ(static_cast<bool>(parse(document, c.text, Mode::kDocument)), c.document);
    }
    pugi::xml_document document;
    EXPECT_STREQ(GXXmlReader::Text(parse(document, "<!DOCTYPE r [<!ENTITY e \"v\">]><r>&e;</r>", Mode::kReply)),
                 "&e;")
        << "a DOCTYPE defines nothing";
    // The length is 4, so the null pointer itself has to be noticed, not an empty size.
    EXPECT_FALSE(GXXmlReader::Parse(document, nullptr, 4, Mode::kReply, "test.xml"));
}

TEST(GXXmlReaderTest, HelpersAnswerForMissingNodes)
{
    pugi::xml_document document;
    const pugi::xml_node root = parse(document, "<r k=\"\">text<a/>more<b/></r>", Mode::kDocument);
    ASSERT_TRUE(root);
    EXPECT_STREQ(GXXmlReader::Attribute(root, "k"), "") << "an empty attribute is there";
    // A null pointer means the attribute is missing, which callers can tell from one that is
    // present but empty.
    EXPECT_EQ(GXXmlReader::Attribute(root, "none"), nullptr);
    // Stepping goes by elements only: "text" stands before a, and "more" lies between a and b.
    EXPECT_STREQ(GXXmlReader::FirstElement(root).name(), "a");
    EXPECT_STREQ(GXXmlReader::NextElement(GXXmlReader::FirstElement(root)).name(), "b");
    EXPECT_FALSE(GXXmlReader::NextElement(root.child("b")));
    EXPECT_EQ(GXXmlReader::Text(root.child("a")), nullptr);

    // A default-constructed node refers to nothing. Because the helpers answer null or an empty
    // node for it, calls can be chained, as in NextElement(FirstElement(node)), without a check at
    // each step.
    const pugi::xml_node none;
    EXPECT_EQ(GXXmlReader::Text(none), nullptr);
    EXPECT_EQ(GXXmlReader::Attribute(none, "k"), nullptr);
    EXPECT_FALSE(GXXmlReader::FirstElement(none));
    EXPECT_FALSE(GXXmlReader::NextElement(none));
}

}  // namespace
