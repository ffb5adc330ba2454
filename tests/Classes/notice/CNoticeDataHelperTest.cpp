// The unread count: loading the lists starts it from zero and asks nothing yet.
#include "Classes/notice/CNoticeDataHelper.h"
#include "Classes/notice/CNoticeDataMgr.h"

#include <gtest/gtest.h>

namespace {

TEST(NoticeDataTest, LoadingTheListsStartsTheUnreadCountFromZero)
{
    CNoticeDataHelper helper;
    helper.requestAllNoticeInfo();  // without the manager: nothing to reset

    Singleton<CNoticeDataMgr>::s_instance = new CNoticeDataMgr();
    CNoticeDataMgr* messages = Singleton<CNoticeDataMgr>::s_instance;
    EXPECT_EQ(messages->GetNewMsgCount(), 0);
    messages->SetNewMsgCount(4);
    EXPECT_EQ(messages->GetNewMsgCount(), 4);
    messages->SetNewMsgCount(-3);
    EXPECT_EQ(messages->GetNewMsgCount(), 0) << "never below zero";
    messages->SetNewMsgCount(7);
    helper.requestAllNoticeInfo();
    EXPECT_EQ(messages->GetNewMsgCount(), 0);
    delete messages;
    Singleton<CNoticeDataMgr>::s_instance = nullptr;
}

}  // namespace
