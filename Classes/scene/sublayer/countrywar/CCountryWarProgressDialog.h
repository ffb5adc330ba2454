#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYWARPROGRESSDIALOG_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYWARPROGRESSDIALOG_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/dlg/CUIFileDialog.h"
#include "Classes/scene/sublayer/countrywar/UserRankData.h"

#include <map>
#include <string>
#include <vector>

class CAnimLayer;
class CFightResultData;

// The headline of a war between two countries.
enum COUNTRY_WAR_RESULT_STATE {
    E_COUNTRY_WAR_WON = 0,
    E_COUNTRY_WAR_LOST = 1,
    E_COUNTRY_WAR_IN_PROGRESS = 2,
};

// Both sides of a country war: whether my country won, lost or is still
// fighting the named enemy, the first six players of each country's
// ranking with their kills, and the war chest, whose reward it claims and
// shows. It loads my side's list first, then the enemy's.
class CCountryWarProgressDialog : public CUIFileDialog,
                                  public CQXNetDelegate {
public:
    static constexpr int kRankList = 4203;
    static constexpr int kChest = 8200;
    static constexpr int kWonText = 93;
    static constexpr int kLostText = 94;
    static constexpr int kInProgressText = 95;
    static constexpr size_t kHeadlineBuffer = 256;

    void SetMyCountryId(int country) { m_myCountry = country; }
    void SetEnemyCountryId(int country) { m_enemyCountry = country; }
    void SetCountryWarResultState(COUNTRY_WAR_RESULT_STATE state) { m_state = state; }

    bool init() override;
    void InitUI();
    // Asks for page 1 of my country's list, or of the enemy's.
    void LoadRank(bool mySide);
    // Fills the six rows of both sides.
    void UpdateUI();
    void onBtnClose(gx::GXObject* sender, unsigned int event);
    void onChestClick(gx::GXObject* sender, unsigned int event);

    void onHttpRequestCompleted(CQXRequest* request) override;
    // Handles a reply body as a received reply of `cmd`.
    void HandleReply(int cmd, const std::string& body);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    bool IsLoadingMySide() const { return m_loadingMySide; }
    const std::vector<UserRankData>& GetMyList() const { return m_myList; }
    const std::vector<UserRankData>& GetEnemyList() const { return m_enemyList; }
    CAnimLayer* GetRewardAnim() const { return m_rewardAnim; }

private:
    void HandleRankReply(pugi::xml_node root);
    void HandleChestReply(pugi::xml_node root);

    int m_myCountry = 0;
    int m_enemyCountry = 0;
    COUNTRY_WAR_RESULT_STATE m_state = E_COUNTRY_WAR_IN_PROGRESS;
    bool m_loadingMySide = false;
    std::vector<UserRankData> m_myList;
    std::vector<UserRankData> m_enemyList;
    CAnimLayer* m_rewardAnim = nullptr;  // "layer_anim" holds it
    CFightResultData* m_fightData = nullptr;  // the singleton
};

#endif
