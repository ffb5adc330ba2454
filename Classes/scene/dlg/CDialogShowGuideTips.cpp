/*
 * Shows one tutorial text and moves the tutorial on when it is dismissed. Reading the layout fills
 * m_nodes through the member callback and connects "clickContinue" through the selector callback,
 * after which InitUI writes the description into its label. The button's handler and a tap
 * anywhere both end in close, whose flag lets the step advance once.
 */
#include "Classes/scene/dlg/CDialogShowGuideTips.h"

#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <cstring>

bool CDialogShowGuideTips::init()
{
    if (!GXLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("dlg_ui/DialogShowTips.ccbi", this, this, this, uifile::ScreenSize());
    uifile::AddCentred(read, this);
    InitUI();
    return true;
}

gx::GXNode* CDialogShowGuideTips::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

void CDialogShowGuideTips::InitUI()
{
    // The button gets the start, moves and cancelling of a touch through the base class; the end
    // of a touch goes to OnClicked instead.
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("btn_continue")));
    uifile::SetText(GetNode("label_tips"), m_description.c_str(), false);
}

void CDialogShowGuideTips::close()
{
    // A file that also closes on the button's touch-down would close twice
    // and skip a step.
    if (m_closed)
        return;
    m_closed = true;
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // Removal may drop the last outside reference, so the dialog holds itself until the guide has
    // advanced. It leaves the stage first, so the next step starts without this sheet in place.
    retain();
    removeFromParentAndCleanup(true);
    if (CUserGuideManager* guide = CUserGuideManager::s_instance)
        guide->NextStep();
    release();
}

void CDialogShowGuideTips::onBtnClose(gx::GXObject*, unsigned int)
{
    close();
}

void CDialogShowGuideTips::OnClicked()
{
    close();
}

gx::extension::SEL_GXControlHandler CDialogShowGuideTips::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                          const char* name)
{
    if (name && std::strcmp(name, "clickContinue") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CDialogShowGuideTips::onBtnClose);
    return nullptr;
}

bool CDialogShowGuideTips::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
