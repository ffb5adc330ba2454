/*
 * Fills the platform bridge's set of callbacks, so that platform code can reach game data without
 * knowing the game's classes. The callbacks look up the game objects when they are called, not
 * when they are installed, so installation can come before those objects exist.
 */
#include "Classes/platform/NativeGameHooksInstall.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/GameVersion.h"
#include "Commom_ios/platform/native/NativeGameHooks.h"

void InstallNativeGameHooks()
{
    NativeGameHooks& hooks = GetNativeGameHooks();
    hooks.noticeURL = [] {
        const CServerListMgr* servers = Singleton<CServerListMgr>::s_instance;
        return servers ? servers->GetNoticeURL() : std::string();
    };
    hooks.chatPageQuery = [](ChatPageQuery& query) {
        const CNetUser* user = Singleton<CNetUser>::s_instance;
        CPlayerDataMgr* player = Singleton<CPlayerDataMgr>::s_instance;
        // Both objects are needed. No field is written before this test, so a false answer leaves
        // the query as the caller passed it.
        if (!user || !player)
            return false;
        query.userId = user->GetUserID();
        query.session = user->GetSessionID();
        query.platform = GetPlatForm();
        query.version = GetGameVersion();
        query.platformId = user->GetPlatformID();
        query.areaId = user->GetAreaID();
        query.groupId = user->GetGroupID();
        query.domain = user->GetServerDomain();
        query.cash = player->GetPlayerInfoData()->m_gold;
        query.coin = player->GetPlayerInfoData()->m_silver;
        return true;
    };
    hooks.webPageClosed = [] {
        if (CMainMenu* hub = GetMainMenu()) {
            // On a screen other than home the cast gives null and nothing is reloaded.
            if (CDefaultMainMenu* home = dynamic_cast<CDefaultMainMenu*>(hub->GetCurrentSubMenu()))
                home->LoadUserInfo();
        }
    };
}
