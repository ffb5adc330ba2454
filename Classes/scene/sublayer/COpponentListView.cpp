/*
 * Runs a paged opponent list fed by XML replies. ReadScreen loads the layout and resets the
 * paging, and BuildTable creates the table from the layout's nodes, so it has to come second.
 * ReadPage swaps the records for those of a reply, and ShowRows reloads the table and opens the
 * screen the first time. The table then asks for cells, and touches are passed on to the card
 * inside the touched cell.
 */
#include "Classes/scene/sublayer/COpponentListView.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/scene/sublayer/COpponentCardView.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "Classes/utils/ReplyValues.h"

#include <cstdint>

namespace {

constexpr int kPvpTrack = 2;

}  // namespace

COpponentListView::COpponentListView()
{
    // The screen shows itself once its first page has come.
    m_openAtEnter = false;
}

// With the pointer cleared, a ShowRows call after the exit skips the reload.
void COpponentListView::onExit()
{
    ISubMenu::onExit();
    m_table = nullptr;  // gone with the base's exit
}

void COpponentListView::onMenuCallBack(CUIMessger*)
{
    pvpview::RestartMusic(kPvpTrack);
}

void COpponentListView::ReadScreen(const char* path)
{
    ReadUIFile(path, GetParentSize(), false);
    m_pageCounter = 1;
    m_rows = 0;
}

void COpponentListView::BuildTable()
{
    // The cell size must be known before the table exists, because the table asks cellSizeForTable
    // for it.
    if (gx::GXNode* cell = getNode("node_cardcontent"))
        m_cellSize = cell->getContentSize();
    gx::GXNode* content = getNode("node_tablecontent");
    if (!content)
        return;
    m_table = gx::extension::GXTableView::create(this, content->getContentSize());
    m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
    m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
    m_table->setDelegate(this);
    content->addChild(m_table);
    m_table->reloadData();
}

// Old records go first, so a failed reply leaves an empty list. The counter moves on only if
// records came: the first page takes it from 1 to 2. If it stands at 3 and the reply says page 1,
// it is set back to 1 and then raised to 2.
void COpponentListView::ReadPage(CQXRequest* request, bool showCodes)
{
    ClearRecords();
    // The nodes below are only handles into this document, so it must outlive their use.
    pugi::xml_document document;
    pugi::xml_node root = pvpview::ReadRoot(document, request, "VELMORA");
    if (pvpview::IsDone(root)) {
        pugi::xml_node list = root.child("userlist");
        const int page = AttributeInt(list, "page", 1);
        for (pugi::xml_node user = list.child("user"); user; user = user.next_sibling("user"))
            AddRecord(user);
        // The server has wrapped around to its first page.
        if (list && m_pageCounter > 1 && page == 1)
            m_pageCounter = 1;
    } else if (root && showCodes) {
        pvpview::ShowCodeTip(root);
    }
    if (RecordCount() > 0 && m_pageCounter < INT32_MAX)
        ++m_pageCounter;
    ShowRows();
}

// m_rows is set before the reload because the table reads it through numberOfCellsInTableView. The
// first call opens the screen even if no records came.
void COpponentListView::ShowRows()
{
    m_rows = RecordCount();
    if (m_table)
        m_table->reloadData();
    if (m_opened)
        return;
    RunOpenDoor();
    // Set before OnOpened, so that a ShowRows call made from there does not open the screen twice.
    m_opened = true;
    OnOpened();
}

COpponentCardView* COpponentListView::CardOf(gx::extension::GXTableViewCell* cell)
{
    return cell ? dynamic_cast<COpponentCardView*>(cell->getChildByTag(COpponentCardView::kTag)) : nullptr;
}

gx::GXSize COpponentListView::cellSizeForTable(gx::extension::GXTableView*)
{
    return m_cellSize;
}

unsigned int COpponentListView::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    // A negative count cast directly would become a huge row number.
    return m_rows > 0 ? static_cast<unsigned int>(m_rows) : 0u;
}

// A reused cell has its card refilled; a new one gets a new card. If NewCard gives none, the bare
// cell is still returned, since the table expects one for the row.
gx::extension::GXTableViewCell* COpponentListView::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                     unsigned int idx)
{
    const int row = static_cast<int>(idx);
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        if (COpponentCardView* card = CardOf(cell))
            FillCard(card, row);
        return cell;
    }
    cell = new gx::extension::GXTableViewCell();
    cell->autorelease();
    COpponentCardView* card = NewCard(row);
    if (!card)
        return cell;
    card->setTag(COpponentCardView::kTag);
    cell->addChild(card);
    // The cell holds its own reference after addChild, so the one from NewCard is dropped here;
    // releasing earlier could destroy the card.
    card->release();
    return cell;
}

void COpponentListView::tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                                         const gx::GXPoint& location)
{
    COpponentCardView* card = CardOf(cell);
    if (!card)
        return;
    // Stored before ClickEnd, so whatever the click sets off already finds the row.
    m_lastTouched = card->GetRowIndex();
    card->ClickEnd(location);
}

void COpponentListView::tableCellHighlight(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                                           const gx::GXPoint& location)
{
    if (COpponentCardView* card = CardOf(cell))
        card->ClickBegin(location);
}

void COpponentListView::tableCellUnhighlight(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                                             const gx::GXPoint&)
{
    if (COpponentCardView* card = CardOf(cell))
        card->ClickCancel();
}

void COpponentListView::scrollViewDidScroll(gx::extension::GXScrollView*) {}

void COpponentListView::scrollViewDidZoom(gx::extension::GXScrollView*) {}
