/*
 * Ends a fight with a dialog whose look is decided by values stored beforehand. init reads the UI
 * file, which fills the node map through the reader's callbacks, and InitUI then applies the
 * stored values to those nodes once. Each button plays the click sound and closes the dialog; two
 * of them first do something else, which is why they hold an extra reference to the dialog
 * meanwhile.
 */
#include "Classes/fight/CDialogFightResultView.h"

#include "Classes/fight/CTeamCompareView.h"
#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <cstring>

namespace {

constexpr int kCompareZ = 5;

}  // namespace

void CDialogFightResultView::SetCallBackFunc_FightAgain(gx::GXObject* target, Callback callback)
{
    m_fightAgainTarget = target;
    m_fightAgainCallback = callback;
}

bool CDialogFightResultView::init()
{
    if (!CModalLayer::init())
        return false;
    fightview::ReadCentred(this, this, this, "dlg_ui/FightResultDialogView.ccbi");
    // May be null; InitUI then leaves the reward labels as the file has them.
    m_fightData = CFightResultData::s_instance;
    InitUI();
    return true;
}

gx::GXNode* CDialogFightResultView::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

void CDialogFightResultView::InitUI()
{
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("ctrl_close")));
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("ctrl_fightagain")));
    // The comparison button is registered only when the opener wants it, so ShowTeamCompare has to
    // be called before init.
    if (m_showTeamCompare)
        addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("ctrl_teamcompare")));
    fightview::ShowFrame(GetNode("sprite_result"), m_isWin ? "dialog_box_05" : "dialog_box_03");
    // The reward lines and the second text exclude each other: showing rewards hides
    // label_content, otherwise node_father is hidden.
    fightview::SetShown(m_nodes, m_showReward ? "label_content" : "node_father", false);
    if (!m_description.empty()) {
        gx::GXNode* label = GetNode("label_desc");
        fightview::WrapAt(label, GetNode("node_content"));
        SetLabelText(label, m_description.c_str());
    }
    if (!m_content.empty()) {
        gx::GXNode* label = GetNode("label_content");
        fightview::WrapAt(label, GetNode("node_content"));
        SetLabelText(label, m_content.c_str());
    }
    if (m_fightData) {
        const FightReward* reward = m_fightData->GetRewardData();
        SetLabelText(GetNode("label_exp"), reward->m_exp);
        SetLabelText(GetNode("label_silver"), reward->m_silver);
        SetLabelText(GetNode("label_merit"), reward->m_merit);
    }
    if (!m_rightButtonFrame.empty())
        fightview::ShowFrame(GetNode("sprite_btn2_frame"), m_rightButtonFrame.c_str());
}

void CDialogFightResultView::close()
{
    if (getParent())
        removeFromParentAndCleanup(true);
}

void CDialogFightResultView::onBtnClose(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    close();
}

void CDialogFightResultView::onBtnFightAgain(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // The action may remove what holds the dialog.
    retain();
    // The action runs before close, while the dialog is still held by the retain above. With no
    // target or no callback the button simply closes.
    if (m_fightAgainTarget && m_fightAgainCallback)
        (m_fightAgainTarget->*m_fightAgainCallback)();
    close();
    release();
}

void CDialogFightResultView::onBtnTeamCompare(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // close may drop the parent's reference, so the extra one keeps the dialog alive until the
    // release at the end.
    retain();
    // Without a hub there is nowhere to put the comparison, and the dialog just closes.
    if (CMainMenu* hub = GetMainMenu()) {
        CTeamCompareView* compare = new CTeamCompareView();
        compare->init();
        hub->addChild(compare, kCompareZ);
        // Gives up the reference from new; the hub, as parent, now keeps the view alive.
        compare->release();
    }
    close();
    release();
}

gx::extension::SEL_GXControlHandler CDialogFightResultView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                          const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    // strcmp must not be given a null pointer, so a missing name is turned away first.
    if (!name)
        return nullptr;
    if (std::strcmp(name, "BtnClose") == 0)
        return static_cast<SEL_GXControlHandler>(&CDialogFightResultView::onBtnClose);
    if (std::strcmp(name, "BtnFightAgain") == 0)
        return static_cast<SEL_GXControlHandler>(&CDialogFightResultView::onBtnFightAgain);
    if (std::strcmp(name, "BtnTeamCompare") == 0)
        return static_cast<SEL_GXControlHandler>(&CDialogFightResultView::onBtnTeamCompare);
    return nullptr;
}

bool CDialogFightResultView::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
