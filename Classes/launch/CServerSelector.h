/*
 * Declares a pop-up that is its own table's data source and delegate, so the table calls back into
 * it for layout, cells and touches. The chosen record and index are members rather than cell
 * state, because cells are recycled and must be able to get their mark back. Without a callback a
 * choice is only stored.
 */
#ifndef CLASSES_LAUNCH_CSERVERSELECTOR_H
#define CLASSES_LAUNCH_CSERVERSELECTOR_H

#include "Classes/network/ServerInfoData.h"
#include "Classes/scene/dlg/CUIFileDialog.h"
#include "Classes/ui/GXMyTableView.h"

#include <map>
#include <string>
#include <vector>

class SelectCallBack;

// The server pop-up: the two most recently used servers above a grid of
// every server, two columns. A choice goes to the callback; "BtnClose"
// closes the pop-up without one.
class CServerSelector : public CUIFileDialog,
                        public GXMyTableViewDataSource,
                        public GXMyTableViewDelegate {
public:
    // The tag of a grid cell's content.
    static constexpr int kCellContentTag = 100;

    bool init() override;
    void InitUI();
    // Kept as a plain pointer without ownership: the receiver must outlive the pop-up or be
    // replaced by null first.
    void SetCallBack(SelectCallBack* callBack) { m_pCallBack = callBack; }

    void onBtnBack(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnEnterGame(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnSelect1(gx::GXObject* sender, unsigned int controlEvent);
    void onBtnSelect2(gx::GXObject* sender, unsigned int controlEvent);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    gx::GXSize cellSizeForTable(GXMyTableView* table) override;
    gx::GXSize cellTouchedSize(GXMyTableView* table) override;
    int numberOfCellsInTableView(GXMyTableView* table) override;
    // Refills a recycled cell when the table offers one, otherwise builds an autoreleased one that
    // the table has to retain.
    gx::extension::GXTableViewCell* tableCellAtIndex(GXMyTableView* table, unsigned int idx) override;
    int numberOfRowsInTableView(GXMyTableView* table) override;
    int numberOfColumsInTableView(GXMyTableView* table) override;
    void tableCellTouched(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;
    void tableCellHighlight(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                            const gx::GXPoint& location) override;
    void tableCellUnhighlight(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                              const gx::GXPoint& location) override;
    void scrollViewDidScroll(gx::extension::GXScrollView* view) override;
    void scrollViewDidZoom(gx::extension::GXScrollView* view) override;

    GXMyTableView* GetTableView() const { return m_pTableView; }
    // A default record until the first choice.
    const ServerInfoData& GetSelectServer() const { return m_selectServer; }
    // It is -1 before any choice and also after a recent server was chosen, so it does not tell by
    // itself whether there is a choice.
    int GetSelectIndex() const { return m_nSelectIndex; }

private:
    // Recent server `index` (0 or 1), when there is one.
    void SelectRecent(size_t index);
    // Takes the cell's content node, not the cell.
    void ShowMark(gx::GXNode* content, bool shown);

    SelectCallBack* m_pCallBack = nullptr;
    // Filled in InitUI; grid indexes are positions in this list.
    std::vector<ServerInfoData> m_serverList;
    // May hold more than two servers, of which the first two are shown.
    std::vector<ServerInfoData> m_cacheList;
    ServerInfoData m_selectServer;
    GXMyTableView* m_pTableView = nullptr;  // a child of "node_listcontent"
    int m_nSelectIndex = -1;
    // The row formula in InitUI divides by a literal 2, so both have to change together.
    int m_nColumns = 2;
    int m_nRows = 0;
    gx::GXSize m_cellSize;
    // The size of m_serverList when InitUI ran.
    int m_nCellCount = 0;
};

#endif
