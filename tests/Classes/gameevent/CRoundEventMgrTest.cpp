/*
 * Checks the queue that carries events between the game's screens: first in, first out, with
 * TopMsg looking and Pop removing. The queue owns what is added, so the tests read an event
 * through their own pointer only before it is popped. Destroying a request also removes the events
 * that point to it.
 */
#include "Classes/gameevent/CRoundEventMgr.h"

#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/network/CQXRequest.h"

#include <gtest/gtest.h>

namespace {

// An event that tells when it is deleted.
class WatchedMsg : public CRoundMsg {
public:
    WatchedMsg(E_RoundMsgType type, int* deleted) : CRoundMsg(type), m_deleted(deleted) {}
    ~WatchedMsg() override { ++*m_deleted; }

private:
    // Points at the test's counter, which must outlive the queue because the last events are
    // deleted with it.
    int* m_deleted;
};

TEST(RoundEventMgr, EventsComeOutInTheOrderTheyWentIn)
{
    CRoundEventMgr queue;
    CLevelUpMsg* levelUp = new CLevelUpMsg();
    levelUp->SetData(4, 5);
    CRoundMsg* roundEnd = new CRoundMsg(E_ROUNDMSG_ROUNDEND);
    CTimeOutMsg* timeOut = new CTimeOutMsg();
    queue.AddMsg(levelUp);
    queue.AddMsg(roundEnd);
    queue.AddMsg(timeOut);
    // A null is accepted; after three pops the top reads null, just as on an empty queue.
    queue.AddMsg(nullptr);

    EXPECT_EQ(queue.TopMsg(), levelUp);
    EXPECT_EQ(queue.TopMsg(), levelUp) << "looking does not remove";
    int from = 0;
    int to = 0;
    levelUp->GetData(from, to);
    EXPECT_EQ(from, 4);
    EXPECT_EQ(to, 5);
    queue.Pop();
    EXPECT_EQ(queue.TopMsg(), roundEnd);
    queue.Pop();
    EXPECT_EQ(queue.TopMsg(), timeOut);
    EXPECT_EQ(timeOut->GetType(), E_ROUNDMSG_TIMEOUT);
    // A time-out event made without arguments has its type set but no request.
    EXPECT_EQ(timeOut->GetRequest(), nullptr);
    queue.Pop();
    EXPECT_EQ(queue.TopMsg(), nullptr);
}

TEST(RoundEventMgr, AnEmptyQueueIsHarmless)
{
    CRoundEventMgr queue;
    EXPECT_EQ(queue.TopMsg(), nullptr);
    // Popping an empty queue twice leaves it usable, so a caller need not check first.
    queue.Pop();
    queue.Pop();
    EXPECT_EQ(queue.TopMsg(), nullptr);
    EXPECT_FALSE(queue.GetIsIndRound());
    queue.SetIsInRound(true);
    EXPECT_TRUE(queue.GetIsIndRound());
}

TEST(RoundEventMgr, TheQueueOwnsItsEvents)
{
    int deleted = 0;
    {
        CRoundEventMgr queue;
        queue.AddMsg(new WatchedMsg(E_ROUNDMSG_LEVELUP, &deleted));
        queue.AddMsg(new WatchedMsg(E_ROUNDMSG_ROUNDEND, &deleted));
        queue.AddMsg(new WatchedMsg(E_ROUNDMSG_ROUNDEND, &deleted));
        queue.Pop();
        EXPECT_EQ(deleted, 1);
    }
    EXPECT_EQ(deleted, 3) << "the rest go with the queue";
}

TEST(RoundEventMgr, ADestroyedRequestTakesOnlyItsOwnTimeOutEvents)
{
    CRoundEventMgr queue;
    CQXRequest* gone = new CQXRequest();
    CQXRequest kept;
    const auto timeOutFor = [](CQXRequest* request) {
        CTimeOutMsg* event = new CTimeOutMsg(E_ROUNDMSG_TIMEOUT);
        event->SetRequest(request);
        return event;
    };
    CTimeOutMsg* first = timeOutFor(gone);
    CTimeOutMsg* keptEvent = timeOutFor(&kept);
    CRoundMsg* roundEnd = new CRoundMsg(E_ROUNDMSG_ROUNDEND);
    queue.AddMsg(first);
    queue.AddMsg(keptEvent);
    queue.AddMsg(timeOutFor(gone));
    queue.AddMsg(roundEnd);
    // The first and third events go with their request, leaving the one for the kept request and
    // the round end in their old order. Without this the queue would hold events pointing at a
    // deleted request.
    delete gone;
    EXPECT_EQ(queue.TopMsg(), keptEvent);
    queue.Pop();
    EXPECT_EQ(queue.TopMsg(), roundEnd);
    queue.Pop();
    EXPECT_EQ(queue.TopMsg(), nullptr);
}

}  // namespace
