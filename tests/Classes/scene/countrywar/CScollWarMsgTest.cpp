/*
 * Drives the war tab's message ticker against a fake server, either through its own five-second
 * polls or by handing replies straight to HandleReply. Each poll sends the highest message id seen
 * so far, the reply's new messages join the list in id order, and the table scrolls them into
 * view. The highest id is shared by the class and starts again at zero with a new ticker. The
 * tests also cover how polling ends, how it resumes after a time-out and what happens when the
 * ticker is removed.
 */
#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/countrywar/CMsgCellView.h"
#include "Classes/scene/sublayer/countrywar/CScollWarMsg.h"
#include "tests/Classes/scene/arena/ArenaFixture.h"

#include <gtest/gtest.h>

namespace arenatest {
namespace {

// The row height the scroll checks count in. The holder is three rows high, which makes 132.
constexpr float kRow = 44;
constexpr const char* kPath = "/qx_r_warmsg";

class CScollWarMsgTest : public ArenaTest {
protected:
    void SetUp() override
    {
        // The base must set up first, since the lines after it change its folder and the profile.
        // Country 2 is the one the polls are expected to send.
        ArenaTest::SetUp();
        folder = "countrywar/";
        profile()->m_countrytype = 2;
    }
    // A ticker over a holder of three rows, as the war tab builds it.
    CScollWarMsg* makeTicker(float rowHeight = kRow)
    {
        gx::GXNode* holder = gx::GXNode::create();
        holder->setContentSize(gx::GXSize(720, 3 * kRow));
        gx::GXNode* cell = gx::GXNode::create();
        cell->setContentSize(gx::GXSize(720, rowHeight));
        holder->addChild(cell);
        hub->addChild(holder, 2);
        auto* ticker = new CScollWarMsg();
        // InitWithNode gives the ticker a parent, so the release after it drops just the reference
        // from new. From then on a test gets rid of the ticker by removing the holder.
        ticker->InitWithNode(holder, cell);
        ticker->release();
        return ticker;
    }
    // Polls answered by the files in turn, the last one again and again.
    void serveInTurn(const std::vector<std::string>& files)
    {
        gxtest::FakeRoute route(kPath, CScollWarMsg::kPoll, folder + files.front());
        for (size_t i = 1; i < files.size(); ++i)
            route.laterFiles.push_back(folder + files[i]);
        server.addRoute(route);
    }
    static std::vector<int> ids(const CScollWarMsg* ticker)
    {
        std::vector<int> found;
        for (const WarMessage& message : ticker->GetMessages())
            found.push_back(message.id);
        return found;
    }
    static float offsetY(CScollWarMsg* ticker) { return ticker->GetTable()->getContentOffset().y; }
    // The MaxId of each recorded poll in the order sent, which shows how far the ticker had read
    // at each poll.
    std::vector<std::string> maxIds() const
    {
        std::vector<std::string> found;
        for (const gxtest::RecordedRequest& request : requestsTo(kPath))
            found.push_back(request.field("MaxId"));
        return found;
    }
};

TEST_F(CScollWarMsgTest, TheTickerIsATableThePlayerCannotScroll)
{
    CScollWarMsg* ticker = makeTicker();
    ASSERT_NE(ticker->GetTable(), nullptr);
    EXPECT_EQ(ticker->GetTable()->getParent(), ticker);
    EXPECT_NE(ticker->getParent(), nullptr);
    EXPECT_FALSE(ticker->GetTable()->isTouchEnabled());
    EXPECT_EQ(ticker->numberOfCellsInTableView(ticker->GetTable()), 0u);
    EXPECT_EQ(ticker->cellSizeForTable(ticker->GetTable()).height, kRow);
    EXPECT_FALSE(ticker->IsLoadingStarted());
    // Building the ticker sends nothing. Polling waits for StartLoadMessage.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(CScollWarMsgTest, PollsEveryFiveSecondsFromMaxIdZeroWithTheHighestIdSeen)
{
    // The first reply brings ids 7, 8 and 9, so the second poll asks from 9. The second reply
    // raises the highest id to 12, and the third poll asks from there.
    serveInTurn({"warmsg_unordered.xml", "warmsg_repeated.xml", "warmsg_empty.xml"});
    CScollWarMsg* ticker = makeTicker();
    ticker->StartLoadMessage();
    ticker->StartLoadMessage();
    ASSERT_TRUE(untilReplied(1));
    // 4.5 seconds stay short of the next poll, and the 0.6 added below pass the five-second mark.
    seconds(4.5f);
    EXPECT_EQ(requestsTo(kPath).size(), 1u) << "one poll for two starts, the next after 5 s";
    EXPECT_EQ(ids(ticker), (std::vector<int>{7, 8, 9}));
    seconds(0.6f);
    ASSERT_TRUE(untilReplied(2));
    EXPECT_EQ(ids(ticker), (std::vector<int>{7, 8, 9, 11, 12})) << "held and repeated ids are skipped";
    seconds(5.1f);
    ASSERT_TRUE(untilReplied(3));
    EXPECT_EQ(maxIds(), (std::vector<std::string>{"0", "9", "12"}));
    const std::vector<gxtest::RecordedRequest> polls = requestsTo(kPath);
    EXPECT_EQ(polls.front().field("Cmd"), "7700");
    EXPECT_EQ(polls.front().field("Country"), "2");
    EXPECT_EQ(CScollWarMsg::GetMaxMessageId(), 12);
    EXPECT_FALSE(hub->IsLoadingShown()) << "the ticker shows no overlay";
    EXPECT_TRUE(tips().empty());
}

TEST_F(CScollWarMsgTest, FiftyMessagesAndThreeMoreAreKeptThenTheNextReplyTrimsFirst)
{
    // The trim looks at the list as it stands before a reply is added. With 50 held, three more go
    // in uncut. With 53 held, the list is first cut to its last five, 49 to 53, and then takes 60
    // and 61, which leaves seven.
    serveInTurn({"warmsg_50.xml", "warmsg_3new.xml", "warmsg_2new.xml"});
    CScollWarMsg* ticker = makeTicker();
    ticker->StartLoadMessage();
    ASSERT_TRUE(untilReplied(1));
    EXPECT_EQ(ticker->GetMessages().size(), 50u);
    seconds(5.1f);
    ASSERT_TRUE(untilReplied(2));
    EXPECT_EQ(ticker->GetMessages().size(), 53u);
    seconds(5.1f);
    ASSERT_TRUE(untilReplied(3));
    EXPECT_EQ(ids(ticker), (std::vector<int>{49, 50, 51, 52, 53, 60, 61}));
    EXPECT_EQ(maxIds(), (std::vector<std::string>{"0", "50", "53"}));
}

TEST_F(CScollWarMsgTest, ATrimWithTwoNewRowsJumpsTwoRowsDownAndScrollsBackIn1point4Seconds)
{
    serveInTurn({"warmsg_empty.xml"});  // the polls that follow
    CScollWarMsg* ticker = makeTicker();
    EXPECT_TRUE(ticker->HandleReply(reply("warmsg_50.xml")));
    EXPECT_TRUE(ticker->HandleReply(reply("warmsg_3new.xml")));
    // Lets the earlier scrolling finish. At 0.7 seconds a row, even 53 rows need about 37 seconds.
    seconds(60);
    EXPECT_TRUE(ticker->HandleReply(reply("warmsg_2new.xml")));
    // Two new rows of 44 put the offset at -88. It is back at about -44 after 0.7 seconds and at 0
    // once 1.4 seconds have passed.
    EXPECT_EQ(offsetY(ticker), -2 * kRow);
    EXPECT_EQ(ticker->numberOfCellsInTableView(ticker->GetTable()), 7u);
    seconds(0.7f);
    EXPECT_NEAR(offsetY(ticker), -kRow, 2.0f);
    seconds(0.75f);
    EXPECT_EQ(offsetY(ticker), 0.0f);
}

TEST_F(CScollWarMsgTest, MessagesOutOfOrderShowInIdOrderWithTheCountriesDisplayNames)
{
    serveInTurn({"warmsg_empty.xml"});
    CScollWarMsg* ticker = makeTicker();
    ticker->HandleReply(reply("warmsg_unordered.xml"));
    EXPECT_EQ(ids(ticker), (std::vector<int>{7, 8, 9}));
    seconds(2.2f);  // the three rows scroll in
    std::vector<std::string> lines;
    for (unsigned int i = 0; i < 3; ++i) {
        gx::extension::GXTableViewCell* cell = ticker->GetTable()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr) << i;
        auto* line = dynamic_cast<CMsgCellView*>(cell->getChildByTag(CScollWarMsg::kRowTag));
        ASSERT_NE(line, nullptr) << i;
        lines.push_back(textOf(line->getNode("label_msg")));
    }
    // Message 7: Imaho of country 2 against Isotaka of country 4, 1 kill.
    EXPECT_EQ(lines[0], CProfileData::GetRealCountryName(2) + " Imaho defeated " +
                            CProfileData::GetRealCountryName(4) + " Isotaka (kills: 1)");
    // Written out in full on purpose: the check of the first row takes its country names from
    // GetRealCountryName and would follow along if that returned other names.
    EXPECT_EQ(lines[2], "Earth Kaede defeated Thunder Tekari (kills: 3)");
}

TEST_F(CScollWarMsgTest, ARefusalOrAnUnreadableReplyEndsThePollingForGoodAndSilently)
{
    for (const char* ending : {"warmsg_code4.xml", "warmsg_unordered_truncated.xml", "warmsg_50_truncated.xml"}) {
        SCOPED_TRACE(ending);
        // The request counts below start from zero for each ending, so the polls of the pass
        // before must be forgotten.
        server.clearRequests();
        serveInTurn({"warmsg_unordered.xml", ending});
        CScollWarMsg* ticker = makeTicker();
        ticker->StartLoadMessage();
        ASSERT_TRUE(untilReplied(1));
        seconds(5.1f);
        ASSERT_TRUE(untilReplied(2));
        EXPECT_FALSE(ticker->IsPolling());
        // Eleven seconds would hold two more polls. After them neither a new start nor a direct
        // LoadMessage may bring the polling back.
        seconds(11);
        ticker->StartLoadMessage();
        ticker->LoadMessage(0);
        frame(10);
        EXPECT_EQ(requestsTo(kPath).size(), 2u);
        EXPECT_EQ(ids(ticker), (std::vector<int>{7, 8, 9})) << "nothing changed";
        EXPECT_TRUE(tips().empty());
        ticker->getParent()->removeFromParentAndCleanup(true);
    }
}

TEST_F(CScollWarMsgTest, AFailedPollWaitsForTheTimeOutDialogsRetryWhichResumesThePolling)
{
    // The closing 2 makes the second request the one that fails. The files still count by request,
    // so the retry, as the third, gets the file with the repeated ids.
    gxtest::FakeRoute route(kPath, CScollWarMsg::kPoll, folder + "warmsg_unordered.xml", 200, 0,
                            gxtest::FakeRoute::Fault::None, "", 2);
    route.laterFiles = {folder + "warmsg_unordered.xml", folder + "warmsg_repeated.xml"};
    server.addRoute(route);
    CScollWarMsg* ticker = makeTicker();
    ticker->StartLoadMessage();
    ASSERT_TRUE(untilReplied(1));
    seconds(5.1f);
    ASSERT_TRUE(untilReplied(2));
    seconds(11);
    EXPECT_EQ(requestsTo(kPath).size(), 2u) << "no retry of its own";
    CTimeOutDlg* dialog = hub->GetTimeOutDlg();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getParent(), nullptr);
    const gx::GXPoint retry = centreOf(dialog->GetNode("ctrl_retry"));
    tap(retry.x, retry.y);
    ASSERT_TRUE(untilReplied(3));
    frame(2);
    EXPECT_EQ(ids(ticker), (std::vector<int>{7, 8, 9, 11, 12}));
    seconds(5.1f);
    ASSERT_TRUE(untilReplied(4));
    EXPECT_EQ(maxIds(), (std::vector<std::string>{"0", "9", "9", "12"})) << "the retry resends the failed poll";
}

TEST_F(CScollWarMsgTest, AReplyWithoutAListAddsNothingAndPollsOn)
{
    serveInTurn({"warmsg_empty.xml"});
    CScollWarMsg* ticker = makeTicker();
    ticker->StartLoadMessage();
    ASSERT_TRUE(untilReplied(1));
    EXPECT_TRUE(ticker->GetMessages().empty());
    // An empty table rests at 132, the full height of the three-row holder, and a reply without
    // messages must leave it there.
    EXPECT_EQ(offsetY(ticker), 3 * kRow) << "not moved";
    seconds(5.1f);
    ASSERT_TRUE(untilReplied(2));
    EXPECT_TRUE(ticker->IsPolling());
}

// Rows without height leave no distance to scroll. The messages must still be stored, but no
// action may start on the container.
TEST_F(CScollWarMsgTest, ARowOfNoHeightScrollsNothing)
{
    CScollWarMsg* ticker = makeTicker(0);
    const float before = offsetY(ticker);
    EXPECT_TRUE(ticker->HandleReply(reply("warmsg_unordered.xml")));
    EXPECT_EQ(ticker->GetMessages().size(), 3u);
    EXPECT_EQ(ticker->GetTable()->getContainer()->numberOfRunningActions(), 0u);
    EXPECT_EQ(offsetY(ticker), before);
}

TEST_F(CScollWarMsgTest, AFreshTickerStartsAgainFromMaxIdZero)
{
    serveInTurn({"warmsg_unordered.xml"});
    CScollWarMsg* first = makeTicker();
    first->HandleReply(reply("warmsg_repeated.xml"));
    EXPECT_EQ(CScollWarMsg::GetMaxMessageId(), 12);
    // Building the second ticker resets the shared highest id, even though the first is still in
    // place and had raised it to 12.
    CScollWarMsg* second = makeTicker();
    EXPECT_EQ(CScollWarMsg::GetMaxMessageId(), 0);
    second->StartLoadMessage();
    ASSERT_TRUE(untilReplied(1));
    EXPECT_EQ(maxIds(), std::vector<std::string>{"0"});
}

TEST_F(CScollWarMsgTest, AGoneTickerGetsNoReplyAndNoTimer)
{
    serveInTurn({"warmsg_unordered.xml"});
    // Gone with its next poll armed.
    CScollWarMsg* armed = makeTicker();
    armed->StartLoadMessage();
    ASSERT_TRUE(untilReplied(1));
    armed->getParent()->removeFromParentAndCleanup(true);
    // Longer than the five-second interval, so a timer that outlived the ticker would have sent
    // its poll by now.
    seconds(6);
    EXPECT_EQ(requestsTo(kPath).size(), 1u);
    // Gone with its poll in flight: the request keeps it until the reply.
    CScollWarMsg* flying = makeTicker();
    flying->StartLoadMessage();
    flying->getParent()->removeFromParentAndCleanup(true);
    ASSERT_TRUE(untilReplied(2));
    seconds(6);
    EXPECT_EQ(requestsTo(kPath).size(), 2u);
}

}  // namespace
}  // namespace arenatest
