#ifndef CLASSES_NETWORK_CNETUSER_H
#define CLASSES_NETWORK_CNETUSER_H

#include "gx/support/Singleton.h"

#include <string>

// The game-server login of the player: ids and session of the chosen area.
// Only what the platform layer reads so far; the login flow fills it.
class CNetUser : public Singleton<CNetUser> {
public:
    CNetUser() = default;

    const std::string& GetUserID() const { return m_userId; }
    const std::string& GetSessionID() const { return m_sessionId; }
    int GetPlatformID() const { return m_platformId; }
    int GetAreaID() const { return m_areaId; }
    int GetGroupID() const { return m_groupId; }
    const std::string& GetServerDomain() const { return m_serverDomain; }

private:
    std::string m_userId;
    std::string m_sessionId;
    int m_platformId = 0;
    int m_areaId = 0;
    int m_groupId = 0;
    std::string m_serverDomain;
};

#endif
