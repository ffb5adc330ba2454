#ifndef CLASSES_HOME_CDEFAULTMAINMENU_H
#define CLASSES_HOME_CDEFAULTMAINMENU_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/MainMenu/SubMenuType.h"
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"

#include <memory>

class CNoticeDataHelper;
class CTableGroupViewInfo;

// The home screen the hub opens on: the country banner, the attribute
// header, the level-gated feature buttons, the news and message counters,
// the battle-team strip and the country scene. On entry it refreshes the
// profile, the roulette button and the automatic attack, one request after
// the reply of the other; back from the card picker it first sends the
// battle-team change the player chose.
class CDefaultMainMenu : public ISubMenu, public CQXNetDelegate, public GuideStepDelegate {
public:
    // The player level from which the activity news open by themselves.
    static constexpr int kNewsLevel = 3;

    CDefaultMainMenu();
    ~CDefaultMainMenu() override;

    bool init() override;
    // Fills the screen once after its file is read.
    void InitUI();
    // The hub's header and the attack, defence and merit labels.
    void InitNormalHeader() override;
    // Starts the refresh chain at the main page.
    void LoadUserInfo();
    // Passes the unread-message count to the scripts once the UI is built.
    void InitMsgCount();
    void SetTokaraOpened(bool opened);
    void SetNanOpened(bool opened);
    // The country-war status request.
    void LoadAutoWar();
    // The picker's answer becomes a team change; any other entry refreshes.
    void initMessager();

    void onStepNext() override;
    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    virtual ISubMenu* CreateMenu();
    void onHttpRequestCompleted(CQXRequest* request) override;

    void onMenuItem(gx::GXObject* sender);
    void onBtnNext(gx::GXObject* sender, unsigned int event);
    void onBtnPre(gx::GXObject* sender, unsigned int event);
    void onBtnExp(gx::GXObject* sender, unsigned int event);
    void onBtnPlunder(gx::GXObject* sender, unsigned int event);
    void onBtnFight(gx::GXObject* sender, unsigned int event);
    void onBtnBook(gx::GXObject* sender, unsigned int event);
    void onBtnSetting(gx::GXObject* sender, unsigned int event);
    void onBtnTower(gx::GXObject* sender, unsigned int event);
    void onBtnNationWar(gx::GXObject* sender, unsigned int event);
    void onBtnSkillFight(gx::GXObject* sender, unsigned int event);
    void onBtnInformation(gx::GXObject* sender, unsigned int event);
    void onBtnArena(gx::GXObject* sender, unsigned int event);
    void onBtnFriends(gx::GXObject* sender, unsigned int event);
    void onBtnActivity(gx::GXObject* sender, unsigned int event);
    void onBtnGroups(gx::GXObject* sender, unsigned int event);
    void onBtnPlayerMsg(gx::GXObject* sender, unsigned int event);
    void onBtnStrength(gx::GXObject* sender, unsigned int event);
    void onClickTokara(gx::GXObject* sender, unsigned int event);
    void onClickNan(gx::GXObject* sender, unsigned int event);
    void onClickRoulette(gx::GXObject* sender, unsigned int event);
    void onClickMora(gx::GXObject* sender, unsigned int event);

    CTableGroupViewInfo* GetStrip() const { return m_strip; }
    bool IsBuilt() const { return m_built; }

private:
    // True with a session to send requests in; otherwise one log line.
    static bool HasSession();
    // A new strip in "node_viewgroup", kept by the screen.
    void BuildStrip();
    // Click sound, then the switch unless the feature's gate holds it back.
    void OpenGated(int featureId, SUBMENUTYPE type);
    void Open(SUBMENUTYPE type);
    void ShowButton(const char* name, bool shown);

    CTableGroupViewInfo* m_strip = nullptr;  // retained
    std::unique_ptr<CNoticeDataHelper> m_noticeHelper;
    bool m_built = false;
};

#endif
