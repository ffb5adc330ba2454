#ifndef CLASSES_SCENE_SUBLAYER_CRUNLEVELVIEW_H
#define CLASSES_SCENE_SUBLAYER_CRUNLEVELVIEW_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/dlg/CDlgDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "libs/gamedata/src/records/Struct_Roundinfo.h"

class CAnimLayer;
class CFightResultData;
class CQXRequest;
#include <pugixml.hpp>

// The adventure step screen: the step the player is about to take, the
// player's header, the step's cost and rewards, the round's progress and,
// for a boss step, the boss. Next takes the step (energy, the server, the
// fight of a boss, the gains); the screen also rolls back and claims the
// award of a completed chapter. While entered it holds the round events
// and takes level-ups and failed requests itself. It opens itself once its
// first progress reply (or failure) has come.
class CRunLevelView : public ISubMenu,
                      public CDlgDelegate,
                      public CQXNetDelegate,
                      public DlgModalDelegate,
                      public GuideStepDelegate {
public:
    // States of the step cycle.
    enum {
        kWaitReply = 0,
        kRewardShown = 1,
        kIdle = 2,
        kFightStarted = 4,
        kAfterFight = 5,
        kCardBoxes = 9,
        kShowReward = 10,
    };
    // Tag of the hub child each reply takes away.
    static constexpr int kReplyBlockerTag = 101;
    // Tag of the fight presentation on the hub.
    static constexpr int kFightTag = 102;

    CRunLevelView();

    // -1 for chapter or round: the player's normal progress.
    void SetStoryID(int chapter, int round, int subRound, int type);

    void update(float delta) override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // After a fight presentation: background music 5.
    void onMenuCallBack(CUIMessger* bag) override;
    // The screen fills its own header.
    void InitNormalHeader() override;
    void onStepNext() override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    void onHttpRequestCompleted(CQXRequest* request) override;
    void OnDlgBtnClick(int button) override;
    void OnClose() override;

    // Display.
    void InitRoundData();
    void InitBossInfo(Struct_Roundinfo& row);
    void InitUI(bool unused);
    void initPowerAndExp();
    void callback_progress();
    void callback_exp();
    void callback_power();
    void AnimInfo();
    void onInitPowerByBuyItem();
    void RefillEnergyCallback();
    void setLabelTxt(gx::GXNode* label, int value);
    // Opens the screen the first time only.
    void OpenOnce();

    // The step cycle.
    void onBtnNext(gx::GXObject* sender, unsigned int event);
    void RoundReward();
    bool HasEnoghBodyVal();
    void StartRequest();
    void onGetAwardForChapterComplete();
    void onBtnRollBack(gx::GXObject* sender, unsigned int event);
    void onBtnGotoRollBack();
    void onBtnBack(gx::GXObject* sender, unsigned int event);
    void CalcRoundReward(bool apply);

    int GetChapter() const { return m_chapter; }
    int GetRound() const { return m_round; }
    int GetSubRound() const { return m_subRound; }
    int GetType() const { return m_type; }
    int GetState() const { return m_state; }
    bool HasBoss() const { return m_hasBoss; }
    bool IsBusy() const { return m_busy; }
    bool IsDoorOpened() const { return m_doorOpened; }
    const Struct_Roundinfo& GetRoundInfo() const { return m_roundInfo; }
    gx::GXProgressTimer* GetEnergyBar() const { return m_energyBar; }
    gx::GXProgressTimer* GetExpBar() const { return m_expBar; }
    gx::GXProgressTimer* GetStepBar() const { return m_stepBar; }
    CAnimLayer* GetRunAnim() const { return m_runAnim; }
    CAnimLayer* GetRewardAnim() const { return m_rewardAnim; }
    CAnimLayer* GetExpAnim() const { return m_expAnim; }
    CAnimLayer* GetEnergyAnim() const { return m_energyAnim; }

private:
    void InitProgress(gx::GXProgressTimer*& bar, int type, const char* placeholder);
    void InitSubView();
    // A bar to the percentage: at once on the first display, else in 0.5 s.
    void MoveBar(gx::GXProgressTimer* bar, float percentage);
    // Sends one "/qx_w_adventure" request; request type -1 for none.
    void SendAdventure(int cmd, int requestType);
    void OnStepReply(CQXRequest* request, pugi::xml_node root);
    // A boss step's reply: the fight is presented, its reward applied.
    void StartBossFight(int cmd);
    void OnRollBackReply(CQXRequest* request, pugi::xml_node root);
    void OnProgressReply(pugi::xml_node root);
    void ShowStepReward();
    void ShowCardBoxes();
    void RemoveReplyBlocker();
    void SetNextEnabled(bool enabled);
    void Pulse(const char* name, float upTime, float downTime);

    int m_chapter = -1;
    int m_round = -1;
    int m_subRound = -1;
    int m_type = 1;
    bool m_hasBoss = false;
    int m_state = kIdle;
    bool m_won = false;
    Struct_Roundinfo m_roundInfo;
    gx::GXProgressTimer* m_energyBar = nullptr;
    gx::GXProgressTimer* m_expBar = nullptr;
    gx::GXProgressTimer* m_stepBar = nullptr;
    bool m_firstShow = true;
    bool m_replyArrived = false;
    float m_waitTime = 0;
    CAnimLayer* m_runAnim = nullptr;
    CAnimLayer* m_rewardAnim = nullptr;
    CAnimLayer* m_expAnim = nullptr;
    CAnimLayer* m_energyAnim = nullptr;
    CFightResultData* m_fightData = nullptr;
    int m_extraExp = 0;
    bool m_doorOpened = false;
    bool m_busy = false;
};

#endif
