/*
 * Supplies the fixture, callbacks, nodes and loaders that the reader tests share.
 * ReaderTest::read() loads a fixture's bytes and gives them to a new reader with testLibrary(),
 * whose loaders create the test nodes. During the read, Owner and ReaderHelper log each question
 * they are asked and answer by name, so a test can check both the order and the result. enter()
 * and step() then run the tree's actions, and TearDown() lets go of everything before comparing
 * the live object count with the baseline from SetUp().
 */
#include "tests/extensions/GXBReader/ReaderTestSupport.h"

#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXBValue.h"
#include "extensions/GXBReader/GXData.h"
#include "extensions/GXBReader/GXNodeLoaderLibrary.h"
#include "gx/GXDirector.h"
#include "gx/actions/GXActionManager.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/sprite_nodes/GXAnimationCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/textures/GXTextureCache.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

using gx::extension::BlockData;
using gx::extension::BlockGXControlData;
using gx::extension::GXBReader;
using gx::extension::GXBValue;

namespace gxtest {

std::string fixturesFolder()
{
    const char* folder = std::getenv("VELMORA_FIXTURES");
    // An unset variable gives "./"; the null test is needed because std::string cannot be built
    // from a null pointer.
    return std::string(folder ? folder : ".") + "/";
}

std::vector<unsigned char> fixtureBytes(const std::string& name)
{
    // Binary mode keeps the bytes exactly as stored.
    std::ifstream file(fixturesFolder() + name, std::ios::binary);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value. A
    // missing fixture marks the test failed and yields an empty vector.
    EXPECT_TRUE(file.good()) << "no fixture " << name;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

namespace {

// Turns a value into its kind and content for the logs, such as "int 3", "bool true" or "byte
// 200".
std::string describe(GXBValue* value)
{
    if (!value) {
        return "null";
    }
    switch (value->getType()) {
    case GXBValue::kIntValue:
        return "int " + std::to_string(value->getIntValue());
    case GXBValue::kFloatValue: {
        // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
        std::ostringstream text;
        text << "float " << value->getFloatValue();
        return text.str();
    }
    case GXBValue::kBoolValue:
        return std::string("bool ") + (value->getBoolValue() ? "true" : "false");
    case GXBValue::kUnsignedCharValue:
        // std::to_string promotes the byte to int, so 65 is logged as "65" and not as the letter
        // A.
        return "byte " + std::to_string(value->getByteValue());
    default:
        return std::string("text ") + value->getStringValue();
    }
}

}  // namespace

gx::ObjectSelector Owner::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char* name)
{
    // Logged before the decision, so names that get null are in the log too.
    asked.push_back(std::string("menu ") + name);
    if (takesEverything || std::strcmp(name, "onTap") == 0) {
        // The cast turns a pointer to an Owner member into the general selector type; it may only
        // be called on an object that is an Owner.
        return static_cast<gx::ObjectSelector>(&Owner::onTap);
    }
    return nullptr;
}

gx::CallFuncNSelector Owner::onResolveGXBGXCallFuncSelector(gx::GXObject*, const char* name)
{
    asked.push_back(std::string("callfunc ") + name);
    if (takesEverything || std::strcmp(name, "onCallback") == 0) {
        return static_cast<gx::CallFuncNSelector>(&Owner::onCallback);
    }
    return nullptr;
}

gx::extension::SEL_GXControlHandler Owner::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    asked.push_back(std::string("control ") + name);
    // Without takesEverything each control name gets null here; ReaderHelper is the one that
    // resolves "onControl" for an Owner.
    return takesEverything ? static_cast<gx::extension::SEL_GXControlHandler>(&Owner::onControl) : nullptr;
}

bool Owner::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    asked.push_back(std::string("member ") + name);
    // takesEverything wins over the refused list.
    if (!takesEverything && refused.count(name)) {
        return false;
    }
    // A second node with the same name replaces the first. The map keeps plain pointers, so they
    // are valid only while something else holds the nodes.
    members[name] = node;
    return true;
}

bool Owner::onAssignGXBCustomProperty(gx::GXObject*, const char* name, GXBValue*)
{
    // Only the name is logged here; ReaderHelper logs the value as well.
    asked.push_back(std::string("custom ") + name);
    return takesEverything;
}

void Owner::onTap(gx::GXObject*)
{
    called.push_back("onTap");
}

void Owner::onOther(gx::GXObject*)
{
    called.push_back("onOther");
}

void Owner::onControl(gx::GXObject*, unsigned int event)
{
    called.push_back("onControl " + std::to_string(event));
}

void Owner::onCallback(gx::GXNode* node)
{
    called.push_back(std::string("onCallback ") + (node ? "with a node" : "without a node"));
}

gx::ObjectSelector ReaderHelper::onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name)
{
    asked.push_back(std::string("menu ") + name);
    // The result points to a member of Owner, so it is given out only when the target really is
    // one; calling it on another class would be undefined.
    if (dynamic_cast<Owner*>(target) && std::strcmp(name, "onOther") == 0) {
        return static_cast<gx::ObjectSelector>(&Owner::onOther);
    }
    return nullptr;
}

gx::extension::SEL_GXControlHandler ReaderHelper::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                               const char* name)
{
    asked.push_back(std::string("control ") + name);
    if (dynamic_cast<Owner*>(target) && std::strcmp(name, "onControl") == 0) {
        return static_cast<gx::extension::SEL_GXControlHandler>(&Owner::onControl);
    }
    return nullptr;
}

bool ReaderHelper::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode*)
{
    // Accepts each node but keeps only its name.
    asked.push_back(std::string("member ") + name);
    return true;
}

bool ReaderHelper::onAssignGXBCustomProperty(gx::GXObject*, const char* name, GXBValue* value)
{
    // For example, a property "speed" holding the integer 3 is logged as "custom speed int 3".
    asked.push_back(std::string("custom ") + name + " " + describe(value));
    return true;
}

// The new node's only reference is handed to the autorelease pool, so a caller that needs it
// longer must retain it.
AssignerNode* AssignerNode::create()
{
    AssignerNode* node = new AssignerNode();
    node->init();
    node->autorelease();
    return node;
}

bool AssignerNode::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    members[name] = node;
    return true;
}

bool AssignerNode::onAssignGXBCustomProperty(gx::GXObject*, const char* name, GXBValue* value)
{
    // Refused before it is recorded, so customProperties lists accepted properties only.
    if (std::strcmp(name, "unwanted") == 0) {
        return false;
    }
    customProperties.push_back(std::string(name) + " " + describe(value));
    return true;
}

ButtonNode* ButtonNode::create()
{
    ButtonNode* node = new ButtonNode();
    node->init();
    node->autorelease();
    return node;
}

AssignerNodeLoader* AssignerNodeLoader::create()
{
    AssignerNodeLoader* loader = new AssignerNodeLoader();
    loader->autorelease();
    return loader;
}

// Only the creation step is replaced; property handling stays with the base loader.
gx::GXNode* AssignerNodeLoader::createGXNode(gx::GXNode*, GXBReader*)
{
    return AssignerNode::create();
}

ButtonNodeLoader* ButtonNodeLoader::create()
{
    ButtonNodeLoader* loader = new ButtonNodeLoader();
    loader->autorelease();
    return loader;
}

gx::GXNode* ButtonNodeLoader::createGXNode(gx::GXNode*, GXBReader*)
{
    return ButtonNode::create();
}

void ButtonNodeLoader::onHandlePropTypeBlock(gx::GXNode* node, gx::GXNode* parent, const char* name,
                                             BlockData* block, GXBReader* reader)
{
    ButtonNode* button = dynamic_cast<ButtonNode*>(node);
    // Other nodes and other property names go on to the base loader unchanged.
    if (!button || std::strcmp(name, "block") != 0) {
        GXNodeLoader::onHandlePropTypeBlock(node, parent, name, block, reader);
        return;
    }
    // Null is a valid outcome and is recorded as hasBlock false, leaving the stored block as it
    // was.
    button->hasBlock = block != nullptr;
    if (block) {
        // Copied by value, so the node does not depend on how long the caller's BlockData lives.
        button->block = *block;
    }
}

void ButtonNodeLoader::onHandlePropTypeBlockGXControl(gx::GXNode* node, gx::GXNode* parent, const char* name,
                                                      BlockGXControlData* control, GXBReader* reader)
{
    ButtonNode* button = dynamic_cast<ButtonNode*>(node);
    if (!button || std::strcmp(name, "ccControl") != 0) {
        GXNodeLoader::onHandlePropTypeBlockGXControl(node, parent, name, control, reader);
        return;
    }
    button->hasControl = true;
    // Also a copy, which stays readable after the caller's data is gone.
    button->control = *control;
}

TestSpriteLoader* TestSpriteLoader::create()
{
    TestSpriteLoader* loader = new TestSpriteLoader();
    loader->autorelease();
    return loader;
}

gx::GXNode* TestSpriteLoader::createGXNode(gx::GXNode*, GXBReader*)
{
    return gx::GXSprite::create();
}

void TestSpriteLoader::onHandlePropTypeSpriteFrame(gx::GXNode* node, gx::GXNode* parent, const char* name,
                                                   gx::GXSpriteFrame* frame, GXBReader* reader)
{
    gx::GXSprite* sprite = dynamic_cast<gx::GXSprite*>(node);
    if (sprite && std::strcmp(name, "displayFrame") == 0) {
        // A null frame leaves the sprite as it is, yet the property counts as handled and does not
        // reach the base loader.
        if (frame) {
            sprite->setDisplayFrame(frame);
        }
        return;
    }
    GXNodeLoader::onHandlePropTypeSpriteFrame(node, parent, name, frame, reader);
}

// Builds a new library on each call. The first loader registered for a name stays, so these three
// names must not clash with the default ones.
gx::extension::GXNodeLoaderLibrary* testLibrary()
{
    gx::extension::GXNodeLoaderLibrary* library = gx::extension::GXNodeLoaderLibrary::newDefaultGXNodeLoaderLibrary();
    library->registerGXNodeLoader("AssignerNode", AssignerNodeLoader::create());
    library->registerGXNodeLoader("ButtonNode", ButtonNodeLoader::create());
    library->registerGXNodeLoader("TestSprite", TestSpriteLoader::create());
    return library;
}

void RecordingDelegate::completedAnimationSequenceNamed(const char* name)
{
    // Recorded before the callback runs, so the callback already finds this name in heard.
    heard.push_back(name);
    // The callback is optional, and calling an empty std::function would throw.
    if (then) {
        then(name);
    }
}

void ReaderTest::SetUp()
{
    gx::GXFileUtilsIOS::setBundleRoot(fixturesFolder());
    // Drops file lookups cached earlier, which may belong to another bundle root.
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    manager = gx::GXDirector::sharedDirector()->getActionManager();
    // The caches a read may fill are there before the count starts.
    gx::GXTextureCache::sharedTextureCache();
    gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    gx::GXAnimationCache::sharedAnimationCache();
    // Frees objects still waiting in a pool, so that they do not raise the baseline and hide a
    // leak later.
    gx::GXPoolManager::purgePoolManager();
    m_baseline = gx::GXObject::liveObjectCount();
    // Opened after the baseline, this pool collects what the test autoreleases.
    gx::GXPoolManager::sharedPoolManager()->push();
    owner = new Owner();
}

void ReaderTest::TearDown()
{
    for (gx::GXNode* node : m_entered) {
        // A test may already have taken the node off stage, so onExit() is called only for one
        // still running.
        if (node->isRunning()) {
            node->onExit();
        }
        node->release();
    }
    // Actions and the reader can hold nodes, so both go before the count is compared.
    manager->removeAllActions();
    dropReader();
    owner->release();
    // Autoreleased objects, such as roots that read() returned, are freed here; the comparison
    // must come after it.
    gx::GXPoolManager::purgePoolManager();
    EXPECT_EQ(gx::GXObject::liveObjectCount(), m_baseline) << "engine objects leaked";
}

gx::GXNode* ReaderTest::read(const std::string& name, const gx::GXSize& parentSize)
{
    const std::vector<unsigned char> bytes = fixtureBytes(name);
    gx::extension::GXData* data = new gx::extension::GXData(bytes.data(), bytes.size());
    // Each read gets a fresh reader and gives up the previous one, so reader() refers to the
    // latest read.
    if (m_reader) {
        m_reader->release();
    }
    m_reader = new GXBReader(testLibrary(), &helper, &helper, nullptr);
    gx::GXNode* root = m_reader->readNodeGraphFromData(data, owner, parentSize);
    data->release();
    // The root is returned without an extra retain; enter() takes one for nodes that must last
    // until TearDown().
    return root;
}

void ReaderTest::dropReader()
{
    if (m_reader) {
        m_reader->release();
        // Cleared so that the call from TearDown() does nothing when a test has already dropped
        // the reader.
        m_reader = nullptr;
    }
}

void ReaderTest::enter(gx::GXNode* node)
{
    // Retained so that the node is still there when TearDown() exits and releases it.
    node->retain();
    m_entered.push_back(node);
    node->onEnter();
}

void ReaderTest::step(float dt, int times)
{
    // step(0.05f, 3) makes three updates of 0.05 s, not one of 0.15 s.
    for (int i = 0; i < times; ++i) {
        manager->update(dt);
    }
}

Log logOf(const std::function<void()>& call)
{
    testing::internal::CaptureStdout();
    call();
    std::istringstream output(testing::internal::GetCapturedStdout());
    Log lines;
    for (std::string line; std::getline(output, line);) {
        // Searching backwards from position 0 can match only at the start, so "GX: " later in a
        // line is kept. "GX: done" becomes "done", the prefix being four characters long.
        lines.push_back(line.rfind("GX: ", 0) == 0 ? line.substr(4) : line);
    }
    return lines;
}

}  // namespace gxtest
