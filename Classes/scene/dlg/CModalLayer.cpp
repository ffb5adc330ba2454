/*
 * Gives dialogs their common life cycle and touch handling. Building one resets the hub's idle
 * time, entering and leaving the stage adds and removes the touch registration, and destroying one
 * gives back the sheets collected through AddPlist. In between, each phase of a touch goes through
 * forward to the registered controls. The controls are held as plain pointers, so they have to
 * outlive their use here.
 */
#include "Classes/scene/dlg/CModalLayer.h"

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "gx/GXDirector.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

#include <cstdio>

CModalLayer::CModalLayer()
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ResetNoTouchTime();
}

CModalLayer::~CModalLayer()
{
    // The frames go first: a cached frame keeps its texture in use, so the textures could not be
    // freed before it.
    uifile::RemoveFrames(m_plists, uifile::IsDialogResident);
    uifile::FreeUnusedTextures();
}

bool CModalLayer::init()
{
    return GXLayer::init();
}

void CModalLayer::registerAt(int priority)
{
    gx::GXDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, priority, true);
}

void CModalLayer::unregister()
{
    gx::GXDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void CModalLayer::onEnter()
{
    GXLayer::onEnter();
    registerAt(kTouchPriority);
}

void CModalLayer::onExit()
{
    GXLayer::onExit();
    unregister();
}

void CModalLayer::AddPlist(std::set<std::string>& names)
{
    m_plists.insert(names.begin(), names.end());
}

void CModalLayer::addDelegate(gx::GXTouchDelegate* delegate)
{
    if (delegate)
        m_delegates.push_back(delegate);
}

// Hands a touch to every delegate in order. The size is read again on
// every step, so a delegate added meanwhile is reached in the same pass. A
// delegate that closes the dialog ends the pass: the controls of a closed
// dialog hear no more of the touch.
template <typename Step>
void CModalLayer::forward(Step step)
{
    // A delegate may close the dialog; this keeps the dialog and its list alive until the loop has
    // ended.
    retain();
    // Leaving the stage during the pass is what ends it. A dialog that was not on stage to begin
    // with still reaches all its delegates.
    const bool wasRunning = isRunning();
    for (size_t i = 0; i < m_delegates.size(); ++i) {
        step(m_delegates[i]);
        if (wasRunning && !isRunning())
            break;
    }
    release();
}

bool CModalLayer::gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event)
{
    forward([&](gx::GXTouchDelegate* d) { d->gxTouchBegan(touch, event); });
    // The delegates' answers are ignored: the dialog claims the touch even if no control wants it.
    return true;
}

void CModalLayer::gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event)
{
    forward([&](gx::GXTouchDelegate* d) { d->gxTouchMoved(touch, event); });
}

void CModalLayer::gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event)
{
    forward([&](gx::GXTouchDelegate* d) { d->gxTouchEnded(touch, event); });
}

void CModalLayer::gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent* event)
{
    forward([&](gx::GXTouchDelegate* d) { d->gxTouchCancelled(touch, event); });
}

void CModalLayer::setLabelByID(gx::GXNode* label, int id)
{
    uifile::SetText(label, uifile::MenuString(id, 512).c_str(), true);
}

void CModalLayer::SetLabelText(gx::GXNode* label, const char* text)
{
    uifile::SetText(label, text, true);
}

void CModalLayer::SetLabelText(gx::GXNode* label, int value)
{
    // The longest 32-bit value, "-2147483648", takes 11 characters and the terminator, so 16 are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    uifile::SetText(label, text, true);
}
