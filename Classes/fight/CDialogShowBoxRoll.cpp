// The random-prop roll of the first box of a chain: a highlight runs over
// the prize ring and lands on the slot the server's prize matches.
#include "Classes/fight/CDialogShowBox.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/utils/MenuFormat.h"
#include "gx/actions/GXCallFunc.h"
#include "gx/actions/GXDelayTime.h"
#include "gx/actions/GXSequence.h"
#include "libs/gamedata/src/records/Struct_Consumeinfo.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"
#include "libs/gamedata/src/records/Struct_Ninjiasoulconfig.h"
#include "libs/gamedata/src/rules/CardRows.h"

#include <cstdio>

namespace {

constexpr float kFastStep = 0.15f;
// Seconds between two highlight moves: the fast step serves the counted laps, the slow one the
// final pass up to the landing slot.
constexpr float kSlowStep = 0.4f;
constexpr float kResultDelay = 2.0f;
constexpr int kSilverTipText = 285;
constexpr int kGoldTipText = 286;
constexpr size_t kTipLimit = 63;

// Matched against m_type of a ring row. A prop gets a result page, while silver and gold skip it
// and have a text tip in showClosingTip.
enum PrizeKind { kPrizeProp = 1, kPrizeSilver = 2, kPrizeGold = 3 };

// Puts the slot number into a node name: "sprite_hl_%d" with slot 3 gives "sprite_hl_3". The
// buffer cuts a name after 31 characters, so patterns must stay short.
std::string slotNode(const char* pattern, int slot)
{
    char name[32];
    std::snprintf(name, sizeof name, pattern, slot);
    return name;
}

}  // namespace

void CDialogShowBox::SetShowRandomProp(bool show)
{
    const bool nothing = m_reward.m_prolist.empty() && m_reward.m_silver <= 0 && m_reward.m_gold <= 0;
    m_showRandomProp = show && !nothing;
}

void CDialogShowBox::HighlightItem(int slot)
{
    // Slots count from 1. A number outside the ring is ignored, so callers need no check of their
    // own.
    if (slot >= 1 && slot <= m_slotCount)
        fightview::SetShown(m_nodes, slotNode("sprite_hl_%d", slot), true);
}

void CDialogShowBox::UnhighlightItem(int slot)
{
    if (slot >= 1 && slot <= m_slotCount)
        fightview::SetShown(m_nodes, slotNode("sprite_hl_%d", slot), false);
}

// Sets each slot of the ring rather than just the last two, so no earlier highlight can stay lit.
// A slot outside the ring turns them all off.
void CDialogShowBox::highlightOnly(int slot)
{
    for (int i = 1; i <= m_slotCount; ++i) {
        if (i == slot)
            HighlightItem(i);
        else
            UnhighlightItem(i);
    }
}

bool CDialogShowBox::landingRow(Struct_Ninjiasoulconfig& row) const
{
    // The target counts from 1 and the vector from 0: target 3 reads entry 2, which is the id of
    // its config row.
    if (m_rollTarget < 1 || m_rollTarget > static_cast<int>(m_rollSlots.size()))
        return false;
    return fightview::TableRow(m_rollSlots[static_cast<size_t>(m_rollTarget - 1)], row);
}

void CDialogShowBox::runStep(float delay, void (CDialogShowBox::*step)())
{
    runAction(gx::GXSequence::createWithTwoActions(
        gx::GXDelayTime::create(delay), gx::GXCallFunc::create(this, static_cast<gx::CallFuncSelector>(step))));
}

// Makes one move per call and schedules the next itself. With 8 slots, 1 lap and target 3 it
// lights 1 to 8, then 1, 2, 3, and the call after that ends the roll. The wait after slots 1 to 7
// is fast; after slot 8 no lap is left, so it is slow.
void CDialogShowBox::DoRollAction()
{
    if (m_rollLaps >= 1) {
        // Reached when the ring has no slots: the lap is used up without a highlight, so the roll
        // still comes to its end.
        if (m_rollPos > m_slotCount) {
            --m_rollLaps;
            m_rollPos = 1;
        } else {
            highlightOnly(m_rollPos);
            if (++m_rollPos > m_slotCount) {
                --m_rollLaps;
                m_rollPos = 1;
            }
        }
        runStep(m_rollLaps > 0 ? kFastStep : kSlowStep, &CDialogShowBox::DoRollAction);
        return;
    }
    // The target was lit by the call before, so it has already stood for one slow step when the
    // roll ends.
    if (m_rollPos > m_rollTarget) {
        highlightOnly(m_rollTarget);
        DoRollEnd();
        return;
    }
    highlightOnly(m_rollPos);
    ++m_rollPos;
    runStep(kSlowStep, &CDialogShowBox::DoRollAction);
}

void CDialogShowBox::DoRollEnd()
{
    // Without the highlight node only the landing animation is left out; the result step below
    // still follows.
    if (gx::GXNode* light = GetNode(slotNode("sprite_hl_%d", m_rollTarget))) {
        m_bingoAnim = new CAnimLayer();
        m_bingoAnim->SetParentSize(light->getContentSize());
        m_bingoAnim->SetCCBIFile("animations/RouletteBingo.ccbi");
        m_bingoAnim->init(false);
        m_bingoAnim->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
        m_bingoAnim->setPosition(gx::GXPoint(0, 0));
        m_bingoAnim->RunAnim("action");
        light->addChild(m_bingoAnim);
        // The parent holds the layer from here on, so m_bingoAnim is good only as long as that
        // node keeps it.
        m_bingoAnim->release();
    }
    runStep(kResultDelay, &CDialogShowBox::ResultStep);
}

void CDialogShowBox::ResultStep()
{
    // Any state but 0 makes InitRandomPropsUI fill the result page instead of the ring, so this
    // must be set before the call. State 2 marks the page as done.
    m_rollState = 1;
    highlightOnly(m_rollTarget);
    InitRandomPropsUI();
    m_rollState = 2;
}

void CDialogShowBox::InitRandomPropsUI()
{
    using fightview::SetShown;
    SetShown(m_nodes, "node_desc_container", false);
    if (m_rollState == 0) {
        SetShown(m_nodes, "node_result_container", false);
        SetShown(m_nodes, "node_props_container", true);
        Struct_Ninjiasoulconfig row;
        for (int i = 1; i <= m_slotCount; ++i) {
            // Slot i reads entry i - 1, so m_rollSlots must hold at least m_slotCount ids. An id
            // without a row leaves its slot without an icon.
            if (fightview::TableRow(m_rollSlots[static_cast<size_t>(i - 1)], row))
                fightview::AddCentredSprite(GetNode(slotNode("sprite_icon_%d", i)),
                                            CGameObjElement::GetConsumeIcon(0, row.m_icon));
            UnhighlightItem(i);
        }
        // Cards past the prizes are hidden: with 6 slots in use, cards 7 and 8 go.
        for (int i = m_slotCount + 1; i <= kRingSlots; ++i)
            SetShown(m_nodes, slotNode("sprite_card_%d", i), false);
        return;
    }
    SetShown(m_nodes, "node_result_container", true);
    SetShown(m_nodes, "node_props_container", false);
    Struct_Ninjiasoulconfig row;
    // Silver, gold or a missing row has nothing for the result page, so the box goes straight to
    // its end.
    if (!landingRow(row) || row.m_type != kPrizeProp) {
        ShowEnd();
        return;
    }
    fightview::AddCentredSprite(GetNode("sprite_result_icon"), CGameObjElement::GetConsumeIcon(0, row.m_icon));
    // A prize without its consumable or ninja row keeps the file's texts, no stars.
    int quality = 0;
    Struct_Consumeinfo item;
    if (fightview::TableRow(static_cast<int>(row.m_consumeid), item)) {
        SetLabelText(GetNode("label_result_card_name"), item.m_name.c_str());
        const CTradeMgr* store = CTradeMgr::s_instance;
        const int owned = store ? store->GetConsumItemCount(static_cast<int>(row.m_consumeid)) : 0;
        char count[32];
        // Owned against needed: 3 owned of 10 needed reads "3/10". Without the store the owned
        // count is 0.
        std::snprintf(count, sizeof count, "%d/%d", owned, ConsumeNeedCount(item));
        SetLabelText(GetNode("label_result_card_count"), count);
        SetLabelText(GetNode("label_result_card_desc"), item.m_desc.c_str());
        Struct_Ninjainfo ninja;
        if (fightview::TableRow(ConsumeNinjaId(item), ninja))
            quality = static_cast<int>(ninja.m_quality);
    }
    // Quality 3 shows stars 1 to 3 and hides 4 and 5; quality 0 hides all five.
    for (int star = 1; star <= 5; ++star)
        SetShown(m_nodes, slotNode("sprite_star0%d", star), star <= quality);
}

void CDialogShowBox::showClosingTip()
{
    Struct_Ninjiasoulconfig row;
    if (!m_showRandomProp || !landingRow(row))
        return;
    // Stays 0 for a prop, which then gets no tip.
    int textId = 0;
    if (row.m_type == kPrizeGold)
        textId = kGoldTipText;
    else if (row.m_type == kPrizeSilver)
        textId = kSilverTipText;
    CMainMenu* hub = GetMainMenu();
    if (!textId || !hub)
        return;
    const std::string tip =
        MenuFormat::WithInt(uifile::MenuString(textId, 256), static_cast<int>(row.m_count), kTipLimit);
    hub->ShowTextTip(tip.c_str(), -1);
}
