#ifndef CLASSES_NOTICE_CNOTICEDATAHELPER_H
#define CLASSES_NOTICE_CNOTICEDATAHELPER_H

// Loads the message lists into CNoticeDataMgr.
class CNoticeDataHelper {
public:
    // Starts a count of unread messages from 0. The lists have no request
    // the game server answers yet, so nothing is sent.
    void requestAllNoticeInfo();
};

#endif
