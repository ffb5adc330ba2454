/*
 * Checks the small records and helpers that reading a document relies on: typed values, timeline
 * parts, position and scale rules, path helpers, byte buffers and the library of node loaders.
 * Tests that call create() open a pool first and end with pop(), so autoreleased objects go before
 * the fixture finishes. Ownership is read from retainCount(): 1 is the reference from create(), 2
 * means a setter or the library has retained the object too.
 */
#include "extensions/GXBReader/GXBFile.h"
#include "extensions/GXBReader/GXBFileLoader.h"
#include "extensions/GXBReader/GXBKeyframe.h"
#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXBRelativePositioning.h"
#include "extensions/GXBReader/GXBSequence.h"
#include "extensions/GXBReader/GXBSequenceProperty.h"
#include "extensions/GXBReader/GXBValue.h"
#include "extensions/GXBReader/GXData.h"
#include "extensions/GXBReader/GXNodeLoader.h"
#include "extensions/GXBReader/GXNodeLoaderLibrary.h"
#include "extensions/GXBReader/gxColor3BWapper.h"
#include "gx/GXDirector.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"
#include "tests/gx/cocoa/CocoaTestSupport.h"

#include <gtest/gtest.h>

namespace gxtest {
namespace {

using namespace gx;
using namespace gx::extension;

// Nodes take the director's scheduler and action manager: it exists before the count starts.
class GXBRecordsTest : public CocoaTest {
protected:
    void SetUp() override
    {
        GXDirector::sharedDirector();
        CocoaTest::SetUp();
    }
};

TEST_F(GXBRecordsTest, ValuesReadTheirSlotAsStored)
{
    GXPoolManager::sharedPoolManager()->push();
    GXBValue* one = GXBValue::create(1.0f);
    EXPECT_EQ(one->getType(), GXBValue::kFloatValue);
    EXPECT_EQ(one->getFloatValue(), 1.0f);
    EXPECT_FALSE(one->getBoolValue()) << "only a slot holding the integer 1 is true";
    // 1.0f is stored with sign 0, exponent 127 and mantissa 0, and 127 << 23 is 0x3F800000, so the
    // integer getter shows the float's raw bits.
    EXPECT_EQ(one->getIntValue(), 0x3F800000) << "no conversion between kinds";

    EXPECT_TRUE(GXBValue::create(true)->getBoolValue());
    EXPECT_FALSE(GXBValue::create(false)->getBoolValue());
    EXPECT_TRUE(GXBValue::create(1)->getBoolValue());
    // True needs exactly 1; 2 is nonzero and still reads as false.
    EXPECT_FALSE(GXBValue::create(2)->getBoolValue());
    // The byte getter keeps the low eight bits, 0x34 out of 0x1234.
    EXPECT_EQ(GXBValue::create(0x1234)->getByteValue(), 0x34);
    // The cast selects the unsigned char overload; a bare 200 is an int.
    EXPECT_EQ(GXBValue::create(static_cast<unsigned char>(200))->getType(), GXBValue::kUnsignedCharValue);
    EXPECT_EQ(GXBValue::create(static_cast<unsigned char>(200))->getByteValue(), 200);
    EXPECT_STREQ(GXBValue::create("text")->getStringValue(), "text");
    // A null text is accepted and reads back as an empty string.
    EXPECT_STREQ(GXBValue::create(static_cast<const char*>(nullptr))->getStringValue(), "");

    const gxColor3B color = gxc3(1, 2, 3);
    EXPECT_EQ(gxColor3BWapper::create(color)->getColor().g, 2);
    pop();
}

TEST_F(GXBRecordsTest, TimelineRecordsStartEmptyAndHoldWhatTheyAreGiven)
{
    GXPoolManager::sharedPoolManager()->push();
    GXBSequence* sequence = GXBSequence::create();
    EXPECT_EQ(sequence->getDuration(), 0);
    EXPECT_STREQ(sequence->getName(), "");
    EXPECT_EQ(sequence->getCallbackChannel(), nullptr);
    EXPECT_EQ(sequence->getSoundChannel(), nullptr);

    GXBSequenceProperty* channel = GXBSequenceProperty::create();
    // ASSERT ends the test on null, because the next line calls through the pointer.
    ASSERT_NE(channel->getKeyframes(), nullptr);
    EXPECT_EQ(channel->getKeyframes()->count(), 0u);
    sequence->setCallbackChannel(channel);
    EXPECT_EQ(channel->retainCount(), 2u) << "the timeline keeps its channel";
    // Setting null must release the old channel: its count falls from 2 to the 1 left from
    // create().
    sequence->setCallbackChannel(nullptr);
    EXPECT_EQ(channel->retainCount(), 1u);

    GXBKeyframe* keyframe = GXBKeyframe::create();
    EXPECT_EQ(keyframe->getValue(), nullptr);
    EXPECT_EQ(keyframe->getTime(), 0);
    EXPECT_EQ(keyframe->getEasingType(), 0);
    EXPECT_EQ(keyframe->getEasingOpt(), 0);
    GXBValue* value = GXBValue::create(3);
    keyframe->setValue(value);
    EXPECT_EQ(value->retainCount(), 2u);
    pop();
}

TEST_F(GXBRecordsTest, AbsolutePositionsByKind)
{
    struct Case {
        GXPoint pt;
        int kind;
        GXSize container;
        GXPoint expected;
    };
    // With a 100 x 50 container and point (10, 20), the top kinds give y = 50 - 20 = 30 and the
    // right kinds give x = 100 - 10 = 90. Percent takes each axis of the container and drops the
    // fraction: 33% of 10 is 3.3 and gives 3, 25% of 101 is 25.25 and gives 25. Kinds 6 and -1
    // match no rule and give the origin.
    const Case cases[] = {
        {{10, 20}, kGXBPositionTypeRelativeBottomLeft, {100, 50}, {10, 20}},
        {{10, 20}, kGXBPositionTypeRelativeTopLeft, {100, 50}, {10, 30}},
        {{10, 20}, kGXBPositionTypeRelativeTopRight, {100, 50}, {90, 30}},
        {{10, 20}, kGXBPositionTypeRelativeBottomRight, {100, 50}, {90, 20}},
        {{10, 20}, kGXBPositionTypePercent, {100, 50}, {10, 10}},
        {{33, 33}, kGXBPositionTypePercent, {10, 10}, {3, 3}},
        {{-33, 33}, kGXBPositionTypePercent, {10, 10}, {-3, 3}},  // toward zero
        {{50, 25}, kGXBPositionTypePercent, {300, 101}, {150, 25}},
        {{10, 20}, kGXBPositionTypeMultiplyResolution, {100, 50}, {10, 20}},
        {{10, 20}, 6, {100, 50}, {0, 0}},
        {{10, 20}, -1, {100, 50}, {0, 0}},
    };
    for (const Case& c : cases) {
        const GXPoint got = getAbsolutePosition(c.pt, c.kind, c.container, "position");
        // The message names only the kind, so the four percent rows are told apart by the values
        // gtest prints.
        EXPECT_EQ(got.x, c.expected.x) << "kind " << c.kind;
        EXPECT_EQ(got.y, c.expected.y) << "kind " << c.kind;
    }
}

TEST_F(GXBRecordsTest, RelativeScaleSetsBothAxes)
{
    GXNode* node = new GXNode();
    node->init();
    // The casts give every element the type int, which the loop needs to deduce one type for the
    // list. Kind 7 still sets the scale as given.
    for (int kind : {static_cast<int>(kGXBScaleTypeAbsolute), static_cast<int>(kGXBScaleTypeMultiplyResolution), 7}) {
        setRelativeScale(node, 2, 3, kind, "scale");
        EXPECT_EQ(node->getScaleX(), 2) << "the resolution scale is 1";
        EXPECT_EQ(node->getScaleY(), 3);
    }
    // A factor of 1 is why the multiplying kind gives the same 2 and 3 as the absolute one.
    EXPECT_EQ(GXBReader::getResolutionScale(), 1.0f);
    // The node came from new and no pool holds it, so this release drops the test's own reference.
    node->release();
}

TEST_F(GXBRecordsTest, PathHelpers)
{
    EXPECT_EQ(GXBReader::lastPathComponent("a/b/c.ccbi"), "c.ccbi");
    EXPECT_EQ(GXBReader::lastPathComponent("c.ccbi"), "c.ccbi");
    EXPECT_EQ(GXBReader::lastPathComponent("a/"), "");
    // Only the last dot is cut, so the dot inside the folder name b.c stays.
    EXPECT_EQ(GXBReader::deletePathExtension("a/b.c/d.ccb"), "a/b.c/d");
    EXPECT_EQ(GXBReader::deletePathExtension("noextension"), "noextension");
    EXPECT_TRUE(GXBReader::endsWith("file.ccbi", ".ccbi"));
    EXPECT_FALSE(GXBReader::endsWith("file.CCBI", ".ccbi"));
    // A suffix longer than the text must answer false.
    EXPECT_FALSE(GXBReader::endsWith("bi", ".ccbi"));
    EXPECT_TRUE(GXBReader::endsWith("", ""));
}

TEST_F(GXBRecordsTest, DataKeepsItsOwnCopy)
{
    unsigned char bytes[] = {1, 2, 3};
    GXData* data = new GXData(bytes, sizeof bytes);
    // Changing the source after construction shows the copy: the record still reads 1, not 9.
    bytes[0] = 9;
    EXPECT_EQ(data->getSize(), 3u);
    EXPECT_EQ(data->getBytes()[0], 1);
    data->release();
    GXData* empty = new GXData(nullptr, 0);
    EXPECT_EQ(empty->getSize(), 0u);
    // Even an empty record hands out a non-null pointer.
    EXPECT_NE(empty->getBytes(), nullptr);
    empty->release();
}

TEST_F(GXBRecordsTest, FileNodeHoldsItsNestedRoot)
{
    GXPoolManager::sharedPoolManager()->push();
    GXBFile* file = GXBFile::create();
    GXNode* nested = GXNode::create();
    file->setGXBFileNode(nested);
    EXPECT_EQ(file->getGXBFileNode(), nested);
    EXPECT_EQ(nested->retainCount(), 2u);
    file->setGXBFileNode(nullptr);
    EXPECT_EQ(nested->retainCount(), 1u);
    pop();
}

TEST_F(GXBRecordsTest, LibraryKeepsTheFirstLoaderOfAName)
{
    GXPoolManager::sharedPoolManager()->push();
    GXNodeLoaderLibrary* library = GXNodeLoaderLibrary::newDefaultGXNodeLoaderLibrary();
    ASSERT_NE(library->getGXNodeLoader("CCNode"), nullptr);
    EXPECT_NE(dynamic_cast<GXBFileLoader*>(library->getGXNodeLoader("CCBFile")), nullptr);
    EXPECT_EQ(library->getGXNodeLoader("CCSomethingElse"), nullptr);
    // A null name is answered like an unknown one, with null.
    EXPECT_EQ(library->getGXNodeLoader(nullptr), nullptr);

    GXNodeLoader* first = library->getGXNodeLoader("CCNode");
    GXNodeLoader* second = GXNodeLoader::create();
    // The name is already taken, so this call must leave both the stored loader and the count of
    // the new one unchanged.
    library->registerGXNodeLoader("CCNode", second);
    EXPECT_EQ(library->getGXNodeLoader("CCNode"), first);
    EXPECT_EQ(second->retainCount(), 1u) << "a refused loader is not kept";
    // The same loader under a free name is stored and retained, which raises its count to 2.
    library->registerGXNodeLoader("Mine", second);
    EXPECT_EQ(library->getGXNodeLoader("Mine"), second);
    EXPECT_EQ(second->retainCount(), 2u);

    GXNodeLoaderLibrary* other = GXNodeLoaderLibrary::newDefaultGXNodeLoaderLibrary();
    EXPECT_NE(other, library);
    EXPECT_NE(other->getGXNodeLoader("CCNode"), first) << "every new library has loaders of its own";
    pop();
}

// Runs without the fixture: the shared library stays alive after the test, so a count of live
// objects would show it as left over.
TEST(GXBSharedLibraryTest, SharedLibraryIsOneForTheProcess)
{
    GXNodeLoaderLibrary* shared = GXNodeLoaderLibrary::sharedGXNodeLoaderLibrary();
    EXPECT_EQ(GXNodeLoaderLibrary::sharedGXNodeLoaderLibrary(), shared);
    EXPECT_NE(shared->getGXNodeLoader("CCBFile"), nullptr);
}

}  // namespace
}  // namespace gxtest
