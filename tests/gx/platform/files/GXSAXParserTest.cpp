/*
 * Runs XML through the parser with a delegate that turns each callback into a short text, then
 * compares the list of texts. The parser takes either a buffer with its length or a file name
 * looked up in the bundle, and makes its callbacks before parse returns. Malformed or too deeply
 * nested input gives no events at all, not the part before the error, yet parse still returns
 * true; it returns false here for a missing or empty file.
 */
#include "tests/gx/platform/files/FilesTestSupport.h"

#include "gx/platform/GXSAXParser.h"
#include "tests/support/NestedXml.h"

#include <string>
#include <vector>

namespace gxtest {
namespace {

// Records every event as one text: "<name a=v b=w>", "</name>", "'text'".
class Recorder : public gx::GXSAXDelegator {
public:
    void startElement(void* ctx, const char* name, const char** atts) override
    {
        contexts.push_back(ctx);
        std::string event = std::string("<") + name;
        // Names and values alternate in the array and a null ends it, hence the step of two.
        for (int i = 0; atts[i]; i += 2)
            event += std::string(" ") + atts[i] + "=" + atts[i + 1];
        events.push_back(event + ">");
    }
    void endElement(void*, const char* name) override { events.push_back(std::string("</") + name + ">"); }
    // The text comes with its length, so the copy does not rely on a terminating zero.
    void textHandler(void*, const char* s, int len) override { events.push_back("'" + std::string(s, len) + "'"); }

    std::vector<std::string> events;
    std::vector<void*> contexts;
};

class GXSAXParserTest : public FilesTest {};

using Events = std::vector<std::string>;

TEST_F(GXSAXParserTest, EventsFollowTheDocument)
{
    struct Case {
        const char* xml;
        Events events;
    } cases[] = {
        {"<map w=\"2\" h=\"3\"><tile/></map>", {"<map w=2 h=3>", "<tile>", "</tile>", "</map>"}},
        {"<a>x &amp; y &lt;&#65;&#x42;</a>", {"<a>", "'x & y <AB'", "</a>"}},
        {"<a t=\"&quot;q&quot; &amp;amp;\"/>", {"<a t=\"q\" &amp;>", "</a>"}},
        // The reader keeps whitespace inside text but drops runs of only
        // whitespace before a tag.
        {"<a> x\n <b/>\n</a>", {"<a>", "' x\n '", "<b>", "</b>", "</a>"}},
        {"<a>\n  <b/></a>", {"<a>", "<b>", "</b>", "</a>"}},
        {"<?xml version=\"1.0\"?><!-- note --><a><![CDATA[<raw>]]></a>", {"<a>", "'<raw>'", "</a>"}},
        {"<a><b></a>", {}},
        {"", {}},
    };
    // Entities are decoded once, so "&amp;amp;" arrives as "&amp;". A self-closing tag gives both
    // a start and an end. In "<a><b></a>" even the valid start of a is not reported.
    for (const Case& c : cases) {
        Recorder recorder;
        gx::GXSAXParser parser;
        EXPECT_TRUE(parser.init("UTF-8"));
        parser.setDelegator(&recorder);
        EXPECT_TRUE(parser.parse(c.xml, static_cast<unsigned int>(std::string(c.xml).size())));
        EXPECT_EQ(recorder.events, c.events) << c.xml;
        // The context handed to each start event is the parser itself.
        for (void* ctx : recorder.contexts)
            EXPECT_EQ(ctx, &parser);
    }
}

TEST_F(GXSAXParserTest, ParsesExactlyTheGivenLength)
{
    Recorder recorder;
    gx::GXSAXParser parser;
    parser.setDelegator(&recorder);
    const char* xml = "<a/><trailing garbage";
    // "<a/>" is four bytes, so the parser stops before the garbage that would make the document
    // malformed.
    EXPECT_TRUE(parser.parse(xml, 4));
    EXPECT_EQ(recorder.events, Events({"<a>", "</a>"}));
}

TEST_F(GXSAXParserTest, FilesAreFoundThroughTheSearchPaths)
{
    bundle("maps/m.tmx", "<map><layer name=\"ground\"/></map>");
    bundle("maps/empty.tmx", "");
    bundle("maps/bad.tmx", "<map><layer>");
    Recorder recorder;
    gx::GXSAXParser parser;
    parser.setDelegator(&recorder);
    EXPECT_TRUE(parser.parse("maps/m.tmx"));
    EXPECT_EQ(recorder.events, Events({"<map>", "<layer name=ground>", "</layer>", "</map>"}));
    // Cleared so that the last check covers the three parses below together.
    recorder.events.clear();
    EXPECT_FALSE(parser.parse("maps/missing.tmx"));
    EXPECT_FALSE(parser.parse("maps/empty.tmx"));
    EXPECT_TRUE(parser.parse("maps/bad.tmx"));
    EXPECT_EQ(recorder.events, Events());
}

TEST_F(GXSAXParserTest, ADocumentNestedTooDeepGivesNoEventsAndOneLine)
{
    Recorder recorder;
    gx::GXSAXParser parser;
    parser.setDelegator(&recorder);
    const std::string deep = NestedXml(50000, "<map>", "</map>");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(parser.parse(deep.c_str(), static_cast<unsigned int>(deep.size())));
    // A buffer has no path, so the message calls it "XML data".
    EXPECT_EQ(testing::internal::GetCapturedStdout(), TooDeepLine("XML data"));
    EXPECT_EQ(recorder.events, Events());
    const std::string deepest = NestedXml(256);
    // The refused document left the recorder empty, so 512 is exactly 256 starts and 256 ends.
    EXPECT_TRUE(parser.parse(deepest.c_str(), static_cast<unsigned int>(deepest.size())));
    EXPECT_EQ(recorder.events.size(), 512u) << "each element's start and end, in order, without recursion";
}

TEST_F(GXSAXParserTest, NoDelegateMeansNoCallbacks)
{
    gx::GXSAXParser parser;
    EXPECT_TRUE(parser.parse("<a>t</a>", 8));
}

}  // namespace
}  // namespace gxtest
