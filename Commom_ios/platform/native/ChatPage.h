#ifndef COMMOM_IOS_PLATFORM_NATIVE_CHATPAGE_H
#define COMMOM_IOS_PLATFORM_NATIVE_CHATPAGE_H

#include <string>

// What the chat page is told about the player, in the order it is sent.
struct ChatPageQuery {
    std::string userId;
    std::string session;
    std::string platform;
    std::string version;
    int platformId = 0;
    int areaId = 0;
    int groupId = 0;
    std::string domain;
    int cash = 0;
    int coin = 0;
};

// The base address followed by the query, every text percent-encoded. The
// result carries the session: never log it.
std::string ChatPageAddress(const std::string& base, const ChatPageQuery& query);

#endif
