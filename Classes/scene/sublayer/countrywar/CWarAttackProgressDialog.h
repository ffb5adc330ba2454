#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARATTACKPROGRESSDIALOG_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CWARATTACKPROGRESSDIALOG_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/dlg/CUIFileDialog.h"
#include "Classes/scene/sublayer/countrywar/UserRankData.h"

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

// Which way of the war a progress dialog follows.
enum COUNTRY_WAR_ATTACK_TYPE {
    E_COUNTRY_WAR_ATTACK = 0,
    E_COUNTRY_WAR_DEFENSE = 1,
};

// How the running war goes for my side in one direction, the attack on the
// enemy or the defence against it: my kills, rank and merit, and the best
// six players of both countries with their kills. It loads my country's
// list first, then the enemy's, and only then fills itself.
class CWarAttackProgressDialog : public CUIFileDialog,
                                 public CQXNetDelegate {
public:
    static constexpr int kAttackList = 4201;
    static constexpr int kDefenseList = 4204;

    void SetMyCountryId(int country) { m_myCountry = country; }
    void SetEnemyCountryId(int country) { m_enemyCountry = country; }
    void SetAttackType(COUNTRY_WAR_ATTACK_TYPE type) { m_type = type; }

    bool init() override;
    // Asks for page 1 of my country's list, or of the enemy's.
    void LoadRank(bool mySide);
    void UpdateUI();
    void onBtnClose(gx::GXObject* sender, unsigned int event);

    void onHttpRequestCompleted(CQXRequest* request) override;
    // Handles a reply body as a received reply of `cmd`.
    void HandleReply(int cmd, const std::string& body);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    COUNTRY_WAR_ATTACK_TYPE GetAttackType() const { return m_type; }
    int GetListCmd() const { return m_type == E_COUNTRY_WAR_ATTACK ? kAttackList : kDefenseList; }
    bool IsLoadingMySide() const { return m_loadingMySide; }
    int GetKillCount() const { return m_killCount; }
    int GetRank() const { return m_rank; }
    int GetMerit() const { return m_merit; }
    const std::vector<UserRankData>& GetMyList() const { return m_myList; }
    const std::vector<UserRankData>& GetEnemyList() const { return m_enemyList; }

private:
    COUNTRY_WAR_ATTACK_TYPE m_type = E_COUNTRY_WAR_ATTACK;
    int m_myCountry = 0;
    int m_enemyCountry = 0;
    bool m_loadingMySide = false;
    int m_killCount = 0;
    int m_rank = 0;
    int m_merit = 0;
    std::vector<UserRankData> m_myList;
    std::vector<UserRankData> m_enemyList;
};

#endif
