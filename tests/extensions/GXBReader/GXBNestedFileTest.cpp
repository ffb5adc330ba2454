/*
 * Reads documents whose records name other files and checks what becomes of such a record.
 * Normally the nested file's root takes its place, with its own animation manager and the same
 * owner. A missing or malformed nested file costs only its record, whereas nesting too deep or a
 * file including itself refuses the whole read. The outcome is seen in the tree, in the names
 * bound at the owner and in the log lines.
 */
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "extensions/GXBReader/GXBFile.h"
#include "extensions/GXBReader/GXBReader.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "tests/extensions/GXBReader/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gxtest {
namespace {

using namespace gx;
using namespace gx::extension;

// Looks for part of a line, since the lines that name a file also carry its path.
bool mentions(const Log& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class GXBNestedFileTest : public ReaderTest {};

TEST_F(GXBNestedFileTest, TheNestedRootTakesTheRecordsPlaceAndItsTransform)
{
    GXNode* root = read("nested_parent.ccbi");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 2u);
    // Indexing the members with a name that was not bound yields null, which the assertion below
    // catches before the node is used.
    GXNode* nested = owner->members["node_nested"];
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested, root->getChildren()->objectAtIndex(0));
    EXPECT_EQ(dynamic_cast<GXBFile*>(nested), nullptr) << "the record's node is the nested file's root";
    // These values come from the record in the parent file and not from the nested file's own
    // root: position, rotation, scale, tag and visibility are carried over to the node that
    // replaces it.
    EXPECT_EQ(nested->getPosition().x, 10);
    EXPECT_EQ(nested->getPosition().y, 20);
    EXPECT_EQ(nested->getRotation(), 30);
    EXPECT_EQ(nested->getScaleX(), 2);
    EXPECT_EQ(nested->getScaleY(), 3);
    EXPECT_EQ(nested->getTag(), 7);
    EXPECT_TRUE(nested->isVisible());
    EXPECT_EQ(nested->getAnchorPoint().x, 0) << "the record's other properties stay behind";
    EXPECT_EQ(nested->getContentSize().width, 40) << "a declared extra property overrides the nested file's";
    EXPECT_EQ(nested->getContentSize().height, 30);
    EXPECT_EQ(nested->getSkewX(), 0) << "an undeclared one is ignored";
    // Names inside the nested file are bound at the same owner as those of the parent file.
    EXPECT_EQ(owner->members["node_inChild"], nested->getChildren()->objectAtIndex(0));
    EXPECT_EQ(owner->members["node_after"], root->getChildren()->objectAtIndex(1));
}

TEST_F(GXBNestedFileTest, EachDocumentRootHoldsItsOwnManager)
{
    GXNode* root = read("nested_parent.ccbi");
    ASSERT_NE(root, nullptr);
    GXNode* nested = owner->members["node_nested"];
    ASSERT_NE(nested, nullptr);
    GXBAnimationManager* top = dynamic_cast<GXBAnimationManager*>(root->getUserObject());
    GXBAnimationManager* inner = dynamic_cast<GXBAnimationManager*>(nested->getUserObject());
    ASSERT_NE(top, nullptr);
    ASSERT_NE(inner, nullptr);
    // The reader's manager stays that of the outermost file; reading a nested file must not leave
    // the inner one in its place.
    EXPECT_EQ(top, reader()->getAnimationManager());
    EXPECT_NE(inner, top);
    EXPECT_EQ(inner->getRootNode(), nested);
    EXPECT_STREQ(inner->getRunningSequenceName(), "childIdle") << "a nested file plays its own auto-play timeline";
    // The container is 200 by 100 here, not the size the outer document was read with, so
    // percentages in the nested root refer to the node around it.
    EXPECT_EQ(inner->getRootContainerSize().width, 200) << "sized by the record's parent";
    EXPECT_EQ(inner->getRootContainerSize().height, 100);
    EXPECT_EQ(inner->getOwner(), owner);
    EXPECT_EQ(top->getRunningSequenceName(), nullptr);
    EXPECT_EQ(owner->members["node_parentRoot"], root);
}

TEST_F(GXBNestedFileTest, ANestedRootNoHandlerTakesGoesWithItsTimeline)
{
    // Counted before the read and before the pool is pushed, so everything the read creates has to
    // be gone again at the end.
    const long before = GXObject::liveObjectCount();
    GXPoolManager::sharedPoolManager()->push();
    GXNode* root = nullptr;
    Log lines = logOf([&] { root = read("dropped_nested.ccbi"); });
    ASSERT_NE(root, nullptr);
    // The whole log is compared, so the property nobody takes is the only thing reported.
    EXPECT_EQ(lines, (Log{"Unexpected property: 'ccbFile'!"}));
    EXPECT_EQ(owner->members.count("node_inChild"), 1u) << "the nested file was read";
    // The reader goes before the pool is popped, so that what it released into the pool is
    // destroyed by the pop and drops out of the count.
    dropReader();
    GXPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(GXObject::liveObjectCount(), before) << "its paused auto-play timeline does not keep it";
}

TEST_F(GXBNestedFileTest, ARootRecordThatIsANestedFileYieldsTheNestedRoot)
{
    GXNode* root = read("root_file.ccbi", GXSize(320, 240));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(dynamic_cast<GXBFile*>(root), nullptr);
    EXPECT_EQ(owner->members["node_root"], root);
    // The rotation before any timeline runs, which gives the animation below a start to move away
    // from.
    EXPECT_EQ(root->getRotation(), 10);
    GXBAnimationManager* top = reader()->getAnimationManager();
    EXPECT_EQ(top->getRootNode(), root) << "the manager plays on the node the read returns";
    EXPECT_EQ(root->getUserObject(), top);
    enter(root);
    top->runAnimationsForSequenceNamed("outer");
    step(0);
    // After a step of no time, five steps of 0.05 add up to 0.25, by which the rotation has gone
    // from 10 to about 45. The tolerance allows for float rounding over the steps.
    for (int i = 0; i < 5; ++i) {
        step(0.05f);
    }
    EXPECT_NEAR(root->getRotation(), 45, 0.01f);
}

TEST_F(GXBNestedFileTest, AMissingNestedFileEmptiesItsRecordOnly)
{
    GXNode* root = nullptr;
    Log lines = logOf([&] { root = read("missing_nested.ccbi"); });
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(mentions(lines, "nested/no_such_file.ccbi")) << "one line names the file";
    // The records on both sides of the missing one are kept and close up, so node_after is at
    // index 1 and no empty node holds the gap.
    ASSERT_EQ(root->getChildrenCount(), 2u);
    EXPECT_EQ(owner->members["node_before"], root->getChildren()->objectAtIndex(0));
    EXPECT_EQ(owner->members["node_after"], root->getChildren()->objectAtIndex(1));
    // count is used here because indexing would insert the name it asks for.
    EXPECT_EQ(owner->members.count("node_missing"), 0u);
    EXPECT_EQ(owner->members.count("node_insideMissing"), 0u);
}

TEST_F(GXBNestedFileTest, AMalformedNestedFileEmptiesItsRecordOnly)
{
    GXNode* root = nullptr;
    Log lines = logOf([&] { root = read("malformed/includes_malformed.ccbi"); });
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(mentions(lines, "index_past_cache.ccbi\" is malformed: a string index at or beyond the string cache"))
        << (lines.empty() ? "" : lines[0]);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(owner->members.count("node_bad"), 0u);
    // The malformed file is refused before any of its names reach the owner, even those that come
    // ahead of the fault.
    EXPECT_EQ(owner->members.count("node_root"), 0u) << "nothing of the malformed file is bound";
    EXPECT_EQ(owner->members["node_fine"], root->getChildren()->objectAtIndex(0));
}

TEST_F(GXBNestedFileTest, FilesNestAtMostEightDeep)
{
    GXNode* eight = read("depth/d2.ccbi");
    ASSERT_NE(eight, nullptr);
    // One member is bound for each of the eight files, so the size shows that the innermost one
    // was read too.
    EXPECT_EQ(owner->members.size(), 8u);

    // Emptied so that the checks below see only what the second read does.
    owner->members.clear();
    owner->asked.clear();
    GXNode* nine = nullptr;
    Log lines = logOf([&] { nine = read("depth/d1.ccbi"); });
    // Going past the limit fails the outermost read as well, and before anything is bound, unlike
    // a nested file that is merely missing.
    EXPECT_EQ(nine, nullptr);
    EXPECT_EQ(owner->asked, Log());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("files nested more than 8 deep"), std::string::npos) << lines[0];
}

TEST_F(GXBNestedFileTest, AFileIncludingItselfIsMalformed)
{
    GXNode* root = nullptr;
    Log lines = logOf([&] { root = read("malformed/self_include.ccbi"); });
    // The outer file is refused too, since it is itself the file at fault and not just the holder
    // of a bad record.
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(owner->asked, Log());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("self_include.ccbi\" includes itself"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace gxtest
