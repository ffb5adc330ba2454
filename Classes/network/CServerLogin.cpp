/*
 * Passes the own account's name and password to the platform's store and reports the game server
 * that was entered. The Last getters read the store directly and leave the members as they are.
 * AddLoginLog takes its server from the server list manager, so the selection has to be made
 * before it is called.
 */
#include "Classes/network/CServerLogin.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerListMgr.h"
#include "Commom_ios/platform/native/QXPlatForm.h"

void CServerLogin::SaveLoginInfo()
{
    QXPlatForm::savePassword(m_password.c_str());
    QXPlatForm::saveLoginName(m_userName.c_str());
}

std::string CServerLogin::GetLastPwd() const
{
    std::string password;
    QXPlatForm::readPassword(password);
    return password;
}

std::string CServerLogin::GetLastName() const
{
    std::string name;
    QXPlatForm::readLoginName(name);
    return name;
}

void CServerLogin::AddLoginLog()
{
    const CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    const ServerConfig config = servers ? servers->GetServerConfig() : ServerConfig();
    CQXRequest* request = new CQXRequest();
    request->AddCMD(1);
    request->AddData("Area", servers ? servers->GetSelectConfig().m_id : 0);
    request->AddData("Uid", m_userId);
    request->AddData("Session", m_session);
    request->AddData("Pt", config.m_platform);
    request->SetURL(config.m_url + "/vq_w_dir");
    request->AutoRelease();
    request->Start();
}
