/*
 * Reads complete documents and checks the resulting nodes, the names and handlers offered to the
 * root, the owner and the reader's helper, and the log. The helper and the owner note each
 * question put to them, so the tests can tell who was asked and who was passed over. In a
 * script-controlled file nothing is bound; names and nodes are collected in lists instead, some on
 * the animation manager and some on the reader. Several tests share one fixture and look at
 * different parts of it.
 */
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXData.h"
#include "extensions/GXBReader/GXNodeLoaderListener.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXString.h"
#include "tests/extensions/GXBReader/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gxtest {
namespace {

using namespace gx;
using namespace gx::extension;

bool has(const Log& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

GXNode* child(GXNode* node, unsigned int index)
{
    return static_cast<GXNode*>(node->getChildren()->objectAtIndex(index));
}

// Copies the strings out for comparison with a Log; a null array counts as empty.
Log texts(GXArray* array)
{
    Log out;
    for (unsigned int i = 0; array && i < array->count(); ++i) {
        out.push_back(static_cast<GXString*>(array->objectAtIndex(i))->getCString());
    }
    return out;
}

// Runs a resolved handler. Through locals: GCC's undefined-behaviour checks
// misread a call through a member pointer held in a field.
void tap(const BlockData& block, GXObject* sender)
{
    GXObject* target = block.m_pTarget;
    ObjectSelector handler = block.m_menuHandler;
    (target->*handler)(sender);
}

// The counterpart of tap for control handlers, which also receive the event; it goes through
// locals for the same reason.
void send(const BlockGXControlData& control, GXObject* sender, unsigned int event)
{
    GXObject* target = control.m_pTarget;
    SEL_GXControlHandler handler = control.m_controlHandler;
    (target->*handler)(sender, event);
}

class GXBReaderTest : public ReaderTest {};

TEST_F(GXBReaderTest, NamedNodesReachTheDocumentRootOrTheOwner)
{
    // The owner turns this one name down, which lets the read fall through to the reader's own
    // assigner.
    owner->refused = {"node_refused"};
    GXNode* root = nullptr;
    Log lines = logOf([&] { root = read("members.ccbi", GXSize(300, 101)); });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(lines, Log()) << "a file every loader understands reads silently";
    AssignerNode* document = dynamic_cast<AssignerNode*>(root);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 7u);

    // The whole map is compared, so the root must receive this one name and no other.
    EXPECT_EQ(document->members, (std::map<std::string, GXNode*>{{"node_toRoot", child(root, 0)}}));
    EXPECT_FALSE(has(owner->asked, "member node_toRoot")) << "kind 1 goes to the root, not the owner";
    EXPECT_EQ(owner->members["node_toOwner"], child(root, 1));
    EXPECT_EQ(owner->members["btn_first"], child(root, 4));
    EXPECT_TRUE(has(owner->asked, "member node_refused"));
    // The owner was asked but did not keep the node, so asked has the name and members does not.
    EXPECT_EQ(owner->members.count("node_refused"), 0u);
    EXPECT_TRUE(has(helper.asked, "member node_refused")) << "what the owner refuses, the reader's assigner sees";
    EXPECT_FALSE(has(helper.asked, "member node_toOwner"));
}

TEST_F(GXBReaderTest, PositionsAreMadeAbsoluteAgainstTheParentSize)
{
    GXNode* root = read("members.ccbi", GXSize(300, 101));
    ASSERT_NE(root, nullptr);
    // 150 is half the container's width of 300, and 25 is a quarter of its height of 101 with the
    // fraction of 25.25 dropped.
    EXPECT_EQ(root->getPosition().x, 150);
    EXPECT_EQ(root->getPosition().y, 25);
}

TEST_F(GXBReaderTest, SizesAndPositionsByKindAgainstTheParentsContentSize)
{
    GXNode* root = nullptr;
    Log lines = logOf([&] { root = read("sizes.ccbi"); });
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 9u);
    // In the order of the children: the first six carry a size each, the last three a position
    // each, hence the 6 + i below.
    const GXSize sizes[] = {{66, 33}, {180, 90}, {100, 7}, {7, 50}, {3, 4}, {6, 6}};
    for (unsigned int i = 0; i < 6; ++i) {
        EXPECT_EQ(child(root, i)->getContentSize().width, sizes[i].width) << "child " << i;
        EXPECT_EQ(child(root, i)->getContentSize().height, sizes[i].height) << "child " << i;
    }
    // One line in all: a type that is not known is reported once and does not stop the children
    // after it from being read.
    EXPECT_EQ(lines, (Log{"Unknown GXB type."}));
    const GXPoint positions[] = {{190, 80}, {190, 20}, {0, 0}};
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(child(root, 6 + i)->getPosition().x, positions[i].x) << "child " << 6 + i;
        EXPECT_EQ(child(root, 6 + i)->getPosition().y, positions[i].y) << "child " << 6 + i;
    }
}

TEST_F(GXBReaderTest, PropertiesForAnotherPlatformAreNotApplied)
{
    GXNode* root = read("members.ccbi", GXSize(300, 101));
    ASSERT_NE(root, nullptr);
    // The tag still has its initial value, so the property for the other platform was passed over
    // and not applied as zero.
    EXPECT_EQ(root->getTag(), kGXNodeTagInvalid);
    EXPECT_TRUE(root->isVisible());
}

TEST_F(GXBReaderTest, CustomPropertiesAccumulateOverTheNodesOfOneLoader)
{
    GXNode* root = read("members.ccbi", GXSize(300, 101));
    ASSERT_NE(root, nullptr);
    // The root is loaded by the same class of loader as child 3 and ends up with only its own
    // entry, as the later node adds to the dictionary after the root has been given its share.
    EXPECT_EQ(dynamic_cast<AssignerNode*>(root)->customProperties, (Log{"speed float 2.5"}));
    AssignerNode* second = dynamic_cast<AssignerNode*>(child(root, 3));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->customProperties, (Log{"speed float 2.5", "label text hello"}))
        << "the loader's dictionary keeps what earlier nodes of its class stored";
    EXPECT_TRUE(has(helper.asked, "custom unwanted int 9")) << "a property the node refuses goes to the reader";
    // Goes through everything the owner was asked and expects no entry that starts with "custom".
    for (const std::string& entry : owner->asked) {
        EXPECT_NE(entry.rfind("custom", 0), 0u) << "custom properties are offered to nodes, not owners";
    }
}

TEST_F(GXBReaderTest, HandlersResolveAtTheOwnerThenAtTheReader)
{
    GXNode* root = read("members.ccbi", GXSize(300, 101));
    ASSERT_NE(root, nullptr);
    ButtonNode* first = dynamic_cast<ButtonNode*>(owner->members["btn_first"]);
    ButtonNode* second = dynamic_cast<ButtonNode*>(owner->members["btn_second"]);
    ButtonNode* none = dynamic_cast<ButtonNode*>(owner->members["btn_none"]);
    ASSERT_TRUE(first && second && none);

    ASSERT_TRUE(first->hasBlock);
    EXPECT_EQ(first->block.m_pTarget, owner);
    EXPECT_FALSE(has(helper.asked, "menu onTap")) << "the owner resolved it";
    // The call itself proves that the handler fits the target; the owner logs it in called, which
    // is compared further down.
    tap(first->block, first);

    ASSERT_TRUE(second->hasBlock);
    // Both were asked, the owner first without result and then the helper. The handler is the
    // helper's answer, yet the target it is called on remains the owner.
    EXPECT_TRUE(has(owner->asked, "menu onOther"));
    EXPECT_TRUE(has(helper.asked, "menu onOther"));
    EXPECT_EQ(second->block.m_pTarget, owner);
    tap(second->block, second);
    ASSERT_TRUE(second->hasControl);
    EXPECT_EQ(second->control.m_pTarget, owner);
    // 96 is 32 + 64, a mask of two events; the call below hands over one of them, and the owner
    // logs the number it receives.
    EXPECT_EQ(second->control.m_nControlEvents, 96);
    send(second->control, second, 32);
    EXPECT_EQ(owner->called, (Log{"onTap", "onOther", "onControl 32"}));

    // The record exists and its node is bound, but with target kind 0 neither the owner nor the
    // helper is even asked for the handler.
    EXPECT_FALSE(none->hasBlock) << "target kind 0 resolves nothing";
    EXPECT_FALSE(has(owner->asked, "menu onNothing"));
    EXPECT_FALSE(has(helper.asked, "menu onNothing"));
}

// Keeps the nodes in the order they are announced, so the test can check order as well as number.
class CountingListener : public GXNodeLoaderListener {
public:
    void onNodeLoaded(GXNode* node, GXNodeLoader*) override { loaded.push_back(node); }
    std::vector<GXNode*> loaded;
};

TEST_F(GXBReaderTest, TheListenerHearsEachNodeAfterItsChildren)
{
    CountingListener listener;
    // Built by hand instead of through read, since this reader needs a listener and has no helper.
    // The listener is declared first and so outlives the reader that points to it.
    GXBReader* reader = new GXBReader(testLibrary(), nullptr, nullptr, &listener);
    const std::vector<unsigned char> bytes = fixtureBytes("members.ccbi");
    GXData* data = new GXData(bytes.data(), bytes.size());
    GXNode* root = reader->readNodeGraphFromData(data, owner, GXSize(300, 101));
    ASSERT_NE(root, nullptr);
    // Seven children and the root make 8. A node is announced once its children are done, which
    // puts the first child at the front and the root at the back.
    ASSERT_EQ(listener.loaded.size(), 8u);
    EXPECT_EQ(listener.loaded.front(), child(root, 0));
    EXPECT_EQ(listener.loaded.back(), root);
    data->release();
    reader->release();
}

TEST_F(GXBReaderTest, EveryPropertyTypeIsReadInStep)
{
    GXNode* root = nullptr;
    Log lines = logOf([&] { root = read("every_type.ccbi"); });
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition().x, 1);
    EXPECT_EQ(root->getPosition().y, 1022) << "top-left in a parent 1024 high";
    // No size is given to this read, so the container is 768 by 1024: the width is 10 less than
    // 768 and the height 20 less than 1024.
    EXPECT_EQ(root->getContentSize().width, 758);
    EXPECT_EQ(root->getContentSize().height, 1004);
    EXPECT_EQ(root->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(root->getScaleX(), 1.5f);
    EXPECT_EQ(root->getScaleY(), 2.5f);
    EXPECT_EQ(root->getRotation(), -45);
    EXPECT_EQ(root->getTag(), -3);
    EXPECT_EQ(root->getSkewX(), 2.5f);
    EXPECT_EQ(root->getSkewY(), -3);
    // Properties follow one another without a gap, so a single one read with too few or too many
    // bytes would shift all that comes after it. A correct last record shows that each type took
    // exactly its own bytes.
    EXPECT_EQ(owner->members.count("node_last"), 1u) << "the record after 28 properties is read right";
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(owner->members.count("node_inChild"), 0u) << "a nested file for another platform is not read";

    // Nodes here have no use for these properties. Their values must be read all the same, and
    // each name is reported; the order of the lines is not checked.
    for (const char* name : {"pointLock", "life", "texture", "opacity", "color", "startColor", "flip", "blendFunc",
                             "fntFile", "string", "fontName", "alignment", "block", "animation", "fontSize"}) {
        EXPECT_TRUE(has(lines, std::string("Unexpected property: '") + name + "'!")) << name;
    }
    // These names must not be reported. ccbFile is among them because the nested file is for
    // another platform and is passed over without a word.
    for (const char* name : {"ratio", "title", "ccControl", "visible", "tag", "ccbFile"}) {
        EXPECT_FALSE(has(lines, std::string("Unexpected property: '") + name + "'!")) << name;
    }
}

TEST_F(GXBReaderTest, AnUnknownClassIsPassedOverWhole)
{
    GXNode* root = nullptr;
    Log lines = logOf([&] { root = read("unknown_class.ccbi"); });
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(has(lines, "no corresponding node loader for NoSuchClass"));
    // The record of the unknown class leaves no node, so the tags go from 1 straight to 3. Reading
    // the third record correctly requires the skipped one to be consumed in full, with its
    // properties and children.
    ASSERT_EQ(root->getChildrenCount(), 2u);
    EXPECT_EQ(child(root, 0)->getTag(), 1);
    EXPECT_EQ(child(root, 1)->getTag(), 3);
    EXPECT_EQ(owner->members["node_third"], child(root, 1));
    // Checks asked and not members: the owner must not even be offered a name from within the
    // skipped record, its children or its nested file.
    for (const char* name : {"node_unknown", "node_insideUnknown", "node_inChild"}) {
        EXPECT_FALSE(has(owner->asked, std::string("member ") + name)) << name;
    }
}

TEST_F(GXBReaderTest, AScriptControlledFileCollectsNamesAndBindsNothing)
{
    GXNode* root = read("script.ccbi");
    ASSERT_NE(root, nullptr);
    // Empty logs on both sides show that names and handlers were not offered at all, as opposed to
    // being offered and refused.
    EXPECT_EQ(owner->asked, Log());
    EXPECT_EQ(helper.asked, Log());
    GXBReader* r = reader();
    EXPECT_TRUE(r->isJSControlled());
    GXBAnimationManager* manager = r->getAnimationManager();
    EXPECT_EQ(manager->getDocumentControllerName(), "MainController");
    // Each entry is the target kind, a colon and the handler's name, with 1 for the document root
    // and 2 for the owner.
    EXPECT_EQ(texts(manager->getKeyframeCallbacks()), (Log{"1:onRoot", "2:onOwner"}));
    EXPECT_EQ(texts(manager->getDocumentOutletNames()), (Log{"rootSelf", "docOutlet"}));
    GXArray* documentNodes = manager->getDocumentOutletNodes();
    // Names and nodes lie in two parallel lists: entry 0 of one belongs to entry 0 of the other.
    // What is meant for the document is kept by the manager, what is meant for the owner by the
    // reader.
    ASSERT_EQ(documentNodes->count(), 2u);
    EXPECT_EQ(documentNodes->objectAtIndex(0), root);
    EXPECT_EQ(documentNodes->objectAtIndex(1), child(root, 0));
    EXPECT_EQ(texts(r->getOwnerOutletNames()), (Log{"ownerOutlet"}));
    EXPECT_EQ(r->getOwnerOutletNodes()->objectAtIndex(0), child(root, 1));
    EXPECT_EQ(texts(manager->getDocumentCallbackNames()), (Log{"onDocTap"}));
    EXPECT_EQ(texts(r->getOwnerCallbackNames()), (Log{"onOwnerTap"}));
    ButtonNode* button = dynamic_cast<ButtonNode*>(child(root, 2));
    ASSERT_NE(button, nullptr);
    // The same button is in both lists, as it names one callback for the document and another for
    // the owner.
    EXPECT_EQ(manager->getDocumentCallbackNodes()->objectAtIndex(0), button);
    EXPECT_EQ(r->getOwnerCallbackNodes()->objectAtIndex(0), button);
    EXPECT_FALSE(button->hasBlock);
    EXPECT_FALSE(button->hasControl);

    EXPECT_EQ(manager->getRunningSequenceName(), nullptr) << "a script starts the timelines of its files";
    EXPECT_EQ(root->getUserObject(), manager);
    // Another pair of parallel lists, with one entry because the file contains no nested one: the
    // root at index 0 goes with the manager at index 0.
    ASSERT_EQ(r->getNodesWithAnimationManagers()->count(), 1u);
    EXPECT_EQ(r->getNodesWithAnimationManagers()->objectAtIndex(0), root);
    EXPECT_EQ(r->getAnimationManagersForNodes()->objectAtIndex(0), manager);
}

TEST_F(GXBReaderTest, TheRootKeepsItsTimelinesAfterTheReaderGoes)
{
    GXNode* root = read("timelines.ccbi");
    ASSERT_NE(root, nullptr);
    GXBAnimationManager* manager = reader()->getAnimationManager();
    // The root refers to its manager through its user object, and the manager refers back to the
    // root, so one can be reached from the other without the reader.
    EXPECT_EQ(root->getUserObject(), manager);
    EXPECT_EQ(manager->getRootNode(), root);
    EXPECT_EQ(manager->getSequences()->count(), 10u);
    EXPECT_EQ(manager->getSequenceId("visibility"), 3);
    // An unknown name gives -1, and so does the auto-play id of a file that has no auto-play
    // timeline; callers have to test for it before using the id.
    EXPECT_EQ(manager->getSequenceId("nothing"), -1);
    EXPECT_EQ(manager->getAutoPlaySequenceId(), -1);
    EXPECT_EQ(manager->getOwner(), owner);
    // The width used when a read is given no size of its own.
    EXPECT_EQ(manager->getRootContainerSize().width, 768);
}

}  // namespace
}  // namespace gxtest
