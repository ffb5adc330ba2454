#ifndef CLASSES_SCENE_SUBLAYER_CGAMEOBJLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CGAMEOBJLISTVIEW_H

#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/CGameObjCardView.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/ui/CTableList.h"

#include <vector>

// The card picker (hub type 12): one card of a kind per row. The screen
// that needs a card builds it with a bag naming the kind ("viewtype"),
// whether cards in use are listed ("viewall" 1), how many to choose
// ("maxselected") and its own type ("from"); once that many are chosen, or
// on Back, a new screen of the caller's type gets a copy of the bag with
// "select" (the first chosen card's unique id, -1 after Back) and "from" 12.
class CGameObjListView : public ISubMenu,
                         public CCardTableList<CGameObjCardView>,
                         public GuideStepDelegate {
public:
    static constexpr const char* kFile = "gameobjlist/GameObjListview.ccbi";

    CGameObjListView() = default;

    // Reads the layout and the bag's three keys, then InitUI.
    bool init() override;
    // Becomes the tutorial's delegate and runs the due step, once it has a list.
    void onEnter() override;
    void onExit() override;
    // No door either way: the picker is installed at once.
    void RunOpenDoor() override {}
    void RunCloseDoor() override;

    // The tutorial's step 14 of level 1 masks row 0's named node.
    void onStepNext() override;
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    void tableCellTouched(gx::extension::GXTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;
    CGameObjCardView* rowCard(gx::extension::GXTableViewCell* cell) override { return CardViewOf(cell); }
    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    // The list of the kind and the header.
    virtual void InitUI();
    // Rows of the kind in the player model; the row flags follow.
    virtual void CalcRowCount();

    // Back: the caller's screen with "select" -1.
    void onBtnCancel(gx::GXObject* sender, unsigned int event);
    // The layout's "onMenuItem" items; nothing.
    void onMenuItem(gx::GXObject* sender);

    bool IsViewAll() const { return m_viewAll; }
    E_TAB_TYPE GetViewType() const { return m_viewType; }
    int GetMaxSelected() const { return m_maxSelected; }
    int GetRowCount() const { return m_rowCount; }
    const gx::GXSize& GetCellSize() const { return m_cellSize; }
    gx::extension::GXTableView* GetTable() const { return m_table; }
    const std::vector<IGameObjBase*>& GetChosen() const { return m_chosen; }
    const std::vector<bool>& GetRowFlags() const { return m_rowFlags; }
    // The card cell of a table cell; null when it has none of this class.
    static CGameObjCardView* CardViewOf(gx::GXNode* cell);

protected:
    // The row's table cell with a card cell of class Cell: a reused one
    // refilled (its card cell replaced when it lacks one of that class), or a new one.
    template <typename Cell>
    gx::extension::GXTableViewCell* cellOf(gx::extension::GXTableView* table, unsigned int idx);
    // Resizes the row flags to the row count; new flags false.
    void setRowCount(int rows);
    // To a new screen of the caller's type with a copy of the bag.
    void HandBack(int select);

    gx::extension::GXTableView* m_table = nullptr;  // a child of "node_tablecontent"
    int m_rowCount = 0;
    bool m_viewAll = false;
    E_TAB_TYPE m_viewType = E_TAB_NINJA;
    int m_maxSelected = 1;
    std::vector<IGameObjBase*> m_chosen;  // the player model's
    std::vector<bool> m_rowFlags;
    bool m_listBuilt = false;
};

template <typename Cell>
gx::extension::GXTableViewCell* CGameObjListView::cellOf(gx::extension::GXTableView* table, unsigned int idx)
{
    const int row = static_cast<int>(idx);
    const bool selected = idx < m_rowFlags.size() && m_rowFlags[idx];
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        if (auto* view = dynamic_cast<Cell*>(cell->getChildByTag(CGameObjCardView::kTag))) {
            view->SetParentSize(m_cellSize);
            view->SetIndex(row);
            view->SetViewType(m_viewType);
            view->SetOwner(this);
            view->SetSelected(selected);
            view->InitUI();
            return cell;
        }
        // A reused cell without its card cell gets a new one.
        cell->removeAllChildrenWithCleanup(true);
    } else {
        cell = new gx::extension::GXTableViewCell();
        cell->autorelease();
    }
    auto* view = new Cell();
    view->SetParentSize(m_cellSize);
    view->SetIndex(row);
    view->SetViewType(m_viewType);
    view->SetOwner(this);
    view->SetSelected(selected);
    view->init();
    view->setTag(CGameObjCardView::kTag);
    cell->addChild(view);
    view->release();
    return cell;
}

#endif
