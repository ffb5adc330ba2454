/*
 * Runs the server pop-up: InitUI takes both lists from the server manager, fills the two recent
 * slots and creates the grid's table, which then asks this object for sizes, counts and cells.
 * Those answers are plain members, so InitUI settles them before it creates the table. A choice
 * from a slot or from the grid is stored first and then passed to the callback. A slot choice sets
 * the index to -1, while a grid choice hides both slot marks.
 */
#include "Classes/launch/CServerSelector.h"

#include "Classes/launch/CServerInfoCell.h"
#include "Classes/launch/SelectCallBack.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/LabelHelper.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "extensions/GUI/GXScrollView/GXTableViewCell.h"

#include <cstring>

using gx::extension::GXControl;
using gx::extension::GXTableViewCell;

namespace {

void SetShown(gx::GXNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

}  // namespace

bool CServerSelector::init()
{
    CModalLayer::init();
    uifile::Read read = uifile::ReadFile("serverinfo/ServerSelector.ccbi", this, this, this, uifile::ScreenSize());
    if (uifile::AddCentred(read, this))
        AddPlist(read.sheets);
    InitUI();
    return true;
}

void CServerSelector::InitUI()
{
    addDelegate(dynamic_cast<GXControl*>(GetNode("ctrl_close")));
    // Without the manager both lists keep what they held, which is nothing on a first run: no
    // cells, no rows and both recent slots hidden.
    if (const CServerListMgr* servers = Singleton<CServerListMgr>::s_instance) {
        m_serverList = servers->GetServerList();
        m_cacheList = servers->GetChacheList();
    }
    if (gx::GXNode* cell = GetNode("node_servercell"))
        m_cellSize = cell->getContentSize();
    m_nColumns = 2;
    m_nCellCount = static_cast<int>(m_serverList.size());
    // Rounds up, so an odd last server gets a row of its own: five servers give 5 / 2 + 5 % 2 = 2
    // + 1 = 3 rows.
    m_nRows = m_nCellCount / 2 + m_nCellCount % 2;

    // Without the list's node there is nowhere to show the grid.
    if (gx::GXNode* list = GetNode("node_listcontent")) {
        m_pTableView = GXMyTableView::create(this, list->getContentSize());
        list->addChild(m_pTableView);
        m_pTableView->setDirection(gx::extension::kGXScrollViewDirectionVertical);
        m_pTableView->setDelegate(this);
        m_pTableView->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
    }

    const size_t recent = m_cacheList.size();
    for (size_t i = 0; i < 2; ++i) {
        // Node names count from 1 and the list from 0: i = 0 fills "label_servername1" from
        // m_cacheList[0]. With one recent server, i = 1 is not below 1, so the second slot gets an
        // empty label, a disabled button and a hidden node.
        const std::string n = std::to_string(i + 1);
        const bool shown = i < recent;
        LabelHelper::setLabelText(GetNode(("label_servername" + n).c_str()), shown ? m_cacheList[i].m_name.c_str() : "");
        if (auto* control = dynamic_cast<GXControl*>(GetNode(("ctrl_normal" + n).c_str()))) {
            control->setEnabled(shown);
            if (shown)
                addDelegate(control);
        }
        SetShown(GetNode(("node_normal" + n).c_str()), shown);
        if (shown)
            ShowServerState(GetNode(("sprite_serverstate" + n).c_str()), m_cacheList[i].m_state);
    }
    SetShown(GetNode("sprite_selectstate1"), false);
    SetShown(GetNode("sprite_selectstate2"), false);
    addDelegate(m_pTableView);
}

void CServerSelector::onBtnBack(gx::GXObject*, unsigned int)
{
    if (CSoundMgr* sound = Singleton<CSoundMgr>::s_instance)
        sound->PlayEffect(1);
    // Stays the last step, because the parent may hold the last reference and the removal would
    // then free this object. A pop-up that is already off its parent is left alone.
    if (getParent())
        removeFromParentAndCleanup(true);
}

void CServerSelector::onBtnEnterGame(gx::GXObject*, unsigned int) {}

void CServerSelector::SelectRecent(size_t index)
{
    // A button without its server changes nothing.
    if (index >= m_cacheList.size())
        return;
    SetShown(GetNode("sprite_selectstate1"), index == 0);
    SetShown(GetNode("sprite_selectstate2"), index == 1);
    m_selectServer = m_cacheList[index];
    // No grid cell is chosen now, so tableCellAtIndex restores no mark when it refills cells.
    m_nSelectIndex = -1;
    // Comes after the members are set, since the callback receives the pop-up itself and may query
    // or remove it.
    if (m_pCallBack)
        m_pCallBack->OnSelect(m_selectServer, this);
}

void CServerSelector::onBtnSelect1(gx::GXObject*, unsigned int)
{
    SelectRecent(0);
}

void CServerSelector::onBtnSelect2(gx::GXObject*, unsigned int)
{
    SelectRecent(1);
}

gx::GXSize CServerSelector::cellSizeForTable(GXMyTableView*)
{
    return m_cellSize;
}

gx::GXSize CServerSelector::cellTouchedSize(GXMyTableView*)
{
    return m_cellSize;
}

int CServerSelector::numberOfCellsInTableView(GXMyTableView*)
{
    return m_nCellCount;
}

int CServerSelector::numberOfRowsInTableView(GXMyTableView*)
{
    return m_nRows;
}

int CServerSelector::numberOfColumsInTableView(GXMyTableView*)
{
    return m_nColumns;
}

GXTableViewCell* CServerSelector::tableCellAtIndex(GXMyTableView* table, unsigned int idx)
{
    // Guards the list reads below: with five servers, index 5 is past the end and a newly built
    // cell keeps its default record.
    const bool known = idx < m_serverList.size();
    if (GXTableViewCell* cell = table->dequeueCell()) {
        auto* content = dynamic_cast<CServerInfoCell*>(cell->getChildByTag(kCellContentTag));
        if (content && known) {
            content->SetParentSize(m_cellSize);
            content->m_serverInfo = m_serverList[idx];
            content->m_nIndex = static_cast<int>(idx);
            // Repaints the recycled content from its new record and hides the mark, so the
            // selected cell's mark has to be shown after this call and not before.
            content->InitUI();
            if (static_cast<int>(idx) == m_nSelectIndex)
                ShowMark(content, true);
        }
        return cell;
    }
    GXTableViewCell* cell = new GXTableViewCell();
    cell->autorelease();
    CServerInfoCell* content = new CServerInfoCell();
    // Size and record are set before init, which reads the layout at that size and shows the
    // record at once.
    content->SetParentSize(m_cellSize);
    if (known)
        content->m_serverInfo = m_serverList[idx];
    content->m_nIndex = static_cast<int>(idx);
    content->init();
    content->setTag(kCellContentTag);
    cell->addChild(content);
    // The cell holds its own reference after addChild, so the one from new is given up here and
    // the content goes away with its cell.
    content->release();
    return cell;
}

void CServerSelector::ShowMark(gx::GXNode* content, bool shown)
{
    // A null or foreign node fails the cast and is ignored, which lets callers pass the result of
    // getChildByTag directly.
    if (auto* info = dynamic_cast<CServerInfoCell*>(content))
        SetShown(info->getNode("sprite_selectstate"), shown);
}

void CServerSelector::tableCellTouched(GXMyTableView* table, GXTableViewCell* cell, const gx::GXPoint&)
{
    auto* content = cell ? dynamic_cast<CServerInfoCell*>(cell->getChildByTag(kCellContentTag)) : nullptr;
    if (!content)
        return;
    // Record and index are copied out before reloadData, because the reload may recycle this very
    // cell and overwrite its content with another server.
    m_selectServer = content->m_serverInfo;
    m_nSelectIndex = content->m_nIndex;
    // The reload moves the mark by refilling the cells, but it may also move the list. The saved
    // offset is put back without animation, so the player stays at the same place.
    const gx::GXPoint offset = table->getContentOffset();
    table->reloadData();
    table->setContentOffset(offset, false);
    SetShown(GetNode("sprite_selectstate1"), false);
    SetShown(GetNode("sprite_selectstate2"), false);
    if (m_pCallBack)
        m_pCallBack->OnSelect(m_selectServer, this);
}

void CServerSelector::tableCellHighlight(GXMyTableView*, GXTableViewCell* cell, const gx::GXPoint&)
{
    if (cell)
        ShowMark(cell->getChildByTag(kCellContentTag), true);
}

void CServerSelector::tableCellUnhighlight(GXMyTableView*, GXTableViewCell* cell, const gx::GXPoint&)
{
    if (cell)
        ShowMark(cell->getChildByTag(kCellContentTag), false);
}

void CServerSelector::scrollViewDidScroll(gx::extension::GXScrollView*) {}

void CServerSelector::scrollViewDidZoom(gx::extension::GXScrollView*) {}

gx::extension::SEL_GXControlHandler CServerSelector::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                   const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    // Binds only controls that target this object. The names must match the layout file exactly,
    // case included: "BtnClose" but "btnEnterGame". A name not listed here resolves to null.
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "BtnClose") == 0)
        return static_cast<SEL_GXControlHandler>(&CServerSelector::onBtnBack);
    if (std::strcmp(name, "btnEnterGame") == 0)
        return static_cast<SEL_GXControlHandler>(&CServerSelector::onBtnEnterGame);
    if (std::strcmp(name, "BtnServer1") == 0)
        return static_cast<SEL_GXControlHandler>(&CServerSelector::onBtnSelect1);
    if (std::strcmp(name, "BtnServer2") == 0)
        return static_cast<SEL_GXControlHandler>(&CServerSelector::onBtnSelect2);
    return nullptr;
}

