/*
 * Keeps a self-scrolling list of war messages fed by polling. StartLoadMessage sends the first
 * request, a good reply is merged by AddMessageFromXML and then sets a single timer for the next
 * one, so the polls form a chain with one link at a time. The highest id seen is static, shared by
 * all tickers and sent with each poll. The table reads its rows straight from m_messages, so it
 * has to be reloaded after rows are added. InitWithNode should come first, as without a table
 * messages are stored but not shown.
 */
#include "Classes/scene/sublayer/countrywar/CScollWarMsg.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/sublayer/countrywar/CMsgCellView.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <unordered_set>

int CScollWarMsg::s_maxMessageId = 0;

CScollWarMsg::~CScollWarMsg()
{
    unscheduleAllSelectors();
}

void CScollWarMsg::InitWithNode(gx::GXNode* container, gx::GXNode* cell)
{
    // Without a container nothing is built and m_table stays null, which RowsScrolled and
    // AddMessageFromXML both allow for.
    if (!container)
        return;
    m_cellSize = cell ? cell->getContentSize() : gx::GXSize();
    m_table = gx::extension::GXTableView::create(this, container->getContentSize());
    m_table->setDelegate(this);
    m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
    m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
    addChild(m_table);
    m_table->reloadData();
    container->addChild(this);
    m_table->setTouchEnabled(false);
    // Back to zero, so the first poll of a new ticker asks from the beginning instead of from
    // where an earlier one ended.
    s_maxMessageId = 0;
    // Taken after the reload of the still empty table; RowsScrolled measures against this offset.
    m_initialOffsetY = m_table->getContentOffset().y;
}

void CScollWarMsg::StartLoadMessage()
{
    if (m_started)
        return;
    // Never cleared again, so a ticker whose polling has ended cannot be restarted through this
    // method.
    m_started = true;
    LoadMessage(0);
}

void CScollWarMsg::LoadMessage(float)
{
    // Stops a poll that a timer or caller still starts after a refusal.
    if (!m_polling)
        return;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(kPoll);
    request->AddData("MaxId", s_maxMessageId);
    request->AddData("Country", player ? player->GetCountryType() : 0);
    request->FillNormalData();
    // Command and type carry the same number, and onHttpRequestCompleted accepts a reply only when
    // both match.
    request->SetRequestType(kPoll);
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_r_warmsg");
    request->Start();
}

void CScollWarMsg::onHttpRequestCompleted(CQXRequest* request)
{
    // A failed transfer never arrives here: it waits in the hub's time-out
    // dialog, whose retry brings its reply and so resumes the polling.
    if (!request || request->GetState() != CQXRequest::kStateReceived || request->GetCMD() != kPoll ||
        request->GetRequestType() != kPoll)
        return;
    HandleReply(request->GetResponseData());
}

bool CScollWarMsg::HandleReply(const std::string& body)
{
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    const char* code = root ? gx::GXXmlReader::Attribute(root, "code") : nullptr;
    if (!code || std::strcmp(code, "0") != 0) {
        // The ticker says nothing about a refusal and stops asking.
        m_polling = false;
        return false;
    }
    AddMessageFromXML(root);
    // The next poll is set after the merge, so it carries the new highest id, and the five seconds
    // count from this reply, however slow it was.
    ScheduleNextPoll();
    return true;
}

void CScollWarMsg::ScheduleNextPoll()
{
    scheduleOnce(static_cast<gx::ScheduleSelector>(&CScollWarMsg::LoadMessage), kPollDelay);
}

int CScollWarMsg::RowsScrolled()
{
    if (!m_table || m_cellSize.height <= 0)
        return 0;
    // Truncation drops a partly scrolled row in either direction. With a start offset of 100, a
    // current one of 20 and rows of 40 the result is 2.
    const double rows = std::trunc((m_initialOffsetY - m_table->getContentOffset().y) / m_cellSize.height);
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    return static_cast<int>(std::max<double>(INT_MIN / 2, std::min<double>(INT_MAX / 2, rows)));
}

void CScollWarMsg::AddMessageFromXML(pugi::xml_node root)
{
    // Trimming waits until the list is past its limit: 50 messages stay, 51 are cut to the last 5,
    // which are the newest since the list is kept sorted.
    const bool trimmed = m_messages.size() > kMaxMessages;
    if (trimmed)
        m_messages.erase(m_messages.begin(), m_messages.end() - kKeptMessages);
    // Counted after the trim, so the difference at the end is only what this reply added.
    const size_t before = m_messages.size();

    std::unordered_set<int> held;
    for (const WarMessage& message : m_messages)
        held.insert(message.id);
    for (pugi::xml_node item = root.child("warmsglist").child("warmsg"); item; item = item.next_sibling("warmsg")) {
        WarMessage message = WarMessage::FromXML(item);
        // Ids go into the set as they are read, so a message repeated within the same reply is
        // dropped as well as one already held.
        if (!held.insert(message.id).second)
            continue;
        s_maxMessageId = std::max(s_maxMessageId, message.id);
        m_messages.push_back(std::move(message));
    }
    // Read before the reload, which may move the offset. After a trim the old position no longer
    // matches the rows, so it counts as 0.
    const int scrolled = trimmed ? 0 : RowsScrolled();
    std::stable_sort(m_messages.begin(), m_messages.end());

    const size_t after = m_messages.size();
    // With nothing new the table is not reloaded and a scroll still running goes on.
    if (after <= before || !m_table)
        return;
    m_table->reloadData();
    // A row of no height gives nothing to scroll by.
    if (m_cellSize.height <= 0)
        return;
    const double added = static_cast<double>(after - before);
    const double rows = added + scrolled;
    // An earlier scroll would go on moving the container against the offset set next.
    m_table->getContainer()->stopAllActions();
    // Jumps back by the new rows and then glides to 0. With 2 new rows, 1 already scrolled and a
    // height of 30 it starts at -90 and takes about 2.1 seconds.
    m_table->setContentOffset(gx::GXPoint(0, static_cast<float>(-rows * m_cellSize.height)), false);
    if (rows > 0)
        m_table->setContentOffsetInDuration(gx::GXPoint(0, 0), static_cast<float>(rows * kRowScrollTime));
    else
        m_table->setContentOffset(gx::GXPoint(0, 0), false);
}

unsigned int CScollWarMsg::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    return static_cast<unsigned int>(m_messages.size());
}

gx::extension::GXTableViewCell* CScollWarMsg::tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx)
{
    // An index past the end gives an empty message instead of reading outside the list.
    const WarMessage message = idx < m_messages.size() ? m_messages[idx] : WarMessage();
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        // A recycled cell keeps its row and only gets new text; one without such a row is emptied
        // and built like a new cell.
        if (auto* row = dynamic_cast<CMsgCellView*>(cell->getChildByTag(kRowTag))) {
            row->SetMessage(message);
            row->InitUI();
            return cell;
        }
        cell->removeAllChildrenWithCleanup(true);
    } else {
        cell = new gx::extension::GXTableViewCell();
        cell->autorelease();
    }
    auto* row = new CMsgCellView();
    row->SetParentSize(m_cellSize);
    row->SetMessage(message);
    row->init();
    row->setTag(kRowTag);
    cell->addChild(row);
    // The cell now holds the row, so the reference from new is given up.
    row->release();
    return cell;
}

void CScollWarMsg::tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell*, const gx::GXPoint&)
{
}

