/*
 * Drives the war progress dialog against a fake server: a test registers the replies, opens the
 * dialog on the hub in a chosen war state, waits for the replies and then reads the nodes. The two
 * country lists share one route, so the order of the requests decides which file is answered. The
 * chest has a route of its own, and a claim shows in the profile's silver and in the reward
 * animation. Replies have to be registered before the dialog opens, because opening it already
 * sends the first list request.
 */
#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarProgressDialog.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/arena/ArenaFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace arenatest {
namespace {

using Dialog = CCountryWarProgressDialog;
constexpr const char* kRanks = "/qx_r_countryrank";
constexpr const char* kChest = "/qx_w_warresult";
// The two ids come back as the Country field of the list requests, "0" and then "3". The headlines
// call country 3 Fire.
constexpr int kMine = 0;
constexpr int kEnemy = 3;

class CCountryWarProgressDialogTest : public ArenaTest {
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        // Prefix for the reply files, so the tests can name them without a directory.
        folder = "countrywar/";
        gx::GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ccbResources/adventure.plist");
    }
    // My side's list from the first file, the enemy's from the second.
    void serveSides(const std::string& mine, const std::string& enemy)
    {
        // Both sides ask the same path with the same command and differ only in Country, so one
        // route has to answer by order.
        gxtest::FakeRoute route(kRanks, Dialog::kRankList, folder + mine);
        route.laterFiles.push_back(folder + enemy);
        server.addRoute(route);
    }
    // The ids and the state are set before init, as the headline is read right after this call,
    // with no frame run in between.
    Dialog* open(COUNTRY_WAR_RESULT_STATE state)
    {
        auto* dialog = new Dialog();
        dialog->SetMyCountryId(kMine);
        dialog->SetEnemyCountryId(kEnemy);
        dialog->SetCountryWarResultState(state);
        dialog->init();
        hub->AddDialog(dialog, 3);
        // Gives up the reference from new. The hub then keeps the dialog alive, so the returned
        // pointer is good until the dialog is removed.
        dialog->release();
        return dialog;
    }
    // With a side, the format takes the side first and then the row: "icon_%s_country_player%d"
    // with "my" and 1 gives icon_my_country_player1. A node that does not exist counts as not
    // shown, just like a hidden one.
    static bool shown(Dialog* dialog, const char* format, int row, const char* side = nullptr)
    {
        char name[64];
        if (side)
            std::snprintf(name, sizeof name, format, side, row);
        else
            std::snprintf(name, sizeof name, format, row);
        gx::GXNode* node = dialog->GetNode(name);
        return node && node->isVisible();
    }
    // Takes the side before the row, the other way round from shown().
    static std::string cell(Dialog* dialog, const char* format, const char* side, int row)
    {
        char name[64];
        std::snprintf(name, sizeof name, format, side, row);
        return textOf(dialog->GetNode(name));
    }
    // Rows 1 to 6 of a side showing their name.
    static std::vector<bool> filled(Dialog* dialog, const char* side)
    {
        std::vector<bool> rows;
        for (int row = 1; row <= 6; ++row) {
            const bool icon = shown(dialog, "icon_%s_country_player%d", row, side);
            const bool name = shown(dialog, "label_%s_country_player%d", row, side);
            const bool kills = shown(dialog, "label_killed_%s_country_player%d", row, side);
            // Icon, name and kills of a row have to appear or vanish together, so the name alone
            // can stand for the row. A non-fatal check is needed because gtest's ASSERT macros
            // work only in functions returning void.
            EXPECT_TRUE(icon == name && name == kills) << side << " row " << row;
            rows.push_back(name);
        }
        return rows;
    }
};

TEST_F(CCountryWarProgressDialogTest, TheHeadlineNamesTheEnemyWithTheResult)
{
    serveSides("countryrank_4.xml", "countryrank_6.xml");
    const struct {
        COUNTRY_WAR_RESULT_STATE state;
        const char* headline;
        bool win;
        bool lose;
    } cases[] = {
        {E_COUNTRY_WAR_WON, "Victory! We beat Fire.", true, false},
        {E_COUNTRY_WAR_LOST, "Defeat: Fire won the war.", false, true},
        {E_COUNTRY_WAR_IN_PROGRESS, "The war against Fire goes on.", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headline);
        Dialog* dialog = open(c.state);
        EXPECT_EQ(textOf(dialog->GetNode("label_progress_info")), c.headline);
        EXPECT_EQ(dialog->GetNode("sprite_win_result")->isVisible(), c.win);
        EXPECT_EQ(dialog->GetNode("sprite_lose_result")->isVisible(), c.lose);
        // Checked before a frame has run, while neither list has been handled.
        for (int row = 1; row <= 6; ++row)
            EXPECT_FALSE(shown(dialog, "node_container%d", row)) << "hidden until both lists are in";
        // The animation exists from the start but is hidden, so the claim tests can tell by its
        // visibility whether it was played.
        ASSERT_NE(dialog->GetRewardAnim(), nullptr);
        EXPECT_FALSE(dialog->GetRewardAnim()->isVisible());
        EXPECT_EQ(dialog->GetRewardAnim()->getParent(), dialog->GetNode("layer_anim"));
        // The request log is not cleared between the cases, so the number to wait for is taken
        // from the server and not written as a constant.
        ASSERT_TRUE(untilReplied(server.requestCount()));
        frame(2);
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(CCountryWarProgressDialogTest, MySideIsAskedFirstThenTheEnemysAndBothFillTheirRows)
{
    serveSides("countryrank_4.xml", "countryrank_6.xml");
    Dialog* dialog = open(E_COUNTRY_WAR_IN_PROGRESS);
    EXPECT_TRUE(hub->IsLoadingShown());
    ASSERT_TRUE(untilReplied(2));
    frame(2);
    const std::vector<gxtest::RecordedRequest> asked = requestsTo(kRanks);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].field("Cmd"), "4203");
    EXPECT_EQ(asked[0].field("Page"), "1");
    EXPECT_EQ(asked[0].field("Country"), "0");
    EXPECT_EQ(asked[1].field("Cmd"), "4203");
    EXPECT_EQ(asked[1].field("Page"), "1");
    EXPECT_EQ(asked[1].field("Country"), "3");
    EXPECT_FALSE(hub->IsLoadingShown());
    EXPECT_FALSE(dialog->IsLoadingMySide());
    for (int row = 1; row <= 6; ++row)
        EXPECT_TRUE(shown(dialog, "node_container%d", row)) << row;
    // Four entries fill rows 1 to 4 and leave 5 and 6 empty, while the enemy's six fill every row.
    EXPECT_EQ(filled(dialog, "my"), (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(filled(dialog, "enemy"), std::vector<bool>(6, true));
    const UserRankData& first = dialog->GetMyList().front();
    EXPECT_EQ(cell(dialog, "label_%s_country_player%d", "my", 1), first.nick);
    EXPECT_EQ(cell(dialog, "label_killed_%s_country_player%d", "my", 1), std::to_string(first.value));
    EXPECT_EQ(cell(dialog, "label_killed_%s_country_player%d", "enemy", 6), "58");
}

TEST_F(CCountryWarProgressDialogTest, OnlyTheFirstSixOfALongerListShow)
{
    serveSides("countryrank_6.xml", "countryrank_8.xml");
    Dialog* dialog = open(E_COUNTRY_WAR_WON);
    ASSERT_TRUE(untilReplied(2));
    frame(2);
    ASSERT_EQ(dialog->GetEnemyList().size(), 8u);
    EXPECT_EQ(filled(dialog, "enemy"), std::vector<bool>(6, true));
    // Rows count from 1 and the list from 0: row 6 shows entry 5, and entries 6 and 7 stay in the
    // list without a row.
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(cell(dialog, "label_%s_country_player%d", "enemy", row), dialog->GetEnemyList()[row - 1].nick);
}

TEST_F(CCountryWarProgressDialogTest, AFailedFirstListStopsTheChainWithItsRowsHidden)
{
    // A refusal shows the server's code as its tip, while a reply that cannot be parsed shows the
    // client's own id.
    const struct {
        const char* file;
        std::string tip;
    } cases[] = {
        {"countryrank_code3.xml", "3"},
        {"countryrank_4_truncated.xml", std::to_string(CShowTipView::kUnreadableReplyId)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Starts the count again, so that waiting for one reply means the reply of this case.
        server.clearRequests();
        serveSides(c.file, "countryrank_6.xml");
        Dialog* dialog = open(E_COUNTRY_WAR_LOST);
        ASSERT_TRUE(untilReplied(1));
        // Leaves time for a second request to go out. Counting straight after the reply would
        // prove little.
        seconds(1);
        EXPECT_EQ(requestsTo(kRanks).size(), 1u) << "no enemy request";
        EXPECT_EQ(tips().back(), c.tip);
        EXPECT_TRUE(dialog->IsLoadingMySide());
        for (int row = 1; row <= 6; ++row)
            EXPECT_FALSE(shown(dialog, "node_container%d", row));
        EXPECT_FALSE(hub->IsLoadingShown());
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(CCountryWarProgressDialogTest, EachChestTapClaimsOnceAndShowsTheSilver)
{
    serveSides("countryrank_4.xml", "countryrank_6.xml");
    answer(kChest, Dialog::kChest, "warresult_chest.xml");
    Dialog* dialog = open(E_COUNTRY_WAR_WON);
    ASSERT_TRUE(untilReplied(2));
    // Read once before the taps, so the sums add up: silver + 2500 after the first tap and silver
    // + 5000 after the second.
    const int silver = profile()->m_silver;
    for (int tap = 1; tap <= 2; ++tap) {
        SCOPED_TRACE(tap);
        // Empties the sound log, so that the next take holds just the sound of this tap.
        sound->take();
        tapNode(dialog->GetNode("button_chest"));
        EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
        // The two list replies come first, so the claims are replies 3 and 4.
        ASSERT_TRUE(untilReplied(2 + tap));
        frame(2);
        EXPECT_EQ(requestsTo(kChest).size(), static_cast<size_t>(tap));
        EXPECT_EQ(profile()->m_silver, silver + 2500 * tap);
        EXPECT_TRUE(dialog->GetRewardAnim()->isVisible());
        EXPECT_EQ(textOf(dialog->GetRewardAnim()->GetNode("label_rewardvalue")), "2500");
        EXPECT_TRUE(dialog->GetNode("button_chest")->isVisible()) << "the chest stays";
    }
    EXPECT_EQ(requestsTo(kChest).front().field("Cmd"), "8200");
}

TEST_F(CCountryWarProgressDialogTest, WithoutTheSilverPictureTheRewardComesWithoutTheAnimation)
{
    serveSides("countryrank_4.xml", "countryrank_6.xml");
    answer(kChest, Dialog::kChest, "warresult_chest.xml");
    Dialog* dialog = open(E_COUNTRY_WAR_IN_PROGRESS);
    ASSERT_TRUE(untilReplied(2));
    // Taken away after the lists are in and before the claim: the silver must still be credited,
    // while the animation stays hidden.
    gx::GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("experience_16");
    const int silver = profile()->m_silver;
    dialog->onChestClick(nullptr, 0);
    ASSERT_TRUE(untilReplied(3));
    frame(2);
    EXPECT_EQ(profile()->m_silver, silver + 2500);
    EXPECT_FALSE(dialog->GetRewardAnim()->isVisible());
}

TEST_F(CCountryWarProgressDialogTest, ARefusedOrUnreadableClaimChangesNothing)
{
    for (const char* file : {"warresult_code3.xml", "warresult_chest_truncated.xml"}) {
        SCOPED_TRACE(file);
        server.clearRequests();
        serveSides("countryrank_4.xml", "countryrank_6.xml");
        answer(kChest, Dialog::kChest, file);
        Dialog* dialog = open(E_COUNTRY_WAR_IN_PROGRESS);
        ASSERT_TRUE(untilReplied(2));
        // Read anew in each pass, after both lists and before the claim, so the comparison covers
        // the claim alone.
        const int silver = profile()->m_silver;
        dialog->onChestClick(nullptr, 0);
        ASSERT_TRUE(untilReplied(3));
        frame(2);
        EXPECT_EQ(profile()->m_silver, silver);
        EXPECT_FALSE(dialog->GetRewardAnim()->isVisible());
        EXPECT_FALSE(tips().empty());
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(CCountryWarProgressDialogTest, CloseClicksAndALateReplyReachesNoClosedDialog)
{
    serveSides("countryrank_4.xml", "countryrank_6.xml");
    // This local hides the helper shown() for the rest of the test.
    Dialog* shown = open(E_COUNTRY_WAR_IN_PROGRESS);
    ASSERT_TRUE(untilReplied(2));
    sound->take();
    tapNode(shown->GetNode("btn_close"));
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    EXPECT_EQ(dialog<Dialog>(), nullptr);

    server.clearRequests();
    // Opened and removed without a frame in between, so the first list request is still under way
    // when its dialog goes.
    open(E_COUNTRY_WAR_IN_PROGRESS)->removeFromParentAndCleanup(true);
    ASSERT_TRUE(untilReplied(1));
    seconds(1);
    // A reply that reached the closed dialog would have asked for the enemy's side.
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_EQ(requestsTo(kRanks).size(), 1u) << "the reply went nowhere";
}

}  // namespace
}  // namespace arenatest
