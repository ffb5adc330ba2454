/*
 * Takes at most one event per call from the shared queue, so several failures reach the dialog
 * over several calls.
 */
#include "Classes/launch/LaunchRoundEvents.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"

void TakeLaunchRoundEvent(gx::GXNode* screen, CTimeOutDlg* dialog)
{
    CRoundEventMgr* events = Singleton<CRoundEventMgr>::s_instance;
    CRoundMsg* message = events ? events->TopMsg() : nullptr;
    if (!message)
        return;
    if (message->GetType() == E_ROUNDMSG_TIMEOUT && screen && dialog) {
        if (auto* timeOut = dynamic_cast<CTimeOutMsg*>(message)) {
            if (!dialog->getParent())
                screen->addChild(dialog, kLaunchTimeOutZ);
            dialog->AddRequest(timeOut->GetRequest());
        }
    }
    // Comes last, after the message has been read, and runs for every kind, so none blocks the
    // queue.
    events->Pop();
}
