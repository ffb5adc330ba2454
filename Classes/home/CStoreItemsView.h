#ifndef CLASSES_HOME_CSTOREITEMSVIEW_H
#define CLASSES_HOME_CSTOREITEMSVIEW_H

#include "Classes/home/CItemView.h"
#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/ui/CTableList.h"

namespace gx {
namespace extension {
class GXControlButton;
}
}  // namespace gx

// The store: one list at a time behind four tabs (recruit, gift packs,
// consumables, the VIP page a script builds). It loads the catalogue when
// it is not loaded, the consumables and the player's data, and builds the
// list once both the data and the catalogue are there, in either order.
// Its rows are store cells, which do all buying; the screen routes touches
// to them, opens the top-up script and takes part in the tutorial.
class CStoreItemsView : public ISubMenu,
                        public CCardTableList<CItemView, &CItemView::Unhighlight>,
                        public GuideStepDelegate,
                        public CQXNetDelegate {
public:
    enum { kTabRecruit = 0, kTabGiftPacks = 1, kTabConsumables = 2, kTabVip = 3, kTabCount = 4 };
    // The child of "node_tablecontent" that the VIP page carries.
    static constexpr int kPageTag = 100;
    static constexpr int kRecruitRows = 3;

    CStoreItemsView();
    ~CStoreItemsView() override;

    // The tab the screen opens on, and the row of it to bring into view on
    // the first fill; both before the screen is installed.
    void SetTabView(int tab);
    void FocusItemID(int row);

    bool init() override;
    void update(float delta) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onMenuCallBack(CUIMessger* bag) override;

    void InitWithNode(gx::GXNode* listParent, const gx::GXSize& rowSize);
    void InitUI();

    void onBtnClick(gx::GXObject* sender, unsigned int event);
    void BtnPurchase(gx::GXObject* sender, unsigned int event);

    void onStepNext() override;
    void onHttpRequestCompleted(CQXRequest* request) override;
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    CItemView* rowCard(gx::extension::GXTableViewCell* cell) override { return CellOf(cell); }

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    int GetTab() const { return m_tab; }
    // What the opener asked for, and the focus row still to apply (-1 once applied).
    int GetTabView() const { return m_requestedTab; }
    int GetFocusItemID() const { return m_requestedFocus; }
    int GetFocusRow() const { return m_focusRow; }
    int GetRowCount() const { return m_rowCount; }
    bool IsBuilt() const { return m_table != nullptr; }
    bool HasUserData() const { return m_userData; }
    gx::extension::GXTableView* GetTable() const { return m_table; }
    // The store cell of a table cell, or null.
    static CItemView* CellOf(gx::extension::GXTableViewCell* cell);

private:
    int RowsOf(int tab) const;
    // The list parent's VIP page goes.
    void RemovePage();

    int m_tab = kTabRecruit;
    int m_focusRow = -1;
    int m_requestedTab = kTabRecruit;
    int m_requestedFocus = -1;
    int m_rowCount = 0;
    gx::extension::GXTableView* m_table = nullptr;  // a child of "node_tablecontent"
    gx::extension::GXControlButton* m_tabButtons[kTabCount] = {};
    bool m_opened = false;
    bool m_userData = false;
    bool m_noSession = false;
    bool m_scheduled = false;
};

#endif
