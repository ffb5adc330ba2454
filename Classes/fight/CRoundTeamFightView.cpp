/*
 * Plays a team fight back round by round, then opens the result sheet and removes itself. A
 * numbered state, polled in update, starts each phase; most phases then park in state 9 until the
 * end of a timeline reaches completedAnimationSequenceNamed, which starts the next timeline or
 * sets the next state. Round data drives both card strips, the shared overlays and the counters. A
 * timeline that is absent is reported as finished on the next update, so the chain goes on without
 * it. Once the pass button is used, setState no longer changes the state.
 */
#include "Classes/fight/CRoundTeamFightView.h"

#include "Classes/fight/CNewFightCardView.h"
#include "Classes/fight/CRoundResultView.h"
#include "Classes/fight/FightFrames.h"
#include "Classes/fight/FightTableView.h"
#include "Classes/fight/FightViewNodes.h"
#include "Classes/utils/MenuFormat.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/VipBadge.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/anim/FightEffectView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/CConfigMgr.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"
#include "libs/gamedata/src/records/Struct_Ninjutsuinfo.h"

#include <cstdio>
#include <cstring>

namespace {

// Indexed by the fighter's attribute, for a restraint in the player's favour. The order is not
// numeric: 4 gives core_combat_35 and 5 gives core_combat_34, and 0 and 1 share a frame.
const char* const MylimitFrames[] = {"core_combat_31", "core_combat_31", "core_combat_32",
                                     "core_combat_33", "core_combat_35", "core_combat_34"};
// The counterpart for a restraint in the enemy's favour, indexed by the enemy's attribute.
const char* const limitFrames[] = {"core_combat_18", "core_combat_18", "core_combat_17",
                                   "core_combat_16", "core_combat_14", "core_combat_15"};
// Name colours for ninjutsu qualities 1 to 5, indexed by quality minus one; 2 and 4 share a
// colour.
const gx::gxColor3B card_bk_colors[] = {
    {153, 153, 153}, {255, 182, 39}, {26, 153, 59}, {255, 182, 39}, {172, 85, 187}};

// The overlays' files, in the order they are built.
const char* const kLimitFile = "core_combat/RestraintView.ccbi";
const char* const kMySkillFile = "core_combat/CoreFightSkillView.ccbi";
const char* const kEnemySkillFile = "core_combat/CoreFightEnemySkillView.ccbi";
const char* const kRayFile = "core_combat/ShowRayView.ccbi";
const char* const kEffectFile = "core_combat/ShowEffectView.ccbi";

// Stands in when the fight has no rounds. It lives as long as the program, so round() can return a
// reference to it.
const FightRoundData kNoRound{};

const Struct_Ninjainfo* NinjaRow(int id)
{
    const DatabaseMgr* tables = DatabaseMgr::s_instance;
    return tables ? tables->GetTable<Struct_Ninjainfo>()->GetEntry(id) : nullptr;
}

const Struct_Ninjutsuinfo* NinjutsuRow(int id)
{
    const DatabaseMgr* tables = DatabaseMgr::s_instance;
    return tables ? tables->GetTable<Struct_Ninjutsuinfo>()->GetEntry(id) : nullptr;
}

CProfileData* Profile()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    return player ? player->GetPlayerInfoData() : nullptr;
}

void SetLabel(gx::GXNode* label, long long value)
{
    // The longest value, the lowest 64-bit number, takes 20 characters and a terminator, so 24 is
    // enough.
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    uifile::SetText(label, text, false);
}

}  // namespace

CRoundTeamFightView::CRoundTeamFightView() : m_fightData(CFightResultData::s_instance) {}

CRoundTeamFightView::~CRoundTeamFightView()
{
    // The view holds its own reference to the effect view. It is dropped before the textures are
    // freed, so that those it alone used can count as unused.
    if (m_effectView)
        m_effectView->release();
    uifile::FreeUnusedTextures();
}

gx::GXNode* CRoundTeamFightView::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

bool CRoundTeamFightView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = fightview::ReadCentred(this, this, this, "sub_ui/RoundTeamView.ccbi");
    m_animManager = read.animationManager;
    // From here on the ends of this file's own timelines arrive at completedAnimationSequenceNamed
    // too.
    if (m_animManager)
        m_animManager->setDelegate(this);
    if (CSoundMgr* sound = CSoundMgr::s_instance) {
        // The music stays paused through the opening wait; state 0 in update resumes it when the
        // first round starts.
        sound->PauseBackgroundSound();
        sound->PlayEffect(17);
    }
    InitUI();
    return true;
}

void CRoundTeamFightView::InitUI()
{
    if (m_fightData) {
        m_rounds = m_fightData->GetFightRound();
        m_myNinjas = m_fightData->GetMyNinjas();
        m_enemyNinjas = m_fightData->GetEnemyNinjas();
    }
    // Without fight data both lists are empty and the counters read 0/0.
    m_myTotal = m_myAlive = static_cast<int>(m_myNinjas.size());
    m_enemyTotal = m_enemyAlive = static_cast<int>(m_enemyNinjas.size());
    writeCounters();

    const CProfileData* profile = Profile();
    if (profile)
        fightframes::Show(GetNode("sprite_mycountry"), CProfileData::GetCountryBannerFrame(profile->m_countrytype));
    const FightEnemyInfo* enemy = m_fightData ? m_fightData->GetEnemyInfo() : nullptr;
    if (enemy) {
        uifile::SetText(GetNode("label_enemyname"), enemy->m_name.c_str(), false);
        // A negative country means the enemy has none to show, so the banner is hidden.
        if (enemy->m_country < 0)
            fightframes::SetVisible(GetNode("sprite_enemycountry"), false);
        else
            fightframes::Show(GetNode("sprite_enemycountry"), CProfileData::GetCountryBannerFrame(enemy->m_country));
    }

    // One node gives the cell size for both strips, the enemy's included.
    gx::GXNode* cellNode = GetNode("node_mycardsize");
    const gx::GXSize cellSize = cellNode ? cellNode->getContentSize() : gx::GXSize();
    const int role = m_fightData ? m_fightData->GetMyFightType() : 0;
    struct Strip {
        const char* holder;
        const std::vector<FightNinjaData>* ninjas;
        int side;
        FightTableView** table;
    };
    // Here side 0 is the enemy and 1 the player. startSkill, initSkill and m_skillSide use the
    // opposite numbering, 0 for the player, so the two must not be mixed.
    for (const Strip& strip : {Strip{"node_enemycardlist", &m_enemyNinjas, 0, &m_enemyTable},
                               Strip{"node_mycardlist", &m_myNinjas, 1, &m_myTable}}) {
        auto* table = new FightTableView();
        gx::GXNode* holder = GetNode(strip.holder);
        table->SetListNode(holder);
        if (holder)
            holder->addChild(table);
        table->SetCellSize(cellSize);
        table->SetData(*strip.ninjas);
        table->SetSide(strip.side);
        table->SetMyFightType(role);
        table->SetAnimDelegate(this);
        table->InitUI();
        // Without its holder the strip would have no owner.
        *strip.table = holder ? table : nullptr;
        table->release();
    }

    gx::GXNode* content = GetNode("node_animcontent");
    const gx::GXSize contentSize = content ? content->getContentSize() : gx::GXSize();
    struct Overlay {
        const char* file;
        CAnimLayer** layer;
    };
    // A layer that fails to read is logged and kept all the same: runOverlay looks for the
    // timeline before playing it and moves on if there is none.
    for (const Overlay& overlay : {Overlay{kLimitFile, &m_limitLayer}, Overlay{kMySkillFile, &m_mySkillLayer},
                                   Overlay{kEnemySkillFile, &m_enemySkillLayer}, Overlay{kRayFile, &m_rayLayer},
                                   Overlay{kEffectFile, &m_effectLayer}}) {
        auto* layer = new CAnimLayer();
        layer->SetCCBIFile(overlay.file);
        layer->SetParentSize(contentSize);
        if (!layer->init(false))
            gx::GXLog("the fight overlay \"%s\" does not read", overlay.file);
        layer->SetAnimDelegate(this);
        layer->setVisible(false);
        if (content)
            content->addChild(layer);
        *overlay.layer = content ? layer : nullptr;
        layer->release();
    }

    // The button starts hidden and disabled; NextRoundStep turns it on when the player may skip.
    if (auto* pass = dynamic_cast<gx::extension::GXControlButton*>(GetNode("ctrl_pass"))) {
        pass->setVisible(false);
        pass->setEnabled(false);
        addDelegate(pass);
    }

    struct Badge {
        const char* name;
        int level;
    };
    // Level -1 means no level is known and hides the badge. Level 0 still gets a frame.
    const int myVip = profile ? profile->m_viplevel : -1;
    const int enemyVip = m_fightData ? m_fightData->GetVipLevel() : -1;
    for (const Badge& badge : {Badge{"sprite_enemyviplevel", enemyVip}, Badge{"sprite_myviplevel", myVip}}) {
        gx::GXNode* node = GetNode(badge.name);
        if (!node)
            continue;
        if (badge.level < 0)
            node->setVisible(false);
        else
            fightframes::Show(node, VipBadge::FrameName(badge.level));
    }
}

void CRoundTeamFightView::onEnterTransitionDidFinish()
{
    CModalLayer::onEnterTransitionDidFinish();
    scheduleUpdate();
    // The strips move out showing the first round's data, although the replay itself only starts
    // once state 0 has waited.
    const FightRoundData& first = m_rounds.empty() ? kNoRound : m_rounds.front();
    for (FightTableView* table : {m_myTable, m_enemyTable}) {
        if (!table)
            continue;
        table->SetRound(first);
        table->ShowMoveOut();
    }
    m_state = 0;
    if (CMainMenu* hub = GetMainMenu()) {
        // The screen below is hidden for the replay. The result sheet's tap shows it again when
        // there is no reward box to open.
        if (ISubMenu* screen = hub->GetCurrentSubMenu())
            screen->setVisible(false);
    }
}

void CRoundTeamFightView::cleanup()
{
    unscheduleUpdate();
    CModalLayer::cleanup();
    // The effect view goes before the other children because this class holds an extra reference
    // to it, which removing the children would not give back.
    removeEffectView();
    removeAllChildrenWithCleanup(true);
    // The strips and overlays are owned by their parent nodes, which have just been removed, so
    // these pointers and the node map must not outlive this step.
    m_myTable = m_enemyTable = nullptr;
    m_limitLayer = m_mySkillLayer = m_enemySkillLayer = m_rayLayer = m_effectLayer = nullptr;
    m_animManager = nullptr;
    m_nodes.clear();
}

// After a pass the state stays as OnClickPass left it: timelines still running may finish, but
// cannot pull the replay back into a round.
void CRoundTeamFightView::setState(int state)
{
    if (!m_passed)
        m_state = state;
}

// An index outside the list gives the last round, so timelines ending after the final step still
// have data to read. With 3 rounds, index 3 returns the third; with no rounds the result is
// kNoRound.
const FightRoundData& CRoundTeamFightView::round() const
{
    if (m_roundIndex >= 0 && static_cast<size_t>(m_roundIndex) < m_rounds.size())
        return m_rounds[static_cast<size_t>(m_roundIndex)];
    return m_rounds.empty() ? kNoRound : m_rounds.back();
}

CNewFightCardView* CRoundTeamFightView::myCard() const
{
    return m_myTable ? m_myTable->GetFrontCard() : nullptr;
}

CNewFightCardView* CRoundTeamFightView::enemyCard() const
{
    return m_enemyTable ? m_enemyTable->GetFrontCard() : nullptr;
}

// Turns the round's restraint to the player's point of view: 1 favours the player, -1 the enemy, 0
// means none. The stored cause is seen from the attacker, so a cause of 1 becomes -1 when the
// player defends. Causes other than 1 and -1 count as none, and without fight data the player
// counts as the attacker.
int CRoundTeamFightView::playerRestraint() const
{
    const int cause = round().m_causeLimit;
    if (cause != 1 && cause != -1)
        return 0;
    const bool attacker = !m_fightData || m_fightData->GetMyFightType() == 0;
    return attacker ? cause : -cause;
}

// Queues the name for the next update instead of reporting it at once. Callers set state 9 right
// after starting a timeline; an immediate report could set a later state first, and that 9 would
// overwrite it and stall the replay.
void CRoundTeamFightView::completeLater(const char* timeline)
{
    gx::GXLog("the fight replay has no timeline \"%s\" to wait for", timeline);
    m_pending.emplace_back(timeline);
}

void CRoundTeamFightView::runOverlay(CAnimLayer* layer, const char* timeline)
{
    // A negative sequence id means the file has no such timeline. A null layer or manager is
    // treated the same way.
    gx::extension::GXBAnimationManager* manager = layer ? layer->GetAnimationManager() : nullptr;
    if (manager && manager->getSequenceId(timeline) >= 0)
        layer->RunAnim(timeline);
    else
        completeLater(timeline);
}

void CRoundTeamFightView::runCard(CNewFightCardView* card, const char* timeline, const char* label, int value)
{
    if (card && card->HasAnim(timeline))
        card->RunAnim(timeline, label, value);
    else
        completeLater(timeline);
}

void CRoundTeamFightView::showOverlay(CAnimLayer* layer, bool visible)
{
    if (layer)
        layer->setVisible(visible);
}

void CRoundTeamFightView::update(float dt)
{
    // Keeps the hub's no-touch time from building up while the player just watches.
    if (CMainMenu* hub = GetMainMenu())
        hub->ResetNoTouchTime();
    if (!m_pending.empty()) {
        std::vector<std::string> pending;
        // The queue is emptied before it is walked, because handling a name may queue another.
        // Those wait for the next update, and the loop's own list does not change under it.
        pending.swap(m_pending);
        for (const std::string& name : pending)
            completedAnimationSequenceNamed(name.c_str());
    }
    switch (m_state) {
    case 0:
        // A pause of one second while the strips move out, before the first round.
        m_timer += dt;
        if (m_timer > 1.0f) {
            NextRoundStep();
            if (CSoundMgr* sound = CSoundMgr::s_instance)
                sound->ResumeBackgroundSound();
        }
        break;
    case 1: {
        auto* sheet = new CRoundResultView();
        sheet->init();
        if (CMainMenu* hub = GetMainMenu())
            hub->AddDialog(sheet, 3);
        sheet->release();
        // Written directly because setState does nothing after a pass, which would leave the state
        // at 1.
        m_state = 8;
        // Destroys this view: the hub held the only reference.
        retain();
        removeAllChildrenWithCleanup(true);
        removeFromParentAndCleanup(true);
        release();
        // The release above may have destroyed the view, so no member may be touched after it.
        return;
    }
    case 3: {
        m_timer += dt;
        // NextRoundStep has zeroed the timer, so a round's new cards stand for half a second
        // before anything happens.
        if (m_timer < 0.5f)
            break;
        for (CNewFightCardView* card : {myCard(), enemyCard()})
            if (card)
                card->HighLight();
        const FightRoundData& current = round();
        // A round plays restraint, the player's skill, the enemy's skill and the ray, skipping
        // what it does not have. With a restraint, state 4 makes the skill choice afterwards; with
        // both skills, the end of the player's starts the enemy's.
        if (playerRestraint() != 0) {
            initLimitData();
            showOverlay(m_limitLayer, true);
            runOverlay(m_limitLayer, "showprops");
            m_timer = 0;
        } else if (current.m_mySkill != 0) {
            startSkill(0);
        } else if (current.m_enemySkill != 0) {
            startSkill(1);
        } else {
            startRay();
        }
        // State 9 has no case of its own: update only waits until a finished timeline sets another
        // state.
        setState(9);
        break;
    }
    case 4: {
        showOverlay(m_limitLayer, false);
        const FightRoundData& current = round();
        if (current.m_mySkill != 0)
            startSkill(0);
        else if (current.m_enemySkill != 0)
            startSkill(1);
        else
            startRay();
        setState(9);
        break;
    }
    case 5:
        showOverlay(m_mySkillLayer, false);
        startRay();
        setState(9);
        break;
    case 6:
        showOverlay(m_rayLayer, false);
        // The fall is counted once per round; NextRoundStep clears the flag for the next.
        if (!m_fallDone) {
            applyFall();
            m_fallDone = true;
        }
        NextRoundStep();
        break;
    case 7:
        // Leaves the final cards on show for a little over a second before the sheet opens.
        if (m_endTimer > 1.0f)
            setState(1);
        m_endTimer += dt;
        break;
    default:
        break;
    }
}

// Side 0 is the player, 1 the enemy. The overlay is filled now but stays hidden until "preskill"
// ends on the card; "showskill" then runs on it.
void CRoundTeamFightView::startSkill(int side)
{
    runCard(side == 0 ? myCard() : enemyCard(), "preskill", nullptr, 0);
    if (side == 0)
        initMySkillData();
    else
        initEnemySkill();
    m_timer = 0;
    // The end of "preskill" reads this to choose the overlay. Even when the card lacks that
    // timeline, its end is only handled on a later update, after this line.
    m_skillSide = side;
}

// The strike that closes the exchange. When "showray" ends the enemy's card is hurt, and the end
// of that leads to state 6.
void CRoundTeamFightView::startRay()
{
    CSoundMgr::Play(14);
    m_timer = 0;
    showOverlay(m_rayLayer, true);
    runOverlay(m_rayLayer, "showray");
}

// Moves to the next round, or to the closing wait when there is none left. A fight without rounds
// goes straight to the close.
void CRoundTeamFightView::NextRoundStep()
{
    ++m_roundIndex;
    if (static_cast<unsigned int>(m_roundIndex) < m_rounds.size()) {
        m_timer = 0;
        m_fallDone = false;
        // -1 means no skill is being cast, so a stray effect end does not bring up skill numbers.
        m_skillSide = -1;
        setState(3);
        const FightRoundData& current = round();
        for (FightTableView* table : {m_myTable, m_enemyTable}) {
            if (!table)
                continue;
            table->SetRound(current);
            // The front card may have changed after a fall, so it is fetched again and rebuilt
            // with the new round's data.
            if (CNewFightCardView* card = table->GetFrontCard()) {
                card->SetRound(current);
                card->InitUI();
            }
        }
    } else {
        m_endTimer = 0;
        m_fallDone = false;
        m_skillSide = -1;
        for (CNewFightCardView* card : {myCard(), enemyCard()})
            if (card)
                card->SetFinalData();
        setState(7);
    }
    const CProfileData* profile = Profile();
    // The button appears once the first round is over, if the player's level reaches config value
    // 37. In a fight of one round that is during the closing wait.
    if (m_roundIndex >= 1 && profile && profile->m_level >= CConfigMgr::GetValue(37)) {
        if (auto* pass = dynamic_cast<gx::extension::GXControlButton*>(GetNode("ctrl_pass"))) {
            pass->setVisible(true);
            pass->setEnabled(true);
        }
    }
}

void CRoundTeamFightView::initLimitData()
{
    const int restraint = playerRestraint();
    if (restraint == 0)
        return;
    const FightRoundData& current = round();
    gx::GXNode* icon = m_limitLayer ? m_limitLayer->GetNode("sprite_limiticon") : nullptr;
    auto node = [this](const char* name) { return m_effectLayer ? m_effectLayer->GetNode(name) : nullptr; };
    // The icon shows the attribute of the favoured side, while the number goes to the other. With
    // a restraint of 1 and a limit value of 30, label_limitenemyval reads -30.
    const bool mine = restraint > 0;
    fightframes::Show(icon, mine ? fightframes::Entry(MylimitFrames, current.m_myAttri)
                                 : fightframes::Entry(limitFrames, current.m_enemyAttri));
    // Widened before the sign is changed, since the lowest int has no positive counterpart.
    SetLabel(node(mine ? "label_limitenemyval" : "label_limitmyval"), -static_cast<long long>(current.m_limitVal));
    // Restraint and skill numbers share one overlay, so all four groups are hidden before the one
    // needed is shown.
    for (const char* name : {"layer_enemyeffect", "layer_limitenemy", "layer_myeffect", "layer_limitmy"})
        fightframes::SetVisible(node(name), false);
    fightframes::SetVisible(node(mine ? "layer_limitenemy" : "layer_limitmy"), true);
}

void CRoundTeamFightView::initMySkillData()
{
    initSkill(0);
}

void CRoundTeamFightView::initEnemySkill()
{
    initSkill(1);
}

// Fills the caster's skill overlay and prepares the number in the shared effect overlay. If the
// ninjutsu has no table row the overlay's texts stay as they were, but the number is still set.
void CRoundTeamFightView::initSkill(int side)
{
    const FightRoundData& current = round();
    const bool mine = side == 0;
    const int fighterId = mine ? current.m_myNinja : current.m_enemyNinja;
    const int skill = mine ? current.m_mySkill : current.m_enemySkill;
    const int value = mine ? current.m_mySkillValue : current.m_enemySkillValue;
    const int chakra = mine ? current.m_myChakra : current.m_enemyChakra;
    CAnimLayer* overlay = mine ? m_mySkillLayer : m_enemySkillLayer;
    auto node = [overlay](const char* name) { return overlay ? overlay->GetNode(name) : nullptr; };

    int fighter = 0;
    // The fighter counts only if the side's own list holds its id; otherwise fighter stays 0 and
    // the words and icon are left unchanged.
    for (const FightNinjaData& ninja : mine ? m_myNinjas : m_enemyNinjas) {
        if (ninja.m_id == fighterId) {
            fighter = ninja.m_id;
            break;
        }
    }
    if (const Struct_Ninjutsuinfo* row = NinjutsuRow(skill)) {
        gx::GXNode* name = node("label_ninjustuname");
        uifile::SetText(name, row->m_name.c_str(), false);
        const int quality = static_cast<int>(row->m_quality);
        if (auto* rgba = dynamic_cast<gx::GXRGBAProtocol*>(name)) {
            // A quality outside 1 to 5 keeps the label's own colour, as it would index past the
            // table.
            if (quality >= 1 && quality <= 5)
                rgba->setColor(card_bk_colors[quality - 1]);
        }
        uifile::SetText(node("label_addattack"), MenuFormat::WithInt(uifile::MenuString(80, 256), value, 255).c_str(), false);
        uifile::SetText(node("label_addchackra"), MenuFormat::WithInt(uifile::MenuString(81, 256), chakra, 255).c_str(), false);
        if (const Struct_Ninjainfo* ninja = fighter != 0 ? NinjaRow(fighter) : nullptr) {
            uifile::SetText(node("label_ninjawords"), ninja->m_words.c_str(), false);
            auto* icon = dynamic_cast<gx::GXSprite*>(node("sprite_ninjaicon"));
            if (gx::GXSpriteFrame* frame = CGameObjElement::GetNinjaIcon(2, ninja->m_icon)) {
                if (icon)
                    icon->setDisplayFrame(frame);
            }
        }
    }
    auto number = [this](const char* name) { return m_effectLayer ? m_effectLayer->GetNode(name) : nullptr; };
    for (const char* name : {"layer_enemyeffect", "layer_limitenemy", "layer_myeffect", "layer_limitmy"})
        fightframes::SetVisible(number(name), false);
    fightframes::SetVisible(number(mine ? "layer_myeffect" : "layer_enemyeffect"), true);
    SetLabel(number(mine ? "label_myskillval" : "label_enemyskillval"), value);
}

void CRoundTeamFightView::initDamageData()
{
    // The hurt plays on the enemy's card in every round, even when the player's fighter is the one
    // to fall. The label is written afterwards, because this call is given 0 for it: a final value
    // of 120 reads -120.
    runCard(enemyCard(), "gethurt", "label_hurtval", 0);
    // The hurt shows minus the player's final value, whatever its size.
    if (CNewFightCardView* card = enemyCard())
        SetLabel(card->GetNode("label_hurtval"), -static_cast<long long>(round().m_myFinal));
}

void CRoundTeamFightView::removeEffectView()
{
    if (!m_effectView)
        return;
    FightEffectView* view = m_effectView;
    // The member is cleared first, so a nested call during the removal finds nothing to release
    // twice.
    m_effectView = nullptr;
    view->removeFromParentAndCleanup(true);
    view->release();
}

// Plays a skill's effect file. If it is missing or unusable the fallback timeline, which shows the
// skill's numbers, runs at once on the effect overlay, and the replay carries on as if the effect
// had ended.
void CRoundTeamFightView::playSkillEffect(const char* file, const char* fallback, bool flip)
{
    removeEffectView();
    auto runFallback = [this, fallback]() {
        showOverlay(m_effectLayer, true);
        runOverlay(m_effectLayer, fallback);
    };
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    if (fallback && !files->isFileExist(files->fullPathForFilename(file))) {
        runFallback();
        return;
    }
    gx::GXNode* content = GetNode("node_animcontent");
    // The reference from new is kept in the member besides the parent's; removeEffectView gives it
    // back.
    m_effectView = new FightEffectView();
    m_effectView->SetCCBIFile(file);
    m_effectView->SetParentSize(content ? content->getContentSize() : gx::GXSize());
    m_effectView->setTag(kEffectTag);
    if (content)
        content->addChild(m_effectView);
    const bool read = m_effectView->InitUI(flip);
    // The replay waits for this timeline's end, so a file without it would hold the round for
    // good.
    if (!read || !m_effectView->HasAnim("SkillEffectComplete")) {
        // A file that does not read, or never says it ended, counts as missing.
        gx::GXLog("the skill effect \"%s\" cannot be played", file);
        removeEffectView();
        if (fallback)
            runFallback();
        else
            completeLater("SkillEffectComplete");
        return;
    }
    m_effectView->SetDelegate(this);
    m_effectView->SetAnimDelegate(this);
    m_effectView->RunAnim("SkillEffectComplete");
}

void CRoundTeamFightView::setMemberText(const char* name, int a, int b)
{
    // Two ints of 11 characters, the slash and the terminator come to 24, so 32 is enough.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", a, b);
    uifile::SetText(GetNode(name), text, false);
}

void CRoundTeamFightView::writeCounters()
{
    setMemberText("label_myteamcount", m_myAlive, m_myTotal);
    setMemberText("label_enemyteamcount", m_enemyAlive, m_enemyTotal);
}

void CRoundTeamFightView::applyFall()
{
    const FightRoundData& current = round();
    // The enemy falls only when the player's final value is strictly higher. At 50 against 50 the
    // player loses the fighter, and a count of 3/3 becomes 2/3.
    const bool enemyFalls = current.m_myFinal > current.m_enemyFinal;
    int& alive = enemyFalls ? m_enemyAlive : m_myAlive;
    if (alive > 0)
        --alive;
    if (FightTableView* table = enemyFalls ? m_enemyTable : m_myTable)
        table->ApplyFall();
    writeCounters();
}

// Every timeline ends here, and its name picks the next step. A skill runs "preskill",
// "showskill", "closeskill", the effect's "SkillEffectComplete", then the side's numbers. A
// restraint runs "showprops", then its own numbers, then state 4. The strike runs "showray",
// "gethurt", "showhurtval", then state 6.
void CRoundTeamFightView::completedAnimationSequenceNamed(const char* name)
{
    if (!name)
        return;
    const FightRoundData& current = round();
    const auto is = [name](const char* other) { return std::strcmp(name, other) == 0; };
    // The numbers' timeline for the side now casting; any side other than 1 gives the player's.
    const char* const sideNumbers = m_skillSide == 1 ? "showEnemySkillEffect" : "showMySkillEffect";

    if (is("SkillEffectComplete")) {
        removeEffectView();
        // The strike is over with the effect.
        for (FightTableView* table : {m_myTable, m_enemyTable})
            if (table)
                table->SetShaking(false);
        if (m_skillSide == 0 || m_skillSide == 1) {
            showOverlay(m_effectLayer, true);
            runOverlay(m_effectLayer, sideNumbers);
        }
    }
    if (is("closeskill")) {
        showOverlay(m_mySkillLayer, false);
        showOverlay(m_enemySkillLayer, false);
        if (m_skillSide == 0 || m_skillSide == 1) {
            const Struct_Ninjutsuinfo* row = NinjutsuRow(m_skillSide == 1 ? current.m_enemySkill : current.m_mySkill);
            // A skill without an effect file goes straight to its numbers.
            if (!row || row->m_effect.empty()) {
                showOverlay(m_effectLayer, true);
                runOverlay(m_effectLayer, sideNumbers);
            } else if (m_skillSide == 0) {
                playSkillEffect(("animations/" + row->m_effect).c_str(), sideNumbers, false);
            } else {
                const std::string& effect = row->m_effect;
                // An enemy skill prefers a variant of the file: "wave.ccbi" is looked up as
                // "animations/wave2.ccbi" and played unflipped. If that does not exist, the plain
                // file is played flipped. A name without a dot gets no suffix, so it is tried
                // unflipped under its own name.
                const size_t dot = effect.rfind('.');
                const std::string variant =
                    "animations/" + (dot == std::string::npos ? effect : effect.substr(0, dot) + "2.ccbi");
                gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
                if (files->isFileExist(files->fullPathForFilename(variant.c_str())))
                    playSkillEffect(variant.c_str(), sideNumbers, false);
                else
                    playSkillEffect(("animations/" + effect).c_str(), sideNumbers, true);
            }
        }
    }
    if (is("showEnemySkillEffect")) {
        showOverlay(m_effectLayer, false);
        if (CNewFightCardView* card = enemyCard())
            card->SetReConver(current.m_enemySkillValue);
        setState(5);
    }
    if (is("showMySkillEffect")) {
        if (CNewFightCardView* card = myCard())
            card->SetReConver(current.m_mySkillValue);
        showOverlay(m_effectLayer, false);
        // The player's skill comes first, so an enemy skill in the same round starts here.
        // Otherwise both are done and state 5 starts the ray.
        if (m_skillSide == 0 && current.m_enemySkill != 0) {
            startSkill(1);
            setState(9);
        } else {
            setState(5);
        }
    }
    if (is("showprops")) {
        const int restraint = playerRestraint();
        if (restraint != 0) {
            showOverlay(m_effectLayer, true);
            runOverlay(m_effectLayer, restraint < 0 ? "showLimitMyEffect" : "showLimitEnemyEffect");
        }
    }
    if (is("showLimitEnemyEffect") || is("showLimitMyEffect")) {
        showOverlay(m_effectLayer, false);
        const int restraint = playerRestraint();
        // The restrained side's card receives the limit value negated, so 30 arrives as -30.
        // INT32_MIN cannot be negated in an int and becomes INT32_MAX, one short of the true
        // result.
        if (CNewFightCardView* card = restraint < 0 ? myCard() : restraint > 0 ? enemyCard() : nullptr)
            card->SetReConver(current.m_limitVal == INT32_MIN ? INT32_MAX : -current.m_limitVal);
        setState(4);
    }
    if (is("preskill")) {
        CAnimLayer* overlay = m_skillSide != 0 ? m_enemySkillLayer : m_mySkillLayer;
        showOverlay(overlay, true);
        runOverlay(overlay, "showskill");
    }
    if (is("showskill")) {
        // "closeskill" follows "showskill" in the file; without it the skill ends here.
        CAnimLayer* overlay = m_skillSide != 0 ? m_enemySkillLayer : m_mySkillLayer;
        gx::extension::GXBAnimationManager* manager = overlay ? overlay->GetAnimationManager() : nullptr;
        if (!manager || manager->getSequenceId("closeskill") < 0)
            completeLater("closeskill");
    }
    if (is("showgetval"))
        setState(5);
    if (is("showray"))
        initDamageData();
    if (is("gethurt")) {
        // "showhurtval" follows "gethurt" in the card's file.
        CNewFightCardView* card = enemyCard();
        if (!card || !card->HasAnim("showhurtval"))
            completeLater("showhurtval");
    }
    if (is("showhurtval"))
        setState(6);
}

void CRoundTeamFightView::skillEffectHitBegin()
{
    // The strip struck is the one opposite the caster: the enemy's for side 0, the player's
    // otherwise.
    FightTableView* struck = m_skillSide == 0 ? m_enemyTable : m_myTable;
    if (!struck)
        return;
    struck->SetShaking(true);
    if (CNewFightCardView* card = struck->GetFrontCard())
        struck->Shake(card);
}

void CRoundTeamFightView::skillEffectHitEnd()
{
    // Acts only while a skill is being cast. The end of the effect stops the shaking on both
    // strips in any case.
    FightTableView* struck = m_skillSide == 1 ? m_myTable : m_skillSide == 0 ? m_enemyTable : nullptr;
    if (struck)
        struck->SetShaking(false);
}

void CRoundTeamFightView::OnClickPass(gx::GXObject*, unsigned int)
{
    m_passed = true;
    // Set directly, as setState refuses changes once m_passed is true. The next update then opens
    // the result sheet and skips the rounds that remain.
    m_state = 1;
}

gx::extension::SEL_GXControlHandler CRoundTeamFightView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                        const char* name)
{
    // The UI file's button is tied to its handler by this name; other names get no handler.
    if (name && std::strcmp(name, "BtnPass") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CRoundTeamFightView::OnClickPass);
    return nullptr;
}

bool CRoundTeamFightView::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    // Called while init reads the UI file, so the map is filled before InitUI looks anything up.
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
