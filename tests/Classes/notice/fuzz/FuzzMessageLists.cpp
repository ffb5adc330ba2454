// Hands arbitrary bytes to the message lists' receiver as the reply of one
// of the three lists (the first byte picks which), the way a transfer does.
// The unread count is always the unread entries of the lists read since it
// was set, and no list keeps an id twice.
#include "Classes/network/CQXRequest.h"
#include "Classes/notice/CNoticeDataHelper.h"
#include "Classes/notice/CNoticeDataMgr.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace {

const int kCmds[] = {CNoticeDataHelper::kFightListCmd, CNoticeDataHelper::kFriendListCmd,
                     CNoticeDataHelper::kSystemListCmd};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    CNoticeDataMgr messages;
    Singleton<CNoticeDataMgr>::s_instance = &messages;
    {
        CNoticeDataHelper helper;
        CQXRequest request;
        request.AddCMD(kCmds[data[0] % 3]);
        request.SetDelegate(&helper, nullptr);
        request.Receive(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    }
    int unread = 0;
    for (NoticeList list : {NoticeList::kFight, NoticeList::kFriend, NoticeList::kSystem}) {
        std::set<int> ids;
        for (const NoticeMessage& message : messages.GetList(list)) {
            if (!ids.insert(message.m_id).second)
                __builtin_trap();
            unread += message.m_unread ? 1 : 0;
        }
    }
    if (unread != messages.GetNewMsgCount())
        __builtin_trap();
    Singleton<CNoticeDataMgr>::s_instance = nullptr;
    return 0;
}
