/*
 * Runs the reincarnation screen from choosing a target to playing the result. InitMessage restores
 * target, material and pay mode from the bag a picker sends back, and InitUI needs them in place
 * to work out costs, counts and percentages. StartStrength checks the conditions and sends the
 * attempt; the reply comes to onHttpRequestCompleted, and only a success lets OnSuccess change the
 * player's data. OnSuccess also starts the timer that Update runs until the result dialog opens.
 * While that effect runs, m_effectRunning blocks both pickers and a new start.
 */
#include "Classes/scene/sublayer/CReincarnationView.h"

#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CardTables.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CDialogReincarnationView.h"
#include "Classes/scene/sublayer/CReincarnationListView.h"
#include "Classes/scene/sublayer/CReincarnationMeterialListView.h"
#include "Classes/scene/sublayer/CardDetailSupport.h"
#include "Classes/scene/sublayer/GrowthReply.h"
#include "Classes/scene/sublayer/ReincarnationTableRows.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "libs/gamedata/src/TruncateToInt.h"
#include "libs/gamedata/src/records/Struct_Ninjabookrank.h"
#include "libs/gamedata/src/rules/BookRows.h"
#include "libs/gamedata/src/rules/ReincarnationRows.h"

#include <algorithm>
#include <cstdio>

namespace {

// String ids handed to Tip when a picker or an attempt is turned down.
constexpr int kNoTargetString = 273;
constexpr int kTopLevelString = 274;
constexpr int kBelowMaxString = 275;
constexpr int kFewBallsString = 276;
constexpr int kNoMaxNinjaString = 278;

// Null without a player model, or when the object found is not a CPlayerNinja.
CPlayerNinja* NinjaByID(int id)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    return player ? dynamic_cast<CPlayerNinja*>(player->GetObjectByID(id, e_obj_ninja)) : nullptr;
}

std::string Percent(int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", value);
    return text;
}

// A missing node casts to null and is skipped, so callers can pass the result of getNode
// unchecked.
void SetFrame(gx::GXNode* node, gx::GXSpriteFrame* frame)
{
    if (auto* sprite = dynamic_cast<gx::GXSprite*>(node))
        sprite->setDisplayFrame(frame);
}

// A corner or ornament takes its frame and shows, or hides without one.
void ShowFrameOrHide(gx::GXNode* node, gx::GXSpriteFrame* frame)
{
    if (!node)
        return;
    if (frame)
        SetFrame(node, frame);
    node->setVisible(frame != nullptr);
}

}  // namespace

CReincarnationView::CReincarnationView()
    : CGrowthScreen("sub_ui/ReincarnationView.ccbi",
                    {
                        {"clickSelectCard", uifile::ControlHandler(&CReincarnationView::onClickSelectCard)},
                        {"clickSetSelectedCard", uifile::ControlHandler(&CReincarnationView::onClickSelectMeterial)},
                        {"clickSetSelectedBall", uifile::ControlHandler(&CReincarnationView::onSetBallSelected)},
                        {"clickStart", uifile::ControlHandler(&CReincarnationView::onClickStart)},
                        {"clickBack", uifile::ControlHandler(&CReincarnationView::onClickBack)},
                    })
{
}

// The flag is set only once OnSuccess has taken the material out of the model, so a ninja the
// model still holds is not deleted here.
CReincarnationView::~CReincarnationView()
{
    if (m_ownsMaterial)
        delete m_material;
}

// The bag's "select" changes meaning: after the material picker it names the material, and
// "selectedCard" names the target; after the target picker it is the target itself. -1 means
// nothing was chosen. For example, meterial 1, select 42 and selectedCard 7 give material 42,
// target 7 and payment by material.
void CReincarnationView::InitMessage()
{
    // Arriving from anywhere but a picker keeps the defaults: no target, payment by balls and no
    // book pair.
    if (!m_initMessager || m_initMessager->GetData("from") != E_GAMEOBJLISTVIEW)
        return;
    int select = m_initMessager->GetData("select");
    if (m_initMessager->GetData("meterial") != 0) {
        // Backing out of the material picker keeps payment by balls, yet the target is still
        // restored below.
        if (select != -1) {
            m_material = NinjaByID(select);
            m_payMode = kPayMaterial;
        }
        select = m_initMessager->GetData("selectedCard");
    }
    if (select != -1)
        m_target = NinjaByID(select);
    m_bookNinja1 = -1;
    m_bookNinja2 = -1;
    const CTableCache<Struct_Ninjabookrank>* book = cardtables::Table<Struct_Ninjabookrank>();
    if (m_target && book) {
        uint32_t first = 0;
        uint32_t second = 0;
        // The book table yields unsigned ids while the cards compare as int, hence the clamp.
        // Without a pair both ids stay -1.
        if (FindNinjaPair(*book, static_cast<uint32_t>(m_target->GetDataID()), &first, &second)) {
            m_bookNinja1 = cardtables::ClampToInt(first);
            m_bookNinja2 = cardtables::ClampToInt(second);
        }
    }
}

void CReincarnationView::ShowCard()
{
    if (!m_target) {
        Show("sprite_ninjaicon", false);
        Show("node_inlay_frame", false);
        return;
    }
    CPlayerNinja* ninja = m_target;
    const int quality = ninja->GetQuality();
    char name[24];
    // Stars are switched both on and off because the screen can be redrawn: quality 3 shows
    // sprite_star01 to sprite_star03 and hides the other two.
    for (int i = 1; i <= 5; ++i) {
        std::snprintf(name, sizeof name, "sprite_star0%d", i);
        Show(name, i <= quality);
    }
    if (gx::GXSpriteFrame* frame = ninja->GetCardFrame(1)) {
        SetFrame(getNode("sprite_ninjaicon"), frame);
        Show("sprite_ninjaicon", true);
    }
    if (gx::GXNode* holder = getNode("layer_icon")) {
        // InitUI can run several times on one screen, so the holder is emptied first; otherwise
        // the icons would pile up.
        holder->removeAllChildrenWithCleanup(true);
        if (gx::GXSpriteFrame* frame = ninja->GetCardIcon(2)) {
            gx::GXSprite* icon = gx::GXSprite::createWithSpriteFrame(frame);
            icon->setPosition(gx::GXPoint(0, 0));
            icon->setAnchorPoint(gx::GXPoint(0, 0));
            icon->setScale(0.5f);
            holder->addChild(icon);
        }
    }
    gx::GXNode* back = getNode("node_shadow_back");
    gx::GXNode* front = getNode("node_shadow_front");
    if (back) {
        back->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowBack(back->getContentSize(), back, ninja->GetStrengthLevel(),
                                            ninja->GetLevel());
    }
    if (front) {
        front->removeAllChildrenWithCleanup(true);
        CGameObjElement::SetFrameShadowFront(front->getContentSize(), front, ninja->GetStrengthLevel(),
                                             ninja->GetLevel());
    }
    setLabelText(getNode("label_ninja_level"), ninja->GetLevel());
    if (gx::GXNode* bar = getNode("sprite_ninjaexp")) {
        // At the maximum level the bar is full and carries a "Max" label, found by its tag so that
        // a redraw does not add a second one. The label is a child of the bar and shares its
        // horizontal scale, so it is removed when the bar shrinks to the experience ratio, as
        // happens once a success puts the ninja back to level 1.
        if (ninja->GetLevel() >= ninja->GetMaxLevel()) {
            bar->setScaleX(1.0f);
            if (!bar->getChildByTag(carddetail::kMaxLabelTag)) {
                gx::GXLabelTTF* max = gx::GXLabelTTF::create("Max", "Arial-BoldMT", 30);
                max->setColor(gx::gxColor3B{255, 255, 255});
                max->setTag(carddetail::kMaxLabelTag);
                max->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
                const gx::GXSize size = bar->getContentSize();
                max->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
                bar->addChild(max);
            }
        } else {
            bar->removeChildByTag(carddetail::kMaxLabelTag, true);
            bar->setScaleX(ninja->GetNextLevelRatio());
        }
    }
    const int reincarnation = ninja->GetReincarnationLevel();
    if (gx::GXNode* inlay = getNode("node_inlay_frame")) {
        inlay->setVisible(true);
        ShowFrameOrHide(getNode("sprite_frame_corner1"), CGameObjElement::GetTopInlayFrame(1, reincarnation));
        ShowFrameOrHide(getNode("sprite_frame_corner2"), CGameObjElement::GetDownInlayFrame(1, reincarnation));
    }
    ShowFrameOrHide(getNode("sprite_dragon_icon"), CGameObjElement::GetFrameDragon(1, reincarnation));
}

void CReincarnationView::ShowMaterial()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // Target, material and model are all required, so the count reads 0 until a material has been
    // chosen, whatever the player owns.
    if (!m_material || !m_target || !player) {
        Show("node_inlay_frame_small", false);
        m_eligible = 0;
        setLabelText(getNode("label_meterial_count"), 0);
        return;
    }
    // The material picker's filter, walked the way the model hands the cards out.
    m_eligible = 0;
    // These conditions must stay in step with CReincarnationMeterialListView::InitUI, or the
    // number shown would differ from the rows the picker offers.
    const int count = player->GetWithoutTargetNotInUseCount(m_target);
    const int reincarnation = m_target->GetReincarnationLevel();
    for (int i = 0; i < count; ++i) {
        auto* card = dynamic_cast<CPlayerNinja*>(player->GetObjWithoutTargetNotInUse(i, m_target));
        if (!card || card == m_target || card->GetReincarnationLevel() != reincarnation)
            continue;
        const int data = card->GetDataID();
        if (data == m_bookNinja1 || data == m_bookNinja2)
            ++m_eligible;
    }
    if (gx::GXNode* slot = getNode("sprite_icon")) {
        slot->removeAllChildrenWithCleanup(true);
        PutIcon(slot, m_target->GetCardIcon(0));
    }
    if (gx::GXNode* inlay = getNode("node_inlay_frame_small")) {
        inlay->setVisible(true);
        ShowFrameOrHide(getNode("sprite_frame_corner1_small"), CGameObjElement::GetTopInlayFrame(0, reincarnation));
        ShowFrameOrHide(getNode("sprite_frame_corner2_small"), CGameObjElement::GetDownInlayFrame(0, reincarnation));
    }
    setLabelText(getNode("label_meterial_count"), m_eligible);
}

void CReincarnationView::ShowPercentages()
{
    // The code below addresses these labels by position, so their order matters.
    const char* const labels[] = {"label_rlevel_basic_upgrade", "label_restrain_upgrade_from",
                                  "label_restrain_upgrade_to", "label_skill_trigger_upgrade"};
    Show("label_noninja_title", !m_target);
    Show("label_ninja_title", m_target != nullptr);
    if (!m_target) {
        for (const char* name : labels)
            setLabelText(getNode(name), "0%");
        return;
    }
    const int level = m_target->GetReincarnationLevel();
    const int quality = m_target->GetQuality();
    // The preview is capped at the top level: with a maximum of 3, level 2 previews 3, and level 3
    // previews itself instead of asking for a row 4.
    const int next = std::min(level + 1, m_maxReincarnation);
    const int base = reincarnationrows::BaseRestrainPercent();
    const Struct_Newlifeprop nextRow = reincarnationrows::Prop(quality, next);
    setLabelText(getNode("label_rlevel"), next);
    // The table holds fractions: a m_growadd of 0.25 becomes 25 and shows as "25%".
    setLabelText(getNode(labels[0]), Percent(TruncateToInt(nextRow.m_growadd * 100.0f)).c_str());
    // Below level 1 there is no earlier bonus, so the starting value is the base percentage. A
    // ninja at level 2 compares row 2 with row 3.
    const int from = level < 1 ? base
                               : RestrainPercent(level, reincarnationrows::Prop(quality, level).m_restrainadd, base);
    setLabelText(getNode(labels[1]), Percent(from).c_str());
    setLabelText(getNode(labels[2]), Percent(RestrainPercent(next, nextRow.m_restrainadd, base)).c_str());
    setLabelText(getNode(labels[3]), Percent(TruncateToInt(nextRow.m_skilltriggeradd * 100.0f)).c_str());
}

// Also runs on a live screen, when balls are selected and when the result dialog closes, so each
// part has to overwrite what the last run left.
void CReincarnationView::InitUI()
{
    InitNormalHeader();
    ShowCard();
    ShowMaterial();
    // The price row is chosen by quality and current level, and is read only while a further level
    // exists. Otherwise both needed amounts keep their values: 0 on a new screen, or the last
    // price after a success that reached the top.
    const bool priced = m_target && m_target->GetReincarnationLevel() < m_maxReincarnation;
    Struct_Newlifeconfig cost;
    if (priced)
        cost = reincarnationrows::Config(m_target->GetQuality(), m_target->GetReincarnationLevel());
    if (priced)
        m_cardsNeeded = cardtables::ClampToInt(cost.m_cardcost);
    setLabelText(getNode("label_card_cost"), m_cardsNeeded);
    if (m_material)
        RunAnim("node_anim", "animations/ReincarnationEffect.ccbi");
    CTradeMgr* trade = CTradeMgr::s_instance;
    // The count is stored by position, so the item id is first turned into one. Without a trade
    // manager the player counts as owning none.
    m_ballsOwned = trade ? trade->GetConsumItemCount(trade->FindConsumPosition(kBall)) : 0;
    setLabelText(getNode("label_ball_count"), m_ballsOwned);
    Show("sprite_card_selected", m_payMode == kPayMaterial);
    Show("sprite_ball_selected", m_payMode == kPayBalls);
    if (priced)
        m_ballsNeeded = cardtables::ClampToInt(cost.m_needball);
    setLabelText(getNode("label_ball_cost"), m_ballsNeeded);
    ShowPercentages();
}

// Counts with the same test CReincarnationListView uses to fill its rows, so a tip appears instead
// of an empty picker. A change to one test needs the same change in the other.
void CReincarnationView::onClickSelectCard(gx::GXObject*, unsigned int)
{
    if (m_effectRunning)
        return;
    CSoundMgr::Play(CSoundMgr::kClickSound);
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    int atMaximum = 0;
    const int count = player ? player->GetObjCount<CPlayerNinja>() : 0;
    for (int i = 0; i < count; ++i) {
        CPlayerNinja* ninja = player->GetObjByIndex<CPlayerNinja>(i);
        if (ninja && ninja->GetLevel() == ninja->GetMaxLevel())
            ++atMaximum;
    }
    if (atMaximum == 0) {
        Tip(kNoMaxNinjaString);
        return;
    }
    openPicker([] { return new CReincarnationListView(); },
               {{"from", E_REINCARNATIONVIEW}, {"viewall", 1}, {"maxselected", 1}});
}

void CReincarnationView::onClickSelectMeterial(gx::GXObject*, unsigned int)
{
    if (m_effectRunning)
        return;
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (!m_target) {
        Tip(kNoTargetString);
        return;
    }
    // The lambda captures this and reads the members when it is called, so it must run while the
    // screen lives. The target's GUID travels in the bag because the screen opened on return knows
    // nothing of this one and looks the ninja up again.
    openPicker(
        [this] {
            auto* picker = new CReincarnationMeterialListView();
            picker->SetSelectedCard(m_target);
            picker->SetNinjaId1(m_bookNinja1);
            picker->SetNinjaId2(m_bookNinja2);
            return picker;
        },
        {{"from", E_REINCARNATIONVIEW}, {"meterial", 1}, {"selectedCard", m_target->GetGUID()}, {"maxselected", 1}});
}

void CReincarnationView::onSetBallSelected(gx::GXObject*, unsigned int)
{
    // Enough balls switches the payment and redraws; too few leads to the store's consumables,
    // focused on the ball. The needed amount is 0 until a target has been priced, so owning none
    // still selects balls then.
    if (m_ballsOwned >= m_ballsNeeded) {
        m_payMode = kPayBalls;
        InitUI();
        return;
    }
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    // Leaving drops the success effect: its dialog never opens.
    m_effectRunning = false;
    auto* store = new CStoreItemsView();
    store->SetTabView(CStoreItemsView::kTabConsumables);
    store->FocusItemID(kBall);
    hub->ChangeToSub(store, E_STOREITEMSVIEW);
}

void CReincarnationView::onClickStart(gx::GXObject*, unsigned int)
{
    if (m_effectRunning)
        return;
    CSoundMgr::Play(CSoundMgr::kClickSound);
    StartStrength();
}

void CReincarnationView::onClickBack(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    m_effectRunning = false;
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(E_DEFAULTMENU);
}

void CReincarnationView::StartStrength()
{
    // The first reason the attempt cannot start, as its tip.
    const int level = m_target ? m_target->GetReincarnationLevel() : 0;
    int refusal = 0;
    // The order matters: the target is tested first because the later conditions dereference it,
    // and the ball count only matters when balls pay.
    if (!m_target)
        refusal = kNoTargetString;
    else if (level >= m_maxReincarnation)
        refusal = kTopLevelString;
    else if (m_target->GetLevel() < m_target->GetMaxLevel())
        refusal = kBelowMaxString;
    else if (m_payMode == kPayBalls && m_ballsOwned < m_ballsNeeded)
        refusal = kFewBallsString;
    // None of the tip ids is 0, so 0 can stand for no objection.
    if (refusal != 0) {
        Tip(refusal);
        return;
    }
    CQXRequest* request = new CQXRequest();
    request->AddCMD(kAttemptCmd);
    // The request numbers the payment 1 for balls and 2 for a material, unlike the enum, where a
    // material is 0.
    request->AddData("Type", m_payMode == kPayBalls ? 1 : 2);
    request->AddData("ReadyCard", m_target->GetGUID());
    if (m_material)
        request->AddData("EatCard", m_material->GetGUID());
    // Sends the level being asked for, not a number of steps: a target at level 1 sends 2.
    request->AddData("NewLifeCount", level + 1);
    sendAttempt(request, "/qx_w_newlife");
}

void CReincarnationView::onHttpRequestCompleted(CQXRequest* request)
{
    CMainMenu* hub = GetMainMenu();
    // Replies to other commands and unfinished states are ignored, except that a failed request of
    // either kind takes down the loading display so the player is not left waiting.
    if (!request || request->GetCMD() != kAttemptCmd || request->GetState() != CQXRequest::kStateReceived) {
        if (hub && request && request->GetState() == CQXRequest::kStateFailed)
            hub->CloseLoadding();
        return;
    }
    const GrowthReply reply = GrowthReply::ReadNewlife(request->GetResponseData());
    // Handled before the hub is checked, so the player's data follows the server even when there
    // is no hub. OnSuccess closes the loading display itself.
    if (reply.outcome == GrowthReply::kDone) {
        OnSuccess();
        return;
    }
    if (!hub)
        return;
    hub->CloseLoadding();
    // A refusal shows the server's own code; a reply that is neither done nor refused shows the
    // unreadable-reply tip.
    hub->ShowErrorTip(reply.outcome == GrowthReply::kRefused ? reply.code : CShowTipView::kUnreadableReplyId, -1);
}

void CReincarnationView::OnSuccess()
{
    CMainMenu* hub = GetMainMenu();
    if (m_target) {
        // The raised level is stored before InitFromID runs, and level and experience are set
        // after it, so nothing it loads can replace them. The level is capped at the maximum: 2
        // becomes 3, and 3 stays 3.
        m_target->SetReincarnationLevel(std::min(m_target->GetReincarnationLevel() + 1, m_maxReincarnation));
        m_target->InitFromID(m_target->GetDataID());
        m_target->SetLevel(1);
        m_target->SetExp(0);
    }
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    // The material leaves the model only if the model still holds this very object under its GUID,
    // and ownership then passes to this screen. The object has to outlive the removal because
    // m_material keeps pointing at it; the destructor deletes it.
    if (m_material && player && m_material != m_target &&
        player->GetObjectByID(m_material->GetGUID(), e_obj_ninja) == m_material) {
        player->RemoveObjByID(m_material->GetGUID(), e_obj_ninja);
        m_ownsMaterial = true;
    }
    if (hub)
        hub->CloseLoadding();
    if (m_payMode == kPayBalls) {
        // The local count is lowered to match what was paid: owning 10 and needing 4 stores 6. The
        // stored value never goes below 0.
        m_ballsOwned -= m_ballsNeeded;
        if (CTradeMgr* trade = CTradeMgr::s_instance)
            trade->SetConsumItemCount(trade->FindConsumPosition(kBall), std::max(m_ballsOwned, 0));
        setLabelText(getNode("label_ball_count"), m_ballsOwned);
    }
    // Only the ball count has been redrawn so far; the card keeps its old look until InitUI runs
    // again.
    m_effectRunning = true;
    m_effectTime = 0;
    RunAnim("node_succeed_anim", "animations/ReincarnationSucceedEffect.ccbi");
}

void CReincarnationView::Update(float dt)
{
    if (!m_effectRunning)
        return;
    m_effectTime += dt;
    // Compares strictly: with steps of 0.5 the effect continues at 2.5 and ends at 3.0.
    if (static_cast<double>(m_effectTime) <= kEffectTime)
        return;
    // Cleared before the dialog is built, so one success opens it only once.
    m_effectRunning = false;
    m_effectTime = 0;
    if (gx::GXNode* holder = getNode("node_succeed_anim"))
        holder->removeAllChildrenWithCleanup(true);
    auto* dialog = new CDialogReincarnationView();
    // The ninja and the owner are set before init, so that init can already use them.
    dialog->SetNinja(m_target);
    dialog->SetOwner(this);
    dialog->init();
    if (CMainMenu* hub = GetMainMenu())
        hub->AddDialog(dialog, kDialogZ);
    // Gives up the reference that new created. With a hub the dialog lives on by the hub's hold;
    // without one it is freed here.
    dialog->release();
}
