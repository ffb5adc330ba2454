#ifndef CLASSES_NOTICE_CNOTICEDATAHELPER_H
#define CLASSES_NOTICE_CNOTICEDATAHELPER_H

#include "Classes/network/CQXNetDelegate.h"

class CDefaultMainMenu;

// Loads the fight, friend and system message lists into CNoticeDataMgr for
// the home screen that owns it. The lists are background reads: a failed or
// unreadable one changes nothing and shows nothing.
class CNoticeDataHelper : public CQXNetDelegate {
public:
    static constexpr int kSystemListCmd = 1802;
    static constexpr int kFightListCmd = 1803;
    static constexpr int kFriendListCmd = 1804;

    explicit CNoticeDataHelper(CDefaultMainMenu* home = nullptr) : m_home(home) {}

    // Starts the unread count from 0 and asks for the three lists. Once the
    // system list has been read while the home screen is the hub's current
    // one, the home screen shows the count.
    void requestAllNoticeInfo();
    void onHttpRequestCompleted(CQXRequest* request) override;

private:
    CDefaultMainMenu* m_home;  // the owner, which outlives this helper
};

#endif
