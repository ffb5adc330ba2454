/*
 * Shows the mark recipes as a vertical list with one CMarkCardView per row and keeps the mark
 * state fresh. init builds the table from the data already held and then asks the server; the
 * reply updates the model and reloads the table, which redraws the cards. Cards call SendMarkState
 * after a merge or fetch reply, which starts the same round again.
 */
#include "Classes/scene/sublayer/CMarksListView.h"

#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CMarkCardView.h"
#include "Classes/scene/sublayer/PvpSupport.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Markmerge.h"

#include <cstring>

namespace {

constexpr int kMarkState = 1600;
constexpr int kPvpTrack = 2;

CMarkCardView* CardOf(gx::extension::GXTableViewCell* cell)
{
    return cell ? dynamic_cast<CMarkCardView*>(cell->getChildByTag(CMarkCardView::kTag)) : nullptr;
}

}  // namespace

bool CMarksListView::init()
{
    if (!ISubMenu::init())
        return false;
    ReadUIFile("sub_ui/MarkListView.ccbi", GetParentSize(), false);
    DatabaseMgr* tables = DatabaseMgr::s_instance;
    CTableCache<Struct_Markmerge>* recipes = tables ? tables->GetTable<Struct_Markmerge>() : nullptr;
    // Row count and cell size have to stand before the table is made: it asks for the count, and
    // tableCellAtIndex hands the size to each new card.
    m_rows = recipes ? recipes->GetNumRows() : 0;
    if (gx::GXNode* cell = getNode("node_cardcontent"))
        m_cellSize = cell->getContentSize();
    if (gx::GXNode* content = getNode("node_tablecontent")) {
        m_table = gx::extension::GXTableView::create(this, content->getContentSize());
        m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
        m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
        m_table->setDelegate(this);
        content->addChild(m_table);
        m_table->reloadData();
    }
    InitNormalHeader();
    SendMarkState();
    // Only a return from the plunder list restores the scroll position; it comes after reloadData
    // because the offset needs the rows in place.
    if (m_initMessager && m_table && m_initMessager->GetData("from") == E_PLUNDERLISTVIEW)
        m_table->setContentOffset(gx::GXPoint(0, static_cast<float>(m_initMessager->GetData("offsety"))), false);
    return true;
}

void CMarksListView::onExit()
{
    // A reply after the exit then still fills the model but finds no table to reload.
    ISubMenu::onExit();
    m_table = nullptr;  // gone with the base's exit
}

void CMarksListView::SendMarkState()
{
    CNetUser* session = CNetUser::s_instance;
    if (!session)
        return;
    session->LoadMarkChip(this, this);
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

int CMarksListView::GetContentOffsetY() const
{
    // Cut to a whole number for the messenger: -312.5 becomes -312.
    return m_table ? static_cast<int>(m_table->getContentOffset().y) : 0;
}

void CMarksListView::onBtnBack(gx::GXObject*, unsigned int)
{
    pvpview::PlayClick();
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(E_DEFAULTMENU);
}

void CMarksListView::onMenuCallBack(CUIMessger*)
{
    pvpview::RestartMusic(kPvpTrack);
}

unsigned int CMarksListView::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    // A negative count would turn into a huge unsigned one.
    return m_rows > 0 ? static_cast<unsigned int>(m_rows) : 0u;
}

gx::extension::GXTableViewCell* CMarksListView::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                  unsigned int idx)
{
    const int recipe = static_cast<int>(idx) + 1;
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        if (CMarkCardView* card = CardOf(cell)) {
            // The id has to be set before InitUI, which draws by it. A reused card keeps the hub
            // given to it when it was made.
            card->SetRecipeID(recipe);
            card->SetOwnerList(this);
            card->InitUI();
        }
        return cell;
    }
    cell = new gx::extension::GXTableViewCell();
    cell->autorelease();
    auto* card = new CMarkCardView();
    card->SetParentSize(m_cellSize);
    card->SetRecipeID(recipe);
    card->SetOwnerList(this);
    card->init();
    card->setTag(CMarkCardView::kTag);
    card->SetMainMenu(GetMainMenu());
    cell->addChild(card);
    card->release();
    return cell;
}

CMarkCardView* CMarksListView::rowCard(gx::extension::GXTableViewCell* cell)
{
    return CardOf(cell);
}

gx::extension::SEL_GXControlHandler CMarksListView::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    if (name && std::strcmp(name, "BtnBack") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CMarksListView::onBtnBack);
    return nullptr;
}

void CMarksListView::onHttpRequestCompleted(CQXRequest* request)
{
    if (!pvpview::ReceivedReply(request, kMarkState))
        return;
    pugi::xml_document document;
    pugi::xml_node root = pvpview::ReadRoot(document, request, nullptr);
    // A failed reply leaves model and list as they are.
    if (!pvpview::IsDone(root))
        return;
    // The model comes first, because the reload makes the cards look their merge records up in it.
    if (CPlayerMarkFragmentsMgr* marks = CPlayerMarkFragmentsMgr::s_instance)
        marks->InitPlayerMarksFromXMl(root);
    if (!m_table)
        return;
    // Kept across the reload so that the list stays where the player had scrolled it.
    const gx::GXPoint offset = m_table->getContentOffset();
    m_table->reloadData();
    m_table->setContentOffset(offset, false);
}
