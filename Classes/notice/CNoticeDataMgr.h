#ifndef CLASSES_NOTICE_CNOTICEDATAMGR_H
#define CLASSES_NOTICE_CNOTICEDATAMGR_H

#include "gx/support/Singleton.h"

// The player's messages: for now only the count of unread ones, which the
// message lists add up while they load.
class CNoticeDataMgr : public Singleton<CNoticeDataMgr> {
public:
    int GetNewMsgCount() const { return m_newMsgCount; }
    void SetNewMsgCount(int count) { m_newMsgCount = count < 0 ? 0 : count; }

private:
    int m_newMsgCount = 0;
};

#endif
