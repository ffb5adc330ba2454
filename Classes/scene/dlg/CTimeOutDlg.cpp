#include "Classes/scene/dlg/CTimeOutDlg.h"

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/network/CQXRequest.h"

#include <algorithm>

CTimeOutDlg::CTimeOutDlg()
{
    CQXRequest::AddWatcher(this);
}

CTimeOutDlg::~CTimeOutDlg()
{
    CQXRequest::RemoveWatcher(this);
}

void CTimeOutDlg::AddRequest(CQXRequest* request)
{
    if (request)
        m_requests.push_back(request);
}

void CTimeOutDlg::onBtnReTry(gx::GXObject*, unsigned int)
{
    for (size_t i = 0; i < m_requests.size(); ++i)
        m_requests[i]->ReStart();
    m_requests.clear();
    removeFromParentAndCleanup(true);
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
}

void CTimeOutDlg::OnRequestDestroyed(CQXRequest* request)
{
    m_requests.erase(std::remove(m_requests.begin(), m_requests.end(), request), m_requests.end());
}
