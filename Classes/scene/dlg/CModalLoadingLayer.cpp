/*
 * Plays a loading animation and claims all touches that reach it while it is on stage. init reads
 * the layout and keeps its animation manager, and onEnter registers for touches and starts the
 * animation. Touches are still handed to the layer's delegates, which onExit drops.
 */
#include "Classes/scene/dlg/CModalLoadingLayer.h"

#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/GXDirector.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

bool CModalLoadingLayer::init()
{
    if (!GXLayer::init())
        return false;
    m_animationManager = ReadUIFile("sub_ui/LoadingView.ccbi", uifile::WindowSize(), false).animationManager;
    return true;
}

void CModalLoadingLayer::onEnter()
{
    GXLayer::onEnter();
    gx::GXDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    // Started on entry and not in init, so it runs again each time the layer returns to the stage.
    // Without a manager the layer still blocks touches.
    if (m_animationManager)
        m_animationManager->runAnimationsForSequenceNamed("loadinganim");
}

void CModalLoadingLayer::onExit()
{
    GXLayer::onExit();
    gx::GXDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    // Delegates have to be added again before the layer is reused. Clearing them also ends a touch
    // loop below that is still running, since the size is read on each turn.
    m_delegates.clear();
}

bool CModalLoadingLayer::gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event)
{
    for (size_t i = 0; i < m_delegates.size(); ++i)
        m_delegates[i]->gxTouchBegan(touch, event);
    // Claims the touch whatever the delegates answer, so it does not pass to what lies behind.
    return true;
}

void CModalLoadingLayer::gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event)
{
    for (size_t i = 0; i < m_delegates.size(); ++i)
        m_delegates[i]->gxTouchMoved(touch, event);
}

void CModalLoadingLayer::gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event)
{
    for (size_t i = 0; i < m_delegates.size(); ++i)
        m_delegates[i]->gxTouchEnded(touch, event);
}

void CModalLoadingLayer::gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent* event)
{
    for (size_t i = 0; i < m_delegates.size(); ++i)
        m_delegates[i]->gxTouchCancelled(touch, event);
}
