#include "Classes/scene/dlg/CTimeOutDlg.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <algorithm>
#include <cstring>

CTimeOutDlg::CTimeOutDlg()
{
    CQXRequest::AddWatcher(this);
}

CTimeOutDlg::~CTimeOutDlg()
{
    // What still waits for a retry (the game ends, the player logs out) is
    // never restarted: its auto-release requests, and the screens they keep
    // alive, go now. Each is let go once, duplicates and all.
    while (!m_requests.empty())
        TakeFirst()->Abandon();
    CQXRequest::RemoveWatcher(this);
}

CQXRequest* CTimeOutDlg::TakeFirst()
{
    CQXRequest* first = m_requests.front();
    m_requests.erase(std::remove(m_requests.begin(), m_requests.end(), first), m_requests.end());
    return first;
}

bool CTimeOutDlg::init()
{
    if (!CModalLayer::init())
        return false;
    // Its sheets stay loaded: the dialog may be needed while nothing loads.
    uifile::Read read = uifile::ReadFile("dlg_ui/TimeOutDialogView.ccbi", this, this, this, uifile::ScreenSize());
    uifile::AddCentred(read, this);
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("ctrl_retry")));
    return true;
}

void CTimeOutDlg::onEnter()
{
    GXLayer::onEnter();
    registerAt(kTouchPriority);
}

void CTimeOutDlg::AddRequest(CQXRequest* request)
{
    if (request)
        m_requests.push_back(request);
}

void CTimeOutDlg::onBtnReTry(gx::GXObject*, unsigned int)
{
    retain();  // removing itself below may drop the last other reference
    // A request may go while it is restarted (no network service): the
    // list loses it by itself, and none is restarted after it went.
    while (!m_requests.empty()) {
        CQXRequest* request = m_requests.front();
        m_requests.erase(m_requests.begin());
        request->ReStart();
    }
    if (getParent())
        removeFromParentAndCleanup(true);
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    release();
}

gx::GXNode* CTimeOutDlg::GetNode(const char* name)
{
    auto node = m_nodes.find(name ? name : "");
    return node == m_nodes.end() ? nullptr : node->second;
}

void CTimeOutDlg::OnRequestDestroyed(CQXRequest* request)
{
    m_requests.erase(std::remove(m_requests.begin(), m_requests.end(), request), m_requests.end());
}

gx::extension::SEL_GXControlHandler CTimeOutDlg::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    if (name && std::strcmp(name, "BtnReLoad") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CTimeOutDlg::onBtnReTry);
    return nullptr;
}

