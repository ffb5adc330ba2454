/*
 * Loads the signed-in player step by step and then opens the main menu. scene() builds the loader
 * and publishes it in g_initview, init() renews the tables, and the request sent on entering
 * starts a chain of replies. onHttpRequestCompleted() lets ApplyReply() fill the player model from
 * a reply and then starts the next step. Between the mark fragments and the adventure progress the
 * activity script runs, and it may take over the call to LoadRoundInfo().
 */
#include "Classes/launch/CLoadInitInfoScene.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/launch/LaunchReply.h"
#include "Classes/launch/LaunchRoundEvents.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "gx/GXDirector.h"
#include "gx/layers_scenes_transitions_nodes/GXScene.h"
#include "gx/platform/GXCommon.h"
#include "libs/gamedata/src/CTableCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/lua/gx_support/LuaHelper.h"

namespace {

// The replies arrive in the order 1301, 1300, 1200, 1600, 1400, which is not numeric order. A new
// step needs its number here, in the filter of ApplyReply() and in both switches.
constexpr int kCmdUser = 1301;
constexpr int kCmdCards = 1300;
constexpr int kCmdTeam = 1200;
constexpr int kCmdMarks = 1600;
constexpr int kCmdRounds = 1400;

CLoadInitInfoScene* g_initview = nullptr;

}  // namespace

CLoadInitInfoScene* GetLoadScene()
{
    return g_initview;
}

gx::GXScene* CLoadInitInfoScene::scene()
{
    gx::GXScene* scene = gx::GXScene::create();
    auto* layer = new CLoadInitInfoScene();
    // Set before init(), so GetLoadScene() already answers this loader while init() runs; if
    // init() fails, the destructor clears it again.
    g_initview = layer;
    if (!scene || !layer->init()) {
        // The caller then gets a scene without a loader, or null when the scene itself could not
        // be made.
        delete layer;
        return scene;
    }
    layer->autorelease();
    scene->addChild(layer, 0);
    return scene;
}

CLoadInitInfoScene::~CLoadInitInfoScene()
{
    // A newer loader may already be the running one.
    if (g_initview == this)
        g_initview = nullptr;
    if (m_pTimeOutDlg)
        m_pTimeOutDlg->release();
}

bool CLoadInitInfoScene::init()
{
    if (!GXLayer::init())
        return false;
    // The door drops its children and reads its file again.
    if (CAnimationView* door = Singleton<CAnimationView>::s_instance)
        door->init();

    auto* animation = new CAnimLayer();
    animation->SetCCBIFile(kAnimationFile);
    animation->SetParentSize(uifile::WindowSize());
    animation->init(false);
    addChild(animation, 0);
    animation->release();
    animation->RunAnim("RunLoading");

    if (CServerLogin* account = Singleton<CServerLogin>::s_instance)
        account->AddLoginLog();

    // The new manager opens the pack again: an update may have replaced it.
    delete Singleton<DatabaseMgr>::s_instance;
    // A pointer kept to the old manager is dead from here on. CLoadScene::loadTables(), by
    // contrast, keeps a manager that already exists.
    Singleton<DatabaseMgr>::s_instance = nullptr;
    auto* tables = new DatabaseMgr();
    Singleton<DatabaseMgr>::s_instance = tables;
    tables->LoadClientTables(0);
    tables->LoadClientStringTables(MULTILANG_ZH, 0);

    m_pTimeOutDlg = new CTimeOutDlg();
    m_pTimeOutDlg->init();
    // Scheduled after the dialog is made, because update() hands the dialog on in each frame.
    scheduleUpdate();
    return true;
}

void CLoadInitInfoScene::onEnterTransitionDidFinish()
{
    GXLayer::onEnterTransitionDidFinish();
    CQXRequest* request = new CQXRequest();
    request->FillNormalData();
    request->AutoRelease();
    request->AddCMD(kCmdUser);
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_r_mainpage");
    request->Start();
}

void CLoadInitInfoScene::update(float)
{
    TakeLaunchRoundEvent(this, m_pTimeOutDlg);
}

void CLoadInitInfoScene::onHttpRequestCompleted(CQXRequest* request)
{
    if (!request || request->GetState() == CQXRequest::kStateFailed)
        return;
    const int cmd = request->GetCMD();
    // False stops the chain, but a refused reply with a known Cmd returns true: a refused 1300
    // shows its message and the battle team is still asked for.
    if (!ApplyReply(cmd, request->GetResponseData()))
        return;
    if (cmd == kCmdRounds) {
        OpenHub();
        return;
    }
    CNetUser* user = Singleton<CNetUser>::s_instance;
    if (!user)
        return;
    switch (cmd) {
    case kCmdUser:
        user->LoadUserCards(this, this);
        break;
    case kCmdCards:
        user->LoadNinjaList(this, this);
        break;
    case kCmdTeam:
        user->LoadMarkChip(this, this);
        break;
    // Only 1600 gets here: ApplyReply() turned unknown numbers away and 1400 returned above.
    default:
        LoadActivityInfo();
        break;
    }
}

bool CLoadInitInfoScene::ApplyReply(int cmd, const std::string& body)
{
    if (cmd != kCmdUser && cmd != kCmdCards && cmd != kCmdTeam && cmd != kCmdMarks && cmd != kCmdRounds)
        return false;
    const LaunchReply reply(body);
    // Empty both for a refusal and for a body without a usable root; only the refusal still has
    // reply.Root() to take a message from. The nodes point into reply, so they must not be kept
    // after the return.
    pugi::xml_node root = reply.Succeeded() ? reply.Root() : pugi::xml_node();
    if (!root) {
        // The adventure progress is refused silently.
        if (reply.Root() && cmd != kCmdRounds)
            ShowTip(reply.Attribute("message"));
        return true;
    }
    CPlayerDataMgr* player = Singleton<CPlayerDataMgr>::s_instance;
    if (!player)
        return true;
    switch (cmd) {
    case kCmdUser:
        if (pugi::xml_node profile = root.child("user"))
            player->InitPlayerDataFromXML(profile);
        break;
    case kCmdCards:
        for (pugi::xml_node card = root.child("card"); card; card = card.next_sibling("card"))
            player->AddObjFromXML(card);
        break;
    case kCmdTeam:
        // Without a "ninjalist" element InitFromXML() gets an empty node, whereas a missing "user"
        // element above leaves the profile untouched.
        if (CActiveTeamMgr* team = player->GetActiveTeam())
            team->InitFromXML(root.child("ninjalist"));
        break;
    case kCmdMarks:
        if (CPlayerMarkFragmentsMgr* marks = Singleton<CPlayerMarkFragmentsMgr>::s_instance)
            marks->InitPlayerMarksFromXMl(root);
        break;
    default:
        player->InitRoundInfoFromXML(root);
        break;
    }
    return true;
}

// When the script runs, nothing here asks for the progress: the script has to call LoadRoundInfo()
// on the loader from GetLoadScene(), or the chain ends before the hub.
void CLoadInitInfoScene::LoadActivityInfo()
{
    if (!LuaHelper::execLuaScript(kActivityScript))
        LoadRoundInfo();
}

void CLoadInitInfoScene::LoadRoundInfo()
{
    if (CNetUser* user = Singleton<CNetUser>::s_instance)
        user->LoadRoundInfo(this, this);
}

void CLoadInitInfoScene::ShowTip(const std::string& message)
{
    auto* tip = new CShowTipView();
    tip->SetText(message.c_str());
    tip->init();
    addChild(tip, kTipZ);
    tip->RunAnim();
    tip->release();
}

void CLoadInitInfoScene::OpenHub()
{
    // Done before the hub is made, so its init() finds the chapters already prepared from the
    // progress just received.
    if (CChapterMgr* chapters = Singleton<CChapterMgr>::s_instance)
        chapters->InitRoundInfo();
    gx::GXScene* scene = gx::GXScene::create();
    auto* hub = new CMainMenu();
    if (!scene || !hub->init()) {
        // The loader stays on screen in this case, since the running scene is replaced only after
        // the hub is complete.
        hub->release();
        return;
    }
    scene->addChild(hub);
    hub->release();
    gx::GXLog("the player is loaded: the hub opens");
    gx::GXDirector::sharedDirector()->replaceScene(scene);
}

gx::extension::SEL_GXControlHandler CLoadInitInfoScene::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

bool CLoadInitInfoScene::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
