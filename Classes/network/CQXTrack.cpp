/*
 * Sends the activity report, one request that names the account, the platform, the selected area
 * and the device. SetTrackServer has to run before ActiveReport, which takes the stored address as
 * it stands at that moment. Either singleton may be absent, and its fields then carry fallback
 * values.
 */
#include "Classes/network/CQXTrack.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/GameVersion.h"
#include "Commom_ios/platform/native/QXPlatForm.h"

void CQXTrack::SetTrackServer(const char* url)
{
    m_url = std::string(url ? url : "") + "/qx_w_report";
}

void CQXTrack::ActiveReport()
{
    const CServerLogin* account = Singleton<CServerLogin>::s_instance;
    const CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
    CQXRequest* request = new CQXRequest();
    request->AddCMD(1);
    request->AddData("u", account ? account->GetUserID() : std::string());
    // Without a server list manager the platform is ServerConfig's own default, 1, while the area
    // below falls back to 0.
    request->AddData("c", servers ? servers->GetServerConfig().m_platform : ServerConfig().m_platform);
    request->AddData("z", servers ? servers->GetSelectConfig().m_areaid : 0);
    request->AddData("av", GetGameVersion());
    request->AddData("pf", QXPlatForm::GetSystemVersion());
    request->AddData("dev", QXPlatForm::GetIMEI());
    request->AddData("ip", QXPlatForm::GetIP());
    request->AddData("p", QXPlatForm::GetPhoneNum());
    request->AddData("net", QXPlatForm::GetNetType());
    request->AddData("o", QXPlatForm::GetOperator());
    request->SetURL(m_url);
    request->AutoRelease();
    request->Start();
}
