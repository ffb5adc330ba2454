/*
 * Signs the player in and picks the next scene from the server's answer. There are two sign-ins:
 * the platform one fills CServerLogin with an id and a session, and the area login sends these to
 * the chosen game server. The choice lives in CServerListMgr and is copied to CNetUser by
 * HandOverServer() before a request needs it. A successful area login leads to avatar selection
 * for an account without a character, otherwise to the loader. Replies of both request kinds
 * arrive in onHttpRequestCompleted(), which also takes the busy overlay down.
 */
#include "Classes/launch/CLoginScene.h"

#include "Classes/launch/CDialogUpdateProgressView.h"
#include "Classes/launch/CLoadInitInfoScene.h"
#include "Classes/launch/CSelectAvatorScene.h"
#include "Classes/launch/CServerSelector.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/GameVersion.h"
#include "Classes/network/QXReply.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/platform/SVMgrWarp.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CModalLoadingLayer.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/LabelHelper.h"
#include "Commom_ios/platform/native/VideoPlayerHelper.h"
#include "extensions/AssetsManager/AssetsManager.h"
#include "gx/GXDirector.h"
#include "gx/platform/GXCommon.h"
#include "gx/support/GXXmlReader.h"

#include <cstdio>
#include <cstring>

gx::GXScene* CLoginScene::scene()
{
    gx::GXScene* scene = gx::GXScene::create();
    CLoginScene* layer = new CLoginScene();
    if (layer->init()) {
        layer->autorelease();
        scene->addChild(layer, 0);
    } else {
        // The caller still gets a scene in this case, only an empty one.
        delete layer;
    }
    return scene;
}

CLoginScene::~CLoginScene()
{
    if (m_timeOutDlg)
        m_timeOutDlg->release();
    if (m_loadingLayer)
        m_loadingLayer->release();
    delete m_assetsManager;
    delete m_forceUpdateManager;
}

bool CLoginScene::init()
{
    GXLayer::init();
    // The file is read before InitUI(), which looks up its labels by name.
    ReadUIFile("LoginView.ccbi", uifile::ScreenSize(), true);
    InitUI();
    m_timeOutDlg = new CTimeOutDlg();
    m_timeOutDlg->init();
    scheduleUpdate();
    // Made here but not shown; ShowLoading() attaches it when a request starts. The reference held
    // by the scene lets it be attached and removed repeatedly.
    m_loadingLayer = new CModalLoadingLayer();
    m_loadingLayer->init();
    return true;
}

void CLoginScene::InitUI()
{
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    if (servers) {
        m_server = servers->GetRecommendServer();
        // HandOverServer() reads the choice from the manager and not from m_server, so the two are
        // set together here and in OnSelect().
        servers->SetSelectConfig(m_server);
    }
    LabelHelper::setLabelText(getNode("label_servername"), m_server.m_name.c_str());
    const CServerLogin* account = Singleton<CServerLogin>::s_instance;
    const std::string lastName = account ? account->GetLastName() : std::string();
    if (!lastName.empty())
        LabelHelper::setLabelText(getNode("label_idname"), lastName.c_str());
    else
        LabelHelper::setLabelByID(getNode("label_idname"), kGuestNameId);
    if (servers)
        servers->AddCacheData(m_server);
    char version[512] = {};
    // A version "1.2" is shown as "V1.2"; text that does not fit the 512 bytes is cut and still
    // ends with a zero.
    std::snprintf(version, sizeof version, "V%s", GetGameVersion().c_str());
    LabelHelper::setLabelText(getNode("label_versioninfo"), version);
}

void CLoginScene::onEnterTransitionDidFinish()
{
    GXLayer::onEnterTransitionDidFinish();
    if (CSoundMgr* sound = Singleton<CSoundMgr>::s_instance)
        sound->PlayBackgroundSound(0, true);
    LoadVersion();
}

void CLoginScene::onExit()
{
    // Writes out the recently used servers, including one that OnLoginReply() added just before it
    // replaced the scene.
    if (CServerListMgr* servers = Singleton<CServerListMgr>::s_instance)
        servers->SaveCacheServer();
    GXLayer::onExit();
}

// Can be called while the overlay is already up, since it is added only when it has no parent.
void CLoginScene::ShowLoading()
{
    if (!m_loadingLayer->getParent())
        addChild(m_loadingLayer, kLoadingZ, kLoadingTag);
}

void CLoginScene::LoadVersion()
{
    ShowLoading();
    // Comes before the request, so CNetUser already holds the selected server when the version is
    // asked for.
    HandOverServer();
    const CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    if (CNetUser* user = Singleton<CNetUser>::s_instance)
        user->LoadForceUpdateVersion(servers->GetSelectConfig().m_id, servers->GetServerConfig().m_platform, this,
                                     this);
}

// Copies both halves or nothing: if either object is missing, CNetUser keeps the values it had.
void CLoginScene::HandOverServer()
{
    const CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    CNetUser* user = Singleton<CNetUser>::s_instance;
    if (!servers || !user)
        return;
    const ServerInfoData server = servers->GetSelectConfig();
    const ServerConfig config = servers->GetServerConfig();
    user->SetDomain(server.m_domain.c_str());
    // The area id is the server's m_id, not its m_areaid, which CLoadScene::ReadServerList() sets
    // to 0 for every entry.
    user->SetAreaID(server.m_id);
    user->SetPayID(server.m_payid);
    user->SetPlatformID(config.m_platform);
    user->SetGroupID(config.m_groupid);
}

void CLoginScene::StartSignIn()
{
    SVMgrWarp::sharedSVMgrWarp()->login(this);
}

void CLoginScene::onBtnLogin(gx::GXObject*, unsigned int)
{
    // Repeated on each press, because OnSelect() changes only the manager and CNetUser may still
    // hold the server chosen before.
    HandOverServer();
    if (!SVMgrWarp::sharedSVMgrWarp()->isLogined()) {
        // The press ends here. didLogined() stores the account but sends no area login, so the
        // player has to press the button once more.
        StartSignIn();
        return;
    }
    const CNetUser* user = Singleton<CNetUser>::s_instance;
    const CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    // Without a server (an empty list) there is nowhere to send it, and its
    // retry would loop behind the busy overlay.
    if (!user || !servers || user->GetServerDomain().empty())
        return;
    const CServerLogin* account = Singleton<CServerLogin>::s_instance;
    ShowLoading();
    CQXRequest* request = new CQXRequest();
    // This id and session come from the platform sign-in; the ones CNetUser gets in OnLoginReply()
    // come from the game server.
    request->AddData("Uin", account ? account->GetUserID() : std::string());
    request->AddData("Session", account ? account->GetSession() : std::string());
    request->AddData("Pt", servers->GetServerConfig().m_platform);
    request->AddData("ServerID", user->GetAreaID());
    request->AddData("GroupID", user->GetGroupID());
    request->AddCMD(kAreaLoginCmd);
    // It holds the scene as its owner: it goes once its reply is handled.
    request->AutoRelease();
    request->SetDelegate(this, this);
    request->SetURL(GetAeraURL() + "/qx_w_login2");
    request->Start();
}

// One button with two uses: it opens the platform's own screen for a signed-in player and starts
// the sign-in for anybody else.
void CLoginScene::onBtnRegist(gx::GXObject*, unsigned int)
{
    if (CSoundMgr* sound = Singleton<CSoundMgr>::s_instance)
        sound->PlayEffect(1);
    SVMgrWarp* platform = SVMgrWarp::sharedSVMgrWarp();
    if (platform->isLogined())
        platform->enterPlatform();
    else
        StartSignIn();
}

// The id and session must be stored here, because onBtnLogin() reads them from CServerLogin for
// its request.
void CLoginScene::didLogined()
{
    SVMgrWarp* platform = SVMgrWarp::sharedSVMgrWarp();
    if (CServerLogin* account = Singleton<CServerLogin>::s_instance) {
        account->SetUserID(platform->memberId().c_str());
        account->SetSession(platform->session().c_str());
    }
    LabelHelper::setLabelText(getNode("label_idname"), platform->nickName().c_str());
}

void CLoginScene::loginError(int) {}

void CLoginScene::OnSelect(const ServerInfoData& server, gx::GXLayer* selector)
{
    // Copied before the selector is removed, because the reference may point into data that goes
    // away with that layer. The label below therefore reads m_server.
    m_server = server;
    if (CServerListMgr* servers = Singleton<CServerListMgr>::s_instance)
        servers->SetSelectConfig(m_server);
    if (selector && selector->getParent())
        selector->removeFromParentAndCleanup(true);
    LabelHelper::setLabelText(getNode("label_servername"), m_server.m_name.c_str());
}

// The name passed in is not used; the label shows what CServerLogin holds, or nothing without an
// account object.
void CLoginScene::OnReg(const char*, gx::GXLayer* dialog)
{
    const CServerLogin* account = Singleton<CServerLogin>::s_instance;
    LabelHelper::setLabelText(getNode("label_idname"), account ? account->GetUserName().c_str() : "");
    if (dialog && dialog->getParent())
        dialog->removeFromParentAndCleanup(true);
}

void CLoginScene::OnBind(const char* name, gx::GXLayer* dialog)
{
    OnReg(name, dialog);
}

void CLoginScene::onHttpRequestCompleted(CQXRequest* request)
{
    // Taken down for every outcome, a failed transfer included, unlike in CLoadScene, where the
    // overlay stays until a list is accepted.
    if (m_loadingLayer->getParent())
        m_loadingLayer->removeFromParentAndCleanup(true);
    if (request->GetState() == CQXRequest::kStateFailed)
        return;
    if (request->WasRefused()) {
        ShowTip(CShowTipView::kUnreadableReplyId);
        return;
    }
    // Version replies are told apart by request type and login replies by Cmd; a reply that
    // matches neither is dropped.
    if (request->GetRequestType() == kVersionRequest)
        OnVersionReply(request);
    else if (request->GetCMD() == kAreaLoginCmd)
        OnLoginReply(request);
}

void CLoginScene::ShowTip(int textId)
{
    CShowTipView* tip = new CShowTipView();
    if (textId == CShowTipView::kUnreadableReplyId)
        tip->SetUnreadableReplyText();
    else
        tip->SetText(textId);
    tip->init();
    addChild(tip, kTipZ);
    tip->RunAnim();
    // The scene holds the remaining reference after addChild(), so the tip lives on until it is
    // removed.
    tip->release();
}

void CLoginScene::OnLoginReply(CQXRequest* request)
{
    // Has to stay alive for the whole method: root, info and the text behind code all point into
    // this document.
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, request->GetResponseData());
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    // Malformed, or a root without "code": nothing to say.
    if (!code)
        return;
    if (std::strcmp(code, "0") != 0) {
        // The error code doubles as the id of the text to show: code "1005" becomes ShowTip(1005).
        ShowTip(QXReply::NumberOf(code));
        return;
    }
    pugi::xml_node info = root.child("login_info");
    const int hasReg = QXReply::Number(info, "hasreg");
    const std::string userId = QXReply::Text(info, "userid");
    const std::string session = QXReply::Text(info, "session");
    // A success that names no account would open a loader with no session.
    if (!info || (hasReg != 0 && (userId.empty() || session.empty())))
        return;
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    // Stored before the scene is replaced, so the save in onExit() includes this server.
    servers->AddCacheData(servers->GetSelectConfig());
    gx::GXDirector* director = gx::GXDirector::sharedDirector();
    if (hasReg == 0) {
        gx::GXLog("area login: the account has no character on this server yet");
        g_iPlayVideoState = 2;
        if (gx::GXScene* next = CSelectAvatorScene::scene())
            director->replaceScene(next);
        return;
    }
    gx::GXLog("area login: signed in");
    CNetUser* user = Singleton<CNetUser>::s_instance;
    // Both values are set before the loader is built, so nothing it starts can run with those of
    // an earlier account.
    user->SetSessionID(session);
    user->SetUserID(userId.c_str());
    if (gx::GXScene* loader = CLoadInitInfoScene::scene())
        director->replaceScene(loader);
}

void CLoginScene::update(float)
{
    TakeLaunchRoundEvent(this, m_timeOutDlg);
}

// Connects the button names in the layout file to their handlers. The strings must match the file
// exactly, as in "BtnReg" for onBtnRegist(); an unknown name or another target gets null.
gx::extension::SEL_GXControlHandler CLoginScene::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                               const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "BtnLogin") == 0)
        return static_cast<SEL_GXControlHandler>(&CLoginScene::onBtnLogin);
    if (std::strcmp(name, "BtnReg") == 0)
        return static_cast<SEL_GXControlHandler>(&CLoginScene::onBtnRegist);
    if (std::strcmp(name, "BtnSelectServer") == 0)
        return static_cast<SEL_GXControlHandler>(&CLoginScene::onBtnSelectServer);
    return nullptr;
}

bool CLoginScene::onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node)
{
    return ISubView::onAssignGXBMemberVariable(target, name, node);
}

void CLoginScene::onBtnSelectServer(gx::GXObject*, unsigned int)
{
    CServerSelector* selector = new CServerSelector();
    selector->init();
    // The choice comes back through OnSelect(), which also removes the selector again.
    selector->SetCallBack(this);
    addChild(selector, kSelectorZ);
    // Leaves the scene as the owner, so each press works with a fresh selector.
    selector->release();
}
