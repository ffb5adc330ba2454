#ifndef CLASSES_GAMEEVENT_CROUNDEVENTMGR_H
#define CLASSES_GAMEEVENT_CROUNDEVENTMGR_H

#include "Classes/network/CQXRequestWatcher.h"
#include "gx/support/Singleton.h"

#include <deque>

class CRoundMsg;

// First in, first out: events that reply handlers and the player model leave
// for the screen on top, which looks at the front one once per frame. The
// queue owns its events. Main thread only.
class CRoundEventMgr : public Singleton<CRoundEventMgr>, public CQXRequestWatcher {
public:
    CRoundEventMgr();
    ~CRoundEventMgr() override;

    // The queue owns the event from now on; null is ignored.
    void AddMsg(CRoundMsg* message);
    // The front event, or null.
    CRoundMsg* TopMsg() const;
    // Deletes the front event; nothing when empty.
    void Pop();

    // While on, the hub leaves the events to the adventure step screen.
    void SetIsInRound(bool inRound) { m_isInRound = inRound; }
    bool GetIsIndRound() const { return m_isInRound; }

    // A destroyed request's time-out events go with it.
    void OnRequestDestroyed(CQXRequest* request) override;

private:
    std::deque<CRoundMsg*> m_messages;
    bool m_isInRound = false;
};

#endif
