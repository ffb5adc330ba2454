#include "Classes/network/CQXTrack.h"

#include "gx/platform/GXCommon.h"

void CQXTrack::ActiveReport()
{
    ++m_reportsSent;
    gx::GXLog("activity report");
}
