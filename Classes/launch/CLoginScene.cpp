#include "Classes/launch/CLoginScene.h"

#include "Classes/launch/CDialogUpdateProgressView.h"
#include "Classes/launch/CLoadInitInfoScene.h"
#include "Classes/launch/CSelectAvatorScene.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/GameVersion.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXReply.h"
#include "Classes/platform/SVMgrWarp.h"
#include "gx/GXDirector.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"
#include "gx/platform/GXCommon.h"
#include "libs/lua/gx_support/LuaHelper.h"

#include <algorithm>

using gx::extension::AssetsManager;
using gx::extension::VersionConfig;
using gx::extension::VersionFile;

namespace {

constexpr int kVersionCheckCmd = 2;
constexpr int kAreaLoginCmd = 2200;
constexpr int kUpdateDialogTag = 123;
constexpr int kUpdateDialogZ = 100;

}  // namespace

CLoginScene* CLoginScene::create()
{
    CLoginScene* scene = new CLoginScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

CLoginScene::~CLoginScene() = default;

void CLoginScene::onEnter()
{
    CLaunchScene::onEnter();
    if (m_entered)
        return;
    m_entered = true;
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    CNetUser* user = Singleton<CNetUser>::s_instance;
    if (!servers || !user)
        return;
    servers->SetSelectConfig(servers->GetRecommendServer());
    CopyServerToSession();
    user->LoadForceUpdateVersion(servers->GetSelectConfig().m_id, servers->GetServerConfig().m_platform, this, this);
}

void CLoginScene::didLogined()
{
    SVMgrWarp* platform = SVMgrWarp::sharedSVMgrWarp();
    if (CServerLogin* account = Singleton<CServerLogin>::s_instance) {
        account->SetUserID(platform->memberId().c_str());
        account->SetSession(platform->session().c_str());
    }
    m_nickName = platform->nickName();
}

void CLoginScene::onExit()
{
    if (CServerListMgr* servers = Singleton<CServerListMgr>::s_instance)
        servers->SaveCacheServer();
    CLaunchScene::onExit();
}

void CLoginScene::CopyServerToSession()
{
    const CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    CNetUser* user = Singleton<CNetUser>::s_instance;
    const ServerInfoData server = servers->GetSelectConfig();
    const ServerConfig config = servers->GetServerConfig();
    user->SetDomain(server.m_domain.c_str());
    user->SetAreaID(server.m_id);
    user->SetPayID(server.m_payid);
    user->SetPlatformID(config.m_platform);
    user->SetGroupID(config.m_groupid);
}

void CLoginScene::onHttpRequestCompleted(CQXRequest* request)
{
    if (request->GetCMD() == kVersionCheckCmd)
        OnVersionReply(request);
    else if (request->GetCMD() == kAreaLoginCmd)
        OnLoginReply(request);
}

bool CLoginScene::ReadVersionConfig(const TiXmlElement* chip, VersionConfig* config)
{
    if (!chip)
        return false;
    *config = VersionConfig();
    if (const TiXmlElement* version = chip->FirstChildElement("version")) {
        const char* value = version->Attribute("val");
        config->m_version = value ? value : "";
    }
    config->m_baseUrl = QXReply::Text(chip, "cdn");
    if (const TiXmlElement* list = chip->FirstChildElement("filelist")) {
        for (const TiXmlElement* entry = list->FirstChildElement("file"); entry;
             entry = entry->NextSiblingElement("file")) {
            VersionFile file;
            file.m_name = QXReply::Text(entry, "name");
            file.m_size = QXReply::Number(entry, "size");
            file.m_md5 = QXReply::Text(entry, "md5");
            file.m_ignore = QXReply::Number(entry, "ignor");
            file.m_order = QXReply::Number(entry, "val");
            file.m_force = QXReply::Number(entry, "force");
            config->m_files.push_back(file);
        }
    }
    std::stable_sort(config->m_files.begin(), config->m_files.end(),
                     [](const VersionFile& a, const VersionFile& b) { return a.m_order < b.m_order; });
    return true;
}

void CLoginScene::OnVersionReply(CQXRequest* request)
{
    if (m_assetsManager && m_assetsManager->isDownloading())
        return;
    const QXReply reply(request->GetResponseData());
    VersionConfig config;
    if (!ReadVersionConfig(reply.Root() ? reply.Root()->FirstChildElement("updatechip") : nullptr, &config)) {
        gx::GXLog("version check: no resource update in the reply");
        LoginArea();
        return;
    }
    m_versionConfig = config;
    AssetsManager::setApplicationVersionSource(&GetGameVersion);
    m_assetsManager = std::make_unique<AssetsManager>("", "", LuaHelper::getStoragePath().c_str());
    m_assetsManager->setVersionConfig(&m_versionConfig);
    m_assetsManager->setDelegate(this);
    if (!m_assetsManager->update())
        LoginArea();
}

void CLoginScene::LoginArea()
{
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    CNetUser* user = Singleton<CNetUser>::s_instance;
    if (!servers || !user)
        return;
    CopyServerToSession();
    user->LoginArea(servers->GetSelectConfig().m_id, servers->GetServerConfig().m_platform, this, this);
}

void CLoginScene::OnLoginReply(CQXRequest* request)
{
    const QXReply reply(request->GetResponseData());
    const TiXmlElement* info = reply.Root() ? reply.Root()->FirstChildElement("login_info") : nullptr;
    if (!info) {
        gx::GXLog("area login: the reply holds no login");
        return;
    }
    if (QXReply::Number(info, "hasreg") == 0) {
        gx::GXLog("area login: the account has no character on this server yet");
        gx::GXDirector::sharedDirector()->replaceScene(CSelectAvatorScene::scene());
        return;
    }
    CNetUser* user = Singleton<CNetUser>::s_instance;
    user->SetUserID(QXReply::Text(info, "userid").c_str());
    user->SetSessionID(QXReply::Text(info, "session"));
    CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    const ServerInfoData chosen = servers->GetSelectConfig();
    servers->AddCacheData(chosen);
    servers->SetSelectConfig(chosen);
    gx::GXLog("area login: signed in");
    gx::GXDirector::sharedDirector()->replaceScene(CLoadInitInfoScene::scene());
}

void CLoginScene::OnReg(const char*, gx::GXLayer* layer)
{
    OnBind(nullptr, layer);
}

void CLoginScene::OnBind(const char*, gx::GXLayer* layer)
{
    if (const CServerLogin* account = Singleton<CServerLogin>::s_instance)
        m_idName = account->GetUserName();
    if (layer && layer->getParent())
        layer->removeFromParentAndCleanup(true);
}

void CLoginScene::CloseUpdateDialog()
{
    if (!m_updateDialog)
        return;
    m_updateDialog->removeFromParentAndCleanup(true);
    m_updateDialog = nullptr;
}

void CLoginScene::onInit()
{
    CloseUpdateDialog();
    m_updateDialog = new CDialogUpdateProgressView();
    m_updateDialog->SetLoginScene(this);
    m_updateDialog->SetAssetsManager(m_assetsManager.get());
    m_updateDialog->setTag(kUpdateDialogTag);
    addChild(m_updateDialog, kUpdateDialogZ);
    m_updateDialog->release();  // the child list keeps it
    m_updateDialog->init();
}

void CLoginScene::onInitProgress(int size)
{
    if (m_updateDialog)
        m_updateDialog->SetFileSize(size);
}

void CLoginScene::onProgress(int percentage)
{
    if (m_updateDialog) {
        m_updateDialog->SetProgress(percentage);
        m_updateDialog->InitContent();
    }
}

void CLoginScene::onFileComplete(int size)
{
    if (m_updateDialog)
        m_updateDialog->SetFileComplete(size);
}

void CLoginScene::onSuccess()
{
    if (!m_updateDialog)
        return;
    CloseUpdateDialog();
    gx::GXLog("resource update: version %s installed", m_versionConfig.m_version.c_str());
    LoginArea();
}

void CLoginScene::onError(AssetsManager::ErrorCode errorCode)
{
    if (!m_updateDialog)
        return;
    gx::GXLog("resource update failed: error %d", static_cast<int>(errorCode));
    if (errorCode == AssetsManager::kNetwork)
        m_updateDialog->SetFailed();
    else
        CloseUpdateDialog();
}
