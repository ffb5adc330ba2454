/*
 * Checks how a layer turns its touch, keypad and accelerometer switches into registrations with
 * the dispatchers, and how its events reach a script engine. A switch set before onEnter() is only
 * remembered; entering registers the layer, a change while it runs takes effect at once, and
 * onExit() takes the registrations back. The script tests install engines that log what they hear
 * or which handlers they get back. A test's helpers write into one shared log, so the order of
 * entries shows the order of events.
 */
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/keypad_dispatcher/GXKeypadDispatcher.h"
#include "gx/platform/linux/AccelerometerDispatcher.h"
#include "gx/script_support/GXScriptSupport.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "gx/touch_dispatcher/GXTouchHandler.h"
#include "tests/gx/RecordingScriptEngine.h"
#include "tests/gx/director/DirectorFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace gx;
typedef std::vector<std::string> Log;

// A script engine that logs the layer events it hears and answers a set value.
class LayerEventEngine : public gxtest::RecordingScriptEngine {
public:
    // The log is borrowed from the fixture, not owned; the engine only appends to it.
    LayerEventEngine(gxScriptType type, Log* log) : gxtest::RecordingScriptEngine(type), m_log(log) {}
    int executeLayerTouchEvent(GXLayer*, int eventType, GXTouch*) override
    {
        // The event number goes into the text as it came: 0 began, 1 moved, 2 ended, 3 cancelled.
        // The multi-touch version below uses the same numbers.
        m_log->push_back("touch " + std::to_string(eventType));
        return answer;
    }
    int executeLayerTouchesEvent(GXLayer*, int eventType, GXSet*) override
    {
        m_log->push_back("touches " + std::to_string(eventType));
        return answer;
    }
    int executeLayerKeypadEvent(GXLayer*, int eventType) override
    {
        m_log->push_back("key " + std::to_string(eventType));
        return answer;
    }
    int executeAccelerometerEvent(GXLayer*, GXAcceleration*) override
    {
        m_log->push_back("accelerate");
        return answer;
    }
    // What each layer event returns to the layer. For a touch that begins, 0 leaves it unclaimed
    // and 1 claims it.
    int answer = 0;

private:
    Log* m_log;
};

// A child that notes, when it enters, whether its parent layer was already
// registered for touches.
class WitnessNode : public GXNode {
public:
    WitnessNode(GXLayer* parent, Log* log) : m_parent(parent), m_log(log) {}
    void onEnter() override
    {
        // Looked up before the base onEnter(), at the moment the parent brings its children in;
        // the test thereby sees the order and not just the final state.
        bool registered = GXDirector::sharedDirector()->getTouchDispatcher()->findHandler(m_parent) != nullptr;
        m_log->push_back(registered ? "child enters after the registration" : "child enters first");
        GXNode::onEnter();
    }

private:
    GXLayer* m_parent;
    Log* m_log;
};

// Overrides the input callbacks to log them, which shows that an event arrived without any script
// engine being involved.
class KeyLayer : public GXLayer {
public:
    explicit KeyLayer(Log* log) : m_log(log) {}
    void keyBackClicked() override { m_log->push_back("back"); }
    void didAccelerate(GXAcceleration*) override { m_log->push_back("accelerate"); }

private:
    Log* m_log;
};

class LayerTest : public gxtest::DirectorTest {
protected:
    GXTouchDispatcher* touches() { return m_director->getTouchDispatcher(); }
    GXKeypadDispatcher* keys() { return m_director->getKeypadDispatcher(); }
    GXAccelerometerDelegate* accelerometerDelegate()
    {
        // Returned for pointer comparison with the layer under test; null means that nobody
        // listens.
        return AccelerometerDispatcher::sharedAccelerometerDispather()->delegate();
    }
    Log log;
};

TEST_F(LayerTest, NewLayerHasEveryInputOffAndTheWindowSize)
{
    GXLayer* layer = GXLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isAccelerometerEnabled());
    EXPECT_FALSE(layer->isKeypadEnabled());
    EXPECT_EQ(layer->getTouchMode(), kGXTouchesAllAtOnce);
    EXPECT_EQ(layer->getTouchPriority(), 0);
    EXPECT_TRUE(layer->getContentSize().equals(GXSize(kSize, kSize)));
    // The anchor is the centre but is ignored for positioning, so a layer's position places its
    // bottom-left corner.
    EXPECT_TRUE(layer->getAnchorPoint().equals(GXPoint(0.5f, 0.5f)));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
}

TEST_F(LayerTest, RegistrationKindFollowsTheModeOrTheScriptHandler)
{
    // kMulti and kSingle stand for a script handler registered with the multi-touch flag on or
    // off; kNone leaves the mode and priority of the layer itself in charge.
    enum Script { kNone, kMulti, kSingle };
    struct Case {
        const char* name;
        gxTouchesMode mode;
        int priority;
        Script script;
        bool targeted;
        int registeredPriority;
        bool swallows;
    };
    // A script handler wins over the layer's mode. The single-touch one makes even an all-at-once
    // layer targeted, at its own 7 instead of the layer's -10; the multi-touch one registers as
    // standard at 0, and both the 7 and the -10 are ignored.
    const Case cases[] = {
        {"all at once ignores the priority", kGXTouchesAllAtOnce, -10, kNone, false, 0, false},
        {"one by one at the priority, swallowing", kGXTouchesOneByOne, -10, kNone, true, -10, true},
        {"a multi-touch script handler makes it standard at 0", kGXTouchesOneByOne, -10, kMulti, false, 0, false},
        {"a single-touch script handler brings its own settings", kGXTouchesAllAtOnce, -10, kSingle, true, 7, false},
        {"the same in one-by-one mode", kGXTouchesOneByOne, -10, kSingle, true, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXLayer* layer = GXLayer::create();
        layer->setTouchMode(c.mode);
        layer->setTouchPriority(c.priority);
        if (c.script == kMulti) {
            layer->registerScriptTouchHandler(1, true, 7, false);
        } else if (c.script == kSingle) {
            layer->registerScriptTouchHandler(1, false, 7, false);
        }
        // The layer is not running yet, so this sets the flag only; the handler appears in
        // onEnter() with the mode, priority and script settings made before.
        layer->setTouchEnabled(true);
        layer->onEnter();
        GXTouchHandler* handler = touches()->findHandler(layer);
        ASSERT_NE(handler, nullptr);
        // The handler's class tells the two kinds apart. The cast gives null for a standard
        // handler, which has no swallowing to check.
        GXTargetedTouchHandler* targeted = dynamic_cast<GXTargetedTouchHandler*>(handler);
        EXPECT_EQ(targeted != nullptr, c.targeted);
        EXPECT_EQ(handler->getPriority(), c.registeredPriority);
        if (targeted) {
            EXPECT_EQ(targeted->isSwallowsTouches(), c.swallows);
        }
        layer->onExit();
        EXPECT_EQ(touches()->findHandler(layer), nullptr);
    }
}

TEST_F(LayerTest, TouchRegistersBeforeTheChildrenEnter)
{
    GXLayer* layer = GXLayer::create();
    layer->setTouchEnabled(true);
    EXPECT_EQ(touches()->findHandler(layer), nullptr) << "not running: nothing registered";
    // addChild() takes its own reference, so ours is released right after and the layer alone
    // keeps the child.
    WitnessNode* child = new WitnessNode(layer, &log);
    layer->addChild(child);
    child->release();
    layer->onEnter();
    EXPECT_EQ(log, Log{"child enters after the registration"});
    layer->setTouchEnabled(false);
    EXPECT_EQ(touches()->findHandler(layer), nullptr) << "switched off while running";
    layer->onExit();
}

TEST_F(LayerTest, KeypadAndAccelerometerWhileRunning)
{
    // Made with new, so the test owns it and releases it at the end, after onExit() has taken it
    // out of the dispatchers.
    KeyLayer* layer = new KeyLayer(&log);
    layer->init();
    layer->setKeypadEnabled(true);
    layer->setAccelerometerEnabled(true);
    keys()->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(log, Log{}) << "not running: not registered";
    EXPECT_NE(accelerometerDelegate(), layer);

    layer->onEnter();
    keys()->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(accelerometerDelegate(), layer);
    // Goes through the dispatcher to its delegate, so the second log entry proves the registration
    // and not just the pointer.
    AccelerometerDispatcher::sharedAccelerometerDispather()->accelerometerDidAccelerate(0.1, 0.2, 0.3, 4);
    EXPECT_EQ(log, (Log{"back", "accelerate"}));

    // The delegate is cleared by hand first; otherwise the next check would pass on the
    // registration left by onEnter().
    AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(nullptr);
    layer->onEnterTransitionDidFinish();
    EXPECT_EQ(accelerometerDelegate(), layer) << "the delegate again when the transition finished";

    layer->setAccelerometerInterval(0.5);
    EXPECT_DOUBLE_EQ(AccelerometerDispatcher::sharedAccelerometerDispather()->accelerometerInterval(), 0.5);
    layer->setAccelerometerEnabled(false);
    EXPECT_EQ(accelerometerDelegate(), nullptr);
    // With the accelerometer off the call has no effect on the dispatcher, which keeps the 0.5
    // from before.
    layer->setAccelerometerInterval(0.25);
    EXPECT_DOUBLE_EQ(AccelerometerDispatcher::sharedAccelerometerDispather()->accelerometerInterval(), 0.5)
        << "only while the accelerometer is on";
    layer->setAccelerometerEnabled(true);
    EXPECT_EQ(accelerometerDelegate(), layer);

    layer->onExit();
    // Emptied so that a key press still delivered after onExit() would be the one entry in the
    // log.
    log.clear();
    keys()->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(accelerometerDelegate(), nullptr);
    layer->release();
}

TEST_F(LayerTest, ChangedPriorityReRegistersTheSameDoesNothing)
{
    GXLayer* layer = GXLayer::create();
    layer->setTouchMode(kGXTouchesOneByOne);
    layer->setTouchEnabled(true);
    layer->onEnter();
    GXTouchHandler* first = touches()->findHandler(layer);
    ASSERT_NE(first, nullptr);
    // Kept alive on purpose: a freed handler's address could be used again for the new one, and
    // the comparison of pointers below would then mislead.
    first->retain();
    // 0 is the priority a layer starts with, so this is no change.
    layer->setTouchPriority(0);
    EXPECT_EQ(touches()->findHandler(layer), first) << "the same priority keeps the registration";
    layer->setTouchPriority(-5);
    GXTouchHandler* second = touches()->findHandler(layer);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getPriority(), -5);
    // The mode also takes effect while the layer runs: the targeted handler is replaced, not kept.
    layer->setTouchMode(kGXTouchesAllAtOnce);
    EXPECT_EQ(dynamic_cast<GXTargetedTouchHandler*>(touches()->findHandler(layer)), nullptr);
    first->release();
    layer->onExit();
}

TEST_F(LayerTest, BaseTouchBeganClaimsOnlyWithoutAnEngineOrWhenTheScriptSaysSo)
{
    // Has to be built before the engine is installed. A layer settles at its creation whether it
    // talks to scripts, as the end of this test shows when the same layer stays silent with an
    // engine present.
    GXLayer* bare = GXLayer::create();
    EXPECT_TRUE(bare->gxTouchBegan(nullptr, nullptr)) << "built without an engine";

    gxtest::ScopedScriptEngine scoped(kScriptTypeLua);
    LayerEventEngine* engine = new LayerEventEngine(kScriptTypeLua, &log);
    GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
    GXLayer* layer = GXLayer::create();
    EXPECT_FALSE(layer->gxTouchBegan(nullptr, nullptr));
    // Before this the engine answers 0 and the touch is refused. The engine was asked both times,
    // hence two "touch 0" entries in the log.
    engine->answer = 1;
    EXPECT_TRUE(layer->gxTouchBegan(nullptr, nullptr));
    layer->gxTouchMoved(nullptr, nullptr);
    layer->gxTouchEnded(nullptr, nullptr);
    layer->gxTouchCancelled(nullptr, nullptr);
    layer->gxTouchesBegan(nullptr, nullptr);
    layer->gxTouchesMoved(nullptr, nullptr);
    layer->gxTouchesEnded(nullptr, nullptr);
    layer->gxTouchesCancelled(nullptr, nullptr);
    layer->didAccelerate(nullptr);
    EXPECT_EQ(log, (Log{"touch 0", "touch 0", "touch 1", "touch 2", "touch 3", "touches 0", "touches 1", "touches 2",
                        "touches 3", "accelerate"}));
    // Emptied so that anything the bare layer forwards would stand out.
    log.clear();
    bare->gxTouchMoved(nullptr, nullptr);
    bare->didAccelerate(nullptr);
    EXPECT_EQ(log, Log{}) << "a layer built without an engine tells none";
}

TEST_F(LayerTest, LayerBuiltUnderAnEngineThatWasRemovedClaimsNothing)
{
    GXScriptEngineManager::sharedManager()->setScriptEngine(new LayerEventEngine(kScriptTypeLua, &log));
    GXLayer* layer = GXLayer::create();
    // A handler is registered, so the silence of the key event below comes from the removed engine
    // and not from a missing handler.
    layer->registerScriptKeypadHandler(1);
    GXScriptEngineManager::sharedManager()->removeScriptEngine();
    // The layer was built for scripts, so it does not fall back to the claim of a layer without an
    // engine; with nobody to ask the answer is false.
    EXPECT_FALSE(layer->gxTouchBegan(nullptr, nullptr));
    layer->gxTouchesBegan(nullptr, nullptr);
    layer->keyBackClicked();
    layer->didAccelerate(nullptr);
    EXPECT_EQ(log, Log{});
}

TEST_F(LayerTest, KeysForwardByHandlerOrUnderAJavaScriptEngine)
{
    gxtest::ScopedScriptEngine scoped(kScriptTypeJavascript);
    GXScriptEngineManager::sharedManager()->setScriptEngine(new LayerEventEngine(kScriptTypeJavascript, &log));
    GXLayer* layer = GXLayer::create();
    layer->keyBackClicked();
    layer->keyMenuClicked();
    // Key event 1 is back, 2 is menu.
    EXPECT_EQ(log, Log{"key 1"}) << "back forwards under JavaScript, menu needs a handler";
    log.clear();
    layer->registerScriptKeypadHandler(3);
    layer->keyBackClicked();
    layer->keyMenuClicked();
    EXPECT_EQ(log, (Log{"key 1", "key 2"}));
}

TEST_F(LayerTest, ScriptHandlerEntriesAreReplacedAndGivenBack)
{
    gxtest::ScopedScriptEngine scoped(kScriptTypeLua);
    GXLayer* layer = new GXLayer();
    layer->init();
    layer->registerScriptTouchHandler(1, false, 3, true);
    // Replaces the entry for handler 1. The defaults make the new entry single-touch.
    layer->registerScriptTouchHandler(2);
    EXPECT_EQ(layer->getScriptTouchHandlerEntry()->getHandler(), 2);
    EXPECT_FALSE(layer->getScriptTouchHandlerEntry()->isMultiTouches());
    layer->registerScriptKeypadHandler(3);
    layer->registerScriptKeypadHandler(4);
    layer->registerScriptAccelerateHandler(5);
    layer->unregisterScriptAccelerateHandler();
    // A second call finds no entry and changes nothing; handler 5 is still given back just once.
    layer->unregisterScriptAccelerateHandler();
    EXPECT_EQ(layer->getScriptAccelerateHandlerEntry(), nullptr);
    layer->registerScriptAccelerateHandler(6);
    // Lets go of autoreleased objects, so that the entries replaced so far have reported their
    // handlers before the list is read.
    GXPoolManager::sharedPoolManager()->pop();
    std::vector<int> replaced = scoped.engine->removedHandlers;
    // Sorted because the order in which replaced entries go away is not part of the check.
    std::sort(replaced.begin(), replaced.end());
    EXPECT_EQ(replaced, (std::vector<int>{1, 3, 5}));
    layer->release();
    // Skips the three handlers already checked. What the layer's destruction adds is compared
    // unsorted, so here the order counts: 2, 4, 6.
    EXPECT_EQ(std::vector<int>(scoped.engine->removedHandlers.begin() + 3, scoped.engine->removedHandlers.end()),
              (std::vector<int>{2, 4, 6}))
        << "touch, keypad, accelerometer";
}

}  // namespace
