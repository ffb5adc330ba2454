#include "Commom_ios/platform/native/ChatPage.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/GameVersion.h"
#include "Commom_ios/platform/native/NativeViews.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/linux/GXAppSettings.h"

namespace {

// Everything but the unreserved characters becomes %XX.
std::string percentEncoded(const std::string& text)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += char(c);
        } else {
            encoded += '%';
            encoded += kDigits[c >> 4];
            encoded += kDigits[c & 0x0F];
        }
    }
    return encoded;
}

std::string number(int value)
{
    return std::to_string(value);
}

}  // namespace

std::string ChatPageAddress(const std::string& base, const ChatPageQuery& query)
{
    return base + "?Uid=" + percentEncoded(query.userId) + "&Session=" + percentEncoded(query.session) +
           "&Platform=" + percentEncoded(query.platform) + "&Version=" + percentEncoded(query.version) +
           "&Pt=" + number(query.platformId) + "&ServerID=" + number(query.areaId) +
           "&GroupID=" + number(query.groupId) + "&Domain=" + percentEncoded(query.domain) +
           "&Cash=" + number(query.cash) + "&Coin=" + number(query.coin);
}

void ShowChatView()
{
    const std::string base = gx::GXAppSettings::chatPageBaseURL();
    if (base.empty()) {
        return;
    }
    const CNetUser* user = Singleton<CNetUser>::s_instance;
    CPlayerDataMgr* player = Singleton<CPlayerDataMgr>::s_instance;
    if (!user || !player) {
        gx::GXLog("chat page: nobody is signed in");
        return;
    }
    ChatPageQuery query;
    query.userId = user->GetUserID();
    query.session = user->GetSessionID();
    query.platform = GetPlatForm();
    query.version = GetGameVersion();
    query.platformId = user->GetPlatformID();
    query.areaId = user->GetAreaID();
    query.groupId = user->GetGroupID();
    query.domain = user->GetServerDomain();
    query.cash = player->GetPlayerInfoData().m_gold;
    query.coin = player->GetPlayerInfoData().m_silver;
    NativeViews::showWebPage(ChatPageAddress(base, query));
}
