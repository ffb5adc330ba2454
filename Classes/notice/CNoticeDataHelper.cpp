#include "Classes/notice/CNoticeDataHelper.h"

#include "Classes/notice/CNoticeDataMgr.h"

void CNoticeDataHelper::requestAllNoticeInfo()
{
    if (CNoticeDataMgr* messages = Singleton<CNoticeDataMgr>::s_instance)
        messages->SetNewMsgCount(0);
}
