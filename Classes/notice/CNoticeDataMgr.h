#ifndef CLASSES_NOTICE_CNOTICEDATAMGR_H
#define CLASSES_NOTICE_CNOTICEDATAMGR_H

#include "Classes/notice/NoticeMessage.h"
#include "gx/support/Singleton.h"

#include <array>
#include <cstddef>
#include <vector>

// The player's fight, friend and system messages and the count of unread
// ones, added up as the lists load. Main thread only.
//
// A list reply: root "code" ("0"), then "msglist"/"msg" entries with the
// texts "id", "kind", "sender", "time", "text" and "unread" ("1" unread,
// anything else read).
class CNoticeDataMgr : public Singleton<CNoticeDataMgr> {
public:
    static constexpr size_t kListCount = 3;

    int GetNewMsgCount() const { return m_newMsgCount; }
    // Starts a new count: what the lists read so far no longer adds to it.
    void SetNewMsgCount(int count);

    // Replaces the list with the reply's entries (the first of a repeated id
    // kept) and counts its unread ones, once per list however often it is
    // read after the count was set. False, with nothing changed, for text
    // that does not parse, has no root or a non-zero code.
    bool ReadListReply(NoticeList list, const char* text, size_t size);
    const std::vector<NoticeMessage>& GetList(NoticeList list) const;

private:
    static size_t IndexOf(NoticeList list) { return static_cast<size_t>(list); }

    int m_newMsgCount = 0;
    std::array<std::vector<NoticeMessage>, kListCount> m_lists;
    std::array<int, kListCount> m_counted{};  // unread of each list in the current count
};

#endif
