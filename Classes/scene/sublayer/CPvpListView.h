#ifndef CLASSES_SCENE_SUBLAYER_CPVPLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CPVPLISTVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/CPvpCardView.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/ui/CTableList.h"

#include <pugixml.hpp>

// What the plunder and duel lists share: one page of opponents at a time in
// a table, the page counter that follows the replies, the row last touched
// (for fighting again) and the door that stays shut until the first page.
class CPvpListView : public ISubMenu,
                          public CCardTableList<CPvpCardView>,
                          public CQXNetDelegate {
public:
    CPvpListView();

    void onExit() override;
    // Returning from a fight: track 2 again.
    void onMenuCallBack(CUIMessger* bag) override;

    int GetPageCounter() const { return m_pageCounter; }
    int GetRowCount() const { return m_rows; }
    int GetLastTouchedRow() const { return m_lastTouched; }
    bool IsOpened() const { return m_opened; }
    gx::extension::GXTableView* GetTable() const { return m_table; }
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    void tableCellTouched(gx::extension::GXTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;
    CPvpCardView* rowCard(gx::extension::GXTableViewCell* cell) override { return CardOf(cell); }

protected:
    // Reads the screen's UI file at its size.
    void ReadScreen(const char* path);
    void BuildTable();
    // Empties the page, reads a page reply (root "VELMORA") into it, moves
    // the counter, reloads and opens the door once.
    void ReadPage(CQXRequest* request, bool showCodes);
    // The rows changed: count, reload, open the door once.
    void ShowRows();
    static CPvpCardView* CardOf(gx::extension::GXTableViewCell* cell);

    virtual void ClearRecords() = 0;
    virtual void AddRecord(pugi::xml_node user) = 0;
    virtual int RecordCount() const = 0;
    virtual CPvpCardView* NewCard(int row) = 0;
    virtual void FillCard(CPvpCardView* card, int row) = 0;
    // After the door first opens.
    virtual void OnOpened() {}

    int m_pageCounter = 1;
    int m_rows = 0;
    int m_lastTouched = -1;
    bool m_opened = false;
    gx::extension::GXTableView* m_table = nullptr;  // a child of "node_tablecontent"
};

#endif
