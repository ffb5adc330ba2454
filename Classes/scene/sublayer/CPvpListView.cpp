/*
 * Runs a list screen that loads its rows page by page. A derived class calls ReadScreen, then
 * BuildTable, and sends the request for m_pageCounter itself. ReadPage takes the reply, replaces
 * the records, updates the counter and has ShowRows reload the table; the first ShowRows also
 * opens the screen. The table calls back for its row count, cells and touches.
 */
#include "Classes/scene/sublayer/CPvpListView.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/scene/sublayer/CPvpCardView.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "Classes/utils/ReplyValues.h"

#include <cstdint>

namespace {

constexpr int kPvpTrack = 2;

}  // namespace

CPvpListView::CPvpListView()
{
    // The screen shows itself once its first page has come.
    m_openAtEnter = false;
}

void CPvpListView::onExit()
{
    ISubMenu::onExit();
    // A reply handled after this finds no table, and ShowRows then skips the reload.
    m_table = nullptr;  // gone with the base's exit
}

void CPvpListView::onMenuCallBack(CUIMessger*)
{
    pvpview::RestartMusic(kPvpTrack);
}

void CPvpListView::ReadScreen(const char* path)
{
    ReadUIFile(path, GetParentSize(), false);
    m_pageCounter = 1;
    m_rows = 0;
}

void CPvpListView::BuildTable()
{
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

void CPvpListView::ReadPage(CQXRequest* request, bool showCodes)
{
    // Cleared before the reply is read, so a failed one leaves an empty list and not the old page.
    ClearRecords();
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
    // The counter is the page to ask for next. Page 3 with records makes it 4; if the request for
    // 4 is answered with page 1, it is set back to 1 and becomes 2 here. A reply without records
    // does not advance it.
    if (RecordCount() > 0 && m_pageCounter < INT32_MAX)
        ++m_pageCounter;
    ShowRows();
}

void CPvpListView::ShowRows()
{
    m_rows = RecordCount();
    if (m_table)
        m_table->reloadData();
    // Also reached with no rows, so the screen opens even when its first page is empty.
    if (m_opened)
        return;
    RunOpenDoor();
    m_opened = true;
    OnOpened();
}

CPvpCardView* CPvpListView::CardOf(gx::extension::GXTableViewCell* cell)
{
    return cell ? dynamic_cast<CPvpCardView*>(cell->getChildByTag(CPvpCardView::kTag)) : nullptr;
}

unsigned int CPvpListView::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    return m_rows > 0 ? static_cast<unsigned int>(m_rows) : 0u;
}

gx::extension::GXTableViewCell* CPvpListView::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                     unsigned int idx)
{
    const int row = static_cast<int>(idx);
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        // A recycled cell keeps its card, which only takes on the values of the new row.
        if (CPvpCardView* card = CardOf(cell))
            FillCard(card, row);
        return cell;
    }
    cell = new gx::extension::GXTableViewCell();
    cell->autorelease();
    CPvpCardView* card = NewCard(row);
    if (!card)
        return cell;
    card->setTag(CPvpCardView::kTag);
    cell->addChild(card);
    // The cell now holds the card, so the reference from NewCard is given up.
    card->release();
    return cell;
}

void CPvpListView::tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell* cell,
                                         const gx::GXPoint& location)
{
    CPvpCardView* card = CardOf(cell);
    if (!card)
        return;
    // Set before ClickEnd and even when the touch misses the button, so it names the last row
    // touched, not the last one fought.
    m_lastTouched = card->GetRowIndex();
    card->ClickEnd(location);
}

