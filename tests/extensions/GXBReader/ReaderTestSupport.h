#ifndef TESTS_EXTENSIONS_GXBREADER_READERTESTSUPPORT_H
#define TESTS_EXTENSIONS_GXBREADER_READERTESTSUPPORT_H

#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"
#include "extensions/GXBReader/GXNodeLoader.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gx {
class GXActionManager;
namespace extension {
class GXBReader;
class GXNodeLoaderLibrary;
}  // namespace extension
}  // namespace gx

namespace gxtest {

typedef std::vector<std::string> Log;

// The folder the fixtures were written to, ending in "/".
std::string fixturesFolder();
std::vector<unsigned char> fixtureBytes(const std::string& name);

// The owner of a read, as a screen is: takes every named node except those
// it refuses, and resolves the handlers "onTap", "onCallback".
class Owner : public gx::GXObject,
              public gx::extension::GXBSelectorResolver,
              public gx::extension::GXBMemberVariableAssigner {
public:
    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::CallFuncNSelector onResolveGXBGXCallFuncSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target, const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    bool onAssignGXBCustomProperty(gx::GXObject* target, const char* name, gx::extension::GXBValue* value) override;

    void onTap(gx::GXObject* sender);
    void onOther(gx::GXObject* sender);
    void onControl(gx::GXObject* sender, unsigned int event);
    void onCallback(gx::GXNode* node);

    std::map<std::string, gx::GXNode*> members;  // not retained
    std::set<std::string> refused;               // names it does not take
    Log asked;                                    // "kind name" of every call in
    Log called;                                   // handlers run, "name" and what they got
    bool takesEverything = false;                 // every name and handler
};

// The reader's own assigner and resolver.
class ReaderHelper : public gx::extension::GXBSelectorResolver, public gx::extension::GXBMemberVariableAssigner {
public:
    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target, const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    bool onAssignGXBCustomProperty(gx::GXObject* target, const char* name, gx::extension::GXBValue* value) override;

    Log asked;
};

// A node that takes named nodes (as a document root) and custom properties,
// except the custom property "unwanted".
class AssignerNode : public gx::GXNode, public gx::extension::GXBMemberVariableAssigner {
public:
    static AssignerNode* create();
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    bool onAssignGXBCustomProperty(gx::GXObject* target, const char* name, gx::extension::GXBValue* value) override;

    std::map<std::string, gx::GXNode*> members;
    Log customProperties;  // "name value"
};

// A node that keeps the handlers its "block" and "ccControl" resolved to.
class ButtonNode : public gx::GXNode {
public:
    static ButtonNode* create();

    bool hasBlock = false;
    gx::extension::BlockData block{};
    bool hasControl = false;
    gx::extension::BlockGXControlData control{};
};

// Tiny loaders the tests register for their own class names.
class AssignerNodeLoader : public gx::extension::GXNodeLoader {
public:
    static AssignerNodeLoader* create();

protected:
    gx::GXNode* createGXNode(gx::GXNode* parent, gx::extension::GXBReader* reader) override;
};

class ButtonNodeLoader : public gx::extension::GXNodeLoader {
public:
    static ButtonNodeLoader* create();

protected:
    gx::GXNode* createGXNode(gx::GXNode* parent, gx::extension::GXBReader* reader) override;
    void onHandlePropTypeBlock(gx::GXNode* node, gx::GXNode* parent, const char* name,
                               gx::extension::BlockData* block, gx::extension::GXBReader* reader) override;
    void onHandlePropTypeBlockGXControl(gx::GXNode* node, gx::GXNode* parent, const char* name,
                                        gx::extension::BlockGXControlData* control,
                                        gx::extension::GXBReader* reader) override;
};

class TestSpriteLoader : public gx::extension::GXNodeLoader {
public:
    static TestSpriteLoader* create();

protected:
    gx::GXNode* createGXNode(gx::GXNode* parent, gx::extension::GXBReader* reader) override;
    void onHandlePropTypeSpriteFrame(gx::GXNode* node, gx::GXNode* parent, const char* name,
                                     gx::GXSpriteFrame* frame, gx::extension::GXBReader* reader) override;
};

// Standard output of the call, line by line without the "GX: " prefix.
Log logOf(const std::function<void()>& call);

// A default library with the three test classes.
gx::extension::GXNodeLoaderLibrary* testLibrary();

// Hears completed timelines; may run something when it does.
class RecordingDelegate : public gx::extension::GXBAnimationManagerDelegate {
public:
    void completedAnimationSequenceNamed(const char* name) override;

    Log heard;
    std::function<void(const char*)> then;
};

// Reads fixtures into node trees with an owner, the reader's own helper and
// the test library, the fixtures folder as bundle; checks at the end that
// every engine object made during the test is gone.
class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The root of the fixture, read from its bytes (not through the byte cache).
    gx::GXNode* read(const std::string& name, const gx::GXSize& parentSize = gx::GXSize(768, 1024));
    gx::extension::GXBReader* reader() const { return m_reader; }
    // Deletes the reader now, as screens do after a read.
    void dropReader();
    // Makes the node run (its actions then step); it exits at the end of the test.
    void enter(gx::GXNode* node);
    void step(float dt, int times = 1);

    Owner* owner = nullptr;
    ReaderHelper helper;
    gx::GXActionManager* manager = nullptr;

private:
    gx::extension::GXBReader* m_reader = nullptr;
    std::vector<gx::GXNode*> m_entered;  // retained
    long m_baseline = 0;
};

}  // namespace gxtest

#endif
