#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARRANKINFOVIEW_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARRANKINFOVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/scene/sublayer/countrywar/CountryRankData.h"
#include "Classes/scene/sublayer/countrywar/UserRankData.h"
#include "Classes/ui/CTableList.h"
#include "libs/gamedata/src/rules/CountryWarRows.h"

#include <string>
#include <vector>

// The country war's rank tab: the players of the own country by merit,
// paged by the server, with their honour titles, and the five countries by
// wins and losses. It opens inside the frame, so without a door of its own.
class CWarRankInfoView : public ISubMenu,
                         public CQXNetDelegate,
                         public CTableList,
                         public GuideStepDelegate {
public:
    enum RANK_MODE {
        E_PLAYER_PAGE = 0,
        E_COUNTRY_PAGE = 1,
    };
    static constexpr int kPlayerRank = 4202;
    static constexpr int kCountryRank = 4200;
    // A table cell's row view.
    static constexpr int kCellTag = 100;

    // A rank reply as read.
    struct RankReply {
        bool readable = false;  // a "VELMORA" root with a code
        bool accepted = false;  // and the code is "0"
        // Player page: "userrank", its "curpage", its "userlist" and the users in it.
        bool hasUserRank = false;
        int curPage = 0;
        bool hasUserList = false;
        std::vector<UserRankData> users;
        // Country page, ranked.
        std::vector<CountryRankData> countries;
    };
    // Reads a reply to the request of that Cmd.
    static RankReply ReadRankReply(const std::string& body, int cmd);

    CWarRankInfoView();
    ~CWarRankInfoView() override;

    bool init() override;
    void onExit() override;
    void InitUI();
    void InitTableView();
    void ReadHonorData();
    void LoadRank(int cmd);
    // Takes a reply's lists and page, as the reply to that Cmd.
    void ShowRankReply(const RankReply& reply, int cmd);

    void onUserRank(gx::GXObject* sender, unsigned int event);
    void onCountryRank(gx::GXObject* sender, unsigned int event);
    void onNextPage(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    void onHttpRequestCompleted(CQXRequest* request) override;
    void onStepNext() override;
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    void tableCellTouched(gx::extension::GXTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;

    int GetMode() const { return m_mode; }
    int GetPage() const { return m_page; }
    const std::vector<UserRankData>& GetUsers() const { return m_users; }
    const std::vector<CountryRankData>& GetCountries() const { return m_countries; }
    const std::vector<HonorData>& GetHonors() const { return m_honors; }
    gx::extension::GXTableView* GetTable() const { return m_table; }

private:
    std::vector<UserRankData> m_users;
    std::vector<CountryRankData> m_countries;
    std::vector<HonorData> m_honors;
    int m_page = 1;
    int m_mode = E_PLAYER_PAGE;
    gx::extension::GXTableView* m_table = nullptr;  // a child of "node_content"
};

#endif
