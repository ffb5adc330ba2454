/*
 * Checks how property lists turn into objects and back, through the file utilities, the static
 * factories and GXPropertyList itself. The tests put a document into the bundle or the writable
 * folder, read it, and compare the resulting tree with what went in. Scalars come back as strings
 * and containers as dictionaries or arrays, while dates and data are dropped without failing the
 * read. What utils() or GXPropertyList reads belongs to the test, which releases it; objects from
 * the static create calls are not released here.
 */
#include "tests/gx/platform/files/FilesTestSupport.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/linux/GXPropertyList.h"
#include "tests/support/NestedXml.h"

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <string>

using gx::GXArray;
using gx::GXDictionary;
using gx::GXString;

namespace gxtest {
namespace {

class GXPropertyListTest : public FilesTest {
protected:
    // Gives a marker text for a missing key and for a value of another type, since dynamic_cast
    // yields null in both cases, so a wrong entry shows up as a failed comparison and not as a
    // crash. The dictionary itself must not be null.
    static std::string text(GXDictionary* dict, const char* key)
    {
        GXString* value = dynamic_cast<GXString*>(dict->objectForKey(key));
        return value ? value->getCString() : "(not a string)";
    }
};

// Ten keys at the top level, of which the date and the data have no counterpart in the result. The
// two spaces that end the name are part of the test and must not be trimmed.
const char* const kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>name</key><string>Kaede &amp; Ren  </string>
  <key>level</key><integer>12</integer>
  <key>ratio</key><real>0.5</real>
  <key>whole</key><real>2.0</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>born</key><date>2020-01-01T00:00:00Z</date>
  <key>blob</key><data>AAEC</data>
  <key>frames</key>
  <dict>
    <key>a.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>
  </dict>
  <key>list</key>
  <array><string>one</string><integer>-3</integer><date>2020-01-01T00:00:00Z</date><dict/><array/><true/></array>
</dict>
</plist>)";

TEST_F(GXPropertyListTest, ValuesBecomeStringsAndContainers)
{
    bundle("sheet.plist", kPlist);
    GXDictionary* dict = utils()->createGXDictionaryWithContentsOfFile("sheet.plist");
    ASSERT_TRUE(dict);
    // A count of one means the caller holds the only reference, which the release at the end gives
    // up.
    EXPECT_EQ(dict->retainCount(), 1u);
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"name", "Kaede & Ren  "}, {"level", "12"}, {"ratio", "0.5"}, {"whole", "2"}, {"on", "1"}, {"off", "0"},
    };
    // Scalars are compared as text: 2.0 loses its fraction and becomes "2", true and false become
    // "1" and "0", and the entity in the name is decoded while its trailing spaces stay.
    for (const Case& c : cases)
        EXPECT_EQ(text(dict, c.key), c.value) << c.key;
    EXPECT_EQ(dict->objectForKey("born"), nullptr);
    EXPECT_EQ(dict->objectForKey("blob"), nullptr);
    // Ten keys less the date and the data leave eight.
    EXPECT_EQ(dict->count(), 8u);

    GXDictionary* frames = dynamic_cast<GXDictionary*>(dict->objectForKey("frames"));
    ASSERT_TRUE(frames);
    GXDictionary* frame = dynamic_cast<GXDictionary*>(frames->objectForKey("a.png"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(text(frame, "frame"), "{{0,0},{8,8}}");

    GXArray* list = dynamic_cast<GXArray*>(dict->objectForKey("list"));
    ASSERT_TRUE(list);
    // Skipping the date leaves no gap: the dictionary, fourth of six in the file, moves to index 2
    // and the final true to index 4.
    ASSERT_EQ(list->count(), 5u) << "the date is skipped";
    EXPECT_STREQ(static_cast<GXString*>(list->objectAtIndex(0))->getCString(), "one");
    EXPECT_STREQ(static_cast<GXString*>(list->objectAtIndex(1))->getCString(), "-3");
    EXPECT_TRUE(dynamic_cast<GXDictionary*>(list->objectAtIndex(2)));
    EXPECT_TRUE(dynamic_cast<GXArray*>(list->objectAtIndex(3)));
    EXPECT_STREQ(static_cast<GXString*>(list->objectAtIndex(4))->getCString(), "1");
    EXPECT_EQ(list->retainCount(), 1u) << "the container holds the only reference";
    dict->release();
}

// The two readers report failure differently: the dictionary reader returns null, the array reader
// an empty array that the caller still has to release. A root of the wrong type counts as failure
// too, so list.plist belongs in the first loop and dict.plist in the second.
TEST_F(GXPropertyListTest, UnreadableFilesGiveNullDictionaryAndEmptyArray)
{
    bundle("broken.plist", "<plist><dict><key>a</key>");
    bundle("list.plist", "<plist><array><string>x</string></array></plist>");
    bundle("dict.plist", "<plist><dict/></plist>");
    for (const char* name : {"missing.plist", "broken.plist", "list.plist"})
        EXPECT_EQ(utils()->createGXDictionaryWithContentsOfFile(name), nullptr) << name;
    for (const char* name : {"missing.plist", "broken.plist", "dict.plist"}) {
        GXArray* array = utils()->createGXArrayWithContentsOfFile(name);
        ASSERT_TRUE(array) << name;
        EXPECT_EQ(array->count(), 0u) << name;
        array->release();
    }
    // The static factory finds the same bundle file by its bare name. Its result is not released
    // here, unlike the one from utils().
    GXArray* array = GXArray::createWithContentsOfFile("list.plist");
    ASSERT_TRUE(array);
    EXPECT_EQ(array->count(), 1u);
    EXPECT_EQ(GXDictionary::createWithContentsOfFile("missing.plist"), nullptr);
}

TEST_F(GXPropertyListTest, WrittenDictionaryReadsBackWithoutOtherObjects)
{
    GXDictionary* dict = GXDictionary::create();
    dict->setObject(GXString::create("<ninja> & \"scroll\""), "text");
    // An integer object, unlike a string of digits, is left out on writing without making the
    // write fail. That holds in the list below as well, so four entries read back as three and
    // three elements as two.
    dict->setObject(gx::GXInteger::create(7), "boxed");
    GXDictionary* inner = GXDictionary::create();
    inner->setObject(GXString::create("v"), "k");
    dict->setObject(inner, "inner");
    GXArray* list = GXArray::create();
    list->addObject(GXString::create("a"));
    list->addObject(gx::GXInteger::create(1));
    list->addObject(GXArray::create());
    dict->setObject(list, "list");

    std::string path = m_writable.file("saved.plist");
    EXPECT_TRUE(utils()->writeToFile(dict, path));
    GXDictionary* back = utils()->createGXDictionaryWithContentsOfFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->count(), 3u) << "the boxed integer is not written";
    EXPECT_EQ(text(back, "text"), "<ninja> & \"scroll\"");
    EXPECT_EQ(text(dynamic_cast<GXDictionary*>(back->objectForKey("inner")), "k"), "v");
    GXArray* backList = dynamic_cast<GXArray*>(back->objectForKey("list"));
    ASSERT_TRUE(backList);
    EXPECT_EQ(backList->count(), 2u);
    back->release();

    // A null dictionary is written as an empty one in place of the earlier content, so the read
    // gives a dictionary with no entries and not null.
    EXPECT_TRUE(utils()->writeToFile(nullptr, path));
    back = utils()->createGXDictionaryWithContentsOfFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->count(), 0u);
    back->release();

    // Nothing but the written file is left beside it.
    int entries = 0;
    DIR* dir = opendir(m_writable.path().c_str());
    // Adds one for each name that does not start with a dot, which leaves out "." and "..".
    while (dirent* entry = readdir(dir))
        entries += entry->d_name[0] != '.';
    closedir(dir);
    EXPECT_EQ(entries, 1);
}

// Pins the layout byte for byte. In keys and strings &, < and > are escaped but quotes are not; an
// empty container shrinks to one tag while an empty string keeps its pair. Each dictionary holds
// at most one key, so the expected text does not depend on the order of entries.
TEST_F(GXPropertyListTest, TheWrittenBytesAreFixed)
{
    GXArray* list = GXArray::create();
    list->addObject(GXString::create("x<y>&\"'"));
    list->addObject(GXString::create(""));
    list->addObject(GXArray::create());
    GXDictionary* inner = GXDictionary::create();
    inner->setObject(GXString::create("v"), "k");
    list->addObject(inner);
    list->addObject(GXDictionary::create());
    GXDictionary* dict = GXDictionary::create();
    dict->setObject(list, "l&<>\"'");
    const std::string path = m_writable.file("fixed.plist");
    ASSERT_TRUE(gx::GXPropertyList::writeDictionary(dict, path));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "    <dict>\n"
              "        <key>l&amp;&lt;&gt;\"'</key>\n"
              "        <array>\n"
              "            <string>x&lt;y&gt;&amp;\"'</string>\n"
              "            <string></string>\n"
              "            <array/>\n"
              "            <dict>\n"
              "                <key>k</key>\n"
              "                <string>v</string>\n"
              "            </dict>\n"
              "            <dict/>\n"
              "        </array>\n"
              "    </dict>\n"
              "</plist>\n");
}

TEST_F(GXPropertyListTest, BlankTextsAndCarriageReturnsReadBackAsWritten)
{
    // XML turns a raw carriage return into a line feed, and a reader may drop text made of nothing
    // but whitespace, so these values are the ones a careless round trip would change.
    const char* const texts[] = {" ", "\t\n", "a\r\nb", "\r", "  a  "};
    GXDictionary* dict = GXDictionary::create();
    for (const char* text : texts) {
        // The text is its own key, so keys go through the same round trip as values. The five
        // differ, hence the count of five below.
        dict->setObject(GXString::create(text), text);
    }
    const std::string path = m_writable.file("blanks.plist");
    ASSERT_TRUE(gx::GXPropertyList::writeDictionary(dict, path));
    GXDictionary* back = gx::GXPropertyList::readDictionary(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->count(), 5u);
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The loop variable hides the helper of the same name, so the call needs this->.
        EXPECT_EQ(this->text(back, text), text);
    }
    back->release();
}

TEST_F(GXPropertyListTest, ADocumentNestedTooDeepIsRefusedWithOneLine)
{
    for (const char* name : {"dict", "array"}) {
        SCOPED_TRACE(name);
        const std::string path = m_writable.file("deep.plist");
        // The temporary stream is closed at the end of the statement, so the whole file is written
        // before it is read. The second pass overwrites the first one's file.
        std::ofstream(path) << NestedXml(50000, "<plist version=\"1.0\">", "</plist>", true, name);
        testing::internal::CaptureStdout();
        EXPECT_EQ(gx::GXPropertyList::readDictionary(path), nullptr);
        EXPECT_EQ(gx::GXPropertyList::readArray(path), nullptr);
        // Each refused read prints its line once, so the two reads print two.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), TooDeepLine(path) + TooDeepLine(path));
    }
    // 256 deep with the wrapper: a chain of 255 containers reads whole.
    const std::string path = m_writable.file("deepest.plist");
    std::ofstream(path) << NestedXml(255, "<plist version=\"1.0\">", "</plist>", true, "array");
    GXArray* array = gx::GXPropertyList::readArray(path);
    ASSERT_TRUE(array);
    int depth = 1;
    // Depth starts at 1 for the outermost array and grows with each step into an only child. The
    // innermost array is empty and ends the loop, after 254 steps.
    for (GXArray* level = array; level->count() == 1; level = dynamic_cast<GXArray*>(level->objectAtIndex(0)))
        ++depth;
    EXPECT_EQ(depth, 255);
    array->release();
}

TEST_F(GXPropertyListTest, FailedWriteIsReported)
{
    GXDictionary* dict = GXDictionary::create();
    dict->setObject(GXString::create("v"), "k");
    // The first path has parent folders that do not exist and are not created for it; the second
    // is a directory, which cannot be written as a file.
    EXPECT_FALSE(utils()->writeToFile(dict, m_writable.file("no/such/folder/x.plist")));
    EXPECT_FALSE(utils()->writeToFile(dict, m_writable.path()));
}

}  // namespace
}  // namespace gxtest
