/*
 * Builds the chat page's address from the player's details and opens it as a web page.
 * ShowChatView reads the base address from the settings and has the game's chatPageQuery hook fill
 * a ChatPageQuery, and ChatPageAddress joins the two. When the base is empty or the hook gives no
 * player, nothing opens.
 */
#include "Commom_ios/platform/native/ChatPage.h"

#include "Commom_ios/platform/linux/GXAppSettings.h"
#include "Commom_ios/platform/native/NativeGameHooks.h"
#include "Commom_ios/platform/native/NativeViews.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "gx/platform/GXCommon.h"

namespace {

// Everything but the unreserved characters becomes %XX.
std::string percentEncoded(const std::string& text)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    // Read as unsigned, so that a byte above 0x7F indexes kDigits with 0 to 15 and not a negative
    // number: 0xE4 becomes "%E4".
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
    // The base must come without a query of its own, since the "?" is added here.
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
    const NativeGameHooks& game = GetNativeGameHooks();
    ChatPageQuery query;
    // The hook is tested before the call because calling an empty std::function throws.
    if (!game.chatPageQuery || !game.chatPageQuery(query)) {
        gx::GXLog("chat page: nobody is signed in");
        return;
    }
    NativeViews::showWebPage(ChatPageAddress(base, query));
}
