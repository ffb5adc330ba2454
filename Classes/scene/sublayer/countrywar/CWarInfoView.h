#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARINFOVIEW_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARINFOVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarProgressDialog.h"
#include "Classes/scene/sublayer/countrywar/CWarAttackProgressDialog.h"
#include "Classes/ui/CTableList.h"

#include <pugixml.hpp>

#include <string>

class CFightResultData;
class CScollWarMsg;

// The war tab of the country-war frame: both countries' emblems and kills,
// the countdown to the war's start or end, the player's scores, ranks,
// merit and lives; attacks, reborns, the paid automatic attack and its
// replay while the war runs; the five merit packages, the last war's
// result and the progress dialogs at any time. The server decides
// everything; while the war runs the tab reloads itself every 5 s.
class CWarInfoView : public ISubMenu,
                     public CTableList,
                     public CQXNetDelegate,
                     public GuideStepDelegate {
public:
    enum WarState {
        kNoWar = 0,
        kDeclared = 1,
        kRunning = 2,
    };
    static constexpr int kLoadWar = 7200;
    static constexpr int kAttack = 4102;
    static constexpr int kReborn = 4101;
    static constexpr int kExchange = 4100;
    static constexpr int kResult = 8100;
    static constexpr int kBuyAutoAttack = 4103;
    // A package cell's view.
    static constexpr int kCellTag = 100;
    static constexpr int kFightZ = 4;
    static constexpr float kReloadDelay = 5.0f;
    // Settings of the general table.
    static constexpr int kWarEndSetting = 8;
    static constexpr int kRebornPriceSetting = 15;
    static constexpr int kAutoAttackPriceSetting = 97;

    // The player's values of a war-state reply's "user" element.
    struct UserValues {
        int maxAlive = 0;
        int restAlive = 0;
        int totalPower = 0;
        int curPower = 0;
        int thisTimePower = 0;
        int score = 0;
        int scoreRank = 0;
        int kills = 0;
        int killRank = 0;
        int beAttack = 0;
        int beAttackRank = 0;
        int beAttackMerit = 0;
    };

    CWarInfoView();
    ~CWarInfoView() override;

    bool init() override;
    void onExit() override;
    void InitUI();
    void UpdateUI();
    void UpdateRestTime(float dt);
    void TimerLoadWarData(float dt);
    void InitWarDataFromXML(pugi::xml_node root);

    void LoadWarInfo();
    void DoAttack();
    void BuyReborn();
    void ExchangePackage();
    void LoadWarResult();
    void DoBuyAutoAttack();
    void DoReview();
    void ShowPackageInfoDialog(int packageId);
    void ShowProgressDialog(int myCountry, int enemyCountry, COUNTRY_WAR_RESULT_STATE state);
    void ShowAttackProgressDialog();
    void ShowDefenseProgressDialog();

    void onClickAttack(gx::GXObject* sender, unsigned int event);
    void onClickReadResult(gx::GXObject* sender, unsigned int event);
    void onClickReview(gx::GXObject* sender, unsigned int event);
    void onClickVs(gx::GXObject* sender, unsigned int event);
    void onClickBuyReborn(gx::GXObject* sender, unsigned int event);
    void onClickBuyAutoAttack(gx::GXObject* sender, unsigned int event);
    void onClickCancelAutoAttack(gx::GXObject* sender, unsigned int event);
    void onClickAttackDetail(gx::GXObject* sender, unsigned int event);
    void onClickDefenseDetail(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;
    void onStepNext() override;
    gx::GXSize cellSizeForTable(gx::extension::GXTableView* table) override;
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(gx::extension::GXTableView* table) override;
    void tableCellTouched(gx::extension::GXTableView* table, gx::extension::GXTableViewCell* cell,
                          const gx::GXPoint& location) override;

    // A received reply of that Cmd, as the reply handler reads it.
    void ReadReply(int cmd, const std::string& body);

    int GetWarState() const { return m_warState; }
    int GetRestTime() const { return m_restTime; }
    int GetMyCountryId() const { return m_myCountry; }
    int GetEnemyCountryId() const { return m_enemyCountry; }
    const UserValues& GetUserValues() const { return m_user; }
    int GetMyKills() const { return m_myKills; }
    int GetEnemyKills() const { return m_enemyKills; }
    int GetLastKills() const { return m_lastKills; }
    bool IsAutoAttackBought() const { return m_autoBought; }
    bool IsAutoAttackOn() const { return m_autoOn; }
    bool IsFirstLoad() const { return m_firstLoad; }
    int GetChosenPackageId() const { return m_packageId; }
    gx::extension::GXTableView* GetPackageTable() const { return m_table; }
    CScollWarMsg* GetTicker() const { return m_ticker; }

private:
    void Send(int cmd, const char* path);
    void OnWarState(pugi::xml_node root);
    void OnAttack(pugi::xml_node root);
    void OnReborn();
    void OnExchange(pugi::xml_node root);
    void OnResult(pugi::xml_node root);
    void OnAutoAttackBought();
    void ShowEmblem(const char* sprite, int country);
    void ShowClock();
    // A confirmation with the price in its text, calling back on confirm.
    void Confirm(int text, int price, void (CWarInfoView::*confirm)());
    void ShowTip(int text, size_t bufferSize);
    void StartFight();
    void ShowAttackDialog(COUNTRY_WAR_ATTACK_TYPE type);

    gx::GXSize m_cellSize;
    gx::GXSize m_touchSize;
    gx::extension::GXTableView* m_table = nullptr;  // a child of "node_rewardcontent"
    CFightResultData* m_fight = nullptr;             // the singleton
    CScollWarMsg* m_ticker = nullptr;                // retained; a child of "node_content"
    int m_warState = kNoWar;
    int m_restTime = 0;
    int m_myCountry = 0;
    int m_enemyCountry = 0;
    UserValues m_user;
    int m_myKills = 0;
    int m_enemyKills = 0;
    int m_lastKills = 0;
    bool m_autoBought = false;
    bool m_autoOn = false;
    bool m_firstLoad = true;
    bool m_resultAsked = false;
    bool m_lastResultOpen = false;
    int m_lastResultEnemy = -1;
    int m_packageId = 0;
    int m_rebornPrice = 0;
    int m_autoAttackPrice = 0;
    int m_warEndClock = 0;
    bool m_reloadArmed = false;
};

#endif
