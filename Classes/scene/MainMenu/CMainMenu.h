#ifndef CLASSES_SCENE_MAINMENU_CMAINMENU_H
#define CLASSES_SCENE_MAINMENU_CMAINMENU_H

#include "Classes/scene/MainMenu/CAnnounceTicker.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "Classes/scene/sublayer/ISubView.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"

#include <string>
#include <vector>

class CTimeOutDlg;
class CTimeOutMsg;

class CAnimationView;
class CAnimLayer;

// Hub screen types.
enum SUBMENUTYPE {
    E_DEFAULTMENU = 0,
    E_GAMELEVELLIST = 1,
    E_GAMEROUND = 2,
    E_GAMEGROUPVIEW = 3,
    E_ACTIVITYVIEW = 20,
    E_SUBMENUNULL = 21,  // no screen: the hub's first type
    E_SUBMENUCOUNT = 34,
};

// The in-game hub. Until the hub is built it knows the screen it shows,
// makes the door, keeps a dialog layer, pumps the round events into its
// time-out dialog and level-up sheets, keeps a busy overlay without picture
// and records the tips, dialogs and switch steps it is asked for. It is the
// hub while it lives.
class CMainMenu : public ISubView, public gx::extension::GXBAnimationManagerDelegate {
public:
    // A floating tip asked for: a menu string id, or a text (code 0).
    struct Tip {
        int code;
        std::string text;
        float y;
    };

    // Tag of the blockers the busy overlay's close removes with it.
    static constexpr int kLoadingTag = 10010;
    // Z order of the level-up sheet.
    static constexpr int kLevelUpZ = 6;
    // Z order of the dialog layer.
    static constexpr int kDialogLayerZ = 3;

    CMainMenu();
    ~CMainMenu() override;

    // The door, the dialog layer, the time-out dialog, the busy overlay and the per-frame update.
    bool init() override;
    // Gives the round events back to the hub.
    void InitUI();
    // One front round event per frame, unless the adventure screen holds
    // the queue or a fight is being presented.
    void update(float delta) override;
    // The player's one-second recovery tick: energy, then PK points.
    void UpdateGlobalSecTimer(float delta);

    void SetInFight(bool inFight) { m_inFight = inFight; }
    bool IsInFight() const { return m_inFight; }
    // The time-out dialog at z 8 (unless shown) with the event's request.
    void ShowTimeOutDlg(CTimeOutMsg* message);
    CTimeOutDlg* GetTimeOutDlg() const { return m_pTimeOutDlg; }

    // The busy overlay at z 7, once.
    void ShowLoadingDlg();
    // Removes the child tagged kLoadingTag and the busy overlay.
    void CloseLoadding();
    bool IsLoadingShown() const;
    // The invisible touch blocker of a tutorial step; counted.
    void ShowUnvisibleLoadingDlg() { ++m_unvisibleLoadingCalls; }
    int GetUnvisibleLoadingCalls() const { return m_unvisibleLoadingCalls; }

    // y -1: the default position.
    void ShowErrorTip(int code, float y);
    void ShowTextTip(const char* text, float y);
    const std::vector<Tip>& GetShownTips() const { return m_tips; }
    // The hub's dialog of that kind.
    void ShowDlg(int kind) { m_shownDialogs.push_back(kind); }
    const std::vector<int>& GetShownDialogs() const { return m_shownDialogs; }

    // Adds a dialog to the hub's dialog layer (at z 3 in the hub), which
    // retains it; the layer is made with the first dialog.
    void AddDialog(gx::GXNode* dialog, int z = 3);
    gx::GXNode* GetDialogLayer() const { return m_pDialogLayer; }
    // Restarts the idle watch; counted.
    void ResetNoTouchTime() { ++m_noTouchResets; }
    int GetNoTouchResets() const { return m_noTouchResets; }
    // The two halves of a screen install; counted.
    void ChangeToLoadData() { ++m_loadDataCalls; }
    void ChangeToSubView() { ++m_subViewCalls; }
    int GetLoadDataCalls() const { return m_loadDataCalls; }
    int GetSubViewCalls() const { return m_subViewCalls; }
    // Ends the game session: a fresh player model, then the login scene.
    void LogOut();

    // Switches to the screen of that type; recorded, and its type becomes the current one.
    void ChangeToSub(SUBMENUTYPE type);
    const std::vector<int>& GetSwitchedTypes() const { return m_switchedTypes; }
    // Installs a screen made by its opener as the one of that type: the
    // screen shown before leaves the hub.
    void ChangeToSub(ISubMenu* screen, SUBMENUTYPE type);

    // The screen shown now, or null.
    ISubMenu* GetCurrentSubMenu() const { return m_pCurrentSubMenu; }
    void SetCurrentSubMenu(ISubMenu* screen) { m_pCurrentSubMenu = screen; }
    // The type of the screen shown; 21 (no screen) on a new hub.
    int GetCurrentSubMenuType() const { return m_curType; }
    void SetCurrentSubMenuType(int type) { m_curType = type; }
    // A point of the content node "node_content" in world coordinates
    // (through the hub itself while it has no such node).
    gx::GXPoint ConvertToMainMenuSpace(const gx::GXPoint& point);

    // Top bar, announcement ticker and server bulletins (CMainMenuNotice.cpp).
    // The bar's labels from the player's profile.
    void InitTopInfo();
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
    // The construction's part: the bulletin store's marks and list, and the
    // first bulletin 100 s on.
    void StartBulletins();
    // InitUI's part: the reload every 120 s, the ticker and the bar.
    void InitTopBar();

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

    CAnnounceTicker m_ticker;
    CAnimLayer* m_noticeLayer = nullptr;  // a child while shown
    NoticeBoxListenerHolder m_noticeBoxListener{this};

    ISubMenu* m_pCurrentSubMenu = nullptr;
    int m_curType = E_SUBMENUNULL;
    CAnimationView* m_pDoor = nullptr;       // the door this hub made; the door keeps itself
    gx::GXNode* m_pDialogLayer = nullptr;    // a child, or null before the first dialog
    int m_noTouchResets = 0;
    int m_loadDataCalls = 0;
    int m_subViewCalls = 0;
    int m_unvisibleLoadingCalls = 0;
    CTimeOutDlg* m_pTimeOutDlg = nullptr;   // retained
    gx::GXNode* m_pLoadingLayer = nullptr;  // retained
    bool m_inFight = false;
    std::vector<Tip> m_tips;
    std::vector<int> m_shownDialogs;
    std::vector<int> m_switchedTypes;
};

// The hub, or null before it exists.
CMainMenu* GetMainMenu();

#endif
