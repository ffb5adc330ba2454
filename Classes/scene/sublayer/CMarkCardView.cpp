/*
 * Draws one mark recipe and carries its button through merging, counting down and fetching. InitUI
 * rebuilds the whole card from the game tables and the player's data and works out m_state, which
 * then decides what ClickBegin sends. A merge or fetch reply changes no label here: it makes the
 * owning list ask for the mark state, and the list's reload calls InitUI again. Parent size and
 * recipe id have to be set before init. Since a card is reused for other recipes, drawing also has
 * to undo what the last recipe left.
 */
#include "Classes/scene/sublayer/CMarkCardView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CardNetData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CMarksListView.h"
#include "Classes/scene/sublayer/CPlunderListView.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "libs/gamedata/src/records/Struct_Markinfo.h"
#include "libs/gamedata/src/records/Struct_Markmerge.h"
#include "libs/gamedata/src/rules/CardRows.h"

#include <cstdio>

namespace {

constexpr int kMergeCmd = 2800;
constexpr int kFetchCmd = 2801;
constexpr int kMergedTip = 127;
constexpr int kMarkReward = 3;

CPlayerMergeMark* MergeRecord(int markId)
{
    CPlayerMarkFragmentsMgr* marks = CPlayerMarkFragmentsMgr::s_instance;
    return marks ? marks->GetMergeMark(markId) : nullptr;
}

std::string SlotName(const char* format, int slot)
{
    // Room enough for the longest name in use, sprite_chip_frame8, which takes 18 characters and
    // the closing zero.
    char name[32];
    std::snprintf(name, sizeof name, format, slot);
    return name;
}

int OwnedMarks(int markId)
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    if (!player)
        return 0;
    int owned = 0;
    const int count = player->GetObjCount<CPlayerMark>();
    for (int i = 0; i < count; ++i) {
        CPlayerMark* mark = player->GetObjByIndex<CPlayerMark>(i);
        if (mark && mark->GetDataID() == markId)
            ++owned;
    }
    return owned;
}

}  // namespace

CMarkCardView::~CMarkCardView()
{
    // The tick from showMergeRecord must not outlive the card.
    unschedule(static_cast<gx::ScheduleSelector>(&CMarkCardView::UpdateTimeLabel));
}

bool CMarkCardView::init()
{
    if (!ISubView::init())
        return false;
    ReadUIFile("sub_ui/MarkMergaView.ccbi", GetParentSize(), false);
    InitUI();
    return true;
}

int CMarkCardView::chipIdOfSlot(int slot) const
{
    // Slots count from 1 and the array from 0: slot 8 reads m_chipIds[7], slot 9 gives 0.
    return slot >= 1 && slot <= kSlots ? m_chipIds[slot - 1] : 0;
}

void CMarkCardView::InitUI()
{
    if (m_recipeId < 1)
        return;
    // A reused card would otherwise carry the pressed look over to its next recipe.
    ClearPressed();
    Struct_Markmerge recipe;
    fightview::TableRow(m_recipeId, recipe);
    Struct_Markinfo mark;
    // The recipe's m_id is the id of the mark it makes. It is kept as m_markId, which the merge
    // records and both server calls go by; m_recipeId only finds the recipe row.
    fightview::TableRow(static_cast<int>(recipe.m_id), mark);
    setLabelText(getNode("label_markname"), mark.m_name.c_str());
    setLabelText(getNode("label_desc"), mark.m_desc.c_str());
    initFunctions();
    // All eight ids are written below, also those past the chip count, so none is left from an
    // earlier recipe.
    m_chipCount = MarkFragmentCount(recipe);
    for (int slot = 1; slot <= kSlots; ++slot)
        m_chipIds[slot - 1] = static_cast<int>(MarkFragmentAt(recipe, slot - 1));

    gx::GXNode* frame = getNode("sprite_mark_frame");
    fightview::ShowFrame(frame, CGameObjElement::GetNinjaFrame(1, static_cast<int>(mark.m_quality)));
    if (frame) {
        // InitUI runs again on the same nodes, so the old icon has to go or the icons would pile
        // up.
        frame->removeAllChildrenWithCleanup(true);
        if (gx::GXSpriteFrame* icon = CGameObjElement::GetMarkFragmentIcon(2, mark.m_icon)) {
            gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(icon);
            const gx::GXSize size = frame->getContentSize();
            sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
            sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
            sprite->setScale(0.5f);
            frame->addChild(sprite);
        }
    }
    setLabelText(getNode("label_chip_count"), OwnedMarks(static_cast<int>(recipe.m_id)));

    // Has to come before the slots are drawn, because drawSlot can lower the state but not raise
    // it. With three chips and the second missing, slot 2 sets kMissingChip and slot 3 leaves it
    // so.
    m_state = kReady;
    m_markId = static_cast<int>(recipe.m_id);
    for (int slot = 1; slot <= kSlots; ++slot)
        drawSlot(slot, chipIdOfSlot(slot));

    // A record shows the merge whatever the chips: a running merge has used them.
    if (CPlayerMergeMark* record = MergeRecord(m_markId)) {
        // Both branches overwrite the state left by the slots, so chips that are used up cannot
        // keep a finished mark from being fetched.
        if (record->GetRestTime() > 0)
            showMergeRecord(record->GetRestTime());
        else
            showFetchable();
        return;
    }
    fightview::SetShown(m_nodes, "label_countDown", false);
    fightview::SetShown(m_nodes, "label_time", false);
    fightview::SetShown(m_nodes, "label_merge", true);
    fightview::SetShown(m_nodes, "label_get", false);
    greyButton(m_state != kReady);
}

void CMarkCardView::drawSlot(int slot, int chipId)
{
    gx::GXNode* label = getNode(SlotName("label_chip%d", slot).c_str());
    gx::GXNode* frame = getNode(SlotName("sprite_chip_frame%d", slot).c_str());
    gx::GXNode* button = getNode(SlotName("sprite_btn%d", slot).c_str());
    gx::GXNode* hint = getNode(SlotName("sprite_tipgetit%d", slot).c_str());
    // Cleared before the early return, so a slot the new recipe does not use loses its old icon as
    // well.
    if (button)
        button->removeAllChildrenWithCleanup(true);
    if (slot > m_chipCount) {
        fightview::SetShown(label, false);
        fightview::SetShown(frame, false);
        fightview::SetShown(hint, false);
        return;
    }
    fightview::SetShown(label, true);
    fightview::SetShown(frame, true);
    CPlayerMarkFragmentsMgr* marks = CPlayerMarkFragmentsMgr::s_instance;
    CPlayerMarkFragment* fragment = marks ? marks->GetFragment(chipId) : nullptr;
    Struct_Markinfo chip;
    fightview::TableRow(chipId, chip);
    gx::GXSpriteFrame* icon = CGameObjElement::GetMarkFragmentIcon(0, chip.m_icon);
    if (button && icon) {
        gx::GXSprite* sprite = gx::GXSprite::createWithSpriteFrame(icon);
        const gx::GXSize size = button->getContentSize();
        sprite->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
        sprite->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
        if (!fragment || fragment->GetCount() == 0)
            pvpview::UseProgram(sprite, pvpview::kGreyProgram);
        button->addChild(sprite);
    }
    if (fragment) {
        setLabelText(label, fragment->GetCount());
        fightview::SetShown(hint, false);
    } else {
        m_state = kMissingChip;
        setLabelText(label, 0);
        fightview::SetShown(hint, true);
    }
}

void CMarkCardView::showMergeRecord(int restTime)
{
    m_state = kMerging;
    fightview::SetShown(m_nodes, "label_countDown", true);
    fightview::SetShown(m_nodes, "label_time", true);
    setLabelText(getNode("label_time"), pvpview::TimeText(restTime).c_str());
    fightview::SetShown(m_nodes, "label_merge", true);
    fightview::SetShown(m_nodes, "label_get", false);
    // m_ticking keeps a redraw from scheduling a second time. The tick goes on after the merge is
    // over, and UpdateTimeLabel ignores it in other states.
    if (!m_ticking) {
        schedule(static_cast<gx::ScheduleSelector>(&CMarkCardView::UpdateTimeLabel), 1.0f);
        m_ticking = true;
    }
    greyButton(true);
}

void CMarkCardView::showFetchable()
{
    m_state = kFinished;
    fightview::SetShown(m_nodes, "label_countDown", false);
    fightview::SetShown(m_nodes, "label_time", false);
    fightview::SetShown(m_nodes, "label_merge", false);
    fightview::SetShown(m_nodes, "label_get", true);
    greyButton(false);
}

// Changes the look only; whether a press sends anything is decided by m_state in ClickBegin.
void CMarkCardView::greyButton(bool grey)
{
    pvpview::UseProgram(getNode("sprite_btn_com"), grey ? pvpview::kGreyProgram : pvpview::kPlainProgram);
}

// Entry 0 is the merge button with a rectangle in the button's own space; entries 1 to 8 are the
// chips with rectangles in card space, so onMergeButton and chipAt convert a touch differently.
// Clearing first leaves a null node where the layout lacks one, and both tests check for it.
void CMarkCardView::initFunctions()
{
    for (HitEntry& entry : m_hits)
        entry = HitEntry();
    if (gx::GXNode* merge = getNode("sprite_btn_com")) {
        const gx::GXSize size = merge->boundingBox().size;
        m_hits[0].rect = gx::GXRect(0, 0, size.width, size.height);
        m_hits[0].handler = &CMarkCardView::ClickMerge;
        m_hits[0].node = merge;
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        gx::GXNode* chip = getNode(SlotName("sprite_btn%d", slot).c_str());
        if (!chip)
            continue;
        // The chip's position through its own node-to-world transform: the slot's
        // origin when the chip sits at its holder's origin, as the layouts place it.
        const gx::GXPoint origin = convertToNodeSpace(chip->convertToWorldSpace(chip->getPosition()));
        const gx::GXSize size = chip->boundingBox().size;
        m_hits[slot].rect = gx::GXRect(origin.x, origin.y, size.width, size.height);
        m_hits[slot].handler = &CMarkCardView::FragmentClick;
        m_hits[slot].node = chip;
    }
}

bool CMarkCardView::onMergeButton(const gx::GXPoint& world)
{
    gx::GXNode* button = m_hits[0].node;
    return button && m_hits[0].rect.containsPoint(button->convertToNodeSpace(world));
}

int CMarkCardView::chipAt(const gx::GXPoint& world)
{
    const gx::GXPoint local = convertToNodeSpace(world);
    // Stops at the chip count, since the slots past it are hidden but still have rectangles from
    // initFunctions.
    for (int slot = 1; slot <= m_chipCount && slot <= kSlots; ++slot) {
        if (m_hits[slot].node && m_hits[slot].rect.containsPoint(local))
            return slot;
    }
    return 0;
}

void CMarkCardView::UpdateTimeLabel(float)
{
    if (m_state != kMerging)
        return;
    CPlayerMergeMark* record = MergeRecord(m_markId);
    if (!record)
        return;
    // The rest time is lowered in the shared record, not in the card. Once it reaches 0 the card
    // turns to fetching without waiting for a reply.
    const int rest = record->DecRestTime();
    if (rest > 0) {
        setLabelText(getNode("label_time"), pvpview::TimeText(rest).c_str());
        return;
    }
    showFetchable();
}

void CMarkCardView::ClickBegin(const gx::GXPoint& world)
{
    if (m_recipeId < 1)
        return;
    ClearPressed();
    if (onMergeButton(world)) {
        m_pressed = m_hits[0].node;
        pvpview::AddPressedLook(m_pressed, "com_btn_blue_02", true, kPressedTag);
        CNetUser* session = CNetUser::s_instance;
        // The request goes out on the press, not on the release. While chips are missing or a
        // merge runs, the press gets its look but sends nothing.
        if (!session || (m_state != kFinished && m_state != kReady))
            return;
        if (m_state == kFinished)
            session->FetchMark(m_markId, this, this);
        else
            session->MergeMark(m_markId, this, this);
        if (CMainMenu* hub = GetMainMenu())
            hub->ShowLoadingDlg();
        return;
    }
    if (const int slot = chipAt(world))
        m_pressed = m_hits[slot].node;
}

void CMarkCardView::ClickEnd(const gx::GXPoint& world)
{
    if (m_recipeId < 1)
        return;
    if (onMergeButton(world)) {
        // The handler cannot be null here: initFunctions sets it together with the node, and
        // onMergeButton needs the node. Any request has gone out with the press, so this call only
        // plays the click.
        const auto call = m_hits[0].handler;
        (this->*call)();
        return;
    }
    if (const int slot = chipAt(world)) {
        // FragmentClick takes no argument and reads the slot from m_tappedChip, so this is set
        // before the call.
        m_tappedChip = slot;
        const auto call = m_hits[slot].handler;
        (this->*call)();
    }
}

void CMarkCardView::ClearPressed()
{
    pvpview::RemoveChild(m_pressed, kPressedTag);
    m_pressed = nullptr;
}

void CMarkCardView::ClickMerge()
{
    pvpview::PlayClick();
}

void CMarkCardView::FragmentClick()
{
    CMainMenu* hub = GetMainMenu();
    if (!hub || m_tappedChip < 1)
        return;
    auto* view = new CPlunderListView();
    view->SetMarkID(chipIdOfSlot(m_tappedChip));
    auto* bag = new CUIMessger();
    // The sender and the list's scroll position travel with the new view; CMarksListView::init
    // reads the same two keys to scroll back when it is opened from the plunder list.
    bag->AddData("from", E_MARKLSTVIEW);
    bag->AddData("offsety", m_list ? m_list->GetContentOffsetY() : 0);
    view->SetInitMessager(bag);
    bag->release();
    hub->ChangeToSub(view, E_PLUNDERLISTVIEW);
}

void CMarkCardView::onHttpRequestCompleted(CQXRequest* request)
{
    const bool merged = pvpview::ReceivedReply(request, kMergeCmd);
    const bool fetched = pvpview::IsReply(request, kFetchCmd);
    if (!merged && !fetched)
        return;
    pugi::xml_document document;
    pugi::xml_node root = pvpview::ReadRoot(document, request, nullptr);
    CMainMenu* hub = GetMainMenu();
    if (merged) {
        if (pvpview::IsDone(root) && hub)
            hub->ShowErrorTip(kMergedTip, -1);
    } else if (pvpview::IsDone(root)) {
        // The mark is put together here: only the bag id comes from the reply, the rest is filled
        // in as a single unused mark at level 1 with no experience.
        CardNetData card;
        card.m_dataid = m_markId;
        card.m_exp = 0;
        card.m_guid = AttributeInt(root.child("markchip"), "bagid", 0);
        card.m_isused = false;
        card.m_type = kMarkReward;
        card.m_count = 1;
        card.m_level = 1;
        card.m_camp = -1;
        card.m_strengthLevel = 0;
        card.m_reincarnationLevel = 0;
        if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
            player->AddObjFromNetCardData(card);
    } else if (root) {
        pvpview::ShowCodeTip(root);
    }
    // Asked after a refused request too, so the card is redrawn from what the server holds.
    if (m_list)
        m_list->SendMarkState();
}
