#ifndef CLASSES_SCENE_SUBLAYER_CMYGROUPVIEW_H
#define CLASSES_SCENE_SUBLAYER_CMYGROUPVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/ui/CTableList.h"

// The battle-team screen: one row per team position and one more for the
// position that opens next. It keeps the battle team in step with the
// server: the team list when the team is marked for reload, and the team
// change the card picker's answer asks for when it opens after the picker.
class CMyGroupView : public ISubMenu,
                     public CTableList,
                     public CQXNetDelegate,
                     public GuideStepDelegate {
public:
    // The row's tag inside its list cell.
    static constexpr int kRowTag = 100;
    // Tag of a tip of the server's own text on this screen.
    static constexpr int kTipTag = 1001;
    static constexpr int kTeamListCmd = 1200;

    ~CMyGroupView() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Acts on the bag it was opened with: the team change, or the team list.
    void InitMessger();
    void InitWithNode(gx::GXNode* node, const gx::GXSize& rowSize);

    void onStepNext() override;
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    void tableCellTouched(gx::extension::GXTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;
    void tableCellHighlight(gx::extension::GXTableView* table, gx::extension::GXTableViewCell* cell,
                            const gx::GXPoint& location) override;
    void tableCellUnhighlight(gx::extension::GXTableView* table, gx::extension::GXTableViewCell* cell,
                              const gx::GXPoint& location) override;

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

    void onBtnBack(gx::GXObject* sender, unsigned int event);
    void onMenuItem(gx::GXObject* sender);

    // Null until the list is built.
    gx::extension::GXTableView* GetTable() const { return m_table; }
    int GetMemberCount() const { return m_members; }
    // The list's content offset, each coordinate truncated toward zero.
    int GetOffsetX() const;
    int GetOffsetY() const;

private:
    void SendTeamChange(int cmd, int seq, int oldId, int newId);
    void OnTeamList(CQXRequest* request);
    void OnTeamChange(CQXRequest* request);
    // The bag's offset, without animation.
    void RestoreBagOffset();

    gx::extension::GXTableView* m_table = nullptr;  // a child of "node_tablecontent"
    int m_members = 0;
    unsigned int m_rows = 0;
};

#endif
