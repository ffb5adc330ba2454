#ifndef CLASSES_NETWORK_CNETUSER_H
#define CLASSES_NETWORK_CNETUSER_H

#include "Classes/network/CQXRequestWatcher.h"
#include "gx/support/Singleton.h"

#include <string>

namespace gx {
class GXObject;
}

class CQXNetDelegate;
class CQXRequest;

// The game session: the selected server (base URL and ids) and the player's
// login to it, and the builders of the login, loading and common requests.
// Each builder names the delegate and the owner it is given and starts the
// request; the replies arrive at the delegate.
class CNetUser : public Singleton<CNetUser>, public CQXRequestWatcher {
public:
    CNetUser();
    ~CNetUser() override;

    // True exactly when the session id is not empty.
    bool IsLogin() const { return !m_sessionId.empty(); }

    void SetDomain(const char* domain) { m_domain = domain ? domain : ""; }
    std::string GetServerDomain() const { return m_domain; }
    void SetSessionID(const std::string& session) { m_sessionId = session; }
    std::string GetSessionID() const { return m_sessionId; }
    void SetUserID(const char* userId) { m_userId = userId ? userId : ""; }
    std::string GetUserID() const { return m_userId; }
    void SetPlatformID(int id) { m_platformId = id; }
    int GetPlatformID() const { return m_platformId; }
    void SetAreaID(int id) { m_areaId = id; }
    int GetAreaID() const { return m_areaId; }
    void SetPayID(int id) { m_payId = id; }
    int GetPayID() const { return m_payId; }
    void SetGroupID(int id) { m_groupId = id; }
    int GetGroupID() const { return m_groupId; }

    // "/qx_w_reg2": a new character on the stored server.
    void RegistArea(int country, int card, const char* nick, CQXNetDelegate* delegate, gx::GXObject* owner);
    // "/qx_w_login2". It frees itself once its reply is handled; one that
    // failed (it waits for a retry) goes when the next one is built.
    void LoginArea(int serverId, int platformId, CQXNetDelegate* delegate, gx::GXObject* owner);
    // The version check on the account side, request type 10000; freed as
    // the area login is.
    void LoadForceUpdateVersion(int serverId, int platformId, CQXNetDelegate* delegate, gx::GXObject* owner);
    void LoadNinjaList(CQXNetDelegate* delegate, gx::GXObject* owner);
    void LoadUserInfoData(CQXNetDelegate* delegate, gx::GXObject* owner);
    void LoadRouletteInfoData(CQXNetDelegate* delegate, gx::GXObject* owner);
    void LoadRoundInfo(CQXNetDelegate* delegate, gx::GXObject* owner);
    void LoadUserCards(CQXNetDelegate* delegate, gx::GXObject* owner);
    void LoadMarkChip(CQXNetDelegate* delegate, gx::GXObject* owner);
    void LoadChapterList(CQXNetDelegate* delegate, gx::GXObject* owner);
    void MergeMark(int markId, CQXNetDelegate* delegate, gx::GXObject* owner);
    void FetchMark(int markId, CQXNetDelegate* delegate, gx::GXObject* owner);
    // The holders of a mark chip.
    void PlunderList(int times, int chipId, CQXNetDelegate* delegate, gx::GXObject* owner);
    // The duel list; its callers pass Cmd 1701.
    void FightList(int cmd, int times, int level, CQXNetDelegate* delegate, gx::GXObject* owner);

    // Runs "reloadActivityData.lua", which reloads the activity pages' data.
    void LoadActivityInfo();

    void OnRequestDestroyed(CQXRequest* request) override;

private:
    // Common fields, auto-release, Cmd: the shape of most reads.
    void SendCommonRead(const char* path, int cmd, CQXNetDelegate* delegate, gx::GXObject* owner);
    void SendMarkChip(int cmd, int markId, CQXNetDelegate* delegate, gx::GXObject* owner);
    // Uin, Session, Pt, ServerID, GroupID of the account login, then Cmd.
    CQXRequest* NewAccountRequest(int serverId, int platformId, int cmd);
    void Finish(CQXRequest* request, const std::string& url, CQXNetDelegate* delegate, gx::GXObject* owner);

    std::string m_domain;
    std::string m_sessionId;
    std::string m_userId;
    int m_platformId = 0;
    int m_areaId = 0;
    int m_payId = 1;
    int m_groupId = 0;
    // The login-flow requests while they live; each new one replaces a
    // predecessor that still waits for its retry.
    CQXRequest* m_pLoginRequest = nullptr;
    CQXRequest* m_pVersionRequest = nullptr;
};

#endif
