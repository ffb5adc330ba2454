#ifndef CLASSES_SCENE_SUBLAYER_CLISTLEVELVIEW_H
#define CLASSES_SCENE_SUBLAYER_CLISTLEVELVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/ui/GXMyTableView.h"
#include "Classes/ui/GXMyTableViewDataSource.h"
#include "Classes/ui/GXMyTableViewDelegate.h"

// The chapter list: a grid of chapter cells, three to a row. An open
// chapter opens the step screen on it; one whose hard level lies above the
// normal range goes to the renewal script. The progress is asked for once
// on opening; after ReFreshRoundInfo every progress reply redraws the grid.
class CListLevelView : public ISubMenu,
                       public GXMyTableViewDataSource,
                       public GXMyTableViewDelegate,
                       public CQXNetDelegate {
public:
    static constexpr int kColumns = 3;

    ~CListLevelView() override;

    bool init() override;
    void InitUI();
    // Asks for the progress again; that reply and every later one redraw the grid.
    void ReFreshRoundInfo();
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onBtnBack(gx::GXObject* sender, unsigned int event);
    void onMenuItem(gx::GXObject* sender);
    void onHttpRequestCompleted(CQXRequest* request) override;

    gx::GXSize cellSizeForTable(GXMyTableView* table) override;
    gx::GXSize cellTouchedSize(GXMyTableView* table) override;
    gx::extension::GXTableViewCell* tableCellAtIndex(GXMyTableView* table, unsigned int idx) override;
    int numberOfRowsInTableView(GXMyTableView* table) override;
    int numberOfColumsInTableView(GXMyTableView* table) override;

    using GXMyTableViewDelegate::tableCellTouched;
    void tableCellTouched(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;
    void tableCellHighlight(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                            const gx::GXPoint& location) override;
    void tableCellUnhighlight(GXMyTableView* table, gx::extension::GXTableViewCell* cell,
                              const gx::GXPoint& location) override;
    void scrollViewDidScroll(gx::extension::GXScrollView* view) override;
    void scrollViewDidZoom(gx::extension::GXScrollView* view) override;

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    GXMyTableView* GetTable() const { return m_table; }
    bool IsRefreshOnReply() const { return m_refreshOnReply; }

private:
    // The progress request and the busy overlay, with a session.
    void SendProgress();

    int m_rows = 0;
    int m_columns = kColumns;
    gx::GXSize m_touchSize;
    gx::GXSize m_cellSize;
    GXMyTableView* m_table = nullptr;  // a child of "node_tablecontent"
    bool m_refreshOnReply = false;
};

#endif
