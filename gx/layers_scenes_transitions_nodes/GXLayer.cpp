/*
 * A node the size of the window that takes touch, accelerometer and keypad input and passes it to
 * the script engine. Each kind of input has a flag: its setter changes the registration at once
 * while the layer runs and otherwise only stores the flag, onEnter registers what the flags ask
 * for, and onExit withdraws it with the flags kept. Script handler entries are retained by the
 * layer; the touch entry decides how touches are registered, and the keypad entry lets key events
 * through to the engine.
 */
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include "gx/GXDirector.h"
#include "gx/keypad_dispatcher/GXKeypadDispatcher.h"
#include "gx/platform/GXAccelerometer.h"
#include "gx/script_support/GXScriptSupport.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

namespace gx {

namespace {

// Layer touch events as the script engine numbers them.
enum { kTouchBegan = 0, kTouchMoved, kTouchEnded, kTouchCancelled };

// Takes the slot by reference and nulls it, so a second call, as from the destructor after an
// unregister, does nothing.
template <typename Entry>
void clearEntry(Entry*& slot)
{
    if (slot) {
        slot->release();
        slot = nullptr;
    }
}

// The new entry, which must not be null, is retained before the old one is released; in the other
// order, putting back the entry already in the slot could destroy it.
template <typename Entry>
void replaceEntry(Entry*& slot, Entry* entry)
{
    entry->retain();
    clearEntry(slot);
    slot = entry;
}

// Looked up anew for each event, so an engine installed or removed later counts from the next
// event on. It can be null, and the input handlers test for that.
GXScriptEngineProtocol* scriptEngine()
{
    return GXScriptEngineManager::sharedManager()->getScriptEngine();
}

// The engine that hears unhandled input: none for a layer built without one.
GXScriptEngineProtocol* inputEngine(int scriptType)
{
    return scriptType != kScriptTypeNone ? scriptEngine() : nullptr;
}

}  // namespace

GXLayer::GXLayer()
    : m_bTouchEnabled(false),
      m_bAccelerometerEnabled(false),
      m_bKeypadEnabled(false),
      m_pScriptTouchHandlerEntry(nullptr),
      m_pScriptKeypadHandlerEntry(nullptr),
      m_pScriptAccelerateHandlerEntry(nullptr),
      m_nTouchPriority(0),
      m_eTouchMode(kGXTouchesAllAtOnce)
{
    // The position places the layer's corner, while scaling and rotation still turn on the anchor,
    // its centre: a 480 by 320 layer at (0, 0) fills a window of that size and rotates about (240,
    // 160).
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(GXPoint(0.5f, 0.5f));
}

GXLayer::~GXLayer()
{
    clearEntry(m_pScriptTouchHandlerEntry);
    clearEntry(m_pScriptKeypadHandlerEntry);
    clearEntry(m_pScriptAccelerateHandlerEntry);
}

GXLayer* GXLayer::create()
{
    GXLayer* layer = new GXLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GXLayer::init()
{
    // The layer takes its size from the director's window, so with no current director init fails
    // and create answers null.
    GXDirector* director = GXDirector::currentDirector();
    if (!director || !GXNode::init()) {
        return false;
    }
    setContentSize(director->getWinSize());
    m_bTouchEnabled = false;
    m_bAccelerometerEnabled = false;
    return true;
}

// Registration

void GXLayer::registerWithTouchDispatcher()
{
    GXTouchDispatcher* dispatcher = GXDirector::sharedDirector()->getTouchDispatcher();
    // A script entry overrides the layer's own mode and priority. Both standard registrations use
    // 0, so a priority counts only for targeted touches: with kGXTouchesAllAtOnce, a layer
    // priority of -5 is stored but 0 is registered.
    if (m_pScriptTouchHandlerEntry) {
        if (m_pScriptTouchHandlerEntry->isMultiTouches()) {
            dispatcher->addStandardDelegate(this, 0);
        } else {
            dispatcher->addTargetedDelegate(this, m_pScriptTouchHandlerEntry->getPriority(),
                                            m_pScriptTouchHandlerEntry->getSwallowsTouches());
        }
        return;
    }
    if (m_eTouchMode == kGXTouchesAllAtOnce) {
        dispatcher->addStandardDelegate(this, 0);
    } else {
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
    }
}

// Stores the entry without telling the dispatcher, which learns of it in
// registerWithTouchDispatcher. Register the handler before touches are enabled on a running layer,
// or before the layer enters.
void GXLayer::registerScriptTouchHandler(int handler, bool isMultiTouches, int priority, bool swallowsTouches)
{
    unregisterScriptTouchHandler();
    replaceEntry(m_pScriptTouchHandlerEntry,
                 GXTouchScriptHandlerEntry::create(handler, isMultiTouches, priority, swallowsTouches));
}

void GXLayer::unregisterScriptTouchHandler()
{
    clearEntry(m_pScriptTouchHandlerEntry);
}

void GXLayer::registerScriptKeypadHandler(int handler)
{
    replaceEntry(m_pScriptKeypadHandlerEntry, GXScriptHandlerEntry::create(handler));
}

void GXLayer::unregisterScriptKeypadHandler()
{
    clearEntry(m_pScriptKeypadHandlerEntry);
}

void GXLayer::registerScriptAccelerateHandler(int handler)
{
    replaceEntry(m_pScriptAccelerateHandlerEntry, GXScriptHandlerEntry::create(handler));
}

void GXLayer::unregisterScriptAccelerateHandler()
{
    clearEntry(m_pScriptAccelerateHandlerEntry);
}

// Switches

bool GXLayer::isTouchEnabled()
{
    return m_bTouchEnabled;
}

void GXLayer::setTouchEnabled(bool enabled)
{
    // An equal value must stop here, or the dispatcher would be asked to add this layer twice or
    // to remove it when it is not registered.
    if (enabled == m_bTouchEnabled) {
        return;
    }
    m_bTouchEnabled = enabled;
    // Outside a running scene the flag is enough: onEnter registers from it.
    if (!m_bRunning) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        GXDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    }
}

void GXLayer::setTouchMode(gxTouchesMode mode)
{
    if (mode == m_eTouchMode) {
        return;
    }
    m_eTouchMode = mode;
    // The dispatcher was given the mode at registration, so the layer has to register again.
    // Switching off first is needed because setTouchEnabled ignores an equal value. On a layer
    // that is not running this just flips the flag twice.
    if (m_bTouchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

gxTouchesMode GXLayer::getTouchMode()
{
    return m_eTouchMode;
}

void GXLayer::setTouchPriority(int priority)
{
    if (priority == m_nTouchPriority) {
        return;
    }
    m_nTouchPriority = priority;
    // Registers again for the same reason as setTouchMode: going from 0 to -1 in a targeted mode
    // reaches the dispatcher only through a new addTargetedDelegate.
    if (m_bTouchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

int GXLayer::getTouchPriority()
{
    return m_nTouchPriority;
}

bool GXLayer::isAccelerometerEnabled()
{
    return m_bAccelerometerEnabled;
}

void GXLayer::setAccelerometerEnabled(bool enabled)
{
    if (enabled == m_bAccelerometerEnabled) {
        return;
    }
    m_bAccelerometerEnabled = enabled;
    if (m_bRunning) {
        // The accelerometer is given its receiver, or null for none, rather than having delegates
        // added and removed as the touch and keypad dispatchers do.
        GXDirector::sharedDirector()->getAccelerometer()->setDelegate(enabled ? this : nullptr);
    }
}

void GXLayer::setAccelerometerInterval(double interval)
{
    // The interval is not remembered: set while the accelerometer is off or the layer is not
    // running, it is dropped. Call this after enabling, on a layer that has entered.
    if (m_bAccelerometerEnabled && m_bRunning) {
        GXDirector::sharedDirector()->getAccelerometer()->setAccelerometerInterval(static_cast<float>(interval));
    }
}

bool GXLayer::isKeypadEnabled()
{
    return m_bKeypadEnabled;
}

void GXLayer::setKeypadEnabled(bool enabled)
{
    if (enabled == m_bKeypadEnabled) {
        return;
    }
    m_bKeypadEnabled = enabled;
    if (!m_bRunning) {
        return;
    }
    GXKeypadDispatcher* dispatcher = GXDirector::sharedDirector()->getKeypadDispatcher();
    if (enabled) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

// Life cycle

void GXLayer::onEnter()
{
    GXDirector* director = GXDirector::sharedDirector();
    // Comes before GXNode::onEnter, which enters the children, so that a parent layer registers
    // for touches ahead of its child layers.
    if (m_bTouchEnabled) {
        registerWithTouchDispatcher();
    }
    GXNode::onEnter();
    if (m_bAccelerometerEnabled) {
        director->getAccelerometer()->setDelegate(this);
    }
    if (m_bKeypadEnabled) {
        director->getKeypadDispatcher()->addDelegate(this);
    }
}

void GXLayer::onExit()
{
    GXDirector* director = GXDirector::sharedDirector();
    // Works on the dispatchers directly instead of calling the setters, which would clear the
    // flags; as they stay set, the next onEnter registers the same input again.
    if (m_bTouchEnabled) {
        director->getTouchDispatcher()->removeDelegate(this);
    }
    if (m_bAccelerometerEnabled) {
        director->getAccelerometer()->setDelegate(nullptr);
    }
    if (m_bKeypadEnabled) {
        director->getKeypadDispatcher()->removeDelegate(this);
    }
    GXNode::onExit();
}

void GXLayer::onEnterTransitionDidFinish()
{
    // During a transition the outgoing scene can exit after this layer has entered, and a layer's
    // onExit sets the delegate to null. Setting it again here brings the readings back.
    if (m_bAccelerometerEnabled) {
        GXDirector::sharedDirector()->getAccelerometer()->setDelegate(this);
    }
    GXNode::onEnterTransitionDidFinish();
}

// Default input handlers: the script engine's, when one was installed.

bool GXLayer::gxTouchBegan(GXTouch* touch, GXEvent*)
{
    // A layer without a script type claims each touch it is offered. Otherwise the engine's answer
    // decides, nonzero meaning claimed, and with no engine installed the touch is left to others.
    if (m_eScriptType == kScriptTypeNone) {
        return true;
    }
    GXScriptEngineProtocol* engine = inputEngine(m_eScriptType);
    return engine && engine->executeLayerTouchEvent(this, kTouchBegan, touch) != 0;
}

void GXLayer::gxTouchMoved(GXTouch* touch, GXEvent*)
{
    if (GXScriptEngineProtocol* engine = inputEngine(m_eScriptType)) {
        engine->executeLayerTouchEvent(this, kTouchMoved, touch);
    }
}

void GXLayer::gxTouchEnded(GXTouch* touch, GXEvent*)
{
    if (GXScriptEngineProtocol* engine = inputEngine(m_eScriptType)) {
        engine->executeLayerTouchEvent(this, kTouchEnded, touch);
    }
}

void GXLayer::gxTouchCancelled(GXTouch* touch, GXEvent*)
{
    if (GXScriptEngineProtocol* engine = inputEngine(m_eScriptType)) {
        engine->executeLayerTouchEvent(this, kTouchCancelled, touch);
    }
}

// The whole set goes to the engine in one call, under the same event numbers as single touches;
// the engine tells them apart by the method called.
void GXLayer::gxTouchesBegan(GXSet* touches, GXEvent*)
{
    if (GXScriptEngineProtocol* engine = inputEngine(m_eScriptType)) {
        engine->executeLayerTouchesEvent(this, kTouchBegan, touches);
    }
}

void GXLayer::gxTouchesMoved(GXSet* touches, GXEvent*)
{
    if (GXScriptEngineProtocol* engine = inputEngine(m_eScriptType)) {
        engine->executeLayerTouchesEvent(this, kTouchMoved, touches);
    }
}

void GXLayer::gxTouchesEnded(GXSet* touches, GXEvent*)
{
    if (GXScriptEngineProtocol* engine = inputEngine(m_eScriptType)) {
        engine->executeLayerTouchesEvent(this, kTouchEnded, touches);
    }
}

void GXLayer::gxTouchesCancelled(GXSet* touches, GXEvent*)
{
    if (GXScriptEngineProtocol* engine = inputEngine(m_eScriptType)) {
        engine->executeLayerTouchesEvent(this, kTouchCancelled, touches);
    }
}

void GXLayer::didAccelerate(GXAcceleration* acceleration)
{
    if (GXScriptEngineProtocol* engine = inputEngine(m_eScriptType)) {
        engine->executeAccelerometerEvent(this, acceleration);
    }
}

void GXLayer::keyBackClicked()
{
    GXScriptEngineProtocol* engine = scriptEngine();
    // Key events depend on a registered handler, not on the script type alone, hence scriptEngine
    // rather than inputEngine. A Javascript layer is the exception: it hears the back key even
    // without an entry.
    if (engine && (m_pScriptKeypadHandlerEntry || m_eScriptType == kScriptTypeJavascript)) {
        engine->executeLayerKeypadEvent(this, kTypeBackClicked);
    }
}

void GXLayer::keyMenuClicked()
{
    GXScriptEngineProtocol* engine = scriptEngine();
    // No Javascript exception here: without a keypad entry the menu key is ignored for every
    // script type.
    if (engine && m_pScriptKeypadHandlerEntry) {
        engine->executeLayerKeypadEvent(this, kTypeMenuClicked);
    }
}

}  // namespace gx
