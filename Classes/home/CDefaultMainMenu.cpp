/*
 * Builds the home screen and keeps it current from server replies. init() reads the layout, fills
 * the screen with the team strip, the scene and the buttons, and then sends one of two requests: a
 * card change if the player comes back from the card list, otherwise a load of the player's
 * information. The replies form a chain in onHttpRequestCompleted(), from team change to player
 * information, to the roulette and to the automatic war. Button taps reach handlers found by name
 * in kControls, and those that open another screen do so through the hub.
 */
#include "Classes/home/CDefaultMainMenu.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CDefaultSLGMenu.h"
#include "Classes/home/CGameSettingView.h"
#include "Classes/home/CTableGroupViewInfo.h"
#include "Classes/home/HomeFeatureGate.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/notice/CNoticeDataHelper.h"
#include "Classes/notice/CNoticeDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/activity/CActivityDefaultView.h"
#include "Classes/scene/sublayer/activity/CRouletteView.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "Classes/script/ScriptEntryPoints.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/MenuFormat.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Functionconfig.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kMainPageCmd = 1301;
constexpr int kRouletteCmd = 1400;
constexpr int kWarCmd = 7200;
constexpr int kTeamChangeCmd = 2300;
constexpr int kLevelTipString = 272;
constexpr size_t kLevelTipSize = 512;

using Handler = void (CDefaultMainMenu::*)(gx::GXObject*, unsigned int);

// The names are compared letter by letter with those in the layout, so both have to change
// together. BtnExp and BtnRound share one handler.
const struct {
    const char* name;
    Handler handler;
} kControls[] = {
    {"BtnNextView", &CDefaultMainMenu::onBtnNext},
    {"BtnPreView", &CDefaultMainMenu::onBtnPre},
    {"BtnExp", &CDefaultMainMenu::onBtnExp},
    {"BtnRound", &CDefaultMainMenu::onBtnExp},
    {"BtnPlunder", &CDefaultMainMenu::onBtnPlunder},
    {"BtnDFight", &CDefaultMainMenu::onBtnFight},
    {"BtnBook", &CDefaultMainMenu::onBtnBook},
    {"BtnSetting", &CDefaultMainMenu::onBtnSetting},
    {"BtnTower", &CDefaultMainMenu::onBtnTower},
    {"BtnNationWar", &CDefaultMainMenu::onBtnNationWar},
    {"BtnSkillFight", &CDefaultMainMenu::onBtnSkillFight},
    {"BtnInformation", &CDefaultMainMenu::onBtnInformation},
    {"BtnArena", &CDefaultMainMenu::onBtnArena},
    {"BtnFriends", &CDefaultMainMenu::onBtnFriends},
    {"BtnActivity", &CDefaultMainMenu::onBtnActivity},
    {"BtnGroups", &CDefaultMainMenu::onBtnGroups},
    {"BtnPlayerMsg", &CDefaultMainMenu::onBtnPlayerMsg},
    {"BtnStrength", &CDefaultMainMenu::onBtnStrength},
    {"BtnTokara", &CDefaultMainMenu::onClickTokara},
    {"BtnNan", &CDefaultMainMenu::onClickNan},
    {"BtnRoulette", &CDefaultMainMenu::onClickRoulette},
    {"BtnMora", &CDefaultMainMenu::onClickMora},
};

void Click()
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
}

// Null without a player manager, so callers test the result before they read levels or stats.
CProfileData* Profile()
{
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    return player ? player->GetPlayerInfoData() : nullptr;
}

gx::GXSize SizeOf(gx::GXNode* node)
{
    return node ? node->getContentSize() : gx::GXSize();
}

void SetVisible(gx::GXNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// The cached frame of that name on the sprite; without one the sprite keeps its own.
void ShowFrame(gx::GXNode* node, const char* name)
{
    auto* sprite = dynamic_cast<gx::GXSprite*>(node);
    gx::GXSpriteFrame* frame = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    if (sprite && frame)
        sprite->setDisplayFrame(frame);
}

}  // namespace

CDefaultMainMenu::CDefaultMainMenu() = default;

CDefaultMainMenu::~CDefaultMainMenu()
{
    // The scene's cloud swing holds the scene: a screen dropped before it
    // was ever shown stops it here so that nothing outlives the screen.
    removeAllChildrenWithCleanup(true);
    // Gives back the reference that BuildStrip() kept from new; removing the children drops only
    // the one held by the node tree.
    if (m_strip)
        m_strip->release();
}

ISubMenu* CDefaultMainMenu::CreateMenu()
{
    return new CDefaultMainMenu();
}

bool CDefaultMainMenu::init()
{
    if (!GXLayer::init())
        return false;
    ReadUIFile("sub_ui/DefaultMainMenu.ccbi", GetParentSize(), false);
    // The first guide step looks up its nodes by name, so it has to wait until the layout is read.
    if (CUserGuideManager* guide = CUserGuideManager::s_instance) {
        guide->SetDelegate(this);
        onStepNext();
    }
    // InitUI() calls the helper without a test, so it must exist before that.
    m_noticeHelper = std::make_unique<CNoticeDataHelper>(this);
    InitUI();
    if (CNetUser* user = CNetUser::s_instance)
        user->LoadActivityInfo();
    initMessager();
    CMainMenu* hub = GetMainMenu();
    CProfileData* profile = Profile();
    // The hub's flag holds the news back once it has been shown, and a player below kNewsLevel or
    // without a profile does not get it.
    if (hub && profile && !hub->HasShowdActivityNews() && profile->m_level >= kNewsLevel)
        hub->ShowActivityNews();
    return true;
}

// Makes a strip and stores it in m_strip without looking at the old value. A caller that rebuilds
// has to release the old strip first, or its reference is lost.
void CDefaultMainMenu::BuildStrip()
{
    auto* strip = new CTableGroupViewInfo();
    strip->SetMainMenu(GetMainMenu());
    strip->InitWithNode(SizeOf(getNode("node_viewgroup")), SizeOf(getNode("node_cardview")));
    if (gx::GXNode* holder = getNode("node_viewgroup"))
        holder->addChild(strip);
    m_strip = strip;
}

void CDefaultMainMenu::InitUI()
{
    BuildStrip();

    auto* scene = new CDefaultSLGMenu();
    scene->SetMainMenu(GetMainMenu());
    scene->SetParentSize(SizeOf(getNode("node_slgcontent")));
    scene->init();
    if (gx::GXNode* holder = getNode("node_slgcontent"))
        holder->addChild(scene);
    else
        scene->cleanup();  // its cloud swing would otherwise keep it
    // With a holder the scene lives on as its child. Without one this was the last reference, and
    // the scene ends here.
    scene->release();

    CProfileData* profile = Profile();
    // Country 0 stands in while there is no profile, so the banner names can still be formed.
    const std::string key = CProfileData::GetCountryLayoutName(profile ? profile->m_countrytype : 0);
    const struct {
        const char* pattern;
        const char* node;
    } banner[] = {{"%s_bk.png", "node_country_bk"}, {"%s_icon", "node_country_icon"}, {"%s_halo", "node_country_halo"}};
    for (const auto& part : banner) {
        char name[64] = {};
        // A key of abc gives abc_bk.png, abc_icon and abc_halo; only the first carries an
        // extension. Names longer than 63 characters are cut, and a name the cache does not know
        // leaves the sprite as the layout has it.
        std::snprintf(name, sizeof name, part.pattern, key.c_str());
        ShowFrame(getNode(part.node), name);
    }

    InitNormalHeader();
    m_noticeHelper->requestAllNoticeInfo();

    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    const int news = player ? player->GetActivityNewsNum() : 0;
    SetVisible(getNode("sprite_activity_frame"), news >= 1);
    SetVisible(getNode("label_activity_news"), news >= 1);
    if (news >= 1)
        setLabelText(getNode("label_activity_news"), news);

    SetTokaraOpened(player && player->GetTokaraOpened());
    SetNanOpened(player && player->GetNanOpened());
    // Stays hidden until the roulette reply arrives; onHttpRequestCompleted() shows the button if
    // that reply reports success.
    ShowButton("btn_roulette", false);
    ShowButton("btn_mora", player && player->GetMoraOpen() != 0);

    // Until this is set, InitMsgCount() passes no count on to the scripts.
    m_built = true;
    SetVisible(getNode("sprite_msg_frame"), false);
    SetVisible(getNode("label_msg_news"), false);

    DatabaseMgr* tables = DatabaseMgr::s_instance;
    CTableCache<Struct_Functionconfig>* features = tables ? tables->GetTable<Struct_Functionconfig>() : nullptr;
    // The feature numbers are the ones the buttons give to OpenGated(): 2 for BtnPlunder, 1 for
    // BtnTower, 5 for BtnArena. The number in a node's name is a different one: feature 2 has
    // leveltip3 and feature 5 has leveltip2.
    const struct {
        int feature;
        const char* label;
        const char* node;
    } tips[] = {{2, "label_leveltip3", "node_leveltip3"},
                {1, "label_leveltip1", "node_leveltip1"},
                {5, "label_leveltip2", "node_leveltip2"}};
    for (const auto& tip : tips) {
        Struct_Functionconfig row;
        // Without the tables, a profile or the row, the tip stays as the layout has it.
        if (!features || !profile || !features->GetEntry(tip.feature, &row))
            continue;
        // Both sides are widened to the same signed type before they are compared. With a needed
        // level of 20, level 19 shows the tip and level 20 hides it.
        const bool below = static_cast<long long>(profile->m_level) < static_cast<long long>(row.m_needlevel);
        if (below) {
            const std::string text = MenuFormat::WithInt(uifile::MenuString(kLevelTipString, kLevelTipSize),
                                                         static_cast<int>(row.m_needlevel), kLevelTipSize - 1);
            setLabelText(getNode(tip.label), text.c_str());
        }
        SetVisible(getNode(tip.node), below);
    }

    // The script gets the screen last, when the nodes above already have their state and can be
    // adjusted.
    ScriptEntryPoints::InitMenuBtnsView(this);
}

// Runs when the screen is built and again after a main page reply has refreshed the profile, so it
// must be repeatable: it only overwrites label texts.
void CDefaultMainMenu::InitNormalHeader()
{
    ISubMenu::InitNormalHeader();
    CProfileData* profile = Profile();
    if (!profile)
        return;
    char text[32];
    // Two ints of up to 11 characters each, the dash and the terminator need 24 bytes, so the 32
    // hold any range.
    std::snprintf(text, sizeof text, "%d-%d", profile->m_attactlow, profile->m_attacthigh);
    setLabelText(getNode("label_maxattack"), text);
    std::snprintf(text, sizeof text, "%d-%d", profile->m_defenselow, profile->m_defensehigh);
    setLabelText(getNode("label_maxdefense"), text);
    setLabelText(getNode("label_maxhonor"), profile->m_meritexp);
}

// A true result also proves that CNetUser exists; LoadUserInfo() relies on this when it uses the
// instance without a test of its own.
bool CDefaultMainMenu::HasSession()
{
    CNetUser* user = CNetUser::s_instance;
    if (user && !user->GetSessionID().empty())
        return true;
    gx::GXLog("no session to load the player's information with");
    return false;
}

void CDefaultMainMenu::LoadUserInfo()
{
    if (HasSession())
        CNetUser::s_instance->LoadUserInfoData(this, this);
}

void CDefaultMainMenu::LoadAutoWar()
{
    auto* request = new CQXRequest();
    request->AutoRelease();
    // Replies are sorted by GetCMD(), so this number is what leads the answer to the war branch of
    // onHttpRequestCompleted().
    request->AddCMD(kWarCmd);
    request->FillNormalData();
    request->SetRequestType(kWarCmd);
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_r_war");
    request->Start();
}

// Sends either the card change or the load of the player's information, not both: after a change,
// the reply handler starts that load itself, so the values are fetched once the new team is in
// place.
void CDefaultMainMenu::initMessager()
{
    if (m_initMessager && m_initMessager->GetData("from") == E_GAMEOBJLISTVIEW) {
        const int select = m_initMessager->GetData("select");
        const int seq = m_initMessager->GetData("Seq");
        const int cmd = m_initMessager->GetData("cmd");
        const int oldId = m_initMessager->GetData("oldid");
        // A selection of -1 or a missing session ends here without any request.
        if (select == -1 || !HasSession())
            return;
        auto* request = new CQXRequest();
        request->AutoRelease();
        request->FillNormalData();
        request->AddCMD(cmd);
        // The bag counts slots from 0 and the request from 1: the first slot, index 0, goes out as
        // Seq 1.
        request->AddData("Seq", seq + 1);
        request->AddData("OldID", oldId);
        request->AddData("NewID", select);
        request->SetDelegate(this, this);
        request->SetURL(GetAeraURL() + "/qx_w_ninjalist");
        // The loading dialog opens only for a request that has started, because it is the
        // completed request that closes it again.
        if (!request->Start())
            return;
        if (CMainMenu* hub = GetMainMenu())
            hub->ShowLoadingDlg();
        return;
    }
    LoadUserInfo();
}

void CDefaultMainMenu::onHttpRequestCompleted(CQXRequest* request)
{
    CMainMenu* hub = GetMainMenu();
    // Closed before the request is looked at, so a failed one does not leave the dialog standing.
    if (hub)
        hub->CloseLoadding();
    if (!request || request->GetState() == CQXRequest::kStateFailed)
        return;
    const std::string body = request->GetResponseData();
    pugi::xml_document document;
    const pugi::xml_node root = QXReply::ParseRoot(document, body);
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    // Success takes a readable root whose code is exactly the text 0; a reply without the
    // attribute counts as failed.
    const bool success = root && code && std::strcmp(code, "0") == 0;
    // The tip does not end the handling: an unreadable main page or roulette reply still passes
    // the chain on to its next request.
    if (!root && hub)
        hub->ShowErrorTip(CShowTipView::kUnreadableReplyId, -1);
    const int cmd = request->GetCMD();

    if (cmd == kTeamChangeCmd) {
        if (!success)
            return;
        CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
        // The team takes in the new list before the strip is rebuilt, because the new cells are
        // filled from the team.
        if (pugi::xml_node ninjas = root.child("ninjalist"); ninjas && player && player->GetActiveTeam())
            player->GetActiveTeam()->InitFromXML(ninjas);
        // The old strip leaves the tree first, then its own reference goes, and m_strip is cleared
        // before BuildStrip() stores the next one. Skipping the release would leak the old strip.
        if (m_strip) {
            m_strip->removeAllChildrenWithCleanup(true);
            m_strip->removeFromParentAndCleanup(true);
            m_strip->release();
            m_strip = nullptr;
        }
        BuildStrip();
        // Starts the chain of requests afresh, so the header shows the player's values as they are
        // after the change.
        LoadUserInfo();
    } else if (cmd == kMainPageCmd) {
        CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
        if (pugi::xml_node user = root.child("user"); success && user && player) {
            player->UpdatePlayerDataFromXML(user);
            // The player may have moved on before the reply came, so the header of whichever
            // screen is current is refreshed, not necessarily this one's.
            if (hub && hub->GetCurrentSubMenu())
                hub->GetCurrentSubMenu()->InitNormalHeader();
        }
        // Asked for even when the main page reply carried an error code, so the roulette and war
        // checks do not hang on it. Only a request in the failed state breaks the chain, at the
        // top of this method.
        if (CNetUser* net = CNetUser::s_instance)
            net->LoadRouletteInfoData(this, this);
    } else if (cmd == kRouletteCmd) {
        // The code of the reply alone decides on the button; nothing else in it is read here.
        ShowButton("btn_roulette", success);
        LoadAutoWar();
    } else if (cmd == kWarCmd) {
        const pugi::xml_node user = root.child("user");
        if (success && user && QXReply::Number(user, "autowar") != 0) {
            if (CCountryWarFightDataMgr* war = CCountryWarFightDataMgr::s_instance)
                war->Activate();
        }
    }
}

void CDefaultMainMenu::InitMsgCount()
{
    CNoticeDataMgr* notices = CNoticeDataMgr::s_instance;
    // A call before InitUI() is done is dropped, not kept for later, and a count below 1 is not
    // passed on.
    if (!m_built || !notices || notices->GetNewMsgCount() < 1)
        return;
    ScriptEntryPoints::SetMessageCount(notices->GetNewMsgCount());
}

void CDefaultMainMenu::ShowButton(const char* name, bool shown)
{
    auto* button = dynamic_cast<gx::extension::GXControlButton*>(getNode(name));
    if (!button)
        return;
    // Visibility and enabling change together, so a hidden button is disabled as well.
    button->setVisible(shown);
    button->setEnabled(shown);
}

void CDefaultMainMenu::SetTokaraOpened(bool opened)
{
    ShowButton("btn_tokara", opened);
}

void CDefaultMainMenu::SetNanOpened(bool opened)
{
    ShowButton("btn_nan", opened);
}

// Lays the guide's mask over the step that is due, with the nodes looked up either in the hub or
// on this screen. When no step is due the screen stays as it is.
void CDefaultMainMenu::onStepNext()
{
    const GuideStep* step = CUserGuideManager::DueMaskStep();
    if (!step)
        return;
    CUserGuideManager* guide = CUserGuideManager::s_instance;
    gx::GXNode* border = nullptr;
    gx::GXNode* button = nullptr;
    // Every step of the configuration belongs to level 1, whatever the file says.
    const bool levelOne = guide->GetLevelSteps().count(1) != 0;
    if (levelOne && step->m_stepNo == 2) {
        // This step points at the hub's bar, not at the home screen.
        CMainMenu* hub = GetMainMenu();
        border = hub ? hub->getNode(step->m_borderName.c_str()) : nullptr;
        if (!border) {
            gx::GXLog("guide: the hub lacks the node of step %d; the tutorial stops", step->m_stepNo);
            guide->CancelUserGuide();
            return;
        }
        // A border was found, so the hub cannot be null at this point.
        button = hub->getNode(step->m_maskButton.c_str());
    } else {
        border = getNode(step->m_borderName.c_str());
        button = getNode(step->m_maskButton.c_str());
        // Here a missing node only skips the mask, whereas a missing border in the hub cancels the
        // whole tutorial.
        if (!border || !button)
            return;
    }
    // The cast gives null for a button that takes no touches itself, and also for a hub button
    // that was not found.
    guide->ShowMask(step, border, dynamic_cast<gx::GXTouchDelegate*>(button));
}

gx::ObjectSelector CDefaultMainMenu::onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name)
{
    if (target == this && name && std::strcmp(name, "onMenuItem") == 0)
        return static_cast<gx::ObjectSelector>(&CDefaultMainMenu::onMenuItem);
    return nullptr;
}

gx::extension::SEL_GXControlHandler CDefaultMainMenu::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                    const char* name)
{
    // The handlers are members of this class, cast to the engine's general handler type. They may
    // only be called on an object of this class, so any other target gets null.
    if (target != this || !name)
        return nullptr;
    for (const auto& control : kControls) {
        if (std::strcmp(name, control.name) == 0)
            return static_cast<gx::extension::SEL_GXControlHandler>(control.handler);
    }
    return nullptr;
}

bool CDefaultMainMenu::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    // Nodes are collected under their layout names for getNode(), and returning true reports each
    // of them as taken, so none needs a member of its own.
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}

void CDefaultMainMenu::Open(SUBMENUTYPE type)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(type);
}

void CDefaultMainMenu::OpenGated(int featureId, SUBMENUTYPE type)
{
    // The click sounds before the gate is asked, so a tap on a closed feature is heard too; the
    // screen changes only if Pass() agrees.
    Click();
    if (HomeFeatureGate::Pass(featureId))
        Open(type);
}

void CDefaultMainMenu::onMenuItem(gx::GXObject*) {}

void CDefaultMainMenu::onBtnNext(gx::GXObject*, unsigned int)
{
    Click();
    if (m_strip)
        m_strip->MoveToNext();
}

void CDefaultMainMenu::onBtnPre(gx::GXObject*, unsigned int)
{
    Click();
    if (m_strip)
        m_strip->MoveToPre();
}

void CDefaultMainMenu::onBtnExp(gx::GXObject*, unsigned int)
{
    Click();
    CMainMenu* hub = GetMainMenu();
    // Both BtnExp and BtnRound lead here, and the test keeps a second tap from opening the round
    // screen again while it is already the current one.
    if (hub && hub->GetCurrentSubMenuType() != E_GAMEROUND)
        hub->ChangeToSub(E_GAMEROUND);
}

void CDefaultMainMenu::onBtnPlunder(gx::GXObject*, unsigned int)
{
    OpenGated(2, E_MARKLSTVIEW);
}

void CDefaultMainMenu::onBtnFight(gx::GXObject*, unsigned int)
{
    Click();
    Open(E_FIGHTLISTEVIEW);
}

void CDefaultMainMenu::onBtnBook(gx::GXObject*, unsigned int)
{
    Click();
    Open(E_GAMEBOOKLISTVIEW);
}

void CDefaultMainMenu::onBtnSetting(gx::GXObject*, unsigned int)
{
    Click();
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* settings = new CGameSettingView();
    // The dialog is initialised here, before the hub gets it; once it is handed over, the
    // reference from new is given back.
    settings->init();
    hub->AddDialog(settings, 3);
    settings->release();
}

void CDefaultMainMenu::onBtnTower(gx::GXObject*, unsigned int)
{
    OpenGated(1, E_TOWERVIEW);
}

void CDefaultMainMenu::onBtnNationWar(gx::GXObject*, unsigned int)
{
    OpenGated(4, E_COUNTRYWARDEFAULT);
}

void CDefaultMainMenu::onBtnSkillFight(gx::GXObject*, unsigned int) {}

void CDefaultMainMenu::onBtnInformation(gx::GXObject*, unsigned int)
{
    Click();
    Open(E_INFORMATIONVIEW);
}

void CDefaultMainMenu::onBtnArena(gx::GXObject*, unsigned int)
{
    OpenGated(5, E_ARENAVIEW);
}

void CDefaultMainMenu::onBtnFriends(gx::GXObject*, unsigned int)
{
    Click();
    Open(E_FRIENDLISTVIEW);
}

void CDefaultMainMenu::onBtnActivity(gx::GXObject*, unsigned int)
{
    Click();
    Open(E_ACTIVITYVIEW);
}

void CDefaultMainMenu::onBtnGroups(gx::GXObject*, unsigned int)
{
    Click();
    Open(E_REINCARNATIONVIEW);
}

void CDefaultMainMenu::onBtnPlayerMsg(gx::GXObject*, unsigned int) {}

void CDefaultMainMenu::onBtnStrength(gx::GXObject*, unsigned int)
{
    OpenGated(10, E_STRENGTHVIEW);
}

void CDefaultMainMenu::onClickTokara(gx::GXObject*, unsigned int)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* activity = new CActivityDefaultView();
    // The activity's name and the mark of where the player came from are set before the hub
    // switches to the view.
    activity->SetCurActivityName("loginPackActivity");
    activity->SetFromTokara(true);
    hub->ChangeToSub(activity, E_ACTIVITYVIEW);
}

void CDefaultMainMenu::onClickNan(gx::GXObject*, unsigned int)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    // Takes the same path as onClickTokara() and opens the same kind of view under E_ACTIVITYVIEW;
    // only the activity name and the mark differ.
    auto* activity = new CActivityDefaultView();
    activity->SetCurActivityName("upradePackActivity");
    activity->SetFromNan(true);
    hub->ChangeToSub(activity, E_ACTIVITYVIEW);
}

void CDefaultMainMenu::onClickRoulette(gx::GXObject*, unsigned int)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(new CRouletteView(), E_ROULETTEVIEW);
}

void CDefaultMainMenu::onClickMora(gx::GXObject*, unsigned int)
{
    CMainMenu* hub = GetMainMenu();
    const gx::GXSize size = SizeOf(hub ? hub->GetSubContentNode() : nullptr);
    // The script gets the hub's content area in whole units, with fractions cut off: a width of
    // 639.5 is passed as 639.
    ScriptEntryPoints::ShowMoraView(static_cast<int>(size.width), static_cast<int>(size.height));
}
