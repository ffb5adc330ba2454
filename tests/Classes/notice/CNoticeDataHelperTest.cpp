// The message lists: their three requests, the reply they read and the
// unread count they add up, against the fake game server.
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/network/GameVersion.h"
#include "Classes/notice/CNoticeDataHelper.h"
#include "Classes/notice/CNoticeDataMgr.h"
#include "tests/Classes/network/GameNetworkFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gxtest::FakeRoute;
using gxtest::RecordedRequest;

// The values match what logIn and the fixture's SetUp store; T stands where normalisedBody has
// replaced the time.
const std::string kCommon = "Uid=10042&Session=s-3f9a&Clinettime=T&Platform=ios&Version=" + GetGameVersion() +
                            "&Pt=4&ServerID=9&GroupID=2";

// Runs without the network fixture, so the helper is tried first with no manager and then with a
// manager but no network service.
TEST(NoticeDataTest, LoadingTheListsStartsTheUnreadCountFromZero)
{
    CNoticeDataHelper helper;
    helper.requestAllNoticeInfo();  // without the manager: nothing to reset

    Singleton<CNoticeDataMgr>::s_instance = new CNoticeDataMgr();
    CNoticeDataMgr* messages = Singleton<CNoticeDataMgr>::s_instance;
    EXPECT_EQ(messages->GetNewMsgCount(), 0);
    messages->SetNewMsgCount(4);
    EXPECT_EQ(messages->GetNewMsgCount(), 4);
    // The call sets the count and does not add to it: 4 and -3 would add up to 1, but the result
    // is 0.
    messages->SetNewMsgCount(-3);
    EXPECT_EQ(messages->GetNewMsgCount(), 0) << "never below zero";
    messages->SetNewMsgCount(7);
    // The reset does not depend on the requests, so 7 becomes 0 although none can go out.
    helper.requestAllNoticeInfo();  // no network service: nothing is sent
    EXPECT_EQ(messages->GetNewMsgCount(), 0);
    delete messages;
    Singleton<CNoticeDataMgr>::s_instance = nullptr;
}

// The manager remembers how much each list added to the total, so reading a list again swaps its
// share instead of adding it twice. A reset of the count also forgets these shares.
TEST(NoticeDataTest, AListReplyReplacesItsListAndCountsItsUnreadOnceAfterEachReset)
{
    CNoticeDataMgr messages;
    const std::string fight = gxtest::networkFixture("messages/fight.xml");
    const std::string friends = gxtest::networkFixture("messages/friend.xml");
    const std::string system = gxtest::networkFixture("messages/system.xml");
    ASSERT_TRUE(messages.ReadListReply(NoticeList::kFight, fight.data(), fight.size()));
    ASSERT_TRUE(messages.ReadListReply(NoticeList::kFriend, friends.data(), friends.size()));
    ASSERT_TRUE(messages.ReadListReply(NoticeList::kSystem, system.data(), system.size()));
    EXPECT_EQ(messages.GetNewMsgCount(), 5) << "one fight, one friend (its repeat not counted), three system";

    const std::vector<NoticeMessage>& notes = messages.GetList(NoticeList::kFriend);
    ASSERT_EQ(notes.size(), 2u) << "the repeated id is kept once";
    EXPECT_EQ(notes[0].m_id, 21);
    EXPECT_EQ(notes[0].m_kind, 1);
    EXPECT_EQ(notes[0].m_sender, "Mirel Sato");
    EXPECT_EQ(notes[0].m_time, 1766900100);
    EXPECT_EQ(notes[0].m_text, "Shall we climb the tower tonight?");
    EXPECT_TRUE(notes[0].m_unread);
    EXPECT_FALSE(notes[1].m_unread);
    EXPECT_FALSE(messages.GetList(NoticeList::kSystem).back().m_unread) << "no mark reads as read";

    // The same list read again within one count replaces its share of it.
    ASSERT_TRUE(messages.ReadListReply(NoticeList::kSystem, system.data(), system.size()));
    // The system list's old share of 3 is taken out and its new 3 put in: 5 - 3 + 3 = 5.
    EXPECT_EQ(messages.GetNewMsgCount(), 5);
    const std::string empty = gxtest::networkFixture("messages/empty.xml");
    ASSERT_TRUE(messages.ReadListReply(NoticeList::kSystem, empty.data(), empty.size()));
    // An empty list is a valid reply that takes its share away: 5 - 3 = 2, the fight and the
    // friend message.
    EXPECT_EQ(messages.GetNewMsgCount(), 2);
    EXPECT_TRUE(messages.GetList(NoticeList::kSystem).empty());

    // A new count starts from 0 and the lists read afterwards add to it.
    messages.SetNewMsgCount(0);
    // The fight list had already added 1 before the reset. Were that share still remembered, this
    // read would give 0 - 1 + 1 = 0 and not 1.
    ASSERT_TRUE(messages.ReadListReply(NoticeList::kFight, fight.data(), fight.size()));
    EXPECT_EQ(messages.GetNewMsgCount(), 1);
}

// A reply is checked before the list is touched: whether the code is refusing or absent or the XML
// is broken, the two fight messages and their count of 1 stay.
TEST(NoticeDataTest, AnUnreadableOrRefusedListChangesNothing)
{
    CNoticeDataMgr messages;
    const std::string fight = gxtest::networkFixture("messages/fight.xml");
    ASSERT_TRUE(messages.ReadListReply(NoticeList::kFight, fight.data(), fight.size()));
    for (const char* name : {"messages/refused.xml", "malformed.xml", "nocode.xml", "truncated.xml"}) {
        SCOPED_TRACE(name);
        const std::string text = gxtest::networkFixture(name);
        EXPECT_FALSE(messages.ReadListReply(NoticeList::kFight, text.data(), text.size()));
        EXPECT_EQ(messages.GetNewMsgCount(), 1);
        EXPECT_EQ(messages.GetList(NoticeList::kFight).size(), 2u);
    }
    // Null data and an empty text are both refused, like an unreadable reply.
    EXPECT_FALSE(messages.ReadListReply(NoticeList::kFight, nullptr, 0));
    EXPECT_FALSE(messages.ReadListReply(NoticeList::kFight, "", 0));
    EXPECT_EQ(messages.GetNewMsgCount(), 1);
}

// The helper with the manager, a user signed in and the three lists routed.
class MessageListsTest : public gxtest::GameNetworkTest {
protected:
    // The base comes first, because logIn needs the CNetUser it creates and the routes need its
    // server.
    void SetUp() override
    {
        GameNetworkTest::SetUp();
        logIn();
        Singleton<CNoticeDataMgr>::s_instance = new CNoticeDataMgr();
        route("/qx_r_fightmsg", 1803, "messages/fight.xml");
        route("/qx_r_friendmsg", 1804, "messages/friend.xml");
        route("/qx_r_systemmsg", 1802, "messages/system.xml");
    }
    // Undoes SetUp in reverse; the pointer is cleared so that later tests without this fixture
    // find no manager.
    void TearDown() override
    {
        delete Singleton<CNoticeDataMgr>::s_instance;
        Singleton<CNoticeDataMgr>::s_instance = nullptr;
        GameNetworkTest::TearDown();
    }

    // A route added later for the same path takes the place of the earlier one; the failure cases
    // below depend on that.
    void route(const char* path, int cmd, const char* file, int status = 200)
    {
        m_server.addRoute(FakeRoute(path, cmd, file, status));
    }
    int count() const { return Singleton<CNoticeDataMgr>::s_instance->GetNewMsgCount(); }
};

TEST_F(MessageListsTest, TheThreeListsAreAskedForWithTheCommonFieldsAndTheirCmd)
{
    CNoticeDataHelper helper;
    Singleton<CNoticeDataMgr>::s_instance->SetNewMsgCount(9);
    helper.requestAllNoticeInfo();
    EXPECT_EQ(count(), 0) << "the count starts again before any list came";
    // Two waits are needed: the first shows that the server received the requests, the second that
    // the replies reached the helper.
    ASSERT_TRUE(m_server.waitForRequests(3, 10));
    ASSERT_TRUE(settle());
    std::vector<RecordedRequest> requests = m_server.requests();
    ASSERT_EQ(requests.size(), 3u);
    const struct {
        const char* path;
        std::string body;
    } expected[] = {
        {"/qx_r_fightmsg", kCommon + "&Cmd=1803"},
        {"/qx_r_friendmsg", kCommon + "&Cmd=1804"},
        {"/qx_r_systemmsg", kCommon + "&Cmd=1802"},
    };
    // The order of arrival is checked as well: fight, friend, system.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(requests[i].method, "POST");
        EXPECT_EQ(requests[i].path, expected[i].path);
        EXPECT_EQ(normalisedBody(requests[i].body), expected[i].body);
    }
    EXPECT_EQ(count(), 5);
}

TEST_F(MessageListsTest, AFailedOrUnreadableListCountsNothingAndOpensNoDialog)
{
    // The last number is the count left when one list fails. All three give 1 + 1 + 3 = 5, so
    // losing the friend or fight list leaves 4 and losing the system list leaves 2.
    const struct {
        const char* name;
        const char* path;
        int cmd;
        const char* file;
        int status;
        int count;
    } cases[] = {
        {"the friend list answers 500", "/qx_r_friendmsg", 1804, "messages/friend.xml", 500, 4},
        {"the system list does not parse", "/qx_r_systemmsg", 1802, "malformed.xml", 200, 2},
        {"the fight list is refused", "/qx_r_fightmsg", 1803, "messages/refused.xml", 200, 4},
        {"the system list is missing", "/qx_r_systemmsg", 1802, "", 404, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The good routes are put back in each round, or the failure of the round before would
        // still be in place; the case's own route then replaces one of them.
        route("/qx_r_fightmsg", 1803, "messages/fight.xml");
        route("/qx_r_friendmsg", 1804, "messages/friend.xml");
        route("/qx_r_systemmsg", 1802, "messages/system.xml");
        route(c.path, c.cmd, c.file, c.status);
        m_server.clearRequests();
        testing::internal::CaptureStdout();
        {
            // The helper has to live until settle returns, since a helper destroyed earlier gets
            // no replies.
            CNoticeDataHelper helper;
            helper.requestAllNoticeInfo();
            ASSERT_TRUE(m_server.waitForRequests(3, 10));
            ASSERT_TRUE(settle());
        }
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(count(), c.count);
        EXPECT_EQ(Singleton<CRoundEventMgr>::s_instance->TopMsg(), nullptr) << "no time-out event, no dialog";
        // With status 200 the text reaches the list reader, which must log why it was not taken.
        // For 500 and 404 the test asks for no such line.
        if (c.status == 200) {
            EXPECT_NE(log.find("GX: messages: the "), std::string::npos) << log;
        }
    }
}

TEST_F(MessageListsTest, AHelperGoneBeforeTheRepliesIsToldNothingAndItsRequestsAreFreed)
{
    // The system reply is held back, so at least that request is still open when the helper has
    // gone.
    m_server.addRoute(FakeRoute("/qx_r_systemmsg", 1802, "messages/system.xml", 200, 300));
    // Registered before the requests exist, so none of them can be destroyed unnoticed.
    gxtest::DestroyedRequests destroyed;
    {
        CNoticeDataHelper helper;
        // The helper ends at the brace below, before settle runs the frames that deliver replies.
        helper.requestAllNoticeInfo();
    }
    ASSERT_TRUE(m_server.waitForRequests(3, 10));
    ASSERT_TRUE(settle());
    // The requests own themselves: all three are destroyed after completion although their
    // receiver has gone.
    EXPECT_EQ(destroyed.destroyed.size(), 3u);
    EXPECT_EQ(count(), 0) << "nobody was left to read the lists";
}

}  // namespace
