/*
 * Counts the time since the last touch and covers the hub once it passes the limit. While hidden,
 * the dialog stays registered for touches without swallowing them, so its touch handlers can reset
 * the count while the screens below still get their input. update adds the frame time and calls
 * Show, which makes the dialog visible and registers it again, now swallowing. The retry button
 * clears the hub's dialogs, goes to the default menu and puts the dialog back to its hidden watch.
 */
#include "Classes/scene/dlg/CNoTouchTimeOutDlg.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/GXDirector.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

#include <cstring>

CNoTouchTimeOutDlg::~CNoTouchTimeOutDlg()
{
    unscheduleUpdate();
}

bool CNoTouchTimeOutDlg::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read =
        uifile::ReadFile("dlg_ui/NoTouchTimeOutDialogView.ccbi", this, this, this, uifile::ScreenSize());
    uifile::AddCentred(read, this);
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("ctrl_retry")));
    return true;
}

void CNoTouchTimeOutDlg::RegisterWatch(bool swallow)
{
    gx::GXTouchDispatcher* touches = gx::GXDirector::sharedDirector()->getTouchDispatcher();
    // The old registration goes first, so that the dialog is listed once, with the new swallow
    // flag.
    touches->removeDelegate(this);
    touches->addTargetedDelegate(this, kTouchPriority, swallow);
}

void CNoTouchTimeOutDlg::onEnter()
{
    GXLayer::onEnter();
    RegisterWatch(false);
    scheduleUpdate();
}

void CNoTouchTimeOutDlg::onExit()
{
    // The scheduler holds what it updates: off stage the watch stops.
    unscheduleUpdate();
    CModalLayer::onExit();
}

void CNoTouchTimeOutDlg::update(float delta)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    CMainMenu* hub = GetMainMenu();
    // On these returns the count stands still but is not cleared: time gathered earlier goes on
    // counting later unless a touch resets it.
    if (!player || !hub || player->GetPlayerInfoData()->m_level < kWatchLevel ||
        hub->GetCurrentSubMenuType() == E_DEFAULTMENU)
        return;
    m_idleTime += delta;
    // The limit itself does not trigger: with frames of 0.5 s, 90.0 does not pass and 90.5 does.
    // The visibility test keeps Show from running on every later frame, as the count goes on
    // growing.
    if (m_idleTime > kIdleLimit && !isVisible()) {
        Show();
        hub->CloseLoadding();
    }
}

void CNoTouchTimeOutDlg::Show()
{
    setVisible(true);
    RegisterWatch(true);
}

void CNoTouchTimeOutDlg::DoEffect(bool show)
{
    if (show)
        Show();
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
}

bool CNoTouchTimeOutDlg::gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event)
{
    m_idleTime = 0;
    if (isVisible())
        CModalLayer::gxTouchBegan(touch, event);
    // Claiming the touch brings its later moves and its end here too, so a long drag keeps
    // resetting the count.
    return true;
}

void CNoTouchTimeOutDlg::gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event)
{
    m_idleTime = 0;
    if (isVisible())
        CModalLayer::gxTouchMoved(touch, event);
}

void CNoTouchTimeOutDlg::gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event)
{
    m_idleTime = 0;
    if (isVisible())
        CModalLayer::gxTouchEnded(touch, event);
}

void CNoTouchTimeOutDlg::gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent* event)
{
    m_idleTime = 0;
    if (isVisible())
        CModalLayer::gxTouchCancelled(touch, event);
}

void CNoTouchTimeOutDlg::onBtnReTry(gx::GXObject*, unsigned int)
{
    if (CMainMenu* hub = GetMainMenu()) {
        hub->ClearDialogLayer();
        hub->ChangeToSub(E_DEFAULTMENU);
    }
    setVisible(false);
    // Watching again without taking touches, so that touches keep counting.
    if (isRunning())
        RegisterWatch(false);
    else
        unregister();
}

gx::GXNode* CNoTouchTimeOutDlg::GetNode(const char* name)
{
    auto node = m_nodes.find(name ? name : "");
    return node == m_nodes.end() ? nullptr : node->second;
}

gx::extension::SEL_GXControlHandler CNoTouchTimeOutDlg::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                      const char* name)
{
    if (name && std::strcmp(name, "BtnReLoad") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CNoTouchTimeOutDlg::onBtnReTry);
    return nullptr;
}

