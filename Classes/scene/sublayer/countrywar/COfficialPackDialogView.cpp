/*
 * Shows a pack with a countdown and passes a press on Get to whoever opened the dialog. The opener
 * sets title, content, rest time, the permission to take and the callback before init, because
 * InitUI copies them into the labels once. A timer started by the constructor then lowers the rest
 * time each second. Get and both close buttons end by removing the dialog from its parent.
 */
#include "Classes/scene/sublayer/countrywar/COfficialPackDialogView.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <cstring>

COfficialPackDialogView::COfficialPackDialogView()
{
    schedule(static_cast<gx::ScheduleSelector>(&COfficialPackDialogView::UpdateTimer), 1.0f);
}

COfficialPackDialogView::~COfficialPackDialogView()
{
    unschedule(static_cast<gx::ScheduleSelector>(&COfficialPackDialogView::UpdateTimer));
}

void COfficialPackDialogView::SetConfirmCallbackFunc(gx::GXObject* target, Callback callback)
{
    m_target = target;
    m_callback = callback;
}

bool COfficialPackDialogView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read =
        uifile::ReadFile("dlg_ui/OfficialPackDialogView.ccbi", this, this, this, uifile::ScreenSize());
    // The sheets are recorded only when the file's node was really placed; InitUI runs in either
    // case.
    if (uifile::AddCentred(read, this))
        AddPlist(read.sheets);
    InitUI();
    return true;
}

void COfficialPackDialogView::InitUI()
{
    for (const char* button : {"btnDialogClose", "btnGet", "btnClose"})
        addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode(button)));
    SetLabelText(GetNode("label_content"), m_content.c_str());
    SetLabelText(GetNode("label_title"), m_title.c_str());
    SetLabelText(GetNode("label_timer"), CPlayerDataMgr::GetTimeText(m_restTime).c_str());
    if (gx::GXNode* desc = GetNode("label_desc_container"))
        desc->setVisible(m_showDesc);
}

void COfficialPackDialogView::UpdateTimer(float)
{
    // The value before the step decides about the label. From 1 the time falls to 0, the label
    // shows it and the timer stops; a dialog opened with 0 goes to -1, keeps its label and stops
    // at the first tick.
    const int before = m_restTime;
    --m_restTime;
    if (before > 0)
        SetLabelText(GetNode("label_timer"), CPlayerDataMgr::GetTimeText(m_restTime).c_str());
    if (m_restTime <= 0)
        unschedule(static_cast<gx::ScheduleSelector>(&COfficialPackDialogView::UpdateTimer));
}

void COfficialPackDialogView::onGet(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // Only SetCanGet decides this. A countdown that reaches zero does not set m_canGet, so Get
    // still answers with the tip and the dialog stays open.
    if (!m_canGet) {
        if (CMainMenu* hub = GetMainMenu())
            hub->ShowTextTip(uifile::MenuString(kNotYetText, 256).c_str(), -1);
        return;
    }
    retain();  // the callback may close what holds the dialog
    // Without a target or a callback the press just closes the dialog. The target is a plain
    // pointer and must still be alive at this point.
    if (m_target && m_callback)
        (m_target->*m_callback)();
    // The callback may already have taken the dialog off its parent, so the parent is checked
    // again.
    if (getParent())
        removeFromParentAndCleanup(true);
    release();
}

void COfficialPackDialogView::onClose(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (getParent())
        removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler COfficialPackDialogView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                           const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (!name)
        return nullptr;
    if (std::strcmp(name, "clickGet") == 0)
        return static_cast<SEL_GXControlHandler>(&COfficialPackDialogView::onGet);
    // Two control names in the layout share one handler; a name not listed here resolves to null.
    if (std::strcmp(name, "clickClose") == 0 || std::strcmp(name, "clickDialogClose") == 0)
        return static_cast<SEL_GXControlHandler>(&COfficialPackDialogView::onClose);
    return nullptr;
}

