/*
 * Requests pages of chip holders and keeps the current page in m_records, from which rows are made
 * and refilled. A reply goes to the base's ReadPage, which clears the old records, adds new ones
 * through AddRecord and reloads the table. SetMarkID has to come before init, because init already
 * sends the first request with the chip id.
 */
#include "Classes/scene/sublayer/CPlunderListView.h"

#include "Classes/network/CNetUser.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CMarksListView.h"
#include "Classes/scene/sublayer/CPlunderCardView.h"
#include "Classes/scene/sublayer/CPlunderPreView.h"
#include "Classes/scene/sublayer/PvpSupport.h"

#include <cstring>

namespace {

constexpr int kPageCmd = 1700;

}  // namespace

bool CPlunderListView::init()
{
    if (!ISubMenu::init())
        return false;
    ReadScreen("sub_ui/PlunderListView.ccbi");
    // The table needs the nodes of the UI file just read, and it is built before the first page is
    // requested.
    BuildTable();
    SendPage();
    InitNormalHeader();
    return true;
}

void CPlunderListView::SendPage()
{
    if (CNetUser* session = CNetUser::s_instance)
        session->PlunderList(m_pageCounter, m_chipId, this, this);
}

void CPlunderListView::AddRecord(pugi::xml_node user)
{
    m_records.push_back(CPlunderData::FromXML(user));
}

CPvpCardView* CPlunderListView::NewCard(int row)
{
    if (row < 0 || row >= RecordCount())
        return nullptr;
    auto* card = new CPlunderCardView();
    // Size, data and chip go in before init, which reads the UI file at that size and draws the
    // values at once. The caller releases the returned card after adding it to a cell.
    card->SetParentSize(m_cellSize);
    card->SetRowIndex(row);
    card->SetData(m_records[static_cast<size_t>(row)]);
    card->SetMarkID(m_chipId);
    card->init();
    return card;
}

void CPlunderListView::FillCard(CPvpCardView* card, int row)
{
    auto* plunder = dynamic_cast<CPlunderCardView*>(card);
    if (!plunder || row < 0 || row >= RecordCount())
        return;
    plunder->SetRowIndex(row);
    plunder->SetData(m_records[static_cast<size_t>(row)]);
    plunder->SetMarkID(m_chipId);
    plunder->InitUI();
}

void CPlunderListView::onBtnBack(gx::GXObject*, unsigned int)
{
    pvpview::PlayClick();
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* view = new CMarksListView();
    if (m_initMessager) {
        auto* bag = new CUIMessger();
        m_initMessager->CopyTo(bag);
        bag->AddData("from", E_PLUNDERLISTVIEW);
        view->SetInitMessager(bag);
        bag->release();
    }
    hub->ChangeToSub(view, E_MARKLSTVIEW);
}

void CPlunderListView::onMoreFights(gx::GXObject*, unsigned int)
{
    pvpview::PlayClick();
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
    // After a page with records the counter has moved on, so this same call asks for the next one.
    SendPage();
}

void CPlunderListView::onMenuItem(gx::GXObject*) {}

void CPlunderListView::onBtnFightAgain()
{
    // The index outlives the page it was touched on, so it is checked against the present records:
    // with 5 of them, 0 to 4 pass.
    if (m_lastTouched >= 0 && m_lastTouched < RecordCount())
        CPlunderPreView::Open(m_records[static_cast<size_t>(m_lastTouched)], m_chipId);
}

gx::ObjectSelector CPlunderListView::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char* name)
{
    if (name && std::strcmp(name, "onMenuItem") == 0)
        return static_cast<gx::ObjectSelector>(&CPlunderListView::onMenuItem);
    return nullptr;
}

gx::extension::SEL_GXControlHandler CPlunderListView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                    const char* name)
{
    if (!name)
        return nullptr;
    if (std::strcmp(name, "BtnBack") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CPlunderListView::onBtnBack);
    if (std::strcmp(name, "clickMoreFights") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CPlunderListView::onMoreFights);
    return nullptr;
}

void CPlunderListView::onHttpRequestCompleted(CQXRequest* request)
{
    // With false, an error reply gives an empty list and no tip.
    if (pvpview::ReceivedReply(request, kPageCmd))
        ReadPage(request, false);
}
