// GXNode: its action manager and scheduler, and the shortcuts that run
// actions and schedule updates and selectors with this node as the target.
#include "gx/base_nodes/GXNode.h"

#include "gx/GXScheduler.h"
#include "gx/actions/GXAction.h"
#include "gx/actions/GXActionManager.h"
#include "gx/script_support/GXScriptSupport.h"

namespace gx {

void GXNode::setActionManager(GXActionManager* actionManager)
{
    if (actionManager == m_pActionManager) {
        return;
    }
    // Must come before the swap: stopAllActions works through m_pActionManager, so afterwards this
    // node could no longer reach actions held by the old manager.
    stopAllActions();
    // The node holds one reference to its manager, so the new one is retained and the old one
    // released as the pointer moves.
    actionManager->retain();
    m_pActionManager->release();
    m_pActionManager = actionManager;
}

GXActionManager* GXNode::getActionManager()
{
    return m_pActionManager;
}

void GXNode::setScheduler(GXScheduler* scheduler)
{
    if (scheduler == m_pScheduler) {
        return;
    }
    // Timers are dropped while the old scheduler is still current, for the same reason as the
    // actions in setActionManager.
    unscheduleAllSelectors();
    scheduler->retain();
    m_pScheduler->release();
    m_pScheduler = scheduler;
}

GXScheduler* GXNode::getScheduler()
{
    return m_pScheduler;
}

GXAction* GXNode::runAction(GXAction* action)
{
    // The negated running flag is the paused argument, read once at this moment; a later change of
    // m_bRunning does not reach the action through this call.
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void GXNode::stopAllActions()
{
    m_pActionManager->removeAllActionsFromTarget(this);
}

void GXNode::stopAction(GXAction* action)
{
    m_pActionManager->removeAction(action);
}

void GXNode::stopActionByTag(int tag)
{
    // Tags are signed on the node side and unsigned in this call, so -1 is passed as the largest
    // unsigned value. getActionByTag casts the same way, so both look for the same number.
    m_pActionManager->removeActionByTag(static_cast<unsigned int>(tag), this);
}

GXAction* GXNode::getActionByTag(int tag)
{
    return m_pActionManager->getActionByTag(static_cast<unsigned int>(tag), this);
}

unsigned int GXNode::numberOfRunningActions()
{
    return m_pActionManager->numberOfRunningActionsInTarget(this);
}

void GXNode::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void GXNode::scheduleUpdateWithPriority(int priority)
{
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void GXNode::scheduleUpdateWithPriorityLua(int handler, int priority)
{
    // Has to run before the new handler is stored, because unscheduleUpdate removes whatever
    // handler the field holds and sets it to zero.
    unscheduleUpdate();
    m_nUpdateScriptHandler = handler;
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void GXNode::unscheduleUpdate()
{
    m_pScheduler->unscheduleUpdateForTarget(this);
    // Zero stands for no handler. The field is cleared even when no engine is installed, so a
    // second call does not try to remove the same handler again.
    if (m_nUpdateScriptHandler) {
        if (GXScriptEngineProtocol* engine = GXScriptEngineManager::sharedManager()->getScriptEngine()) {
            engine->removeScriptHandler(m_nUpdateScriptHandler);
        }
        m_nUpdateScriptHandler = 0;
    }
}

void GXNode::schedule(ScheduleSelector selector)
{
    // The shorter forms end in the four-argument overload, which keeps the paused rule for
    // selectors in one place.
    schedule(selector, 0.0f, kGXRepeatForever, 0.0f);
}

void GXNode::schedule(ScheduleSelector selector, float interval)
{
    schedule(selector, interval, kGXRepeatForever, 0.0f);
}

void GXNode::schedule(ScheduleSelector selector, float interval, unsigned int repeat, float delay)
{
    m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

void GXNode::scheduleOnce(ScheduleSelector selector, float delay)
{
    // A repeat count of 0 asks for no further runs after the first, which leaves the delay as the
    // only timing that matters.
    schedule(selector, 0.0f, 0, delay);
}

void GXNode::unschedule(ScheduleSelector selector)
{
    // A null selector is ignored here and does not reach the scheduler.
    if (selector) {
        m_pScheduler->unscheduleSelector(selector, this);
    }
}

void GXNode::unscheduleAllSelectors()
{
    m_pScheduler->unscheduleAllForTarget(this);
}

}  // namespace gx
