/*
 * Pins down the life of a CQXRequest: how its body is encoded, which states it passes through, and
 * who destroys it and when. An auto-release request deletes itself after delivery, or when nobody
 * is left to receive or retry it; any other stays with its sender, who must delete it. While it
 * lives, a request may hold a reference to its owner, so the tests read retain counts and the
 * alive flag along with DestroyedRequests. Failures meet the rest of the game in the shared event
 * queue and in CTimeOutDlg, and a destroyed request has to vanish from both.
 */
#include "tests/Classes/network/GameNetworkFixture.h"

#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/network/CNetWork.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"

#include <climits>

namespace gxtest {
namespace {

// Looked up afresh on each call; the tests empty the queue before they end.
CRoundEventMgr* events()
{
    return Singleton<CRoundEventMgr>::s_instance;
}

// Gives null both for an empty queue and for a front message of another kind. It only looks: the
// event stays queued until Pop().
CQXRequest* frontFailure()
{
    auto* timeOut = dynamic_cast<CTimeOutMsg*>(events()->TopMsg());
    return timeOut ? timeOut->GetRequest() : nullptr;
}

// Builds bodies without sending them, so no server or network service is needed.
TEST(CQXRequestBody, AddDataEncodesEachNameAndValueAsOneField)
{
    struct Case {
        const char* name;
        std::function<void(CQXRequest&)> build;
        std::string body;
    };
    // In "a b&c=d" the space becomes %20, the ampersand %26 and the equals sign %3D, so the value
    // cannot split into further fields. Bytes are encoded one by one with no check that they form
    // valid UTF-8, hence the lone %FF. A null name or value adds nothing at all, while an empty
    // value still gives "Nick=". INT_MIN is listed because its absolute value does not fit an int.
    // The zero byte needs the std::string form, as a C string would end there.
    const Case cases[] = {
        {"one field", [](CQXRequest& r) { r.AddData("Nick", "kage"); }, "Nick=kage"},
        {"two fields", [](CQXRequest& r) { r.AddData("a", "1"); r.AddData("b", "2"); }, "a=1&b=2"},
        {"separators and spaces", [](CQXRequest& r) { r.AddData("Nick", "a b&c=d"); }, "Nick=a%20b%26c%3Dd"},
        {"unreserved bytes stay", [](CQXRequest& r) { r.AddData("k-_.~", "AZaz09-_.~"); }, "k-_.~=AZaz09-_.~"},
        {"non-ASCII bytes", [](CQXRequest& r) { r.AddData("Nick", "\xC3\xA9\xFF"); }, "Nick=%C3%A9%FF"},
        {"reserved name", [](CQXRequest& r) { r.AddData("a/b", "+"); }, "a%2Fb=%2B"},
        {"empty value", [](CQXRequest& r) { r.AddData("Nick", ""); }, "Nick="},
        {"null value", [](CQXRequest& r) { r.AddData("Nick", static_cast<const char*>(nullptr)); }, ""},
        {"null name", [](CQXRequest& r) { r.AddData(static_cast<const char*>(nullptr), "v"); }, ""},
        {"negative number", [](CQXRequest& r) { r.AddData("n", -42); }, "n=-42"},
        {"zero", [](CQXRequest& r) { r.AddData("n", 0); }, "n=0"},
        {"smallest number", [](CQXRequest& r) { r.AddData("n", INT_MIN); }, "n=-2147483648"},
        {"text with a zero byte", [](CQXRequest& r) { r.AddData(std::string("a"), std::string("x\0y", 3)); },
         "a=x%00y"},
        {"Cmd where it is added", [](CQXRequest& r) { r.AddData("x", 1); r.AddCMD(7); r.AddData("y", 2); },
         "x=1&Cmd=7&y=2"},
    };
    for (const Case& c : cases) {
        // A new request for each case, since AddData() appends to the body already there.
        CQXRequest request;
        c.build(request);
        EXPECT_EQ(request.GetPostData(), c.body) << c.name;
    }
}

// A type of -1 means that none was set; the command number and the type can then be changed
// independently.
TEST(CQXRequestBody, ANewRequestIsEmpty)
{
    CQXRequest request;
    EXPECT_EQ(request.GetState(), CQXRequest::kStateNew);
    EXPECT_EQ(request.GetRequestType(), -1);
    EXPECT_EQ(request.GetPostData(), "");
    EXPECT_EQ(request.GetResponseData(), "");
    request.AddCMD(1200);
    EXPECT_EQ(request.GetCMD(), 1200);
    request.SetRequestType(10000);
    EXPECT_EQ(request.GetRequestType(), 10000);
}

TEST_F(GameNetworkTest, StatesFollowTheTransfers)
{
    TestScreen* screen = new TestScreen();
    // Not auto-release, so the request outlives its replies and can be examined and started again.
    CQXRequest* request = new CQXRequest();
    request->AddCMD(1301);
    request->SetDelegate(screen, screen);
    request->SetURL(m_server.baseURL() + "/qx_r_mainpage");
    request->Start();
    EXPECT_EQ(request->GetState(), CQXRequest::kStateSent);
    request->AddData("Late", 1);  // in flight: the body stays
    request->AddCMD(1302);        // ... but the number is kept
    EXPECT_EQ(request->GetPostData(), "Cmd=1301");
    EXPECT_EQ(request->GetCMD(), 1302);
    // The request count checked below proves that this second Start() sent nothing.
    request->Start();  // in flight: nothing
    ASSERT_TRUE(waitFor([&] { return screen->replies.size() == 1; }));
    EXPECT_EQ(request->GetState(), CQXRequest::kStateReceived);
    EXPECT_EQ(screen->replies[0].state, CQXRequest::kStateReceived);
    EXPECT_EQ(screen->replies[0].body, networkFixture("mainpage.xml"));
    EXPECT_EQ(m_server.requestCount(), 1u);

    // Started again: the same URL and the body as it now stands.
    request->AddData("More", 1);
    // The body is Cmd=1301&More=1: the Late field was dropped in flight, and AddCMD(1302) changed
    // only the stored number.
    request->Start();
    ASSERT_TRUE(waitFor([&] { return screen->replies.size() == 2; }));
    EXPECT_EQ(m_server.requests()[1].body, "Cmd=1301&More=1");

    request->SetURL(m_server.baseURL() + "/fault/500");
    request->Start();
    ASSERT_TRUE(waitFor([&] { return request->GetState() == CQXRequest::kStateFailed; }));
    EXPECT_EQ(screen->replies.size(), 2u) << "a failure is never delivered";
    EXPECT_EQ(request->GetResponseData(), networkFixture("mainpage.xml")) << "the last reply stays";
    EXPECT_EQ(frontFailure(), request);
    events()->Pop();
    // Its time-out event has been popped and no dialog lists it, so the sender can simply delete
    // it.
    delete request;
    screen->release();
}

TEST_F(GameNetworkTest, ReStartInFlightSendsASecondCopyWhoseReplyAloneArrives)
{
    TestScreen* screen = new TestScreen();
    // The lagging route keeps the first copy in flight long enough for ReStart() to overtake it.
    CQXRequest* request = startAutoReleased(1301, screen, screen, m_server.baseURL() + "/fault/lag");
    request->ReStart();
    ASSERT_TRUE(m_server.waitForRequests(2, 10));
    // Leaves the abandoned first copy time to come in, so that a second delivery would show.
    ASSERT_TRUE(settle());
    ASSERT_EQ(screen->replies.size(), 1u);
    EXPECT_EQ(screen->replies[0].body, networkFixture("mainpage.xml"));
    screen->release();
}

// SetDelegate() retains the new owner and releases the old one, and destroying the request
// releases whichever is left. Each screen goes between 1, the test's own reference, and 2.
TEST_F(GameNetworkTest, ASecondOwnerReplacesTheFirst)
{
    TestScreen* first = new TestScreen();
    TestScreen* second = new TestScreen();
    CQXRequest* request = new CQXRequest();
    request->SetDelegate(first, first);
    EXPECT_EQ(first->retainCount(), 2u);
    request->SetDelegate(second, second);
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(second->retainCount(), 2u);
    delete request;
    EXPECT_EQ(second->retainCount(), 1u);
    first->release();
    second->release();
}

// Once the screen's only remaining reference is the request's own, it counts as closed: it hears
// of neither reply nor failure, and no retry is offered.
TEST_F(GameNetworkTest, AClosedScreenIsNeitherCalledNorKeptAlive)
{
    struct Case {
        const char* name;
        const char* path;
        bool autoRelease;
        bool ownerLetGo;  // before the sender deletes the request
    };
    // The third case differs from the rest: after a reply, a request kept by its sender goes on
    // holding the closed screen until it is deleted. After a failure it lets the screen go at
    // once.
    const Case cases[] = {
        {"reply, auto-release", "/qx_r_mainpage", true, true},
        {"failure, auto-release", "/fault/500", true, true},
        {"reply, kept by its sender", "/qx_r_mainpage", false, false},
        {"failure, kept by its sender", "/fault/500", false, true},
    };
    for (const Case& c : cases) {
        // The screen writes to these two through pointers, so they can still be read after it is
        // destroyed.
        bool alive = false;
        int told = 0;
        DestroyedRequests destroyed;
        TestScreen* screen = new TestScreen(&alive, &told);
        CQXRequest* request = new CQXRequest();
        if (c.autoRelease)
            request->AutoRelease();
        request->AddCMD(1301);
        request->SetDelegate(screen, screen);
        request->SetURL(m_server.baseURL() + c.path);
        request->Start();
        screen->release();  // closed: only the request holds it
        ASSERT_TRUE(alive) << c.name;
        ASSERT_TRUE(settle()) << c.name;
        EXPECT_EQ(told, 0) << c.name;
        // Compares against the negation: the screen is expected to live on exactly where the
        // request has not let go of it yet.
        EXPECT_EQ(alive, !c.ownerLetGo) << c.name;
        EXPECT_EQ(events()->TopMsg(), nullptr) << c.name << ": no time-out event";
        EXPECT_EQ(destroyed.contains(request), c.autoRelease) << c.name;
        if (!c.autoRelease) {
            EXPECT_NE(request->GetState(), CQXRequest::kStateSent) << c.name;
            // Ends the last hold, so by the check below the screen is gone in every case.
            delete request;
        }
        EXPECT_FALSE(alive) << c.name;
    }
}

TEST_F(GameNetworkTest, AFailedAutoReleaseRequestWaitsForTheRetryThenDeletesItself)
{
    m_server.addRoute({"/qx_r_mainpage", 1301, "error500.xml", 500});
    DestroyedRequests destroyed;
    TestScreen* screen = new TestScreen();
    CQXRequest* request = startAutoReleased(1301, screen, screen, m_server.baseURL() + "/qx_r_mainpage");
    ASSERT_TRUE(waitFor([&] { return events()->TopMsg() != nullptr; }));
    EXPECT_EQ(request->GetState(), CQXRequest::kStateFailed);
    // Auto-release deletes after success, not after a failure that can still be retried.
    EXPECT_FALSE(destroyed.contains(request));
    EXPECT_EQ(screen->retainCount(), 2u) << "the failed request still holds its owner";

    // Used without a hub: the test does by hand what the hub's update does, handing over the
    // request and popping its event.
    CTimeOutDlg* dialog = new CTimeOutDlg();
    dialog->init();
    dialog->AddRequest(frontFailure());
    events()->Pop();
    m_server.addRoute({"/qx_r_mainpage", 1301, "mainpage.xml"});
    // The list is empty as soon as this returns, while the request lives on until its second
    // transfer is delivered.
    dialog->onBtnReTry(nullptr, 0);
    EXPECT_TRUE(dialog->GetRequests().empty());
    ASSERT_TRUE(waitFor([&] { return destroyed.contains(request); }));
    ASSERT_EQ(screen->replies.size(), 1u);
    EXPECT_EQ(screen->replies[0].body, networkFixture("mainpage.xml"));
    EXPECT_EQ(screen->retainCount(), 1u);
    dialog->release();
    screen->release();
}

// With no service nothing could ever complete the request, so an auto-release one would otherwise
// stay forever and keep its owner alive.
TEST_F(GameNetworkTest, WithoutANetworkServiceAnAutoReleaseRequestGoesAtOnceWithItsOwner)
{
    // Set aside and put back at the end, because the fixture still relies on it afterwards.
    CNetWork* network = Singleton<CNetWork>::s_instance;
    Singleton<CNetWork>::s_instance = nullptr;
    for (bool autoRelease : {true, false}) {
        SCOPED_TRACE(autoRelease);
        bool alive = false;
        DestroyedRequests destroyed;
        TestScreen* screen = new TestScreen(&alive);
        CQXRequest* request = new CQXRequest();
        if (autoRelease)
            request->AutoRelease();
        request->AddCMD(1301);
        request->SetDelegate(screen, screen);
        request->SetURL(m_server.baseURL() + "/qx_r_mainpage");
        // In the auto-release pass the request may already be gone when this returns, so after it
        // the pointer is only compared and not read through.
        EXPECT_FALSE(request->Start()) << "not sent";
        screen->release();
        EXPECT_EQ(destroyed.contains(request), autoRelease) << "nothing will ever complete it";
        EXPECT_EQ(alive, !autoRelease);
        // Only the request that is not auto-release still exists here. It holds the screen, and
        // deleting it lets the screen go.
        if (!autoRelease) {
            EXPECT_EQ(request->GetState(), CQXRequest::kStateNew) << "it stays with its sender";
            delete request;
        }
        EXPECT_FALSE(alive);
    }
    Singleton<CNetWork>::s_instance = network;
}

TEST_F(GameNetworkTest, ARetryWithoutANetworkServiceLetsEachAutoReleaseRequestGoOnce)
{
    TestScreen* screen = new TestScreen();
    // The two differ in one point: "going" is auto-release and "kept" is not, so a restart that
    // cannot send must destroy the first and spare the second.
    CQXRequest* going = new CQXRequest();
    going->AutoRelease();
    CQXRequest* kept = new CQXRequest();
    for (CQXRequest* request : {going, kept}) {
        request->AddCMD(1301);
        request->SetDelegate(screen, screen);
        request->SetURL(m_server.baseURL() + "/fault/500");
        EXPECT_TRUE(request->Start());
        ASSERT_TRUE(waitFor([&] { return request->GetState() == CQXRequest::kStateFailed; }));
    }
    CTimeOutDlg* dialog = new CTimeOutDlg();
    dialog->init();
    // "going" is listed twice on purpose: its first restart destroys it, so the second entry must
    // not be used afterwards.
    for (CQXRequest* request : {going, kept, going})
        dialog->AddRequest(request);
    DestroyedRequests destroyed;
    CNetWork* network = Singleton<CNetWork>::s_instance;
    // Removed for the length of the retry alone; the transfers above needed the service in order
    // to fail.
    Singleton<CNetWork>::s_instance = nullptr;
    dialog->onBtnReTry(nullptr, 0);
    Singleton<CNetWork>::s_instance = network;
    EXPECT_TRUE(dialog->GetRequests().empty());
    EXPECT_EQ(destroyed.destroyed, std::vector<const CQXRequest*>{going}) << "once, its duplicate never restarted";
    // The screen had 3 references, its own and one from each request; destroying "going" leaves 2.
    EXPECT_EQ(screen->retainCount(), 2u) << "only the kept request holds the screen";
    delete kept;
    // Drains whatever is still queued, so that no event is left for the fixture's end.
    while (events()->TopMsg())
        events()->Pop();
    dialog->release();
    screen->release();
}

// Three requests share one screen, and each must end in its own way: "going" with the dialog,
// "retried" by its reply and "kept" by the test's delete. The screen lives until the last of them
// lets go.
TEST_F(GameNetworkTest, ATimeOutDialogThatGoesLetsItsAutoReleaseRequestsAndTheirScreensGo)
{
    bool alive = false;
    TestScreen* screen = new TestScreen(&alive);
    CQXRequest* going = new CQXRequest();
    going->AutoRelease();
    CQXRequest* kept = new CQXRequest();
    CQXRequest* retried = new CQXRequest();
    retried->AutoRelease();
    m_server.addRoute({"/qx_r_mainpage", 1301, "error500.xml", 500});
    for (CQXRequest* request : {going, kept, retried}) {
        request->AddCMD(1301);
        request->SetDelegate(screen, screen);
        request->SetURL(m_server.baseURL() + "/qx_r_mainpage");
        request->Start();
        ASSERT_TRUE(waitFor([&] { return request->GetState() == CQXRequest::kStateFailed; }));
    }
    // The events are dropped without a hub, so after this the failed requests are known only to
    // the test and, below, to the dialog.
    while (events()->TopMsg())
        events()->Pop();
    screen->release();  // only its requests hold it now
    CTimeOutDlg* dialog = new CTimeOutDlg();
    dialog->init();
    for (CQXRequest* request : {going, kept, going, retried})
        dialog->AddRequest(request);
    // Restarted by someone else meanwhile: in flight, it is not the dialog's to let go.
    m_server.addRoute({"/qx_r_mainpage", 1301, "mainpage.xml"});
    // Moves the request from failed to sent while the dialog still lists it, so the dialog has to
    // look at the state and not just at the auto-release flag.
    retried->ReStart();

    DestroyedRequests destroyed;
    dialog->release();  // the game ends with the dialog up
    // Exactly one entry, although "going" was listed twice.
    EXPECT_EQ(destroyed.destroyed, std::vector<const CQXRequest*>{going});
    EXPECT_TRUE(alive) << "the kept request still holds the screen";
    EXPECT_EQ(kept->GetState(), CQXRequest::kStateFailed);
    ASSERT_TRUE(waitFor([&] { return destroyed.contains(retried); })) << "the restarted one ends by its reply";
    // The last of the three references to the screen, so it is destroyed here.
    delete kept;
    EXPECT_FALSE(alive);
}

// No SetDelegate() is called, so no one can hear of the result. A failure then queues no event,
// and an auto-release request has nothing left to wait for.
TEST_F(GameNetworkTest, WithoutReceiverARequestSucceedsOrFailsUnseen)
{
    struct Case {
        const char* name;
        const char* path;
        bool autoRelease;
        bool deleted;
    };
    const Case cases[] = {
        {"reply, auto-release", "/qx_r_mainpage", true, true},
        {"failure, auto-release: nothing can restart it", "/fault/500", true, true},
        {"failure, kept by its sender", "/fault/500", false, false},
    };
    for (const Case& c : cases) {
        DestroyedRequests destroyed;
        CQXRequest* request = new CQXRequest();
        if (c.autoRelease)
            request->AutoRelease();
        request->AddCMD(1);
        request->SetURL(m_server.baseURL() + c.path);
        request->Start();
        // With no screen to record a reply, the test can only wait until the network has come to
        // rest.
        ASSERT_TRUE(settle()) << c.name;
        EXPECT_EQ(events()->TopMsg(), nullptr) << c.name;
        EXPECT_EQ(destroyed.contains(request), c.deleted) << c.name;
        if (!c.deleted) {
            EXPECT_EQ(request->GetState(), CQXRequest::kStateFailed) << c.name;
            delete request;
        }
    }
}

// After the callback returns, the request may no longer touch itself, and an auto-release one must
// not be deleted a second time.
TEST_F(GameNetworkTest, AReceiverMayDeleteItsRequestInsideTheCallback)
{
    for (const bool autoRelease : {false, true}) {
        DestroyedRequests destroyed;
        TestScreen* screen = new TestScreen();
        CQXRequest* request = new CQXRequest();
        if (autoRelease)
            request->AutoRelease();
        request->AddCMD(1301);
        request->SetDelegate(screen, screen);
        request->SetURL(m_server.baseURL() + "/qx_r_mainpage");
        // Deletes the request while it is still delivering its own reply.
        screen->onReply = [](CQXRequest* r) { delete r; };
        request->Start();
        ASSERT_TRUE(waitFor([&] { return destroyed.contains(request); })) << autoRelease;
        // Gives a second deletion time to happen before the count is checked.
        ASSERT_TRUE(settle());
        EXPECT_EQ(destroyed.destroyed.size(), 1u) << "deleted once";
        EXPECT_EQ(screen->retainCount(), 1u);
        screen->release();
    }
}

// A restart inside the callback puts the request back in flight, so the auto-release that follows
// a delivery has to be put off until the next one.
TEST_F(GameNetworkTest, AnAutoReleaseRequestRestartedInsideTheCallbackLivesOn)
{
    DestroyedRequests destroyed;
    TestScreen* screen = new TestScreen();
    CQXRequest* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(1301);
    request->SetDelegate(screen, screen);
    request->SetURL(m_server.baseURL() + "/qx_r_mainpage");
    // Restarts on the first reply only; without the condition each reply would send another
    // request. The reply is already in the list when this runs, so the size is 1 the first time.
    screen->onReply = [screen](CQXRequest* r) {
        if (screen->replies.size() == 1)
            r->ReStart();
    };
    request->Start();
    ASSERT_TRUE(waitFor([&] { return screen->replies.size() == 1; }));
    EXPECT_FALSE(destroyed.contains(request));
    EXPECT_EQ(request->GetState(), CQXRequest::kStateSent);
    // The second reply is not followed by a restart, so the request deletes itself after it.
    ASSERT_TRUE(waitFor([&] { return destroyed.contains(request); }));
    EXPECT_EQ(screen->replies.size(), 2u);
    EXPECT_EQ(m_server.requestCount(), 2u);
    screen->release();
}

TEST_F(GameNetworkTest, AReceiverThatIsGoneIsNeverCalled)
{
    // The store names a receiver and no owner.
    for (const char* path : {"/qx_r_mainpage", "/fault/500"}) {
        DestroyedRequests destroyed;
        int told = 0;
        TestScreen* screen = new TestScreen(nullptr, &told);
        CQXRequest* request = new CQXRequest();
        request->AutoRelease();
        request->AddCMD(1301);
        // With a null owner the request takes no reference, so nothing keeps the screen alive for
        // it.
        request->SetDelegate(screen, nullptr);
        request->SetURL(m_server.baseURL() + path);
        request->Start();
        // Destroys the screen while the transfer is in flight; the request must notice this and
        // not call through the old pointer.
        screen->release();
        ASSERT_TRUE(waitFor([&] { return destroyed.contains(request); })) << path;
        EXPECT_EQ(told, 0) << path;
        EXPECT_EQ(events()->TopMsg(), nullptr) << path << ": its failure queues nothing";
    }
}

// The queue and both dialogs hold plain pointers to the request, so its destruction has to remove
// every one of them.
TEST_F(GameNetworkTest, ADestroyedRequestLeavesTheQueueAndEveryTimeOutDialog)
{
    TestScreen* screen = new TestScreen();
    CQXRequest* failing = new CQXRequest();
    CQXRequest* other = new CQXRequest();
    for (CQXRequest* request : {failing, other}) {
        request->AddCMD(1301);
        request->SetDelegate(screen, screen);
        request->SetURL(m_server.baseURL() + "/fault/500");
        request->Start();
        ASSERT_TRUE(waitFor([&] { return request->GetState() == CQXRequest::kStateFailed; }));
    }
    // Queued behind the two time-out events, to show that only the destroyed request's event is
    // taken out and the rest keep their order.
    events()->AddMsg(new CLevelUpMsg(E_ROUNDMSG_LEVELUP));
    CTimeOutDlg* hubDialog = new CTimeOutDlg();
    CTimeOutDlg* sceneDialog = new CTimeOutDlg();
    for (CTimeOutDlg* dialog : {hubDialog, sceneDialog}) {
        dialog->init();
        // Listed at both ends with the other request between them, so the removal has to clear
        // more than the first match.
        dialog->AddRequest(failing);
        dialog->AddRequest(other);
        dialog->AddRequest(failing);
    }

    delete failing;
    for (CTimeOutDlg* dialog : {hubDialog, sceneDialog})
        EXPECT_EQ(dialog->GetRequests(), std::vector<CQXRequest*>{other});
    // The destroyed request's event was in front, so the next one has moved up.
    EXPECT_EQ(frontFailure(), other);
    events()->Pop();
    ASSERT_NE(events()->TopMsg(), nullptr);
    EXPECT_EQ(events()->TopMsg()->GetType(), E_ROUNDMSG_LEVELUP);
    events()->Pop();
    EXPECT_EQ(events()->TopMsg(), nullptr);

    delete other;
    EXPECT_TRUE(hubDialog->GetRequests().empty());
    hubDialog->release();
    sceneDialog->release();
    screen->release();
}

// Receive() hands over a body without any transfer. Delivery, auto-release and the owner's release
// must then work just as they do after a real reply.
TEST_F(GameNetworkTest, AReplyHandedInReachesTheReceiverAsATransfersWould)
{
    // The refused case is the odd one: RefuseReply() turns a delivered reply into a failure, so
    // the auto-release request stays for a retry and is not deleted.
    const struct {
        const char* name;
        bool autoRelease;
        std::function<void(CQXRequest*)> onReply;
        bool deleted;
    } cases[] = {
        {"kept", false, nullptr, false},
        {"auto-release", true, nullptr, true},
        {"deleted by its receiver", false, [](CQXRequest* r) { delete r; }, true},
        {"auto-release deleted by its receiver", true, [](CQXRequest* r) { delete r; }, true},
        {"refused by its receiver", true, [](CQXRequest* r) { r->RefuseReply(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyedRequests destroyed;
        TestScreen* screen = new TestScreen();
        CQXRequest* request = new CQXRequest();
        if (c.autoRelease)
            request->AutoRelease();
        request->AddCMD(1301);
        request->SetRequestType(7);
        request->SetDelegate(screen, screen);
        screen->onReply = c.onReply;
        // Delivers before it returns, so no wait is needed. The request may be gone by then, which
        // is why the checks read the copy the screen recorded.
        request->Receive("<VELMORA code=\"0\"/>");
        ASSERT_EQ(screen->replies.size(), 1u);
        EXPECT_EQ(screen->replies[0].state, CQXRequest::kStateReceived);
        EXPECT_EQ(screen->replies[0].cmd, 1301);
        EXPECT_EQ(screen->replies[0].type, 7);
        EXPECT_EQ(screen->replies[0].body, "<VELMORA code=\"0\"/>");
        EXPECT_EQ(destroyed.destroyed.size(), c.deleted ? 1u : 0u);
        EXPECT_EQ(m_server.requestCount(), 0u) << "nothing went out";
        // The kept and the refused request are left to the sender, and deleting the refused one
        // also takes its event out of the queue.
        if (!c.deleted)
            delete request;
        EXPECT_EQ(events()->TopMsg(), nullptr) << "a refused one's time-out event leaves with it";
        EXPECT_EQ(screen->retainCount(), 1u) << "the owner is let go";
        screen->release();
    }
}

}  // namespace
}  // namespace gxtest
