#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CMYCOUNTRYINFO_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CMYCOUNTRYINFO_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/scene/sublayer/countrywar/CountryFightPair.h"
#include "Classes/scene/sublayer/countrywar/VieDlgDelegate.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

class CFightResultData;

namespace gx {
namespace extension {
class GXControlButton;
}
}  // namespace gx

// The country war's first tab: the seven offices of the player's country
// with their holders, a compete button (through the cost dialog) and a
// pack button for each, the four other countries to pick a target from,
// the declaration of war and the way into the war tab. The server decides
// everything; the tab opens inside the frame, so without a door.
class CMyCountryInfo : public ISubMenu, public CQXNetDelegate, public VieDlgDelegate, public GuideStepDelegate {
public:
    static constexpr int kOffices = 7;
    static constexpr int kTargets = 4;
    enum REQUEST {
        E_OFFICE_LIST = 7100,
        E_WAR_STATE = 7200,
        E_COMPETE = 4002,
        E_TAKE_PACK = 4003,
        E_DECLARE = 4001,
    };
    // The war state.
    enum { E_NO_WAR = 0, E_WAR_DECLARED = 1, E_WAR_RUNNING = 2 };

    // One office: its number (0 until loaded), the holder's user id and nick.
    struct OfficeData {
        int id = 0;
        std::string uid;
        std::string nick;
    };

    CMyCountryInfo();
    ~CMyCountryInfo() override;

    bool init() override;
    void InitUI();
    void UpdateUI();
    void UpdateCountrySelection();
    void UpdateDeclareState();
    // The tip of the war state, at most size - 1 bytes.
    void ReadDeclareTip(char* buffer, int size);
    void UpdateTimeText(float dt);

    void LoadOfficalData();
    void LoadWarInfo();
    // The pack dialog's Get.
    void DoGetReward();
    // The cost dialog's confirm (0).
    void onClick(int button) override;

    void AddOfficalDataFromXML(pugi::xml_node list);
    void CheckHasDeclare(pugi::xml_node list);
    void Competition(int index);
    void GetReward(int index);

    void onBtnCompetition(gx::GXObject* sender, unsigned int event);
    void onBtnReward(gx::GXObject* sender, unsigned int event);
    void onBtnSelectForWar(gx::GXObject* sender, unsigned int event);
    void onBtnDeclarationOfWar(gx::GXObject* sender, unsigned int event);
    void onEnterWar(gx::GXObject* sender, unsigned int event);

    void onStepNext() override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;
    // A received reply of the request of that Cmd and type, as the request delivers it.
    void ReadReply(int cmd, int requestType, const std::string& body);
    void onMenuCallBack(CUIMessger* bag) override;
    void onExit() override;

    // An empty entry for an index outside 0 to 6.
    const OfficeData& GetOffice(int index) const;
    const std::vector<int>& GetOtherCountries() const { return m_otherCountries; }
    const std::vector<CountryFightPair>& GetDeclarations() const { return m_declarations; }
    int GetTarget() const { return m_target; }
    int GetWarState() const { return m_warState; }
    int GetWarRestTime() const { return m_warRestTime; }
    int GetWarClock() const { return m_warClock; }
    int GetEnemyCountry() const { return m_enemyCountry; }
    int GetPackRestTime() const { return m_packRestTime; }
    int GetMyOfficeIndex() const { return m_myOfficeIndex; }
    int GetCompetedIndex() const { return m_competedIndex; }
    int GetCompetitionCost() const { return m_cost; }
    int GetPackOfficeIndex() const { return m_packIndex; }
    bool CanGetPack() const { return m_canGet; }
    gx::extension::GXControlButton* GetCompeteButton(int index) const;
    gx::extension::GXControlButton* GetRewardButton(int index) const;
    gx::extension::GXControlButton* GetSelectButton(int index) const;

private:
    void Send(int cmd, const char* path, const char* key, int value);
    void OnOfficeList(pugi::xml_node root);
    void OnCompete(pugi::xml_node root);
    void OnDeclare(pugi::xml_node root);
    void OnWarState(pugi::xml_node root);
    void OnTakePack(pugi::xml_node root);
    // True when the player's user id holds any office.
    bool HoldsOffice() const;
    bool IsMyOffice(int index) const;
    bool HasOwnOffice() const { return m_myOfficeIndex >= 0 && m_myOfficeIndex < kOffices; }
    gx::GXNode* OwnPackLabel();

    OfficeData m_offices[kOffices];
    gx::extension::GXControlButton* m_compButtons[kOffices] = {};    // not retained
    gx::extension::GXControlButton* m_rewardButtons[kOffices] = {};  // not retained
    gx::extension::GXControlButton* m_selectButtons[kTargets] = {};  // not retained
    std::vector<int> m_otherCountries;
    std::vector<CountryFightPair> m_declarations;
    int m_competedIndex = 0;
    int m_cost = 0;
    int m_target = -1;
    int m_warState = E_NO_WAR;
    int m_warRestTime = 0;
    int m_warClock = 0;
    int m_enemyCountry = 0;
    int m_packRestTime = 0;
    bool m_canGet = false;
    int m_myOfficeIndex = -1;
    int m_packIndex = 0;
    CFightResultData* m_fightResult = nullptr;  // the singleton
};

#endif
