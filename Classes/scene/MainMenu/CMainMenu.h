#ifndef CLASSES_SCENE_MAINMENU_CMAINMENU_H
#define CLASSES_SCENE_MAINMENU_CMAINMENU_H

#include "Classes/scene/MainMenu/CAnnounceTicker.h"
#include "Classes/scene/MainMenu/SubMenuType.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "gx/cocoa/GXGeometry.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace gx {
class GXLabelTTF;
class GXScene;
class GXSprite;
}  // namespace gx

class CAnimLayer;
class CAnimationView;
class CModalLoadingLayer;
class CNoTouchTimeOutDlg;
class CShowTipView;
class CTimeOutDlg;
class CTimeOutMsg;
class MenuCreatorBase;
struct FightReward;

// The one layer of the scene of play: the top and bottom bars around a
// content node that holds one feature screen at a time, switched by type
// through a registry of factories behind the door; and the services every
// screen uses: busy overlays with their watchdog, tips, the dialog layer,
// the round-event pump, the one-second tick, time-out and idle rescue.
// It is the hub while it lives.
class CMainMenu : public ISubView, public gx::extension::GXBAnimationManagerDelegate {
public:
    // A floating tip shown: a menu string id, or a text (code 0).
    struct Tip {
        int code;
        std::string text;
        float y;
    };

    // Tag of the invisible blockers.
    static constexpr int kLoadingTag = 10010;
    // Z orders of the hub's children, bottom to top.
    static constexpr int kRootZ = 0;
    static constexpr int kDialogLayerZ = 3;
    static constexpr int kTipZ = 4;
    static constexpr int kWarNoticeZ = 5;
    static constexpr int kLevelUpZ = 6;
    static constexpr int kLoadingZ = 7;
    static constexpr int kTimeOutZ = 8;
    static constexpr int kNoTouchZ = 9;
    // Seconds a busy overlay may stay before the idle dialog takes over.
    static constexpr float kLoadingLimit = 60.0f;

    // A scene holding a new, initialised hub; empty when the hub fails.
    static gx::GXScene* scene();
    // Fills the registry; once, at boot.
    static void RegistCreator();
    // A new screen of the type, not shown; null for a type without a factory.
    static ISubMenu* CreateSubMenu(SUBMENUTYPE type);
    static CMainMenu* GetMainMenu() { return m_this; }

    CMainMenu();
    ~CMainMenu() override;

    bool init() override;
    // The bar, the first screen (home) and the event queue given back.
    void InitUI();
    void onExit() override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    // Switching. A type without a factory, or the type shown, changes nothing.
    void ChangeToSub(SUBMENUTYPE type);
    // Takes over the caller's creation reference of `screen`.
    void ChangeToSub(ISubMenu* screen, SUBMENUTYPE type);
    void ChangeToActivity(const char* name);
    // The two halves of an install: the door's, then a waiting screen's.
    void ChangeToLoadData();
    void ChangeToSubView();
    // The background music for a screen of `type`.
    void ChangeToPlaySound(SUBMENUTYPE type);

    // The bar.
    void onBtnDefault(gx::GXObject* sender, unsigned int event);
    void onBtnExp(gx::GXObject* sender, unsigned int event);
    void onBtnMyTeam(gx::GXObject* sender, unsigned int event);
    void onBtnBackpack(gx::GXObject* sender, unsigned int event);
    void onBtnFight(gx::GXObject* sender, unsigned int event);
    void onBtnStore(gx::GXObject* sender, unsigned int event);
    void onBtnFriends(gx::GXObject* sender, unsigned int event);
    void onBtnMessage(gx::GXObject* sender, unsigned int event);
    void onMenuItem(gx::GXObject* sender);

    SUBMENUTYPE GetCurrentSubMenuType() const { return m_curType; }
    // Scripts pass plain numbers.
    void SetCurrentSubMenuType(int type) { m_curType = static_cast<SUBMENUTYPE>(type); }
    SUBMENUTYPE GetPreSubMenuType() const { return m_preType; }
    void SetPreSubMenuType(SUBMENUTYPE type) { m_preType = type; }
    // The installed screen, or null.
    ISubMenu* GetCurrentSubMenu() const { return m_curMenu; }
    // Makes `screen` the current one without a switch; the hub keeps no
    // reference to it (the caller does).
    void SetCurrentSubMenu(ISubMenu* screen);
    // The screen waiting for the door or for its data, or null.
    ISubMenu* GetPendingSubMenu() const { return m_pendingMenu; }
    // The current screen when it is the activity frame, else null.
    ISubMenu* GetActivityMenu() const;
    gx::GXNode* GetSubContentNode();
    // From the content node's space to the world's (the hub's while it has none).
    gx::GXPoint ConvertToMainMenuSpace(const gx::GXPoint& point);
    gx::GXSprite* GetHighlight() const { return m_highlight; }

    // Busy overlays.
    void ShowLoadingDlg();
    // Removes one blocker and the busy overlay.
    void CloseLoadding();
    // One more invisible blocker.
    void ShowUnvisibleLoadingDlg();
    void ShowSpecialLoading();
    void CloseSpecialLoading();
    // The busy overlay is attached.
    bool IsLoadingShown() const;
    CModalLoadingLayer* GetLoadingLayer() const { return m_loadingLayer; }
    CModalLoadingLayer* GetSpecialLoadingLayer() const { return m_specialLoadingLayer; }

    // Tips; y -1: the default position. One tip view: a new tip replaces
    // one still showing.
    void ShowErrorTip(int id, float y);
    void ShowTextTip(const char* text, float y);
    CShowTipView* GetTipView() const { return m_tipView; }
    // Every tip this hub showed, in order.
    const std::vector<Tip>& GetShownTips() const { return m_tips; }

    // The adventure step screen's own dialog of a kind (2: its reward step).
    void ShowDlg(int kind) { m_shownDialogs.push_back(kind); }
    const std::vector<int>& GetShownDialogs() const { return m_shownDialogs; }

    // Dialogs.
    void AddDialog(gx::GXNode* dialog, int z = kDialogLayerZ);
    void ClearDialogLayer();
    gx::GXLayer* GetDialogLayer() const { return m_dialogLayer; }
    // The hub: scripts add their own layers to it.
    gx::GXLayer* GetModelLayer() { return this; }

    // Events, fights and timers.
    void update(float delta) override;
    void SetInFight(bool inFight) { m_inFight = inFight; }
    bool IsInFight() const { return m_inFight; }
    // The time-out dialog at z 8 (unless it is shown) with the event's request.
    void ShowTimeOutDlg(CTimeOutMsg* message);
    CTimeOutDlg* GetTimeOutDlg() const { return m_timeOutDlg; }
    CNoTouchTimeOutDlg* GetNoTouchDlg() const { return m_noTouchDlg; }
    // Restarts the idle watch.
    void ResetNoTouchTime();
    // Energy and PK recovery, then the country war's clock.
    void UpdateGlobalSecTimer(float delta);

    // Presents an arena fight from its reply.
    void ShowArenaView(const char* xml);
    // The first box of a reward chain.
    void ShowCommonBox(const FightReward* reward);

    // Script pages.
    void ShowActivityNews();
    bool HasShowdActivityNews() const { return m_hasShownActivityNews; }
    void ShowPurchasList();

    // Ends the game session: a fresh player model, then the login scene.
    static void LogOut();

    // Top bar, announcement ticker and server bulletins (CMainMenuNotice.cpp).
    // The bar's labels from the player's profile.
    void InitTopInfo();
    // The bar and the current screen's header again when a number of the
    // profile has changed since the bar was filled, so the two never show
    // two values of one number.
    void RefreshTopInfo();
    // The ticker in "node_inform", stepped every 0.01 s.
    void InitAnnounceMsg();
    void UpdateTopAnnounce(float delta);
    void NextAnnounceMsg();
    const CAnnounceTicker& GetTicker() const { return m_ticker; }
    // Considers the bulletin at the cursor (from level 5): a country-war
    // bulletin once per run as a dialog at z 5, a normal one once per user
    // as a box at z 0 that goes when its "showspeaker" timeline ends.
    void ShowSystemNotice(float delta);
    // Fetches the bulletins again and considers one 100 s later.
    void UpdataLoadAdData(float delta);
    // "showspeaker": the bulletin box is removed.
    void completedAnimationSequenceNamed(const char* name) override;
    CAnimLayer* GetNoticeLayer() const { return m_noticeLayer; }
    // The position of the next bulletin considered; it outlives hubs.
    static int GetNoticeCursor();
    static void SetNoticeCursor(int position);

private:
    void MoveHighlight(SUBMENUTYPE type);
    // A bar button: its sound, then the switch unless its type is shown.
    void OnBarButton(SUBMENUTYPE type, bool sound);
    // Drops the screen still waiting for the door or for its data.
    void DropPending();
    // The installed screen becomes `screen`, whose creation reference the hub takes.
    void TakeCurrent(ISubMenu* screen);
    // The bulletin store's first load and first bulletin; the top bar,
    // the ticker and the bulletin reload.
    void StartNotices();
    void InitTopBarAndTicker();

    // Tells the hub of the bulletin box's timeline. The box's timeline player
    // retains its delegate, so the hub itself as delegate would keep itself
    // alive through its own child; this one lets go of the hub when it goes.
    class NoticeBoxListener : public gx::GXObject, public gx::extension::GXBAnimationManagerDelegate {
    public:
        explicit NoticeBoxListener(CMainMenu* hub) : m_hub(hub) {}
        void Forget() { m_hub = nullptr; }
        void completedAnimationSequenceNamed(const char* name) override;

    private:
        CMainMenu* m_hub;
    };
    // The hub's reference to its listener.
    struct NoticeBoxListenerHolder {
        explicit NoticeBoxListenerHolder(CMainMenu* hub) : listener(new NoticeBoxListener(hub)) {}
        ~NoticeBoxListenerHolder();
        NoticeBoxListenerHolder(const NoticeBoxListenerHolder&) = delete;
        NoticeBoxListenerHolder& operator=(const NoticeBoxListenerHolder&) = delete;
        NoticeBoxListener* listener;
    };

    static CMainMenu* m_this;
    static MenuCreatorBase* m_creators[E_SUBMENUCOUNT];

    bool m_hasShownActivityNews = false;
    SUBMENUTYPE m_preType = E_SUBMENUNULL;
    ISubMenu* m_pendingMenu = nullptr;  // holds its creation reference
    SUBMENUTYPE m_pendingType = E_SUBMENUNULL;
    ISubMenu* m_curMenu = nullptr;      // holds its creation reference when installed by the hub
    bool m_ownsCurMenu = false;
    SUBMENUTYPE m_curType = E_SUBMENUNULL;
    gx::GXSprite* m_highlight = nullptr;
    std::map<int, gx::GXNode*> m_barButtons;
    CShowTipView* m_tipView = nullptr;              // retained
    bool m_inFight = false;
    CTimeOutDlg* m_timeOutDlg = nullptr;            // retained
    CModalLoadingLayer* m_loadingLayer = nullptr;   // retained
    CModalLoadingLayer* m_specialLoadingLayer = nullptr;  // retained
    CNoTouchTimeOutDlg* m_noTouchDlg = nullptr;     // a child
    float m_loadingTime = 0;
    gx::GXLayer* m_dialogLayer = nullptr;           // a child
    CAnimationView* m_door = nullptr;               // the door this hub made; the singleton owns it
    std::vector<Tip> m_tips;
    std::array<int, 5> m_topInfoShown{};  // level, energy, PK points, gold, silver on the bar
    bool m_topInfoFilled = false;
    std::vector<int> m_shownDialogs;
    CAnnounceTicker m_ticker;
    CAnimLayer* m_noticeLayer = nullptr;  // a child while shown
    NoticeBoxListenerHolder m_noticeBoxListener{this};
};

// The hub, or null outside it.
CMainMenu* GetMainMenu();

#endif
