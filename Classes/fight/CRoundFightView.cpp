/*
 * Shows the intro of a fight, with the lead ninja and name of each side, then opens the replay and
 * removes itself. init builds the screen and Start plays the intro timeline. The end of that
 * timeline, or its absence, sets m_state to 1. update watches this state: 1 opens the replay, 2
 * takes the view down on a later frame, and 0 does nothing.
 */
#include "Classes/fight/CRoundFightView.h"

#include "Classes/fight/CRoundTeamFightView.h"
#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"

#include <cstring>

// The hub is marked as in a fight from construction on. This class does not take the mark back, as
// the replay follows it.
CRoundFightView::CRoundFightView()
{
    if (CMainMenu* hub = GetMainMenu())
        hub->SetInFight(true);
}

CRoundFightView::~CRoundFightView()
{
    uifile::FreeUnusedTextures();
}

gx::GXNode* CRoundFightView::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

bool CRoundFightView::init()
{
    if (!CModalLayer::init())
        return false;
    // Keeps update idle until Start or the end of the intro moves the state on.
    m_state = 0;
    uifile::Read read = fightview::ReadCentred(this, this, this, "sub_ui/RoundFightView.ccbi", 1);
    m_animManager = read.animationManager;
    // Without this the end of the intro would not reach completedAnimationSequenceNamed, and the
    // replay would not open.
    if (m_animManager)
        m_animManager->setDelegate(this);
    if (CSoundMgr* sound = CSoundMgr::s_instance) {
        sound->StopBackgroundSound();
        sound->PlayBackgroundSound(4, true);
    }
    // Must be set before InitUI reads it. When null, both sides keep what the layout file shows.
    m_fightData = CFightResultData::s_instance;
    InitUI();
    return true;
}

void CRoundFightView::InitUI()
{
    showSide(true);
    showSide(false);
}

// The first ninja of the list stands for its side. With no fight data, no ninjas or no table row,
// the icon and the name are both left alone.
void CRoundFightView::showSide(bool mine)
{
    if (!m_fightData)
        return;
    const std::vector<FightNinjaData> ninjas = mine ? m_fightData->GetMyNinjas() : m_fightData->GetEnemyNinjas();
    if (ninjas.empty())
        return;
    const DatabaseMgr* tables = DatabaseMgr::s_instance;
    const Struct_Ninjainfo* row = tables ? tables->GetTable<Struct_Ninjainfo>()->GetEntry(ninjas.front().m_id) : nullptr;
    if (!row)
        return;
    auto* icon = dynamic_cast<gx::GXSprite*>(GetNode(mine ? "sprite_myicon" : "sprite_enemyicon"));
    if (icon) {
        if (gx::GXSpriteFrame* frame = CGameObjElement::GetNinjaFrame(1, static_cast<int>(row->m_quality)))
            icon->setDisplayFrame(frame);
        if (gx::GXSpriteFrame* picture = CGameObjElement::GetNinjaIcon(2, row->m_icon)) {
            gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(picture);
            const gx::GXSize size = icon->getContentSize();
            // Centres the picture on the frame at half scale: a 100 by 80 frame puts it at 50, 40.
            sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
            sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
            sprite->setScale(0.5f);
            icon->addChild(sprite);
        }
    }
    if (mine) {
        CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
        if (player)
            uifile::SetText(GetNode("label_myninja"), player->GetPlayerInfoData()->m_name.c_str(), false);
    } else {
        // An enemy without a name goes by the name of its lead ninja.
        const std::string enemy = m_fightData->GetEnemyName();
        uifile::SetText(GetNode("label_enemyninja"), enemy.empty() ? row->m_name.c_str() : enemy.c_str(), false);
    }
}

void CRoundFightView::Start()
{
    if (m_animManager && m_animManager->getSequenceId("RunInitAnim") >= 0) {
        m_animManager->runAnimationsForSequenceNamed("RunInitAnim");
        return;
    }
    // Without its intro the fight goes straight on to the replay.
    gx::GXLog("the fight intro has no timeline \"RunInitAnim\"");
    m_state = 1;
}

void CRoundFightView::completedAnimationSequenceNamed(const char* name)
{
    // Only the state changes here. The replay is opened by the next update, outside the animation
    // player's own callback.
    if (name && std::strcmp(name, "RunInitAnim") == 0)
        m_state = 1;
}

void CRoundFightView::update(float)
{
    switch (m_state) {
    case 1: {
        auto* replay = new CRoundTeamFightView();
        // The result is handed over before init, so that the replay has it while it sets itself
        // up.
        replay->SetFightResultData(m_fightData);
        replay->init();
        if (CMainMenu* hub = GetMainMenu())
            hub->addChild(replay, kReplayZ);
        else
            replay->cleanup();  // nowhere to show it: let it go
        // Drops the reference from new. The hub's keeps the replay alive; without a hub this was
        // the last one.
        replay->release();
        m_state = 2;
        break;
    }
    case 2:
        // Back to idle first, so that the removal cannot be started twice.
        m_state = 0;
        // Destroys this view: the hub held the only reference.
        retain();
        removeAllChildrenWithCleanup(true);
        removeFromParentAndCleanup(true);
        // Balances the retain above, which kept the object alive through its own removal. It may
        // be destroyed here, so no member may be used afterwards.
        release();
        break;
    default:
        break;
    }
}

void CRoundFightView::onEnter()
{
    CModalLayer::onEnter();
}

void CRoundFightView::onEnterTransitionDidFinish()
{
    CModalLayer::onEnterTransitionDidFinish();
    // Updates start only once the transition is over, so a state set earlier waits until then.
    scheduleUpdate();
}

void CRoundFightView::onExit()
{
    unscheduleUpdate();
    CModalLayer::onExit();
}

void CRoundFightView::cleanup()
{
    CModalLayer::cleanup();
    removeAllChildrenWithCleanup(true);
    // The player and the named nodes belonged to the tree just removed, so these pointers must not
    // outlive it.
    m_animManager = nullptr;
    m_nodes.clear();
}

gx::extension::SEL_GXControlHandler CRoundFightView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

bool CRoundFightView::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    // Reports each node as taken, whatever its name.
    return true;
}
