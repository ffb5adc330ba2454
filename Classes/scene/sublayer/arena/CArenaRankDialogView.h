/*
 * Declares the ranking dialog, which is layer, table source, layout target and network delegate in
 * one object, so nodes, cells and the server's reply all arrive here. The table reads m_rows
 * through the overrides below; whoever changes the rows has to reload the table.
 */
#ifndef CLASSES_SCENE_SUBLAYER_ARENA_CARENARANKDIALOGVIEW_H
#define CLASSES_SCENE_SUBLAYER_ARENA_CARENARANKDIALOGVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/dlg/CModalLayer.h"
#include "Classes/scene/sublayer/arena/CRankData.h"
#include "Classes/ui/CTableList.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>
#include <vector>

// The arena ranking from the server, best first, the first three with cups.
class CArenaRankDialogView : public CModalLayer,
                             public CTableList,
                             public gx::extension::GXBSelectorResolver,
                             public gx::extension::GXBMemberVariableAssigner,
                             public CQXNetDelegate {
public:
    // Marks the row view inside a cell, so that a cell from the queue can be searched for it and
    // refilled.
    static constexpr int kRowTag = 100;

    // The rows of a ranking reply by rank; none for a reply not accepted,
    // whose tip the hub shows.
    static std::vector<CRankData> ParseRows(const std::string& body);

    bool init() override;
    void InitUI();
    void LoadList();
    void onBtnClose(gx::GXObject* sender, unsigned int event);
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    void tableCellTouched(gx::extension::GXTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

    const std::vector<CRankData>& GetRows() const { return m_rows; }
    gx::extension::GXTableView* GetTable() const { return m_table; }
    gx::GXNode* GetNode(const char* name) const;

private:
    // Stays null when the layout lacks that node; the reply is then stored without a reload.
    gx::extension::GXTableView* m_table = nullptr;  // a child of "node_tablecontent"
    // The pointers are good only as long as the layout's tree holds the nodes.
    std::map<std::string, gx::GXNode*> m_nodes;       // not retained
    // Sorted by rank and indexed by cell; a received reply replaces it whole, with no rows if it
    // was not accepted.
    std::vector<CRankData> m_rows;
};

#endif
