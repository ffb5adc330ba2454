/*
 * Runs one side's strip of fight cards as a horizontal table. SetData pads the line-up with blank
 * entries, then InitUI, called once after it, builds the table and picks the front cell.
 * ShowMoveOut and ApplyFall slide the strip, and scrollViewDidEvent steps m_frontIndex to the next
 * entry. Side 1 is mirrored: its list is reversed and its front moves towards index 0, so signs
 * and end indexes depend on m_side.
 */
#include "Classes/fight/FightTableView.h"

#include "Classes/fight/CNewFightCardView.h"
#include "gx/actions/GXCallFuncN.h"
#include "gx/actions/GXMoveBy.h"
#include "gx/actions/GXSequence.h"

#include <algorithm>

using gx::extension::GXScrollView;
using gx::extension::GXTableView;
using gx::extension::GXTableViewCell;

bool FightTableView::init()
{
    return GXLayer::init();
}

void FightTableView::SetData(const std::vector<FightNinjaData>& ninjas)
{
    // Three ninjas give 8 entries: 2 blanks, the ninjas at 2 to 4, then 3 blanks. The front can so
    // start before the first ninja and move on past the last.
    m_ninjas.assign(2, FightNinjaData());
    m_ninjas.insert(m_ninjas.end(), ninjas.begin(), ninjas.end());
    m_ninjas.insert(m_ninjas.end(), 3, FightNinjaData());
}

void FightTableView::InitUI()
{
    // Reverses the stored list itself, so a second call without SetData would turn it back.
    if (m_side == 1)
        std::reverse(m_ninjas.begin(), m_ninjas.end());
    const gx::GXSize size = m_listNode ? m_listNode->getContentSize() : gx::GXSize();
    // The table lays itself out vertically first, and the player's strip at
    // its far end before it moves to where it starts: cards built for places
    // the strip only passes through would be built again at once.
    m_placing = true;
    m_tableView = GXTableView::create(this, size);
    m_tableView->setDirection(gx::extension::kGXScrollViewDirectionHorizontal);
    m_tableView->setDelegate(this);
    addChild(m_tableView);
    // The other side already rests at its start, so its cells are built by this reload.
    m_placing = m_side == 1;
    m_tableView->reloadData();
    // The strips move only by code.
    m_tableView->setTouchEnabled(false);
    m_frontIndex = 1;
    if (m_side == 1) {
        // The front starts on the blank next to the first ninja: with 8 entries that is index 6 on
        // side 1, whose first ninja is at 5, and index 1 on the other side, whose first is at 2.
        m_frontIndex = static_cast<int>(m_ninjas.size()) - 2;
        m_placing = false;
        m_tableView->setContentOffset(m_tableView->minContainerOffset(), false);
    }
    takeFront(false);
}

void FightTableView::takeFront(bool rebuild)
{
    m_frontCell = m_tableView ? m_tableView->cellAtIndex(static_cast<unsigned int>(m_frontIndex)) : nullptr;
    CNewFightCardView* card = GetFrontCard();
    if (!card)
        return;
    card->SetAnimDelegate(m_animDelegate);
    if (rebuild) {
        card->SetRound(m_round);
        card->InitUI();
    }
}

CNewFightCardView* FightTableView::GetFrontCard()
{
    if (!m_frontCell)
        return nullptr;
    return dynamic_cast<CNewFightCardView*>(m_frontCell->getChildByTag(kCardTag));
}

void FightTableView::ShowMoveOut()
{
    if (!m_tableView)
        return;
    const gx::GXPoint goal = m_tableView->getContentOffset();
    const float away = m_side == 1 ? -m_cellSize.width : m_cellSize.width;
    // Jumps one cell away without animation and then slides back, so the strip ends at the offset
    // it started from.
    m_tableView->setContentOffset(gx::GXPoint(goal.x + away, goal.y), false);
    m_tableView->setContentOffsetInDuration(goal, 0.5f);
}

void FightTableView::ApplyFall()
{
    // At the last entry there is nothing to move on to, so a fall there is neither marked nor
    // counted.
    const int last = m_side == 1 ? 0 : static_cast<int>(m_ninjas.size()) - 1;
    if (!m_tableView || m_frontIndex < 0 || m_frontIndex >= static_cast<int>(m_ninjas.size()) ||
        m_frontIndex == last)
        return;
    FightNinjaData& entry = m_ninjas[static_cast<size_t>(m_frontIndex)];
    // Marked in the list and not just on the card, because a recycled cell is filled from the list
    // again.
    entry.m_dead = true;
    ++m_fallenCount;
    if (CNewFightCardView* card = GetFrontCard()) {
        card->SetNinja(entry);
        card->InitUI();
        card->UnHighLight();
    }
    const gx::GXPoint offset = m_tableView->getContentOffset();
    // A larger x brings lower indexes into view, which is where side 1 goes next.
    const float step = m_side == 1 ? m_cellSize.width : -m_cellSize.width;
    m_tableView->setContentOffsetInDuration(gx::GXPoint(offset.x + step, offset.y), 0.3f);
}

void FightTableView::Shake(gx::GXNode* card)
{
    // A second strike while a bob runs keeps the one bob.
    if (!m_shaking || !card || card->getActionByTag(kShakeTag))
        return;
    bob(card);
}

void FightTableView::bob(gx::GXNode* card)
{
    if (!m_shaking)
        return;
    // Up 4 and down 4 takes 2/15 of a second and ends where it began, so once m_shaking is cleared
    // the current bob finishes with the card in place. The callback goes to bob and not to Shake,
    // which would still find the tagged action.
    gx::GXAction* sequence = gx::GXSequence::create(
        gx::GXMoveBy::create(1.0f / 15, gx::GXPoint(0, 4)), gx::GXMoveBy::create(1.0f / 15, gx::GXPoint(0, -4)),
        gx::GXCallFuncN::create(this, static_cast<gx::CallFuncNSelector>(&FightTableView::bob)), nullptr);
    sequence->setTag(kShakeTag);
    card->runAction(sequence);
}

gx::GXSize FightTableView::cellSizeForTable(GXTableView*)
{
    return m_cellSize;
}

GXTableViewCell* FightTableView::tableCellAtIndex(GXTableView* table, unsigned int idx)
{
    if (m_placing)
        return nullptr;
    const FightNinjaData entry = idx < m_ninjas.size() ? m_ninjas[idx] : FightNinjaData();
    GXTableViewCell* cell = table->dequeueCell();
    if (cell) {
        // Size, fight type and side are the same for the whole strip and stay as set when the card
        // was created.
        if (auto* card = dynamic_cast<CNewFightCardView*>(cell->getChildByTag(kCardTag))) {
            card->SetNinja(entry);
            card->InitUI();
        }
        return cell;
    }
    cell = new GXTableViewCell();
    auto* card = new CNewFightCardView();
    card->SetParentSize(m_cellSize);
    card->SetNinja(entry);
    card->SetMyFightType(m_myFightType);
    card->SetSide(m_side);
    card->init();
    card->InitUI();
    card->setTag(kCardTag);
    cell->addChild(card);
    card->release();
    cell->autorelease();
    return cell;
}

unsigned int FightTableView::numberOfCellsInTableView(GXTableView*)
{
    return static_cast<unsigned int>(m_ninjas.size());
}

void FightTableView::tableCellTouched(GXTableView*, GXTableViewCell*, const gx::GXPoint&) {}

void FightTableView::scrollViewDidScroll(GXScrollView*) {}

void FightTableView::scrollViewDidEvent(GXScrollView*)
{
    const int next = m_frontIndex + (m_side == 1 ? -1 : 1);
    // The front never leaves the list.
    if (next < 0 || next >= static_cast<int>(m_ninjas.size()))
        return;
    m_frontIndex = next;
    // The card that comes to the front gets the animation delegate and the current round here.
    takeFront(true);
}

void FightTableView::scrollViewDidZoom(GXScrollView*) {}
