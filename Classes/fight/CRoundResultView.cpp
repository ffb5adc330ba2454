/*
 * Builds the closing sheet of a fight and decides what its tap leads to. Reading the UI file in
 * init hands the named nodes to onAssignGXBMemberVariable, which fills m_nodes; InitUI then finds
 * nodes by name and sets labels, frames and visibility from the fight data, so the read has to
 * come first. OnClicked works once: it either puts a reward box on the hub or takes the hub out of
 * the fight, then refreshes the screen below, moves the tutorial on and hands over to the base
 * class.
 */
#include "Classes/fight/CRoundResultView.h"

#include "Classes/fight/CDialogShowBox.h"
#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/touch_dispatcher/GXTouchDelegate.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/records/Struct_Dropinfo.h"

namespace {

constexpr int kWinSound = 6;
constexpr int kLossSound = 3;
// Fight types that change the sheet's layout; other values get the plain one. The adventure type
// matters only on a win, the two country-war types on a loss as well.
constexpr int kAdventure = 0;
constexpr int kCountryWar = 2;
constexpr int kCountryWarSecond = 5;
constexpr int kBoxZ = 6;
// Tutorial steps that wait for the end of a fight.
constexpr int kGuideMaskStep = 28;
constexpr int kGuideTipStep = 27;

// The step due after a fight: a mask on the hub's nodes or a tip.
void advanceTutorial(CMainMenu* hub)
{
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    const GuideStep* step = guide ? guide->CheckUserGuide() : nullptr;
    // Only steps of level 1 are handled here; without a guide or a due step nothing happens.
    if (!step || step->m_level != 1)
        return;
    if (step->m_stepNo == kGuideMaskStep) {
        gx::GXNode* border = hub ? hub->getNode(step->m_borderName.c_str()) : nullptr;
        // The mask is drawn around a node of the hub. If that node cannot be found the guide is
        // cancelled, so the player is not left in a step that has nothing to point at.
        if (!border) {
            guide->CancelUserGuide();
            return;
        }
        gx::GXNode* control = hub->getNode(step->m_maskButton.c_str());
        // The cast gives null when the button is absent or takes no touches, and that null is
        // passed on to the guide.
        guide->ShowMask(step, border, dynamic_cast<gx::GXTouchDelegate*>(control));
    } else if (step->m_stepNo == kGuideTipStep) {
        guide->ShowTips(step);
    }
}

}  // namespace

CRoundResultView::~CRoundResultView()
{
    uifile::FreeUnusedTextures();
}

bool CRoundResultView::init()
{
    if (!CModalLayer::init())
        return false;
    fightview::ReadCentred(this, this, this, "sub_ui/RoundResultView.ccbi");
    m_fightData = CFightResultData::s_instance;
    InitUI();
    return true;
}

gx::GXNode* CRoundResultView::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

void CRoundResultView::InitUI()
{
    using fightview::SetShown;
    // Without fight data the sheet keeps the look its file gives it.
    if (!m_fightData)
        return;
    // These nodes belong to certain fight types only, so all start hidden and the branches below
    // show the ones they need.
    for (const char* name : {"label_dropdesc", "sprite_countrycut", "sprite_freaticon", "sprite_wartype"})
        SetShown(m_nodes, name, false);
    FightReward* reward = m_fightData->GetRewardData();
    const int type = m_fightData->GetFightType();
    const char* resultFrame = nullptr;
    int effect = 0;
    if (m_fightData->IsWin()) {
        resultFrame = "The_victory_01";
        SetLabelText(GetNode("label_expval"), reward->m_exp);
        SetLabelText(GetNode("label_silverval"), reward->m_silver);
        // A won adventure swaps the reward layer for the description of the drop, found in the
        // drop table by the fight's "dropid".
        if (type == kAdventure) {
            SetShown(m_nodes, "layer_getreward", false);
            SetShown(m_nodes, "label_dropdesc", true);
            Struct_Dropinfo drop;
            fightview::TableRow(m_fightData->GetExtData("dropid"), drop);
            SetLabelText(GetNode("label_dropdesc"), drop.m_desc.c_str());
        } else if (type == kCountryWar) {
            // A win shows sprite_countrycut as well; the same fight type lost leaves it hidden.
            fightview::ShowFrame(GetNode("sprite_wartype"), "national_war_01");
            for (const char* name : {"sprite_countrycut", "sprite_freaticon", "sprite_wartype"})
                SetShown(m_nodes, name, true);
            SetLabelText(GetNode("label_killdata"), m_fightData->GetExtData("kills"));
            SetLabelText(GetNode("label_feats"), m_fightData->GetExtData("feat"));
        } else if (type == kCountryWarSecond) {
            fightview::ShowFrame(GetNode("sprite_wartype"), "national_war_02");
            SetShown(m_nodes, "sprite_countrycut", false);
            SetShown(m_nodes, "sprite_wartype", true);
        } else {
            SetShown(m_nodes, "label_dropdesc", false);
        }
        if (gx::GXNode* holder = GetNode("layer_light")) {
            CAnimLayer* light = new CAnimLayer();
            light->SetParentSize(holder->getContentSize());
            light->SetCCBIFile("animations/FightWinLight.ccbi");
            light->init(false);
            light->setPosition(gx::GXPoint(0, 0));
            light->setAnchorPoint(gx::GXPoint(0, 0));
            holder->addChild(light);
            // addChild has taken its own reference, so this gives up the one from new. The holder
            // keeps the layer alive for the RunAnim that follows.
            light->release();
            light->RunAnim("showlight");
        }
        effect = kWinSound;
    } else {
        if (type == kCountryWar) {
            fightview::ShowFrame(GetNode("sprite_wartype"), "national_war_01");
            SetShown(m_nodes, "sprite_freaticon", true);
            SetShown(m_nodes, "sprite_wartype", true);
            SetLabelText(GetNode("label_killdata"), m_fightData->GetExtData("kills"));
            SetLabelText(GetNode("label_feats"), m_fightData->GetExtData("feat"));
        } else if (type == kCountryWarSecond) {
            fightview::ShowFrame(GetNode("sprite_wartype"), "national_war_02");
            SetShown(m_nodes, "sprite_wartype", true);
        }
        SetLabelText(GetNode("label_expval"), reward->m_exp);
        SetLabelText(GetNode("label_silverval"), reward->m_silver);
        resultFrame = "faild_01";
        for (const char* name : {"sprite_dot1", "sprite_dot2", "sprite_dot3"})
            SetShown(m_nodes, name, false);
        effect = kLossSound;
    }
    if (CSoundMgr* sound = CSoundMgr::s_instance) {
        sound->StopBackgroundSound();
        sound->PlayEffect(effect);
    }
    // The attacking side's picture is the sword.
    const bool attacked = m_fightData->GetMyFightType() != 0;
    // Role 0 is the attacker, as in the team replay. With role 0 sprite_attack gets settlement_4
    // and sprite_defense settlement_3; any other role swaps the two.
    fightview::ShowFrame(GetNode("sprite_attack"), attacked ? "settlement_3" : "settlement_4");
    fightview::ShowFrame(GetNode("sprite_defense"), attacked ? "settlement_4" : "settlement_3");
    SetLabelText(GetNode("label_myattack"), m_fightData->GetMyAttack());
    SetLabelText(GetNode("label_enemydefense"), m_fightData->GetEnemyDefense());
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        SetLabelText(GetNode("label_myname"), player->GetPlayerInfoData()->m_name.c_str());
    SetLabelText(GetNode("label_enemyname"), m_fightData->GetEnemyName().c_str());
    fightview::ShowFrame(GetNode("sprite_resulttype"), resultFrame);
}

void CRoundResultView::OnClicked()
{
    if (m_clicked)
        return;
    m_clicked = true;
    // Holds the view through the calls below, which may remove it from its parent; the release at
    // the end is the last use of it.
    retain();
    CMainMenu* hub = GetMainMenu();
    int kind = 0;
    if (m_fightData) {
        const FightReward& reward = *m_fightData->GetRewardData();
        // One kind is chosen, in the order cards, mark chips, props. A reward with 2 cards and 3
        // chips opens as kShowCard; the box still receives the whole reward, so it has the chips
        // too. Kind 0 means there is nothing to show.
        if (!reward.m_carddatas.empty())
            kind = CDialogShowBox::kShowCard;
        else if (reward.m_markchip >= 1)
            kind = CDialogShowBox::kShowMarkChip;
        else if (!reward.m_prolist.empty())
            kind = CDialogShowBox::kShowProp;
        if (kind && hub) {
            CDialogShowBox* box = new CDialogShowBox();
            box->SetRewardData(reward);
            box->SetShowType(kind);
            box->SetCurrShowType(kind);
            box->SetShowIndex(0);
            box->init();
            box->setPosition(gx::GXPoint(0, 0));
            box->setAnchorPoint(gx::GXPoint(0, 0));
            hub->addChild(box, kBoxZ);
            box->release();
        }
    }
    ISubMenu* screen = hub ? hub->GetCurrentSubMenu() : nullptr;
    // The hub leaves the fight here only when no reward box was opened. With a box on the hub the
    // in-fight flag stays set and the screen's visibility is left alone.
    if (!kind && hub) {
        hub->SetInFight(false);
        if (screen)
            screen->setVisible(true);
    }
    if (screen)
        screen->onMenuCallBack(nullptr);
    advanceTutorial(hub);
    // A non-null screen was obtained from the hub, so the hub cannot be null when the second
    // condition is evaluated.
    if (screen && hub->GetCurrentSubMenuType() != E_ACTIVITYVIEW)
        screen->InitNormalHeader();
    CModalClickOnceLayer::OnClicked();
    release();
}

gx::extension::SEL_GXControlHandler CRoundResultView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

bool CRoundResultView::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
