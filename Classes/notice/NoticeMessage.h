#ifndef CLASSES_NOTICE_NOTICEMESSAGE_H
#define CLASSES_NOTICE_NOTICEMESSAGE_H

#include <string>

// The three message lists the game server keeps for a player.
enum class NoticeList { kFight = 0, kFriend = 1, kSystem = 2 };

// One entry of a message list, as its reply gives it.
struct NoticeMessage {
    int m_id = 0;
    int m_kind = 0;
    std::string m_sender;
    int m_time = 0;
    std::string m_text;
    bool m_unread = false;
};

#endif
