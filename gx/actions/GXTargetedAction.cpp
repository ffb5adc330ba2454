/*
 * Redirects an action to a node of its own choosing while being scheduled on another. The duration
 * is taken from the inner action, so progress values pass through unchanged. Whether the inner
 * action runs is decided once, at the start, and kept in m_bActionStarted; update and stop follow
 * that flag and not the forced target's current value.
 */
#include "gx/actions/GXTargetedAction.h"

#include "gx/actions/GXCopyTarget.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/platform/GXCommon.h"

namespace gx {

GXTargetedAction::GXTargetedAction() : m_pForcedTarget(nullptr), m_pAction(nullptr), m_bActionStarted(false) {}

GXTargetedAction::~GXTargetedAction()
{
    if (m_pForcedTarget) {
        m_pForcedTarget->release();
    }
    if (m_pAction) {
        m_pAction->release();
    }
}

GXTargetedAction* GXTargetedAction::create(GXNode* target, GXFiniteTimeAction* action)
{
    if (!action) {
        GXLog("a targeted action needs an action to run");
        return nullptr;
    }
    GXTargetedAction* targeted = new GXTargetedAction();
    targeted->initWithTarget(target, action);
    targeted->autorelease();
    return targeted;
}

bool GXTargetedAction::initWithTarget(GXNode* target, GXFiniteTimeAction* action)
{
    initWithDuration(action->getDuration());
    setForcedTarget(target);
    // Retained before the old action is released, in case both are the same.
    action->retain();
    if (m_pAction) {
        m_pAction->release();
    }
    m_pAction = action;
    return true;
}

GXObject* GXTargetedAction::copyWithZone(GXZone* zone)
{
    GXCopyTarget<GXTargetedAction> copy(zone);
    GXActionInterval::copyWithZone(copy.zone());
    GXFiniteTimeAction* action = static_cast<GXFiniteTimeAction*>(m_pAction->copy());
    // The copy retains the same forced target but has its own inner action, so the two can run
    // without sharing progress.
    copy.get()->initWithTarget(m_pForcedTarget, action);
    action->release();
    return copy.get();
}

void GXTargetedAction::startWithTarget(GXNode* target)
{
    GXActionInterval::startWithTarget(target);
    // A forced target set after this point does not start the inner action; that takes another
    // start.
    m_bActionStarted = m_pForcedTarget != nullptr;
    if (m_bActionStarted) {
        m_pAction->startWithTarget(m_pForcedTarget);
    }
}

void GXTargetedAction::stop()
{
    if (m_bActionStarted) {
        m_pAction->stop();
        // Clearing the flag makes a second stop, or an update after the stop, do nothing.
        m_bActionStarted = false;
    }
}

void GXTargetedAction::update(float t)
{
    if (m_bActionStarted) {
        m_pAction->update(t);
    }
}

GXNode* GXTargetedAction::getForcedTarget()
{
    return m_pForcedTarget;
}

void GXTargetedAction::setForcedTarget(GXNode* forcedTarget)
{
    // Also covers null passed while none is set.
    if (forcedTarget == m_pForcedTarget) {
        return;
    }
    // The new node is retained first because releasing the old one might drop the last other
    // reference to it.
    if (forcedTarget) {
        forcedTarget->retain();
    }
    if (m_pForcedTarget) {
        m_pForcedTarget->release();
    }
    m_pForcedTarget = forcedTarget;
}

}  // namespace gx
