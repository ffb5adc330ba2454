/*
 * Feeds time-out messages from the shared round event queue into one dialog, made in init and
 * reused until the scene is destroyed. update looks at the top message, acts on it and pops it, so
 * three waiting messages take three frames.
 */
#include "Classes/launch/CLaunchScene.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"

namespace {
constexpr int kTimeOutZ = 4;
}  // namespace

CLaunchScene::~CLaunchScene()
{
    if (m_pTimeOutDlg)
        m_pTimeOutDlg->release();
}

bool CLaunchScene::init()
{
    if (!GXScene::init())
        return false;
    m_pTimeOutDlg = new CTimeOutDlg();
    m_pTimeOutDlg->init();
    scheduleUpdate();
    return true;
}

void CLaunchScene::update(float)
{
    CRoundEventMgr* events = Singleton<CRoundEventMgr>::s_instance;
    CRoundMsg* message = events ? events->TopMsg() : nullptr;
    if (!message)
        return;
    if (message->GetType() == E_ROUNDMSG_TIMEOUT) {
        if (auto* timeOut = dynamic_cast<CTimeOutMsg*>(message)) {
            if (!m_pTimeOutDlg->getParent())
                addChild(m_pTimeOutDlg, kTimeOutZ);
            m_pTimeOutDlg->AddRequest(timeOut->GetRequest());
        }
    }
    // Popped last, because message still refers to the queue's top entry until then.
    events->Pop();
}
