/*
 * Pins the exact text that GXPrettyPrinter builds for plain objects, boxed values, strings and
 * containers. render() passes an object through acceptVisitor() into a fresh printer and returns
 * the collected text; the expected strings spell out the tabs and line feeds, so a change of
 * layout fails here. CountingVisitor then checks the dispatch beneath the printer without any
 * text. Objects made with new are released by the tests, those from create() are not.
 */
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXBool.h"
#include "gx/cocoa/GXDataVisitor.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXDouble.h"
#include "gx/cocoa/GXFloat.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/cocoa/GXSet.h"
#include "gx/cocoa/GXString.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace gx;
using gxtest::CocoaTest;

std::string render(GXObject* object, int indentLevel = 0)
{
    GXPrettyPrinter printer(indentLevel);
    object->acceptVisitor(printer);
    return printer.getResult();
}

using PrettyPrinterTest = CocoaTest;

TEST_F(PrettyPrinterTest, Values)
{
    GXObject* plain = new GXObject();
    char address[32];
    // The form of %p depends on the platform, so the expected text is made at run time from the
    // same pointer.
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(plain));
    EXPECT_EQ(render(plain), address);
    plain->release();
    EXPECT_EQ(render(GXBool::create(true)), "true");
    EXPECT_EQ(render(GXBool::create(false)), "false");
    EXPECT_EQ(render(GXInteger::create(-42)), "-42");
    EXPECT_EQ(render(GXFloat::create(1.5f)), "1.500000");
    EXPECT_EQ(render(GXDouble::create(2.25)), "2.250000");
    // 1e300 has 301 digits before the point; the point and six decimals bring it to 308
    // characters.
    EXPECT_EQ(render(GXDouble::create(1e300)).size(), 308u) << "a long number is appended whole";
    EXPECT_EQ(render(GXString::create("text")), "text");
}

TEST_F(PrettyPrinterTest, Arrays)
{
    EXPECT_EQ(render(GXArray::create()), "\n<array>\n\n</array>");
    EXPECT_EQ(render(GXArray::create(GXInteger::create(5), GXInteger::create(7), nullptr)),
              "\n<array>\n\t00: 5\n\t01: 7\n</array>");
    // At level 2 the tags get two tabs and the elements three, one more than their container.
    EXPECT_EQ(render(GXArray::create(GXInteger::create(1), nullptr), 2), "\n\t\t<array>\n\t\t\t00: 1\n\t\t</array>");

    // Index 100 needs three digits, so 101 elements show that the two-digit padding is a minimum
    // width and does not cut.
    GXArray* many = GXArray::create();
    for (int i = 0; i < 101; ++i) {
        many->addObject(GXInteger::create(i));
    }
    std::string text = render(many);
    EXPECT_NE(text.find("\n\t05: 5\n"), std::string::npos);
    EXPECT_NE(text.find("\n\t100: 100\n</array>"), std::string::npos);
}

TEST_F(PrettyPrinterTest, Dictionaries)
{
    GXDictionary* byNumber = GXDictionary::create();
    byNumber->setObject(GXString::create("a"), 1);
    byNumber->setObject(GXString::create("b"), 2);
    // Integer keys leave the place before the colon empty, because the printed key is the string
    // key.
    EXPECT_EQ(render(byNumber), "\n<dict>\n\t: a\n\t: b\n</dict>");

    GXDictionary* nested = GXDictionary::create();
    nested->setObject(GXArray::create(GXBool::create(true), nullptr), "flags");
    nested->setObject(GXString::create("v"), "name");
    // The array opens with its own line feed, so "flags: " ends in a space and the tag starts on
    // the next line, one level deeper.
    EXPECT_EQ(render(nested), "\n<dict>\n\tflags: \n\t<array>\n\t\t00: true\n\t</array>\n\tname: v\n</dict>");

    EXPECT_EQ(render(GXDictionary::create()), "\n<dict>\n\n</dict>");

    GXDictionary* longKey = GXDictionary::create();
    const std::string key(1000, 'k');
    longKey->setObject(GXInteger::create(1), key);
    EXPECT_EQ(render(longKey), "\n<dict>\n\t" + key + ": 1\n</dict>");
}

TEST_F(PrettyPrinterTest, SetsEndWithALineFeed)
{
    GXInteger* first = GXInteger::create(1);
    GXInteger* second = GXInteger::create(2);
    GXSet* set = new GXSet();
    set->addObject(first);
    set->addObject(second);
    // A set is walked by address, and the allocator decides which integer lies lower, so the
    // expected order is worked out here.
    std::string low = first < second ? "1" : "2";
    std::string high = first < second ? "2" : "1";
    EXPECT_EQ(render(set), "\n<set>\n\t" + low + "\n\t" + high + "\n</set>\n");
    set->release();
}

TEST_F(PrettyPrinterTest, ClearKeepsTheIndentLevel)
{
    GXArray* empty = GXArray::create();
    GXPrettyPrinter printer(1);
    empty->acceptVisitor(printer);
    EXPECT_EQ(printer.getResult(), "\n\t<array>\n\n\t</array>");
    // Only the text is dropped. The same printer must indent by one tab again, not restart at
    // level 0.
    printer.clear();
    EXPECT_EQ(printer.getResult(), "");
    empty->acceptVisitor(printer);
    EXPECT_EQ(printer.getResult(), "\n\t<array>\n\n\t</array>");
}

// Overrides only the catch-all: every type lands there.
class CountingVisitor : public GXDataVisitor {
public:
    void visitObject(const GXObject* p) override { seen.push_back(p); }
    std::vector<const GXObject*> seen;
};

TEST_F(PrettyPrinterTest, EveryOverloadDefaultsToVisitObject)
{
    GXSet* set = new GXSet();
    std::vector<GXObject*> objects = {GXBool::create(true), GXInteger::create(1), GXFloat::create(1),
                                      GXDouble::create(1),  GXString::create(""), GXArray::create(),
                                      GXDictionary::create(), set};
    CountingVisitor visitor;
    for (GXObject* object : objects) {
        object->acceptVisitor(visitor);
    }
    // Comparing the whole list proves that each object arrived exactly once, in order and as the
    // same pointer.
    EXPECT_EQ(visitor.seen, std::vector<const GXObject*>(objects.begin(), objects.end()));
    set->release();
}

}  // namespace
