#ifndef CLASSES_NETWORK_CSERVERLOGIN_H
#define CLASSES_NETWORK_CSERVERLOGIN_H

#include "gx/support/Singleton.h"

#include <string>

// The account-level login, before a game server is entered: the account's
// user id and session (sent as "Uin" and "Session"), the own account's name
// and password, and the login way.
class CServerLogin : public Singleton<CServerLogin> {
public:
    CServerLogin() = default;

    void SetUserID(const char* userId) { m_userId = userId ? userId : ""; }
    std::string GetUserID() const { return m_userId; }
    void SetSession(const char* session) { m_session = session ? session : ""; }
    std::string GetSession() const { return m_session; }
    void SetUserName(const char* name) { m_userName = name ? name : ""; }
    std::string GetUserName() const { return m_userName; }
    void SetPwd(const char* password) { m_password = password ? password : ""; }
    // 1 own account, 3 device.
    void SetLoginType(int type) { m_loginType = type; }
    int GetLoginType() const { return m_loginType; }

    // The password into the secure credential store, then the name.
    void SaveLoginInfo();
    // What was saved; empty when nothing was.
    std::string GetLastPwd() const;
    std::string GetLastName() const;

    // Tells the account server which game server the account entered
    // ("/vq_w_dir"); fire and forget.
    void AddLoginLog();

private:
    std::string m_userId;
    std::string m_session;
    std::string m_userName;
    std::string m_password;
    int m_loginType = 0;
};

#endif
