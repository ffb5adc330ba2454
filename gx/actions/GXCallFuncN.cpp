/*
 * Calls back with the node the action runs on. The class keeps its selector in m_pCallFuncN, apart
 * from the inherited one, and overrides execute, which the inherited update calls. The retained
 * selector target and the script handler stay in the base class's care.
 */
#include "gx/actions/GXCallFuncN.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/script_support/GXScriptSupport.h"

#include <typeinfo>

namespace gx {

GXCallFuncN::GXCallFuncN() : m_pCallFuncN(nullptr) {}

GXCallFuncN* GXCallFuncN::create(GXObject* selectorTarget, CallFuncNSelector selector)
{
    GXCallFuncN* action = new GXCallFuncN();
    action->initWithTarget(selectorTarget, selector);
    action->autorelease();
    return action;
}

GXCallFuncN* GXCallFuncN::create(int handler)
{
    GXCallFuncN* action = new GXCallFuncN();
    action->m_nScriptHandler = handler;
    action->autorelease();
    return action;
}

bool GXCallFuncN::initWithTarget(GXObject* selectorTarget, CallFuncNSelector selector)
{
    GXCallFunc::initWithTarget(selectorTarget);
    m_pCallFuncN = selector;
    return true;
}

GXObject* GXCallFuncN::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXCallFuncN> copy(zone);
    // Skips GXCallFunc's copyWithZone on purpose: it also calls copyCallFuncFields, and a second
    // call would allocate another script handler and lose track of the first.
    GXActionInstant::copyWithZone(copy.zone());
    copyCallFuncFields(copy.get());
    copy.get()->m_pCallFuncN = m_pCallFuncN;
    return copy.get();
}

void GXCallFuncN::execute()
{
    // The inherited m_pCallFunc plays no part here, because this override does not call the base
    // class's execute.
    if (m_pCallFuncN && m_pSelectorTarget) {
        // Through locals: GCC's undefined-behaviour checks misread a member
        // call through a member pointer held in a field.
        GXObject* selectorTarget = m_pSelectorTarget;
        CallFuncNSelector selector = m_pCallFuncN;
        GXNode* node = m_pTarget;
        (selectorTarget->*selector)(node);
    }
    if (m_nScriptHandler != 0) {
        if (GXScriptEngineProtocol* engine = GXScriptEngineManager::sharedManager()->getScriptEngine()) {
            engine->executeCallFuncActionEvent(this, m_pTarget);
        }
    }
}

long GXCallFuncN::getClassTypeInfo()
{
    // Hashed on the first call and kept for later ones.
    static const long id = static_cast<long>(gxTypeNameHash(typeid(GXCallFunc).name()));
    return id;
}

}  // namespace gx
