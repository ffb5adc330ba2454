#ifndef CLASSES_SCENE_SUBLAYER_ARENA_CARENALISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_ARENA_CARENALISTVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/scene/sublayer/arena/COpponentCardView.h"
#include "Classes/scene/sublayer/arena/COpponentData.h"
#include "Classes/ui/CTableList.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

class CArenaCdDialogView;

// The arena: the player's rank, attempts and chest countdown over a list
// of opponents by rank. The server decides everything; a cool-down shows
// its panel over the screen. The screen shows itself at its first reply.
class CArenaListView : public ISubMenu,
                       public CCardTableList<COpponentCardView>,
                       public CQXNetDelegate {
public:
    enum ARENA_STATE {
        E_ARENA_COOLDOWN = 0,
        E_ARENA_READY = 1,
        E_ARENA_NO_TIMES = 2,
    };
    // A cell's opponent view.
    static constexpr int kCardTag = 100;
    static constexpr int kCdPanelZ = 3;
    // Ranks up to this one may take the chest.
    static constexpr int kChestRank = 1000;

    // The player's own arena values of the last list reply.
    struct MyArenaInfo {
        int rank = 0;
        int todayRest = 0;
        int todayAll = 0;
        int restTime = 0;
        int restBatter = 0;
        int restPack = 0;
    };

    // A list reply as read: whether it was accepted, the player's values
    // when it held them, and the opponents by rank.
    struct ListReply {
        bool readable = false;  // a root with a code
        int code = 0;           // the code, 0 when accepted
        bool hasMy = false;
        MyArenaInfo my;
        std::vector<COpponentData> opponents;
    };
    static ListReply ParseListReply(const std::string& body);
    static MyArenaInfo ReadMyArenaInfo(pugi::xml_node my);

    CArenaListView();
    ~CArenaListView() override;

    bool init() override;
    void onExit() override;
    void onMenuCallBack(CUIMessger* bag) override;

    void LoadList();
    // Takes a list reply's values (the tips of a refusal shown) and redraws.
    void ShowListReply(const ListReply& reply);
    void Refresh();
    void InitContent();
    void TimerUpdate(float dt);
    void SetArenaState(ARENA_STATE state);

    void onClickRankList(gx::GXObject* sender, unsigned int event);
    void onClickAwardRules(gx::GXObject* sender, unsigned int event);
    void onClickChest(gx::GXObject* sender, unsigned int event);
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    COpponentCardView* rowCard(gx::extension::GXTableViewCell* cell) override { return CardOf(cell); }

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

    ARENA_STATE GetArenaState() const { return m_state; }
    const MyArenaInfo& GetMyInfo() const { return m_my; }
    const std::vector<COpponentData>& GetOpponents() const { return m_opponents; }
    CArenaCdDialogView* GetCdPanel() const { return m_cdPanel; }
    gx::extension::GXTableView* GetTable() const { return m_table; }
    bool IsChestAllowed() const { return m_chestAllowed; }
    bool IsOpened() const { return m_opened; }

private:
    void OnChestReply(pugi::xml_node root);
    // The opponent view of a cell, or null.
    static class COpponentCardView* CardOf(gx::extension::GXTableViewCell* cell);

    gx::extension::GXTableView* m_table = nullptr;  // a child of "node_tablecontent"
    unsigned int m_rows = 0;
    std::vector<COpponentData> m_opponents;
    MyArenaInfo m_my;
    bool m_rankRead = false;
    ARENA_STATE m_state = E_ARENA_READY;
    CArenaCdDialogView* m_cdPanel = nullptr;  // a child
    bool m_chestAllowed = false;
    bool m_opened = false;
};

#endif
