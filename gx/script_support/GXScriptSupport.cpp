/*
 * Connects engine objects to an embedded script engine. Handler entries carry a script handler and
 * give it back to the installed engine when they are destroyed, reaching it through the shared
 * manager. The manager owns at most one engine and is created on first use without a lock. The
 * protocol's default methods do nothing and answer 0 or false, so an engine overrides just the
 * events it cares about.
 */
#include "gx/script_support/GXScriptSupport.h"

#include <atomic>

namespace gx {

namespace {
// Atomic: objects destroyed on loader threads ask for the manager too.
std::atomic<GXScriptEngineManager*> s_pSharedManager{nullptr};
}  // namespace

// GXScriptHandlerEntry

GXScriptHandlerEntry::GXScriptHandlerEntry(int handler) : m_nHandler(handler)
{
    // One counter for entries of the derived types too, as they all pass through this constructor;
    // the first id is 1.
    static int s_nLastEntryId = 0;
    m_nEntryId = ++s_nLastEntryId;
}

GXScriptHandlerEntry::~GXScriptHandlerEntry()
{
    // Without an engine there is nothing to give the handler back to.
    if (GXScriptEngineProtocol* engine = GXScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->removeScriptHandler(m_nHandler);
    }
}

GXScriptHandlerEntry* GXScriptHandlerEntry::create(int handler)
{
    GXScriptHandlerEntry* entry = new GXScriptHandlerEntry(handler);
    // The caller must retain the entry to keep it beyond the current autorelease pool.
    entry->autorelease();
    return entry;
}

// GXTouchScriptHandlerEntry

GXTouchScriptHandlerEntry::GXTouchScriptHandlerEntry(int handler, bool isMultiTouches, int priority,
                                                     bool swallowsTouches)
    : GXScriptHandlerEntry(handler),
      m_bIsMultiTouches(isMultiTouches),
      m_nPriority(priority),
      m_bSwallowsTouches(swallowsTouches)
{
}

GXTouchScriptHandlerEntry* GXTouchScriptHandlerEntry::create(int handler, bool isMultiTouches, int priority,
                                                             bool swallowsTouches)
{
    GXTouchScriptHandlerEntry* entry = new GXTouchScriptHandlerEntry(handler, isMultiTouches, priority, swallowsTouches);
    entry->autorelease();
    return entry;
}

// GXScriptEngineProtocol: the events an engine leaves alone.

void GXScriptEngineProtocol::removeScriptHandler(int) {}

int GXScriptEngineProtocol::reallocateScriptHandler(int)
{
    // 0 means no handler, so a copy made with this default has no script function.
    return 0;
}

int GXScriptEngineProtocol::executeString(const char*)
{
    return 0;
}

int GXScriptEngineProtocol::executeScriptFile(const char*)
{
    return 0;
}

int GXScriptEngineProtocol::executeGlobalFunction(const char*)
{
    return 0;
}

int GXScriptEngineProtocol::executeNodeEvent(GXNode*, int)
{
    return 0;
}

int GXScriptEngineProtocol::executeMenuItemEvent(GXMenuItem*)
{
    return 0;
}

int GXScriptEngineProtocol::executeNotificationEvent(GXNotificationCenter*, const char*)
{
    return 0;
}

int GXScriptEngineProtocol::executeCallFuncActionEvent(GXCallFunc*, GXObject*)
{
    return 0;
}

int GXScriptEngineProtocol::executeSchedule(int, float, GXNode*)
{
    return 0;
}

int GXScriptEngineProtocol::executeLayerTouchesEvent(GXLayer*, int, GXSet*)
{
    return 0;
}

int GXScriptEngineProtocol::executeLayerTouchEvent(GXLayer*, int, GXTouch*)
{
    return 0;
}

int GXScriptEngineProtocol::executeLayerKeypadEvent(GXLayer*, int)
{
    return 0;
}

int GXScriptEngineProtocol::executeAccelerometerEvent(GXLayer*, GXAcceleration*)
{
    return 0;
}

int GXScriptEngineProtocol::executeEvent(int, const char*, GXObject*, const char*)
{
    return 0;
}

bool GXScriptEngineProtocol::handleAssert(const char*)
{
    return false;
}

// GXScriptEngineManager

GXScriptEngineManager::~GXScriptEngineManager()
{
    removeScriptEngine();
}

GXScriptEngineManager* GXScriptEngineManager::sharedManager()
{
    GXScriptEngineManager* manager = s_pSharedManager.load(std::memory_order_acquire);
    if (manager) {
        return manager;
    }
    // Two first uses at once: one manager wins, the other is dropped.
    auto* created = new GXScriptEngineManager();
    // On failure the exchange puts the winner's pointer into manager, which is what the last line
    // returns. The release half makes the new object's contents visible to threads that load the
    // pointer with acquire.
    if (s_pSharedManager.compare_exchange_strong(manager, created, std::memory_order_acq_rel)) {
        return created;
    }
    delete created;
    return manager;
}

void GXScriptEngineManager::purgeSharedManager()
{
    // The slot is emptied before the delete: an object destroyed along with the engine that asks
    // for the manager gets a new one without an engine, not the one being torn down.
    delete s_pSharedManager.exchange(nullptr, std::memory_order_acq_rel);
}

void GXScriptEngineManager::setScriptEngine(GXScriptEngineProtocol* scriptEngine)
{
    // Installing the installed engine again must not delete it under itself.
    if (scriptEngine == m_pScriptEngine) {
        return;
    }
    // The manager takes ownership of the new engine. The old one is gone before the new one is
    // installed, so code run by its destructor finds no engine.
    removeScriptEngine();
    m_pScriptEngine = scriptEngine;
}

void GXScriptEngineManager::removeScriptEngine()
{
    // Detached first: objects the engine destroys ask for the engine.
    GXScriptEngineProtocol* scriptEngine = m_pScriptEngine;
    m_pScriptEngine = nullptr;
    // Deleting null is harmless, so this may be called with no engine installed.
    delete scriptEngine;
}

}  // namespace gx
