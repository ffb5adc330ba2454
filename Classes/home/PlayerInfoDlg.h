#ifndef CLASSES_HOME_PLAYERINFODLG_H
#define CLASSES_HOME_PLAYERINFODLG_H

#include "Classes/scene/dlg/CUIFileDialog.h"
#include "Classes/ui/CTableList.h"

#include <map>
#include <string>

template <typename T>
class CTableCache;
struct Struct_Playemedal;

// The player's profile with its recovery times, refreshed every second,
// over a table of every merit rank of the design data.
class PlayerInfoDlg : public CUIFileDialog,
                      public CTableList {
public:
    static constexpr int kRowTag = 100;

    bool init() override;
    void refreshRestTime(float dt);
    void InitTableView();
    // The profile area.
    void InitUI();
    // The rank's name; empty for a rank the table lacks.
    std::string getMeritName(int rank);
    void onBtnClose(gx::GXObject* sender, unsigned int event);
    gx::extension::GXTableView* GetTable() const { return m_table; }

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    void tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell*, const gx::GXPoint&) override
    {
    }

private:
    gx::extension::GXTableView* m_table = nullptr;  // a child
    unsigned int m_rows = 0;
    CTableCache<Struct_Playemedal>* m_ranks = nullptr;
};

#endif
