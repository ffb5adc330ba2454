/*
 * Builds the hub and switches its feature screens in steps. ChangeToSub() parks a new screen as
 * pending and starts its door; ChangeToLoadData() then initialises it in the content node and
 * either makes it current at once or leaves it hidden until ChangeToSubView() shows it. The
 * pending and current pointers carry creation references, handed along by DropPending() and
 * TakeCurrent(), so each path must either pass a reference on or release it. m_curType and
 * m_preType remember the types, the first for refusing repeated switches, the second for choosing
 * music.
 */
#include "Classes/scene/MainMenu/CMainMenu.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/MenuCreator.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CModalLoadingLayer.h"
#include "Classes/scene/dlg/CNoTouchTimeOutDlg.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/scene/sublayer/activity/CActivityDefaultView.h"
#include "Classes/sound/CSoundMgr.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSprite.h"

#include <cstring>
#include <initializer_list>

CMainMenu* CMainMenu::m_this = nullptr;
// Indexed by screen type; an empty slot is a type without a factory, for which CreateSubMenu()
// returns null.
MenuCreatorBase* CMainMenu::m_creators[E_SUBMENUCOUNT] = {};

namespace {

// Music tracks of the sound table.
constexpr int kHomeTrack = 0;
constexpr int kFightTrack = 2;
constexpr int kRoundTrack = 5;
constexpr int kArenaTrack = 13;

bool IsOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values) {
        if (v == value)
            return true;
    }
    return false;
}

bool IsValidType(int type)
{
    return type >= 0 && type < E_SUBMENUCOUNT;
}

}  // namespace

gx::GXScene* CMainMenu::scene()
{
    gx::GXScene* scene = gx::GXScene::create();
    if (!scene)
        return nullptr;
    auto* hub = new CMainMenu();
    if (hub->init()) {
        // The scene's own reference keeps the hub alive once the autorelease gives back the one
        // from new.
        hub->autorelease();
        scene->addChild(hub);
    } else {
        delete hub;
    }
    return scene;
}

ISubMenu* CMainMenu::CreateSubMenu(SUBMENUTYPE type)
{
    // The range is tested first, as a type outside it would read past the table.
    if (!IsValidType(type) || !m_creators[type]) {
        gx::GXLog("no screen of type %d", static_cast<int>(type));
        return nullptr;
    }
    return m_creators[type]->create();
}

CMainMenu::CMainMenu()
{
    // Set before init(), so GetMainMenu() already answers while the hub is being built.
    m_this = this;
    StartNotices();
}

CMainMenu::~CMainMenu()
{
    // The bulletin timer is set at construction: a hub that goes without a
    // cleanup leaves no timer aimed at it.
    unscheduleAllSelectors();
    // The door goes with the hub that made it.
    if (m_door && CAnimationView::s_instance == m_door)
        CAnimationView::Purge();
    // Gives back the references to a screen still waiting and to the installed one; a screen set
    // through SetCurrentSubMenu() is only forgotten.
    DropPending();
    TakeCurrent(nullptr);
    if (m_tipView)
        m_tipView->release();
    if (m_timeOutDlg)
        m_timeOutDlg->release();
    if (m_loadingLayer)
        m_loadingLayer->release();
    if (m_specialLoadingLayer)
        m_specialLoadingLayer->release();
    // The children go before the texture sweep below, so that textures only they were using can
    // count as unused.
    removeAllChildrenWithCleanup(true);
    if (UserPlistCache* icons = UserPlistCache::s_instance)
        icons->RemoveAllPlist();
    uifile::FreeUnusedTextures();
    // A newer hub may have registered itself before this one is destroyed; its pointer must then
    // survive.
    if (m_this == this)
        m_this = nullptr;
}

bool CMainMenu::init()
{
    if (!GXLayer::init())
        return false;
    ReadUIFile("MainMenu.ccbi", uifile::ScreenSize(), true);

    m_dialogLayer = new gx::GXLayer();
    m_dialogLayer->init();
    addChild(m_dialogLayer, kDialogLayerZ);
    // The parent now holds the only reference, so m_dialogLayer is valid just as long as the layer
    // stays a child.
    m_dialogLayer->release();

    if (CTradeMgr* trade = CTradeMgr::s_instance)
        trade->LoadShopList();

    // Unlike the dialog layer, the tip view, the time-out dialog and the two loading layers are
    // not added here. The hub keeps their creation references until its destructor.
    m_tipView = new CShowTipView();
    m_tipView->init();
    m_timeOutDlg = new CTimeOutDlg();
    m_timeOutDlg->init();

    schedule(static_cast<gx::ScheduleSelector>(&CMainMenu::UpdateGlobalSecTimer), 1.0f);
    scheduleUpdate();

    m_loadingLayer = new CModalLoadingLayer();
    m_loadingLayer->init();
    m_specialLoadingLayer = new CModalLoadingLayer();
    m_specialLoadingLayer->init();

    // The tutorial starts afresh with every hub.
    if (CUserGuideManager* guide = CUserGuideManager::s_instance) {
        guide->InitConfig();
        guide->LoadNeededResource();
    }

    m_noTouchDlg = new CNoTouchTimeOutDlg();
    m_noTouchDlg->init();
    addChild(m_noTouchDlg, kNoTouchZ);
    m_noTouchDlg->setVisible(false);
    m_noTouchDlg->release();

    InitUI();

    // The door of an earlier hub goes with this one's.
    CAnimationView::Install();
    // Remembered so that the destructor purges the door only while it is still this hub's, and not
    // one installed later by another hub.
    m_door = CAnimationView::s_instance;
    return true;
}

void CMainMenu::InitUI()
{
    m_highlight = dynamic_cast<gx::GXSprite*>(getNode("sprite_clickbk"));
    m_barButtons.clear();
    const std::pair<int, const char*> buttons[] = {
        {E_DEFAULTMENU, "btn_mainpage"},     {E_GAMEGROUPVIEW, "btn_maingroup"},
        {E_BACKPACKVIEW, "btn_mainpackage"}, {E_GAMEROUND, "btn_mainround"},
        {E_FIGHTLISTEVIEW, "btn_mainfight"}, {E_STOREITEMSVIEW, "btn_mainstore"},
    };
    for (const auto& button : buttons) {
        // A button missing from the UI file gets no entry, and MoveHighlight() then treats its
        // type as one without a button.
        if (gx::GXNode* node = getNode(button.second))
            m_barButtons[button.first] = node;
    }
    InitTopBarAndTicker();

    auto* home = new CDefaultMainMenu();
    // Must precede RunCloseDoor(): during init() this hub's door is installed only after InitUI()
    // returns.
    home->SetRunDoor(false);
    // A fresh hub has no current type, so home becomes the pending screen. If home is already
    // current, the new object is not needed and its reference is given back.
    if (m_curType != E_DEFAULTMENU) {
        DropPending();
        m_pendingMenu = home;
        m_pendingType = E_DEFAULTMENU;
        home->RunCloseDoor();
        ResetNoTouchTime();
    } else {
        home->release();
    }

    if (CRoundEventMgr* events = CRoundEventMgr::s_instance)
        events->SetIsInRound(false);
}

void CMainMenu::onExit()
{
    ISubView::onExit();
    unscheduleAllSelectors();
}

bool CMainMenu::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    // The nodes are kept by name for later lookups, such as "node_content" in GetSubContentNode().
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}

gx::ObjectSelector CMainMenu::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char* name)
{
    if (name && std::strcmp(name, "onMenuItem") == 0)
        return static_cast<gx::ObjectSelector>(&CMainMenu::onMenuItem);
    return nullptr;
}

gx::extension::SEL_GXControlHandler CMainMenu::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    // strcmp() must not be given a null pointer.
    if (!name)
        return nullptr;
    static const struct {
        const char* name;
        SEL_GXControlHandler handler;
    } handlers[] = {
        {"BtnMainMenu", static_cast<SEL_GXControlHandler>(&CMainMenu::onBtnDefault)},
        {"BtnRound", static_cast<SEL_GXControlHandler>(&CMainMenu::onBtnExp)},
        {"BtnTeam", static_cast<SEL_GXControlHandler>(&CMainMenu::onBtnMyTeam)},
        {"BtnBag", static_cast<SEL_GXControlHandler>(&CMainMenu::onBtnBackpack)},
        {"BtnFight", static_cast<SEL_GXControlHandler>(&CMainMenu::onBtnFight)},
        {"BtnStore", static_cast<SEL_GXControlHandler>(&CMainMenu::onBtnStore)},
        {"BtnFriends", static_cast<SEL_GXControlHandler>(&CMainMenu::onBtnFriends)},
        {"BtnInfomation", static_cast<SEL_GXControlHandler>(&CMainMenu::onBtnMessage)},
    };
    for (const auto& entry : handlers) {
        if (std::strcmp(name, entry.name) == 0)
            return entry.handler;
    }
    return nullptr;
}

void CMainMenu::DropPending()
{
    ISubMenu* pending = m_pendingMenu;
    // The members are cleared before the screen is released, so code run by its destruction finds
    // nothing pending and cannot release it twice.
    m_pendingMenu = nullptr;
    m_pendingType = E_SUBMENUNULL;
    if (!pending)
        return;
    // A waiting screen already sits hidden in the content node.
    if (pending->getParent())
        pending->removeFromParentAndCleanup(true);
    // Leaving the content node dropped the parent's reference; this gives back the creation
    // reference.
    pending->release();
}

void CMainMenu::ChangeToSub(SUBMENUTYPE type)
{
    ISubMenu* screen = CreateSubMenu(type);
    if (screen)
        ChangeToSub(screen, type);
}

void CMainMenu::ChangeToSub(ISubMenu* screen, SUBMENUTYPE type)
{
    if (!screen) {
        gx::GXLog("a switch to no screen");
        return;
    }
    if (!IsValidType(type)) {
        gx::GXLog("a switch to screen type %d", static_cast<int>(type));
        // The caller has handed over its reference, so a refused switch must release the screen
        // here or it would leak.
        screen->release();
        return;
    }
    // ChangeToLoadData() sets m_curType for a hidden waiting screen too, so asking again for that
    // type is refused before it shows. A screen whose load has not begun does not count yet, and a
    // second request for its type replaces it.
    if (type == m_curType) {
        screen->release();
        return;
    }
    // The latest request wins: an earlier screen that has not been shown is dropped. The new one
    // is stored before its door starts, so a callback from the door finds it.
    DropPending();
    m_pendingMenu = screen;
    m_pendingType = type;
    screen->RunCloseDoor();
    ResetNoTouchTime();
}

void CMainMenu::ChangeToActivity(const char* name)
{
    // The frame is made here and not through the registry, so that its activity name is set before
    // the switch begins.
    auto* activity = new CActivityDefaultView();
    activity->SetCurActivityName(name ? name : "");
    ChangeToSub(activity, E_ACTIVITYVIEW);
}

void CMainMenu::ChangeToLoadData()
{
    ISubMenu* screen = m_pendingMenu;
    gx::GXNode* content = GetSubContentNode();
    // Nothing pending, or a waiting screen installed already.
    if (!screen || screen->getParent())
        return;
    if (!content) {
        gx::GXLog("the hub has no content node; the screen is dropped");
        DropPending();
        return;
    }
    const SUBMENUTYPE type = m_pendingType;
    // The size and the hub are set before init(), so the screen can rely on both while it builds
    // itself.
    screen->SetParentSize(content->getContentSize());
    screen->SetMainMenu(this);
    if (screen->IsOpenAtEnter()) {
        // An old screen owned by the hub survives this removal through its creation reference,
        // which TakeCurrent() releases below.
        content->removeAllChildrenWithCleanup(true);
        m_curType = type;
        // Cleared before init(), so a switch requested from inside it becomes the new pending
        // screen and is not wiped out afterwards.
        m_pendingMenu = nullptr;
        m_pendingType = E_SUBMENUNULL;
        screen->init();
        content->addChild(screen);
        TakeCurrent(screen);
        MoveHighlight(type);
        ChangeToPlaySound(type);
    } else {
        // The screen stays pending and hidden while the old one remains in the content node;
        // ChangeToSubView() completes the exchange.
        m_curType = type;
        screen->init();
        content->addChild(screen);
        screen->setVisible(false);
    }
}

void CMainMenu::ChangeToSubView()
{
    ISubMenu* screen = m_pendingMenu;
    // Only a screen installed hidden shows.
    if (!screen || !screen->getParent())
        return;
    const SUBMENUTYPE type = m_pendingType;
    m_pendingMenu = nullptr;
    m_pendingType = E_SUBMENUNULL;
    // Only the old screen is removed: clearing the whole content node would also take out the
    // waiting screen, which already sits there.
    if (m_curMenu && m_curMenu->getParent())
        m_curMenu->removeFromParentAndCleanup(true);
    screen->setVisible(true);
    TakeCurrent(screen);
    MoveHighlight(type);
    ChangeToPlaySound(type);
}

void CMainMenu::MoveHighlight(SUBMENUTYPE type)
{
    if (!m_highlight)
        return;
    // Types without a bar button, such as the friend list, hide the highlight.
    auto button = m_barButtons.find(type);
    if (button == m_barButtons.end()) {
        m_highlight->setVisible(false);
        return;
    }
    m_highlight->setPosition(button->second->getPosition());
    if (!m_highlight->isVisible())
        m_highlight->setVisible(true);
}

void CMainMenu::ChangeToPlaySound(SUBMENUTYPE type)
{
    int track = -1;
    // Music changes only on crossing between groups of types. From 3 to 6 the fight track starts,
    // from 6 to 7 it plays on, and from 7 to 0 the home track returns. The arena starts its track
    // on each call.
    if (IsOneOf(type, {0, 3, 4, 5, 8, 9, 10, 12, 13, 14, 24})) {
        if (IsOneOf(m_preType, {1, 2, 6, 7, 11, 25, 27}))
            track = kHomeTrack;
    } else if (IsOneOf(type, {1, 2})) {
        if (!IsOneOf(m_preType, {1, 2}))
            track = kRoundTrack;
    } else if (IsOneOf(type, {6, 7, 11})) {
        if (!IsOneOf(m_preType, {6, 7, 11}))
            track = kFightTrack;
    } else if (type == E_ARENAVIEW) {
        track = kArenaTrack;
    }
    if (track >= 0) {
        if (CSoundMgr* sound = CSoundMgr::s_instance) {
            sound->StopBackgroundSound();
            sound->PlayBackgroundSound(track, true);
        }
    }
    // Recorded even when no track was started, as the next call compares against the last type and
    // not against the track playing.
    m_preType = type;
}

void CMainMenu::OnBarButton(SUBMENUTYPE type, bool sound)
{
    if (sound) {
        CSoundMgr::Play(CSoundMgr::kClickSound);
    }
    // ChangeToSub() would refuse the type as well, but only after a screen had been created for
    // nothing.
    if (m_curType == type)
        return;
    ChangeToSub(type);
}

void CMainMenu::onBtnDefault(gx::GXObject*, unsigned int) { OnBarButton(E_DEFAULTMENU, true); }
void CMainMenu::onBtnExp(gx::GXObject*, unsigned int) { OnBarButton(E_GAMEROUND, true); }
void CMainMenu::onBtnMyTeam(gx::GXObject*, unsigned int) { OnBarButton(E_GAMEGROUPVIEW, true); }
void CMainMenu::onBtnBackpack(gx::GXObject*, unsigned int) { OnBarButton(E_BACKPACKVIEW, true); }
void CMainMenu::onBtnFight(gx::GXObject*, unsigned int) { OnBarButton(E_FIGHTLISTEVIEW, true); }
void CMainMenu::onBtnStore(gx::GXObject*, unsigned int) { OnBarButton(E_STOREITEMSVIEW, true); }
void CMainMenu::onBtnFriends(gx::GXObject*, unsigned int) { OnBarButton(E_FRIENDLISTVIEW, false); }
void CMainMenu::onBtnMessage(gx::GXObject*, unsigned int) { OnBarButton(E_MSGLLSTVIEW, false); }
void CMainMenu::onMenuItem(gx::GXObject*) {}

void CMainMenu::TakeCurrent(ISubMenu* screen)
{
    // Only an owned screen is released. The new one is not retained, because its creation
    // reference passes to the hub.
    if (m_curMenu && m_ownsCurMenu)
        m_curMenu->release();
    m_curMenu = screen;
    m_ownsCurMenu = screen != nullptr;
}

void CMainMenu::SetCurrentSubMenu(ISubMenu* screen)
{
    // Without this test, passing the screen the hub already owns would release it and then store a
    // pointer that may be dangling.
    if (screen == m_curMenu)
        return;
    TakeCurrent(nullptr);
    // TakeCurrent(nullptr) has cleared the ownership flag, so this borrowed screen will not be
    // released by the hub.
    m_curMenu = screen;
}

ISubMenu* CMainMenu::GetActivityMenu() const
{
    // The cast gives null both for no current screen and for a screen of another class.
    return dynamic_cast<CActivityDefaultView*>(m_curMenu);
}

gx::GXNode* CMainMenu::GetSubContentNode()
{
    auto node = m_nodes.find("node_content");
    return node == m_nodes.end() ? nullptr : node->second;
}

gx::GXPoint CMainMenu::ConvertToMainMenuSpace(const gx::GXPoint& point)
{
    // Through the hub itself while it has no content node.
    gx::GXNode* content = GetSubContentNode();
    return content ? content->convertToWorldSpace(point) : convertToWorldSpace(point);
}

// The bulletins and the top bar come with their own part of the hub.
CMainMenu* GetMainMenu()
{
    return CMainMenu::GetMainMenu();
}
