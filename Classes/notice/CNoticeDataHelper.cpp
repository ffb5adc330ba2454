/*
 * Requests the three message lists and hands each reply to CNoticeDataMgr, which stores the
 * entries and counts the unread ones. One delegate serves all three requests, so a reply is
 * matched to its list by its command number. The home screen is told to refresh its count only
 * after the system list has been read.
 */
#include "Classes/notice/CNoticeDataHelper.h"

#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/notice/CNoticeDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/platform/GXCommon.h"

#include <string>

namespace {

// Drives both the sending and the matching of replies, so commands must stay distinct; the name is
// used only in the log.
const struct {
    int cmd;
    const char* path;
    NoticeList list;
    const char* name;
} kLists[] = {
    {CNoticeDataHelper::kFightListCmd, "/qx_r_fightmsg", NoticeList::kFight, "fight"},
    {CNoticeDataHelper::kFriendListCmd, "/qx_r_friendmsg", NoticeList::kFriend, "friend"},
    {CNoticeDataHelper::kSystemListCmd, "/qx_r_systemmsg", NoticeList::kSystem, "system"},
};

}  // namespace

void CNoticeDataHelper::requestAllNoticeInfo()
{
    CNoticeDataMgr* messages = Singleton<CNoticeDataMgr>::s_instance;
    if (!messages)
        return;
    // Has to come before the requests start: a reset after a reply had been read would drop that
    // list's unread messages from the count.
    messages->SetNewMsgCount(0);
    for (const auto& list : kLists) {
        auto* request = new CQXRequest();
        request->AutoRelease();
        request->SetBackground();
        request->FillNormalData();
        request->AddCMD(list.cmd);
        request->SetDelegate(this, nullptr);
        request->SetURL(GetAeraURL() + list.path);
        request->Start();  // without a network service it goes at once
    }
}

void CNoticeDataHelper::onHttpRequestCompleted(CQXRequest* request)
{
    CNoticeDataMgr* messages = Singleton<CNoticeDataMgr>::s_instance;
    if (!request || !messages)
        return;
    for (const auto& list : kLists) {
        if (list.cmd != request->GetCMD())
            continue;
        const std::string body = request->GetResponseData();
        if (!messages->ReadListReply(list.list, body.data(), body.size())) {
            gx::GXLog("messages: the %s list's reply was refused", list.name);
            return;
        }
        if (list.list != NoticeList::kSystem || !m_home)
            return;
        CMainMenu* hub = CMainMenu::GetMainMenu();
        // The home screen may exist while the hub shows another menu, and is then left alone.
        if (hub && hub->GetCurrentSubMenu() == m_home)
            m_home->InitMsgCount();
        return;
    }
}
