#ifndef CLASSES_FIGHT_CTEAMCOMPAREVIEW_H
#define CLASSES_FIGHT_CTEAMCOMPAREVIEW_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GUI/GXScrollView/GXTableView.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

class CFightResultData;

// The two teams of the last fight side by side: a header per side and a
// list with one row per line-up position. It sends no request.
class CTeamCompareView : public CModalLayer,
                         public gx::extension::GXBSelectorResolver,
                         public gx::extension::GXBMemberVariableAssigner,
                         public gx::extension::GXTableViewDataSource,
                         public gx::extension::GXTableViewDelegate {
public:
    bool init() override;
    void InitUI();

    void onBtnClose(gx::GXObject* sender, unsigned int event);
    void onBtnChangeTeam(gx::GXObject* sender, unsigned int event);

    gx::GXSize cellSizeForTable(gx::extension::GXTableView* table) override;
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    void tableCellTouched(gx::extension::GXTableView*, gx::extension::GXTableViewCell*, const gx::GXPoint&) override
    {
    }
    void scrollViewDidScroll(gx::extension::GXScrollView*) override {}
    void scrollViewDidZoom(gx::extension::GXScrollView*) override {}

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    // Null for a name the file does not have.
    gx::GXNode* GetNode(const char* name) const;
    gx::extension::GXTableView* GetTable() const { return m_table; }

private:
    void close();

    gx::GXSize m_cellSize;
    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    CFightResultData* m_fightData = nullptr;
    gx::extension::GXTableView* m_table = nullptr;  // a child of "node_content"
};

#endif
