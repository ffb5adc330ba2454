/*
 * Runs strengthening attempts as a loop of check, request, reply, timed result and redraw. The
 * card, stone, stone count and automatic settings are held in members, and InitContent redraws
 * from them, working out m_cost on the way. StartStrength checks those members and sends the
 * attempt, onHttpRequestCompleted books the reply and starts the animations, and Update waits out
 * the result before going back to idle. In automatic mode Update then calls StartStrength again. A
 * redraw has to come between two attempts, because it sets the price of the next one.
 */
#include "Classes/scene/sublayer/CStrengthView.h"

#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CardTables.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CDialogChooseStoneView.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "Classes/scene/sublayer/GrowthReply.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/actions/GXRepeatForever.h"
#include "gx/actions/GXRotateTo.h"
#include "libs/gamedata/src/TruncateToInt.h"
#include "libs/gamedata/src/records/Struct_Consumeinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjastrength.h"
#include "libs/gamedata/src/records/Struct_Ninjastrengthconfig.h"
#include "libs/gamedata/src/rules/StrengthRows.h"

#include <algorithm>
#include <cstdio>

namespace {

// The first four are tips StartStrength gives when it turns an attempt down; the last one answers
// a request to change stone or card during an automatic result.
constexpr int kNoCardString = 230;
constexpr int kMaxLevelString = 231;
constexpr int kTargetString = 232;
constexpr int kNoStoneString = 233;
constexpr int kAutoResultString = 234;
constexpr int kSilverItem = E_CONSUMABLE_UPGRADE;
// Packs offered by StartStrength when the chosen stone runs short: the small one for kSmallStone,
// the big one for kBigStone.
constexpr int kSmallStonePack = E_GIFTPACK_19;
constexpr int kBigStonePack = E_GIFTPACK_20;
// Seconds for one rotation action; at 360 degrees that is one full turn every 8 seconds.
constexpr float kRingTime = 8.0f;

// Owned stones by consumable id, wherever the catalogue keeps them.
int StonesOwned(int stone)
{
    // Without a trade manager the count is 0, so StartStrength takes it as a shortage and sends
    // nothing.
    CTradeMgr* trade = CTradeMgr::s_instance;
    return trade ? trade->GetConsumItemCount(trade->FindConsumPosition(stone)) : 0;
}

// Takes the stone's id and looks up its position first, as StonesOwned does, so both work on the
// same entry. A negative count is stored as 0.
void SetStonesOwned(int stone, int count)
{
    if (CTradeMgr* trade = CTradeMgr::s_instance)
        trade->SetConsumItemCount(trade->FindConsumPosition(stone), count < 0 ? 0 : count);
}

std::string Range(int minimum, int maximum)
{
    // Two ints of at most 11 characters each, the dash and the terminator need 24 bytes, so 32
    // cannot cut the text. Range(120, 150) gives "120-150".
    char text[32];
    std::snprintf(text, sizeof text, "%d-%d", minimum, maximum);
    return text;
}

std::string Plus(int value, bool percent)
{
    char text[32];
    // The doubled percent sign prints a single one: Plus(25, true) gives "+25%" and Plus(25,
    // false) gives "+25".
    std::snprintf(text, sizeof text, percent ? "+%d%%" : "+%d", value);
    return text;
}

void SetEnabled(gx::GXNode* node, bool enabled)
{
    // The cast yields null for a missing node as well as for one that is not a button, so callers
    // may pass getNode's result unchecked.
    if (auto* button = dynamic_cast<gx::extension::GXControlButton*>(node))
        button->setEnabled(enabled);
}

}  // namespace

// The handler names are matched as text with those in the layout file, so renaming one means
// changing both. The highest level comes from the row count of the strength table, not from a
// constant here.
CStrengthView::CStrengthView()
    : CGrowthScreen("sub_ui/StrengthView.ccbi",
                    {
                        {"clickNumber", uifile::ControlHandler(&CStrengthView::onClickNumber)},
                        {"clickStrength", uifile::ControlHandler(&CStrengthView::onClickStrength)},
                        {"clickAuto", uifile::ControlHandler(&CStrengthView::onClickAuto)},
                        {"clickCardSelect", uifile::ControlHandler(&CStrengthView::onClickSelectCard)},
                        {"clickBack", uifile::ControlHandler(&CStrengthView::onClickBack)},
                        {"clickSubNumber", uifile::ControlHandler(&CStrengthView::onSubLevel)},
                        {"clickAddNumber", uifile::ControlHandler(&CStrengthView::onAddLevel)},
                        {"clickSelectStone", uifile::ControlHandler(&CStrengthView::onClickSelectStone)},
                    }),
      m_maxLevel(StrengthMaxLevel(cardtables::RowCount<Struct_Ninjastrength>()))
{
}

// Only stores the card: neither m_state nor the display follows. Set it before InitUI, which
// derives the state from m_card; otherwise the screen stays in kStateNoCard and StartStrength
// refuses.
void CStrengthView::SetSelectedCard(IUpgradeable* card)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    m_card = card;
}

void CStrengthView::InitMessage()
{
    // Only a bag coming back from the card list is read. With any other origin the defaults, or
    // what the setters stored, stay in force.
    if (!m_initMessager || m_initMessager->GetData("from") != E_GAMEOBJLISTVIEW)
        return;
    const int stone = m_initMessager->GetData("selectStone");
    m_stone = stone == kSmallStone || stone == kBigStone ? stone : kSmallStone;
    const unsigned count = static_cast<unsigned>(m_initMessager->GetData("selectNumber"));
    // The unsigned cast folds both range checks into one: 2 stays 2, 4 falls back to 0, and -1
    // turns into a huge number and also falls back to 0.
    m_countIndex = count <= 3 ? static_cast<int>(count) : 0;
    m_auto = m_initMessager->GetData("isAuto") != 0;
    // Outside automatic mode the target keeps its old value; a target of 0 is replaced in
    // InitCommonContent.
    if (m_auto)
        m_targetLevel = m_initMessager->GetData("autoLevel");
    m_backMenu = static_cast<SUBMENUTYPE>(m_initMessager->GetData("back"));
    const int select = m_initMessager->GetData("select");
    m_card = nullptr;
    // A select of -1 means no card was picked. Otherwise the value is an object id that the player
    // model resolves.
    if (select != -1) {
        if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
            m_card = player->GetObjectByID(select, e_obj_ninja);
    }
}

void CStrengthView::InitUI()
{
    InitNormalHeader();
    m_state = m_card ? kStateIdle : kStateNoCard;
    char name[16];
    // The buttons must be looked up before SelectBtnNumber, which works on this array. Index 0
    // holds btn_num1, so index plus one is the number of stones.
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof name, "btn_num%d", i + 1);
        m_countButtons[i] = dynamic_cast<gx::extension::GXControlButton*>(getNode(name));
    }
    SelectBtnNumber(m_countIndex);
    InitContent();
}

void CStrengthView::SelectBtnNumber(int index)
{
    for (int i = 0; i < 4; ++i) {
        // The chosen button is disabled and the others enabled, which marks the choice and keeps
        // it from being clicked twice.
        if (m_countButtons[i])
            m_countButtons[i]->setEnabled(i != index);
    }
    m_countIndex = index;
}

void CStrengthView::InitContent()
{
    if (m_card)
        InitSelectedCard();
    else
        InitNoSelectedCard();
}

// Puts the screen into a bare state shared by both branches: everything that depends on a card is
// hidden here, and the caller shows again what applies. A new node that only one branch shows
// belongs in this list, or it would linger after a change.
void CStrengthView::InitCommonContent()
{
    Struct_Consumeinfo stone;
    if (cardtables::ReadRow(m_stone, &stone))
        PutIcon(getNode("sprite_stone_icon"), CGameObjElement::GetConsumeIcon(0, stone.m_icon));
    setLabelText(getNode("label_stone_count"), StonesOwned(m_stone));

    for (const char* name : {"sprite_desc_ratio", "label_strength_ratio", "sprite_desc_silver_cost",
                             "sprite_silver_icon", "label_cost_silver", "node_desc_container",
                             "node_upgrade_container", "label_card_level", "sprite_stone_fire_wheel",
                             "sprite_card_fire_wheel"})
        Show(name, false);
    for (const char* name : {"sprite_stone_wheel", "sprite_card_wheel"}) {
        // Stopping the plain rings here matters at the highest level, where InitSelectedCard
        // returns before TurnRings and they must stand still.
        if (gx::GXNode* ring = getNode(name))
            ring->stopAllActions();
    }

    Show("node_auto_choose_container", m_auto);
    Show("node_auto_desc_container", !m_auto);
    SetEnabled(getNode("btnAdd"), m_auto);
    SetEnabled(getNode("btnSub"), m_auto);
    Show("sprite_auto_icon", m_auto);
    if (m_auto && m_card) {
        // 0 stands for a target not chosen yet. The default is one level above the card's, so a
        // card at 4 gets 5, and a card at the maximum gets the maximum.
        if (m_targetLevel == 0) {
            const int level = m_card->GetStrengthLevel();
            m_targetLevel = level < m_maxLevel ? level + 1 : m_maxLevel;
        }
        setLabelText(getNode("label_to_level"), m_targetLevel);
    }
}

void CStrengthView::InitNoSelectedCard()
{
    InitCommonContent();
    Show("node_desc_container", true);
}

// Fills one column of bonuses, the current level's or the next one's. The level picks a rate from
// the config table, and StrengthGain turns that rate and each stat's range into the number shown.
// Cards that are not a CPlayerNinja are left alone.
void CStrengthView::FillBonus(int level, bool next)
{
    auto* ninja = dynamic_cast<CPlayerNinja*>(m_card);
    if (!ninja)
        return;
    Struct_Ninjastrengthconfig row;
    float factor = 0;
    // Level 0 is never looked up: its rate stays 0.
    if (level != 0 && cardtables::ReadRow(level, &row))
        factor = row.m_addrate;
    if (next) {
        // At the maximum the next level is the level itself, so both columns show the same bonus.
        // If the row cannot be read, the current rate stays.
        const int nextLevel = level < m_maxLevel ? level + 1 : m_maxLevel;
        if (cardtables::ReadRow(nextLevel, &row))
            factor = row.m_addrate;
    }
    const char* prefix = next ? "label_after_" : "label_current_";
    auto label = [&](const char* stat) { return getNode((std::string(prefix) + stat).c_str()); };
    // The rate is a fraction: 0.25 times 100 is shown as "+25%".
    setLabelText(label("plus_per"), Plus(TruncateToInt(factor * 100.0), true).c_str());
    setLabelText(label("attack_plus"),
                 Plus(StrengthGain(factor, ninja->GetAttackMin(), ninja->GetAttackMax()), false).c_str());
    setLabelText(label("defense_plus"),
                 Plus(StrengthGain(factor, ninja->GetDefenseMin(), ninja->GetDefenseMax()), false).c_str());
    setLabelText(label("chakra_plus"),
                 Plus(StrengthGain(factor, ninja->GetChakraMin(), ninja->GetChakraMax()), false).c_str());
}

void CStrengthView::TurnRings(const char* ring, const char* fireRing, float degrees)
{
    gx::GXNode* plain = getNode(ring);
    gx::GXNode* fire = getNode(fireRing);
    if (fire)
        fire->setVisible(true);
    // Each redraw comes through here, so old rotations have to be stopped first; otherwise they
    // would add up and the rings would turn faster every time.
    for (gx::GXNode* node : {plain, fire}) {
        if (node)
            node->stopAllActions();
    }
    if (plain)
        plain->runAction(gx::GXRepeatForever::create(gx::GXRotateBy::create(kRingTime, degrees)));
    if (fire)
        fire->runAction(gx::GXRepeatForever::create(gx::GXRotateBy::create(kRingTime, -degrees)));
}

void CStrengthView::InitSelectedCard()
{
    const int level = m_card->GetStrengthLevel();
    InitCommonContent();
    PutIcon(getNode("sprite_icon"), m_card->GetCardIcon(0));
    Show("label_card_level", true);
    setLabelText(getNode("label_card_level"), level);
    Show("node_upgrade_container", true);

    if (auto* ninja = dynamic_cast<CPlayerNinja*>(m_card)) {
        const std::string attack = Range(ninja->GetAttackMin(), ninja->GetAttackMax());
        const std::string defense = Range(ninja->GetDefenseMin(), ninja->GetDefenseMax());
        const std::string chakra = Range(ninja->GetChakraMin(), ninja->GetChakraMax());
        // Both columns get the same base ranges; only the bonuses written by FillBonus tell them
        // apart.
        for (const char* side : {"label_current_", "label_after_"}) {
            setLabelText(getNode((std::string(side) + "attack").c_str()), attack.c_str());
            setLabelText(getNode((std::string(side) + "defense").c_str()), defense.c_str());
            setLabelText(getNode((std::string(side) + "chakra").c_str()), chakra.c_str());
        }
        FillBonus(level, false);
        FillBonus(level, true);
    }

    // Nothing more can be bought at the highest level, so rate, cost and rings stay hidden. m_cost
    // keeps its old value, which does no harm because StartStrength refuses before using it.
    if (level >= m_maxLevel)
        return;
    Show("sprite_desc_ratio", true);
    Show("label_strength_ratio", true);
    Struct_Ninjastrength row;
    const StarStone stone = m_stone == kSmallStone ? StarStone::kSmall : StarStone::kLarge;
    // The row depends on level and stone, while the stone count picks the rate within it. Index 2
    // therefore shows the rate for three stones.
    cardtables::ReadRow(StrengthRowId(level, m_maxLevel, stone), &row);
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", StrengthRate(row, m_countIndex + 1));
    setLabelText(getNode("label_strength_ratio"), text);
    Show("sprite_desc_silver_cost", true);
    Show("sprite_silver_icon", true);
    Show("label_cost_silver", true);
    // Kept beyond the label: StartStrength compares the player's silver with it, and the reply
    // handler deducts it.
    m_cost = cardtables::ClampToInt(row.m_costsilver);
    setLabelText(getNode("label_cost_silver"), m_cost);
    TurnRings("sprite_stone_wheel", "sprite_stone_fire_wheel", 360.0f);
    // The negative angle makes the card's pair turn against the stone's pair.
    TurnRings("sprite_card_wheel", "sprite_card_fire_wheel", -360.0f);
}

void CStrengthView::BuyStoneCallBack()
{
    InitNormalHeader();
    InitContent();
}

// Serves both the button and the automatic chain in Update. Each check that fails returns without
// sending, which is also how a chain ends. The cheap checks on card and level come first, then
// stones, then silver.
void CStrengthView::StartStrength()
{
    if (m_state == kStateNoCard || !m_card) {
        Tip(kNoCardString);
        return;
    }
    const int level = m_card->GetStrengthLevel();
    if (level >= m_maxLevel) {
        Tip(kMaxLevelString);
        return;
    }
    // A click while a result is on show is dropped without a tip.
    if (m_state != kStateIdle)
        return;
    // In a chain this is the normal end: with target 5, the attempt that brings the card to 5 is
    // the last, and the next call stops here.
    if (m_auto && level >= m_targetLevel) {
        Tip(kTargetString);
        return;
    }
    const auto callback = static_cast<void (gx::GXObject::*)()>(&CStrengthView::BuyStoneCallBack);
    // The index starts at 0, so index 3 needs four stones.
    if (StonesOwned(m_stone) < m_countIndex + 1) {
        if (m_stone != kBigStone && m_stone != kSmallStone)
            Tip(kNoStoneString);
        else if (CTradeMgr* trade = CTradeMgr::s_instance)
            trade->ShowBuyDialog(m_stone == kBigStone ? kBigStonePack : kSmallStonePack, this, callback, nullptr,
                                 nullptr);
        return;
    }
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // A missing player model is handled like too little silver.
    if (!player || player->GetPlayerInfoData()->m_silver < m_cost) {
        if (CTradeMgr* trade = CTradeMgr::s_instance)
            trade->ShowBuyDialog(kSilverItem, this, callback, nullptr, nullptr);
        return;
    }
    m_resultShown = false;
    CQXRequest* request = new CQXRequest();
    request->AddCMD(kAttemptCmd);
    request->AddData("ReadyCard", m_card->GetGUID());
    request->AddData("StarStoneID", m_stone);
    request->AddData("StarStoneNum", m_countIndex + 1);
    sendAttempt(request, "/qx_w_star");
}

void CStrengthView::onHttpRequestCompleted(CQXRequest* request)
{
    // The loading display is closed before any check, so a failed or foreign reply cannot leave it
    // up.
    CMainMenu* hub = GetMainMenu();
    if (hub)
        hub->CloseLoadding();
    if (!request || request->GetState() != CQXRequest::kStateReceived || request->GetCMD() != kAttemptCmd)
        return;
    const GrowthReply reply = GrowthReply::ReadStrength(request->GetResponseData());
    // Nothing is charged or changed on a refusal or a reply the screen cannot read whole.
    if (reply.outcome != GrowthReply::kDone) {
        if (hub)
            hub->ShowErrorTip(reply.outcome == GrowthReply::kRefused ? reply.code : CShowTipView::kUnreadableReplyId,
                              -1);
        return;
    }
    // The reply carries the number of stones left, so it replaces the local count instead of being
    // subtracted from it.
    SetStonesOwned(m_stone, reply.stonesLeft);
    if (m_card)
        m_card->SetStrengthLevel(reply.level);
    m_state = m_auto ? kStateAutoResult : kStateManualResult;
    // The silver is taken whether the attempt succeeded or failed; reply.succeeded only picks the
    // animation. The header shows the new sum once Update redraws it.
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->AddSilver(-m_cost);
    m_resultShown = true;
    m_resultTime = 0;
    RunAnim("bridge_anim_node", "animations/StrengthBridge.ccbi");
    RunAnim("result_anim_node",
            reply.succeeded ? "animations/StrengthSucceed.ccbi" : "animations/StrengthFailed.ccbi");
}

void CStrengthView::Update(float dt)
{
    if ((m_state != kStateManualResult && m_state != kStateAutoResult) || !m_resultShown)
        return;
    m_resultTime += dt;
    // With frames of 0.5 s the fifth reaches 2.5 and waits; the sixth reaches 3.0 and ends the
    // result.
    if (m_resultTime <= kResultTime)
        return;
    // Read before m_state is reset below, since the reset wipes out the mark of an automatic
    // result.
    const bool chain = m_state == kStateAutoResult;
    m_resultShown = false;
    m_resultTime = 0;
    for (const char* name : {"result_anim_node", "bridge_anim_node"}) {
        if (gx::GXNode* holder = getNode(name))
            holder->removeAllChildrenWithCleanup(true);
    }
    // Idle must be set before StartStrength, which ignores calls in a result state, and
    // InitContent must run before it so that m_cost and the rate belong to the new level.
    m_state = kStateIdle;
    InitNormalHeader();
    InitContent();
    if (chain)
        StartStrength();
    if (CMainMenu* hub = GetMainMenu())
        hub->ResetNoTouchTime();
}

void CStrengthView::onClickNumber(gx::GXObject* sender, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    int index = m_countIndex;
    for (int i = 0; i < 4; ++i) {
        if (sender && sender == m_countButtons[i])
            index = i;
    }
    SelectBtnNumber(index);
    // The success rate depends on the stone count, so the content is redrawn. A sender that
    // matches no button leaves the choice as it was.
    InitContent();
}

void CStrengthView::onClickAuto(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    m_auto = !m_auto;
    InitContent();
}

void CStrengthView::onAddLevel(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (m_targetLevel < m_maxLevel)
        ++m_targetLevel;
    setLabelText(getNode("label_to_level"), m_targetLevel);
}

void CStrengthView::onSubLevel(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // The target may fall to 0 or below the card's level. StartStrength answers such a target with
    // a tip, and the next automatic redraw replaces a 0 with the default.
    if (m_targetLevel >= 1)
        --m_targetLevel;
    setLabelText(getNode("label_to_level"), m_targetLevel);
}

void CStrengthView::onClickStrength(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    StartStrength();
}

void CStrengthView::onClickSelectStone(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (m_state == kStateAutoResult) {
        Tip(kAutoResultString);
        return;
    }
    auto* dialog = new CDialogChooseStoneView();
    dialog->SetCellOwner(this);
    dialog->init();
    if (CMainMenu* hub = GetMainMenu())
        hub->AddDialog(dialog, kDialogZ);
    // Drops the reference held since new; from here on the dialog lives only as long as the hub
    // keeps it.
    dialog->release();
}

void CStrengthView::onClickSelectCard(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (m_state == kStateAutoResult) {
        Tip(kAutoResultString);
        return;
    }
    // Hands the settings to the card list under the keys InitMessage reads back, so the choice
    // survives the trip. A setting added to the screen needs its key in both places.
    openPicker([] { return new CGameObjListView(); },
               {{"selectStone", m_stone},
                {"selectNumber", m_countIndex},
                {"isAuto", m_auto ? 1 : 0},
                {"autoLevel", m_targetLevel},
                {"from", E_STRENGTHVIEW},
                {"viewall", 1},
                {"maxselected", 1},
                {"back", m_backMenu}});
}

void CStrengthView::onClickBack(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    if (m_backMenu != E_GAMEGROUPVIEW) {
        hub->ChangeToSub(m_backMenu);
        return;
    }
    auto* team = new CMyGroupView();
    if (m_initMessager) {
        auto* bag = new CUIMessger();
        m_initMessager->CopyTo(bag);
        // Added after the copy, because the copied bag can hold the origin this screen was opened
        // with.
        bag->AddData("from", E_STRENGTHVIEW);
        team->SetInitMessager(bag);
        bag->release();
    }
    hub->ChangeToSub(team, E_GAMEGROUPVIEW);
}
