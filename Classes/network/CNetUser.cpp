/*
 * Builds the session's requests and passes each to Finish, which names the receiver, sets the URL
 * and starts it. Fields stand in the body in the order they are added, so the order of the Add and
 * Fill calls is part of each request. The two login-flow requests are also kept as raw pointers
 * although they can delete themselves; watching request destruction keeps those pointers valid.
 * Start can delete an auto-release request at once, so a builder must not use its request after
 * Finish.
 */
#include "Classes/network/CNetUser.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/CServerLogin.h"
#include "Classes/network/QXRequestFiller.h"
#include "libs/lua/gx_support/LuaHelper.h"

CNetUser::CNetUser()
{
    // From here on every destroyed request is reported to OnRequestDestroyed, which clears the
    // stored pointers.
    CQXRequest::AddWatcher(this);
}

CNetUser::~CNetUser()
{
    // Watching stops first, so the two deletes do not call back into an object that is itself
    // being destroyed.
    CQXRequest::RemoveWatcher(this);
    delete m_pLoginRequest;
    delete m_pVersionRequest;
}

// Runs for requests of any origin, so it only compares addresses. The request is in the middle of
// its destruction and must not be used here.
void CNetUser::OnRequestDestroyed(CQXRequest* request)
{
    if (request == m_pLoginRequest)
        m_pLoginRequest = nullptr;
    if (request == m_pVersionRequest)
        m_pVersionRequest = nullptr;
}

CQXRequest* CNetUser::NewAccountRequest(int serverId, int platformId, int cmd)
{
    // Identity comes from the account login, not from m_userId and m_sessionId; without that
    // object Uin and Session are sent empty.
    const CServerLogin* account = Singleton<CServerLogin>::s_instance;
    CQXRequest* request = new CQXRequest();
    request->AddData("Uin", account ? account->GetUserID() : std::string());
    request->AddData("Session", account ? account->GetSession() : std::string());
    request->AddData("Pt", platformId);
    request->AddData("ServerID", serverId);
    request->AddData("GroupID", m_groupId);
    request->AddCMD(cmd);
    return request;
}

void CNetUser::Finish(CQXRequest* request, const std::string& url, CQXNetDelegate* delegate, gx::GXObject* owner)
{
    // Receiver and URL must be in place before Start, which may have freed the request by the time
    // it returns.
    request->SetDelegate(delegate, owner);
    request->SetURL(url);
    request->Start();
}

// Takes platform and server from the stored ids, where LoginArea gets them as arguments. A null
// nick leaves the Nick field out.
void CNetUser::RegistArea(int country, int card, const char* nick, CQXNetDelegate* delegate, gx::GXObject* owner)
{
    const CServerLogin* account = Singleton<CServerLogin>::s_instance;
    CQXRequest* request = new CQXRequest();
    request->AutoRelease();
    request->AddData("Uin", account ? account->GetUserID() : std::string());
    request->AddData("Session", account ? account->GetSession() : std::string());
    request->AddData("Pt", m_platformId);
    request->AddData("ServerID", m_areaId);
    request->AddData("Country", country);
    request->AddData("Card", card);
    request->AddData("Nick", nick);
    request->AddData("GroupID", m_groupId);
    request->AddCMD(2100);
    Finish(request, GetAeraURL() + "/qx_w_reg2", delegate, owner);
}

void CNetUser::LoginArea(int serverId, int platformId, CQXNetDelegate* delegate, gx::GXObject* owner)
{
    // Deleting the predecessor detaches its transfer, so a late response is ignored. The new
    // request is stored before Finish because a start without a network service deletes it, and
    // OnRequestDestroyed must find the pointer to clear it.
    delete m_pLoginRequest;
    m_pLoginRequest = NewAccountRequest(serverId, platformId, 2200);
    // It holds its owner: it goes once its reply is handled.
    m_pLoginRequest->AutoRelease();
    Finish(m_pLoginRequest, GetAeraURL() + "/qx_w_login2", delegate, owner);
}

void CNetUser::LoadForceUpdateVersion(int serverId, int platformId, CQXNetDelegate* delegate, gx::GXObject* owner)
{
    std::string url;
    if (const CServerListMgr* servers = Singleton<CServerListMgr>::s_instance) {
        url = servers->GetVersionUrl();
        // The version URL of the server list is used whole; only when it is empty is the path
        // added to the configured server's URL.
        if (url.empty())
            url = servers->GetServerConfig().m_url + "/qx_r_version";
    } else {
        url = "/qx_r_version";
    }
    delete m_pVersionRequest;
    m_pVersionRequest = NewAccountRequest(serverId, platformId, 2);
    m_pVersionRequest->SetRequestType(10000);
    m_pVersionRequest->AutoRelease();
    Finish(m_pVersionRequest, url, delegate, owner);
}

void CNetUser::SendCommonRead(const char* path, int cmd, CQXNetDelegate* delegate, gx::GXObject* owner)
{
    CQXRequest* request = new CQXRequest();
    request->FillNormalData();
    // No pointer to the request is kept here, so it has to free itself.
    request->AutoRelease();
    request->AddCMD(cmd);
    Finish(request, GetAeraURL() + path, delegate, owner);
}

void CNetUser::LoadNinjaList(CQXNetDelegate* delegate, gx::GXObject* owner)
{
    SendCommonRead("/qx_r_ninjalist", 1200, delegate, owner);
}

void CNetUser::LoadUserInfoData(CQXNetDelegate* delegate, gx::GXObject* owner)
{
    SendCommonRead("/qx_r_mainpage", 1301, delegate, owner);
}

void CNetUser::LoadRouletteInfoData(CQXNetDelegate* delegate, gx::GXObject* owner)
{
    SendCommonRead("/qx_r_wheel", 1400, delegate, owner);
}

void CNetUser::LoadRoundInfo(CQXNetDelegate* delegate, gx::GXObject* owner)
{
    // LoadRouletteInfoData sends the same Cmd 1400; only the path tells the two apart.
    SendCommonRead("/qx_r_adventure", 1400, delegate, owner);
}

void CNetUser::LoadUserCards(CQXNetDelegate* delegate, gx::GXObject* owner)
{
    SendCommonRead("/qx_r_bagage", 1300, delegate, owner);
}

void CNetUser::LoadMarkChip(CQXNetDelegate* delegate, gx::GXObject* owner)
{
    SendCommonRead("/qx_r_markchip", 1600, delegate, owner);
}

void CNetUser::LoadChapterList(CQXNetDelegate* delegate, gx::GXObject* owner)
{
    // The one read whose "Cmd" comes before the common fields.
    CQXRequest* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(7000);
    request->FillNormalData();
    Finish(request, GetAeraURL() + "/qx_r_dup", delegate, owner);
}

void CNetUser::SendMarkChip(int cmd, int markId, CQXNetDelegate* delegate, gx::GXObject* owner)
{
    CQXRequest* request = new CQXRequest();
    request->FillNormalData();
    request->AutoRelease();
    request->AddCMD(cmd);
    // MarkID follows Cmd: MergeMark with 5 ends the body in "Cmd=2800&MarkID=5".
    request->AddData("MarkID", markId);
    Finish(request, GetAeraURL() + "/qx_w_markchip", delegate, owner);
}

void CNetUser::MergeMark(int markId, CQXNetDelegate* delegate, gx::GXObject* owner)
{
    SendMarkChip(2800, markId, delegate, owner);
}

void CNetUser::FetchMark(int markId, CQXNetDelegate* delegate, gx::GXObject* owner)
{
    SendMarkChip(2801, markId, delegate, owner);
}

void CNetUser::PlunderList(int times, int chipId, CQXNetDelegate* delegate, gx::GXObject* owner)
{
    CQXRequest* request = new CQXRequest();
    request->FillNormalData();
    request->AutoRelease();
    request->AddCMD(1700);
    request->AddData("Times", times);
    request->AddData("ChipID", chipId);
    Finish(request, GetAeraURL() + "/qx_r_pk", delegate, owner);
}

// Shares its path with PlunderList; the Cmd and a Level in place of the ChipID set it apart.
void CNetUser::FightList(int cmd, int times, int level, CQXNetDelegate* delegate, gx::GXObject* owner)
{
    CQXRequest* request = new CQXRequest();
    request->FillNormalData();
    request->AutoRelease();
    request->AddCMD(cmd);
    request->AddData("Times", times);
    request->AddData("Level", level);
    Finish(request, GetAeraURL() + "/qx_r_pk", delegate, owner);
}

void CNetUser::LoadActivityInfo()
{
    LuaHelper::execLuaScript("reloadActivityData.lua");
}
