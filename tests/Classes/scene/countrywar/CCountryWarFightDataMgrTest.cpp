/*
 * Drives the country war manager against canned server replies and checks when it attacks, what it
 * keeps of each result and what switches it off. Time reaches it either through direct TimerUpdate
 * calls or through the hub's own seconds, and an attack goes out only while it is active. Replies
 * then change the win and loss counts, the profile's silver and the fight handed out by
 * GetReadData. The fixture puts a new manager in the static instance for each test, so counts
 * start from zero.
 */
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "tests/Classes/scene/arena/ArenaFixture.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>

namespace arenatest {
namespace {

using Manager = CCountryWarFightDataMgr;

class CCountryWarFightDataMgrTest : public ArenaTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the folder set next must replace its own. Answer
        // files are then looked up under countrywar/.
        ArenaTest::SetUp();
        folder = "countrywar/";
        Manager::s_instance = new Manager();
        war = Manager::s_instance;
    }
    void TearDown() override
    {
        ArenaTest::TearDown();
        gxtest::dropInstance(Manager::s_instance);
    }
    size_t attacks() const { return requestsTo("/qx_w_war").size(); }
    // Ticks until the tick count is `count`; the attack requests sent at each tick.
    std::vector<int> tickTo(int count)
    {
        // Counting goes on from wherever the manager stands: tickTo(4) followed by tickTo(12) runs
        // ticks 5 to 12.
        std::vector<int> sentAt;
        while (war->GetTickCount() < count) {
            const size_t before = attacks();
            war->TimerUpdate(1);
            // Lets the replies to everything sent so far arrive before the next tick, so a late
            // one cannot blur which tick it belongs to.
            EXPECT_TRUE(untilReplied(server.requestCount()));
            if (attacks() > before)
                sentAt.push_back(war->GetTickCount());
        }
        return sentAt;
    }
    // One attack answered with the file, delivered.
    void attack(const char* file)
    {
        answer("/qx_w_war", 4102, file);
        const size_t sent = server.requestCount();
        // SendRequest does nothing while inactive, so the manager is switched on for the send and
        // put back afterwards if it was off. An already active one is left alone, so that a
        // switch-off seen later comes from the reply.
        const bool active = war->IsActive();
        war->Activate();
        war->SendRequest();
        if (!active)
            war->Inactivate();
        ASSERT_TRUE(untilReplied(sent + 1));
    }

    Manager* war = nullptr;
};

TEST_F(CCountryWarFightDataMgrTest, AttacksGoOnEverySixthTick)
{
    answer("/qx_w_war", 4102, "war_won.xml");
    EXPECT_TRUE(tickTo(4).empty());
    war->Activate();
    EXPECT_EQ(tickTo(12), (std::vector<int>{6, 12}));
    war->Inactivate();
    EXPECT_TRUE(tickTo(13).empty()) << "the ticks still count";
    // Switching on does not restart the count: after tick 13 the next attack falls on 18, not six
    // ticks later on 19.
    war->Activate();
    EXPECT_EQ(tickTo(18), std::vector<int>{18});
    const gxtest::RecordedRequest request = requestsTo("/qx_w_war")[0];
    EXPECT_EQ(request.field("Cmd"), "4102");
    EXPECT_EQ(request.body.find("Cmd=4102&"), 0u);
}

TEST_F(CCountryWarFightDataMgrTest, TheHubsSecondDrivesIt)
{
    answer("/qx_w_war", 4102, "war_won.xml");
    war->Activate();
    // The extra half second keeps the check clear of a tick boundary: six whole seconds have
    // passed and the seventh has not.
    seconds(6.5f);
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_EQ(war->GetTickCount(), 6);
    EXPECT_EQ(attacks(), 1u);
    EXPECT_TRUE(tips().empty()) << "no tip";
    EXPECT_FALSE(hub->IsLoadingShown()) << "no overlay";
}

TEST_F(CCountryWarFightDataMgrTest, EachReplyIsRecordedOrSwitchesOffAsItSays)
{
    // The rows build on each other, so their order matters. Wins and losses are running totals,
    // while silver is the gain from that reply alone. An unrecorded reply keeps the earlier
    // fight's name and kills, as war_code7.xml still shows Rival with 3.
    const struct {
        const char* file;
        bool recorded;
        bool active;
        int wins;
        int losses;
        const char* name;
        int kills;
        int silver;
    } cases[] = {
        {"war_won.xml", true, true, 1, 0, "Rival", 3, 100},
        {"war_code7.xml", false, true, 1, 0, "Rival", 3, 0},
        {"war_lost.xml", true, true, 1, 1, "Kaede", 0, 100},
        {"war_rest0.xml", true, false, 2, 1, "Hoshi", 2, 100},
        {"war_150006.xml", false, false, 2, 1, "Hoshi", 2, 0},
    };
    CFightResultData* last = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // An earlier row may have switched the manager off, as war_rest0.xml does, so each starts
        // active and the state checked below is the work of its own reply.
        war->Activate();
        const int silver = profile()->m_silver;
        attack(c.file);
        EXPECT_EQ(war->IsActive(), c.active);
        EXPECT_EQ(war->GetAutoWinCount(), c.wins);
        EXPECT_EQ(war->GetAutoLoseCount(), c.losses);
        EXPECT_EQ(war->GetPlayerName(), c.name);
        EXPECT_EQ(profile()->m_silver, silver + c.silver);
        CFightResultData* fight = war->GetReadData();
        ASSERT_NE(fight, nullptr);
        // A recorded reply yields a new object, an unrecorded one the same pointer as before. The
        // null start makes the first row count as new.
        EXPECT_EQ(fight != last, c.recorded);
        EXPECT_EQ(fight->GetFightType(), 2);
        EXPECT_EQ(fight->GetExtData("feat"), 10);
        EXPECT_EQ(fight->GetExtData("kills"), c.kills);
        last = fight;
    }
    EXPECT_TRUE(tips().empty()) << "no tip, whatever the reply";
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(CCountryWarFightDataMgrTest, TheReadFightStaysUntilANewOneComes)
{
    EXPECT_EQ(war->GetReadData(), nullptr) << "before any attack";
    attack("war_won.xml");
    CFightResultData* first = war->GetReadData();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(war->GetReadData(), first) << "asked twice";
    attack("war_lost.xml");
    CFightResultData* second = war->GetReadData();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->IsWin());
    // Recorded twice without a read between: the unread one is freed when replaced.
    attack("war_won.xml");
    attack("war_won.xml");
    EXPECT_NE(war->GetReadData(), second);
}

TEST_F(CCountryWarFightDataMgrTest, InactiveItSendsNothingAndTwoRequestsMayBeInFlight)
{
    war->SendRequest();
    EXPECT_TRUE(untilReplied(server.requestCount()));
    EXPECT_EQ(attacks(), 0u);
    answer("/qx_w_war", 4102, "war_won.xml");
    war->Activate();
    war->SendRequest();
    war->SendRequest();
    // The total is 2 because the inactive call above sent nothing. Both sends go out before either
    // reply is awaited, and each reply counts as a win.
    ASSERT_TRUE(untilReplied(2));
    EXPECT_EQ(attacks(), 2u);
    EXPECT_EQ(war->GetAutoWinCount(), 2);
}

TEST_F(CCountryWarFightDataMgrTest, AFailedAttackWaitsForTheRetryAndIsRecordedThen)
{
    answer("/qx_w_war", 4102, "war_won.xml", 1);
    war->Activate();
    war->SendRequest();
    // The dialog object alone is not enough; having a parent shows it has been put on display.
    ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg() && hub->GetTimeOutDlg()->getParent(); }));
    EXPECT_EQ(war->GetAutoWinCount(), 0);
    hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
    // Waits on the win count, which moves only once the retried attack's reply has been handled.
    ASSERT_TRUE(until([&] { return war->GetAutoWinCount() == 1; }));
    EXPECT_NE(war->GetReadData(), nullptr);
}

TEST_F(CCountryWarFightDataMgrTest, AnUnreadableReplyChangesNothing)
{
    // Paths start from the countrywar/ folder, so this steps up to reach the arena file.
    answer("/qx_w_war", 4102, "../arena/malformed.xml");
    war->Activate();
    war->SendRequest();
    ASSERT_TRUE(untilReplied(1));
    EXPECT_TRUE(war->IsActive());
    EXPECT_EQ(war->GetReadData(), nullptr);
    EXPECT_TRUE(tips().empty());
}

}  // namespace
}  // namespace arenatest
