#ifndef COMMOM_IOS_PLATFORM_NATIVE_NATIVEGAMEHOOKS_H
#define COMMOM_IOS_PLATFORM_NATIVE_NATIVEGAMEHOOKS_H

#include "Commom_ios/platform/native/ChatPage.h"

#include <functional>
#include <string>

// What the platform bridge needs to know of the game, which is built on top
// of it: the game installs these at start-up. A hook left empty reads as
// "nothing there". Main thread only.
struct NativeGameHooks {
    // The server list's notice page address; empty when there is none.
    std::function<std::string()> noticeURL;
    // Fills the chat page query of the signed-in player; false when nobody
    // is signed in.
    std::function<bool(ChatPageQuery&)> chatPageQuery;
    // A web page was closed: what was spent on it shows at once.
    std::function<void()> webPageClosed;
};

NativeGameHooks& GetNativeGameHooks();

#endif
