#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYTREASURE_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CCOUNTRYTREASURE_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/scene/sublayer/countrywar/CCountryDefeatInfo.h"
#include "Classes/scene/sublayer/countrywar/CCountrySnatchInfo.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

class CAnimLayer;
class CFightResultData;

// The country treasury: the treasure the player's country holds and the
// treasure the player carries, with four actions the server decides:
// hand the carried treasure in for silver, take up guard duty, snatch
// from another country (chosen in the snatch dialog) and cancel the
// snatch cool-down for gold.
class CCountryTreasure : public ISubMenu, public CQXNetDelegate {
public:
    enum TREASURY_STATE {
        E_TREASURY_COOLDOWN = 0,
        E_TREASURY_READY = 1,
        E_TREASURY_NO_ATTACKS = 2,
    };
    // The request types of the six requests.
    enum REQUEST_TYPE {
        E_REQUEST_BANK = 0,
        E_REQUEST_HANDIN = 1,
        E_REQUEST_SNATCH_LIST = 2,
        E_REQUEST_SNATCH = 3,
        E_REQUEST_GUARD = 4,
    };
    // Z order of a fight's replay on the hub: over the result dialog.
    static constexpr int kReplayZ = 5;
    static constexpr int kTrack = 0;

    CCountryTreasure();
    ~CCountryTreasure() override;

    bool init() override;
    void onExit() override;
    void onMenuCallBack(CUIMessger* bag) override;
    // The screen shows its own gold and silver.
    void InitNormalHeader() override {}

    // The requests; each sends only when its action applies now.
    void LoadMyBankInfo();
    void FightGuard();
    void HandinTreasure();
    void LoadTreasureSnatchInfo();
    void FightCountry();
    void CancelFightCd();

    void InitContent();
    void TimerUpdate(float dt);
    void CancelTimer();
    void ReadBankInfo(pugi::xml_node trea);
    void ReadTreasureSnatchInfo(pugi::xml_node root);

    void onClickGuard(gx::GXObject* sender, unsigned int event);
    void onClickHandin(gx::GXObject* sender, unsigned int event);
    void onClickSnatch(gx::GXObject* sender, unsigned int event);
    void onClickBack(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    void onHttpRequestCompleted(CQXRequest* request) override;

    void SetTargetCountry(int country) { m_targetCountry = country; }
    int GetTargetCountry() const { return m_targetCountry; }
    TREASURY_STATE GetState() const { return m_state; }
    int GetRestTime() const { return m_restTime; }
    int GetRestAttacks() const { return m_restAttacks; }
    int GetCarriedTreasure() const { return m_carried; }
    int GetCountryTreasure() const { return m_countryTreasure; }
    bool IsGuarding() const { return m_guarding; }
    int GetCancelPrice() const { return m_cancelPrice; }
    int GetHandinValue() const { return m_handinValue; }
    const std::vector<CCountryDefeatInfo>& GetVictoryRows() const { return m_victories; }
    const std::vector<CCountrySnatchInfo>& GetSnatchList() const { return m_snatchList; }
    CAnimLayer* GetRewardAnim() const { return m_rewardAnim; }
    // The guard button built last, or null.
    gx::GXNode* GetGuardButton() const { return m_guardButton; }

private:
    void Send(int cmd, int type, const char* path, bool withTarget);
    void RecomputeState();
    void RebuildGuardButton();
    void OnGuardReply(pugi::xml_node root);
    void OnSnatchListReply(pugi::xml_node root);
    void OnSnatchReply(pugi::xml_node root);
    void OnCancelReply();
    void OnHandinReply(pugi::xml_node root);
    void StartReplay();
    void ShowTimer(bool shown);
    // Keeps the dialogs that call back into the screen, to detach them when it goes.
    void Track(gx::GXNode* dialog);
    void DetachDialogs();

    // Until the first bank reply no snatch action is offered.
    TREASURY_STATE m_state = E_TREASURY_NO_ATTACKS;
    int m_targetCountry = -1;
    int m_restTime = 0;
    int m_restAttacks = 0;
    int m_carried = 0;
    int m_countryTreasure = 0;
    bool m_guarding = false;
    int m_cancelPrice = 0;
    int m_handinValue = 0;
    std::vector<CCountryDefeatInfo> m_victories;
    std::vector<CCountrySnatchInfo> m_snatchList;
    CAnimLayer* m_rewardAnim = nullptr;    // a child of "layer_anim"
    gx::GXNode* m_guardButton = nullptr;   // a child of "node_guard_container"
    CFightResultData* m_fightData = nullptr;
    std::vector<gx::GXNode*> m_dialogs;    // retained
};

#endif
