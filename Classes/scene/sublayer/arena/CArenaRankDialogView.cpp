/*
 * Runs the ranking dialog: it loads the layout, builds a table, asks the server for the ranking
 * and fills the table from the reply. The table is created while m_rows is still empty, so it has
 * no cells until onHttpRequestCompleted replaces the rows and reloads it. On a reload the table
 * asks this object for the row count and the cells, and a cell from its queue is refilled rather
 * than rebuilt. The layout's named nodes arrive through onAssignGXBMemberVariable and are looked
 * up with GetNode.
 */
#include "Classes/scene/sublayer/arena/CArenaRankDialogView.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/arena/ArenaReply.h"
#include "Classes/scene/sublayer/arena/CArenaRankCellView.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kRankList = 8200;

// A strict order, as std::sort requires; rows of equal rank come out in no fixed order.
bool less_func(const CRankData& a, const CRankData& b)
{
    return a.rank < b.rank;
}

}  // namespace

bool CArenaRankDialogView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("dlg_ui/ArenaRankDialogView.ccbi", this, this, this, uifile::ScreenSize());
    if (uifile::AddCentred(read, this))
        AddPlist(read.sheets);
    // Taken from the layout before the table exists, because tableCellAtIndex hands this size to
    // each new row.
    if (gx::GXNode* row = GetNode("node_cardcontent"))
        m_cellSize = row->getContentSize();
    if (gx::GXNode* content = GetNode("node_tablecontent")) {
        m_table = gx::extension::GXTableView::create(this, content->getContentSize());
        m_table->setDelegate(this);
        m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
        m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
        content->addChild(m_table);
        m_table->reloadData();
    }
    InitUI();
    LoadList();
    return true;
}

void CArenaRankDialogView::InitUI()
{
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("btnDialogClose")));
    addDelegate(m_table);
}

void CArenaRankDialogView::LoadList()
{
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(kRankList);
    request->FillNormalData();
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_r_sportrank");
    request->Start();
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

std::vector<CRankData> CArenaRankDialogView::ParseRows(const std::string& body)
{
    std::vector<CRankData> rows;
    // The nodes below only point into this document, so it has to live until the rows are copied
    // out.
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, body);
    if (root && std::strcmp(root.name(), "VELMORA") != 0)
        root = pugi::xml_node();
    if (arenareply::Accepted(root)) {
        for (pugi::xml_node item = root.child("sportrank").child("item"); item; item = item.next_sibling()) {
            // next_sibling() without a name stops at nodes of other kinds too; the type test lets
            // only elements become rows.
            if (item.type() == pugi::node_element)
                rows.push_back(CRankData::FromXML(item));
        }
    }
    std::sort(rows.begin(), rows.end(), less_func);
    return rows;
}

void CArenaRankDialogView::onHttpRequestCompleted(CQXRequest* request)
{
    // Closed before the reply is checked, so a failed request does not leave the loading dialog
    // standing.
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    if (!request || request->GetState() != CQXRequest::kStateReceived || request->GetCMD() != kRankList)
        return;
    m_rows = ParseRows(request->GetResponseData());
    if (m_table)
        m_table->reloadData();
}

void CArenaRankDialogView::onBtnClose(gx::GXObject*, unsigned int)
{
    arenareply::PlayClick();
    // This can drop the last reference to the dialog, so nothing may use the object afterwards.
    if (getParent())
        removeFromParentAndCleanup(true);
}

unsigned int CArenaRankDialogView::numberOfCellsInTableView(gx::extension::GXTableView*)
{
    return static_cast<unsigned int>(m_rows.size());
}

gx::extension::GXTableViewCell* CArenaRankDialogView::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                        unsigned int idx)
{
    // An index past the end gives an empty row: rank 0 has no cup, a black name and the even
    // frame.
    const CRankData data = idx < m_rows.size() ? m_rows[idx] : CRankData();
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        if (auto* row = dynamic_cast<CArenaRankCellView*>(cell->getChildByTag(kRowTag))) {
            row->SetData(data);
            row->InitUI();
            return cell;
        }
        // A reused cell without a row view is emptied and then gets a new one below.
        cell->removeAllChildrenWithCleanup(true);
    } else {
        cell = new gx::extension::GXTableViewCell();
        cell->autorelease();
    }
    // Size and data must be set before init, which reads both; after release the cell alone holds
    // the row.
    auto* row = new CArenaRankCellView();
    row->SetParentSize(m_cellSize);
    row->SetData(data);
    row->init();
    row->setTag(kRowTag);
    cell->addChild(row);
    row->release();
    return cell;
}

void CArenaRankDialogView::tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell*,
                                            const gx::GXPoint&)
{
}

gx::GXNode* CArenaRankDialogView::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

gx::extension::SEL_GXControlHandler CArenaRankDialogView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                        const char* name)
{
    if (name && std::strcmp(name, "clickDialogClose") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CArenaRankDialogView::onBtnClose);
    return nullptr;
}

bool CArenaRankDialogView::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
