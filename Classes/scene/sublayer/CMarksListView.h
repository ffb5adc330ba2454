#ifndef CLASSES_SCENE_SUBLAYER_CMARKSLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CMARKSLISTVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/CMarkCardView.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/ui/CTableList.h"

// The mark chips screen: one row per merge recipe with the mark, its chips
// and the merge button. The rows show the mark state of the last reply; a
// chip leads to the plunder list for it, which comes back to the same
// scroll offset.
class CMarksListView : public ISubMenu,
                       public CCardTableList<CMarkCardView, &CMarkCardView::ClearPressed>,
                       public CQXNetDelegate {
public:
    bool init() override;
    void onExit() override;
    void onBtnBack(gx::GXObject* sender, unsigned int event);
    // Returning from a fight: track 2 again.
    void onMenuCallBack(CUIMessger* bag) override;
    // The mark-state request behind the busy overlay.
    void SendMarkState();
    int GetContentOffsetY() const;
    gx::extension::GXTableView* GetTable() const { return m_table; }
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    CMarkCardView* rowCard(gx::extension::GXTableViewCell* cell) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

private:
    int m_rows = 0;
    gx::extension::GXTableView* m_table = nullptr;  // a child of "node_tablecontent"
};

#endif
