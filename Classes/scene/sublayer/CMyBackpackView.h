#ifndef CLASSES_SCENE_SUBLAYER_CMYBACKPACKVIEW_H
#define CLASSES_SCENE_SUBLAYER_CMYBACKPACKVIEW_H

#include "Classes/scene/sublayer/CMyBackpackCardView.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/ui/CTableList.h"

namespace gx {
namespace extension {
class GXControlButton;
}
}  // namespace gx

// The backpack: the owned cards of one kind, one per row, and after them
// the tips row of that kind; six tabs switch the kind. Scripts reach the
// most recently made backpack through getMyBackpackView() and have it read
// the player model again with ReFreshData().
class CMyBackpackView : public ISubMenu,
                        public CCardTableList<CMyBackpackCardView, &CMyBackpackCardView::ClearPressed, nullptr> {
public:
    static constexpr int kKinds = 6;
    // The row's tag inside its list cell.
    static constexpr int kRowTag = 100;

    CMyBackpackView();
    ~CMyBackpackView() override;

    // The kind shown when it opens; between construction and the switch.
    void SetViewType(int kind) { m_kind = kind; }
    int GetViewType() const { return m_kind; }

    bool init() override;
    void onExit() override;
    void InitWithNode(gx::GXNode* node, const gx::GXSize& cellSize);
    void InitUI();
    void CalcRowCount();
    // The six tabs.
    void onBtnClick(gx::GXObject* sender, unsigned int event);
    // Reads the player model again, keeping the scroll position when it still fits.
    void ReFreshData();
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    void tableCellTouched(gx::extension::GXTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;
    CMyBackpackCardView* rowCard(gx::extension::GXTableViewCell* cell) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    gx::extension::GXTableView* GetTable() const { return m_table; }
    int GetRowCount() const { return m_rows; }
    gx::extension::GXControlButton* GetTab(int kind) const;

private:
    // Puts the list at the offset when y lies strictly inside its range.
    void RestoreOffset(const gx::GXPoint& offset);

    gx::extension::GXTableView* m_table = nullptr;  // a child of "node_tablecontent"
    int m_rows = 0;
    gx::extension::GXControlButton* m_tabs[kKinds] = {};
    int m_kind = 0;
};

// The backpack most recently made that still exists; null when there is none.
CMyBackpackView* getMyBackpackView();

#endif
