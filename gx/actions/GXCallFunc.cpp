/*
 * Runs a callback as an instant action: update ignores the time and calls execute, which invokes
 * the selector on its target and then the script handler through the engine. The action owns a
 * reference to the target and the handler itself, so the destructor gives both back and a copy
 * takes its own. execute is virtual, which lets a subclass change what the callbacks receive and
 * keep this ownership.
 */
#include "gx/actions/GXCallFunc.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/script_support/GXScriptSupport.h"

namespace gx {

namespace {
// Asked for anew at each use, and callers check for null, since an engine may not be installed.
GXScriptEngineProtocol* scriptEngine()
{
    return GXScriptEngineManager::sharedManager()->getScriptEngine();
}
}  // namespace

GXCallFunc::GXCallFunc() : m_pSelectorTarget(nullptr), m_nScriptHandler(0), m_pCallFunc(nullptr) {}

GXCallFunc::~GXCallFunc()
{
    if (m_nScriptHandler != 0) {
        if (GXScriptEngineProtocol* engine = scriptEngine()) {
            engine->removeScriptHandler(m_nScriptHandler);
        }
    }
    if (m_pSelectorTarget) {
        m_pSelectorTarget->release();
    }
}

GXCallFunc* GXCallFunc::create(GXObject* selectorTarget, CallFuncSelector selector)
{
    GXCallFunc* action = new GXCallFunc();
    action->initWithTarget(selectorTarget);
    action->m_pCallFunc = selector;
    action->autorelease();
    return action;
}

GXCallFunc* GXCallFunc::create(int handler)
{
    GXCallFunc* action = new GXCallFunc();
    action->m_nScriptHandler = handler;
    action->autorelease();
    return action;
}

bool GXCallFunc::initWithTarget(GXObject* selectorTarget)
{
    // The new target is retained before the old one is released, so passing the object already
    // held cannot destroy it in between.
    if (selectorTarget) {
        selectorTarget->retain();
    }
    if (m_pSelectorTarget) {
        m_pSelectorTarget->release();
    }
    m_pSelectorTarget = selectorTarget;
    return true;
}

void GXCallFunc::copyCallFuncFields(GXCallFunc* copy)
{
    copy->initWithTarget(m_pSelectorTarget);
    copy->m_pCallFunc = m_pCallFunc;
    // The copy owns a handler of its own, so either can be destroyed first.
    GXScriptEngineProtocol* engine = scriptEngine();
    // Without an engine the copy's handler stays 0, so its destructor will not remove the handler
    // that belongs to the original.
    if (m_nScriptHandler > 0 && engine) {
        copy->m_nScriptHandler = engine->reallocateScriptHandler(m_nScriptHandler);
    }
}

GXObject* GXCallFunc::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXCallFunc> copy(zone);
    GXActionInstant::copyWithZone(copy.zone());
    copyCallFuncFields(copy.get());
    return copy.get();
}

void GXCallFunc::update(float)
{
    execute();
}

void GXCallFunc::execute()
{
    // An action made from a script handler has neither a selector nor a target and goes straight
    // on to the handler.
    if (m_pCallFunc && m_pSelectorTarget) {
        // Through locals: GCC's undefined-behaviour checks misread a member
        // call through a member pointer held in a field.
        GXObject* selectorTarget = m_pSelectorTarget;
        CallFuncSelector selector = m_pCallFunc;
        (selectorTarget->*selector)();
    }
    if (m_nScriptHandler != 0) {
        if (GXScriptEngineProtocol* engine = scriptEngine()) {
            // The null stands for the node: this class passes none, while GXCallFuncN overrides
            // execute to pass its target.
            engine->executeCallFuncActionEvent(this, nullptr);
        }
    }
}

}  // namespace gx
