#ifndef CLASSES_SCENE_SUBLAYER_CGAMEBOOKLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CGAMEBOOKLISTVIEW_H

#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/ui/GXMyTableView.h"
#include "Classes/ui/GXMyTableViewDataSource.h"
#include "Classes/ui/GXMyTableViewDelegate.h"

namespace gx {
namespace extension {
class GXControlButton;
}
}  // namespace gx

// The collection book: every ninja, equipment and ninjutsu of the three
// book-rank tables in a grid of four a row, one tab each; owned entries in
// the frame of their quality, the others faded. A tap on an entry's frame
// opens its read-only dialog.
class CGameBookListView : public ISubMenu, public GXMyTableViewDataSource, public GXMyTableViewDelegate {
public:
    static constexpr int kColumns = 4;
    static constexpr int kKinds = 6;

    ~CGameBookListView() override;

    bool init() override;
    void InitWithNode(gx::GXNode* node, const gx::GXSize& cellSize);
    void InitUI();
    void onExit() override;
    // The three tab buttons.
    void onBtnClick(gx::GXObject* sender, unsigned int event);

    gx::GXSize cellSizeForTable(GXMyTableView* table) override;
    gx::GXSize cellTouchedSize(GXMyTableView* table) override;
    gx::extension::GXTableViewCell* tableCellAtIndex(GXMyTableView* table, unsigned int idx) override;
    int numberOfRowsInTableView(GXMyTableView* table) override;
    int numberOfColumsInTableView(GXMyTableView* table) override;
    int numberOfCellsInTableView(GXMyTableView* table) override;

    using GXMyTableViewDelegate::tableCellTouched;
    void tableCellTouched(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;
    void tableCellHighlight(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                            const gx::GXPoint& location) override;
    void tableCellUnhighlight(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                              const gx::GXPoint& location) override;
    void scrollViewDidScroll(gx::extension::GXScrollView* view) override;
    void scrollViewDidZoom(gx::extension::GXScrollView* view) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    int GetCurrentTab() const { return m_currentTab; }
    GXMyTableView* GetTable() const { return m_table; }
    gx::extension::GXControlButton* GetTabButton(int kind) const;

    // The rows of n entries, four a row; signed.
    static int RowsFor(int count);

private:
    gx::GXSize m_cellSize;
    gx::GXSize m_touchSize;
    GXMyTableView* m_table = nullptr;  // a child of "node_tablecontent"
    gx::extension::GXControlButton* m_buttons[kKinds] = {};
    int m_currentTab = 0;
};

#endif
