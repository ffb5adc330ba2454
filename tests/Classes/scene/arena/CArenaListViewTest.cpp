/*
 * Checks the arena screen from its list reply to its fights and its chest. The list reply sets the
 * state, the opponents and both countdowns, so a test opens the arena with a fitting list file,
 * scripts the write route it needs and then taps or calls the handler. Results are read from the
 * server's log, the tips, the profile and the views put on the hub. A fight or a chest that
 * succeeds asks for the list again, so those tests wait for two replies after the action, while a
 * refused fight brings one.
 */
#include "Classes/fight/CDialogShowBox.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/arena/CArenaCdDialogView.h"
#include "Classes/scene/sublayer/arena/CArenaListView.h"
#include "Classes/scene/sublayer/arena/COpponentCardView.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "tests/Classes/scene/arena/ArenaFixture.h"

#include <gtest/gtest.h>

namespace arenatest {
namespace {

using Arena = CArenaListView;

class CArenaListViewTest : public ArenaTest {
protected:
    bool chestEnabled(Arena* arena)
    {
        // A missing node, or one that is no control, counts as disabled.
        auto* chest = dynamic_cast<gx::extension::GXControl*>(arena->getNode("btn_chest"));
        return chest && chest->isEnabled();
    }
    std::string label(Arena* arena, const char* name) { return textOf(arena->getNode(name)); }
    // Taps the fight area of a shown row.
    void tapFight(int row)
    {
        COpponentCardView* card = cardAt(row);
        ASSERT_NE(card, nullptr);
        tapNode(card->getNode("btn_fight"));
    }
};

TEST_F(CArenaListViewTest, TheStateComesFromTheFightsLeftAndTheCoolDown)
{
    // Having no fights left and being ready both go without a panel; the cool-down state is the
    // one that brings it.
    const struct {
        const char* list;
        Arena::ARENA_STATE state;
        bool panel;
    } cases[] = {
        {"list_notimes.xml", Arena::E_ARENA_NO_TIMES, false},
        {"list_ready.xml", Arena::E_ARENA_READY, false},
        {"list_cooldown.xml", Arena::E_ARENA_COOLDOWN, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Arena* arena = openArena(c.list);
        ASSERT_NE(arena, nullptr);
        EXPECT_EQ(arena->GetArenaState(), c.state);
        CArenaCdDialogView* panel = arena->GetCdPanel();
        ASSERT_EQ(panel != nullptr, c.panel);
        if (panel) {
            EXPECT_EQ(panel->getParent(), arena);
            EXPECT_EQ(panel->getZOrder(), Arena::kCdPanelZ);
            EXPECT_TRUE(hubtest::samePoint(panel->getPosition(), gx::GXPoint(arena->getContentSize().width / 2,
                                                                               arena->getContentSize().height / 2)));
            // The anchor is the middle of the panel's right edge. Placed at the arena's centre, a
            // panel 400 wide reaches from 400 left of the centre up to the centre.
            EXPECT_TRUE(hubtest::samePoint(panel->getAnchorPoint(), gx::GXPoint(1, 0.5f)));
        }
        // Leaving for the default menu lets the next case open a new arena, so no state or panel
        // is carried over from this one.
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(CArenaListViewTest, WithoutFightsLeftATapShowsTheTipAndSendsNothing)
{
    Arena* arena = openArena("list_notimes.xml");
    ASSERT_NE(arena, nullptr);
    const size_t sent = server.requestCount();
    // Drops the sounds of the opening, so that the click is the single entry left to compare.
    sound->take();
    tapFight(0);
    frame(2);
    EXPECT_EQ(tips().back(), "118");
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    // The screen decides this by itself from the fights left in the list; the server is not asked.
    EXPECT_EQ(server.requestCount(), sent);
}

TEST_F(CArenaListViewTest, OpponentsAreShownByRank)
{
    Arena* arena = openArena("list_ready.xml");
    ASSERT_NE(arena, nullptr);
    ASSERT_EQ(arena->GetOpponents().size(), 3u);
    // Ordered by number and not by text, where "12" would come before "3".
    const char* const ranks[] = {"3", "7", "12"};
    for (int row = 0; row < 3; ++row) {
        COpponentCardView* card = cardAt(row);
        ASSERT_NE(card, nullptr) << row;
        EXPECT_EQ(textOf(card->getNode("label_rank")), ranks[row]);
    }
    COpponentCardView* first = cardAt(0);
    EXPECT_EQ(textOf(first->getNode("label_name")), "Rival 3");
    EXPECT_EQ(textOf(first->getNode("label_level")), "23");
    EXPECT_EQ(textOf(first->getNode("label_exp_gain")), "33");
    EXPECT_EQ(textOf(first->getNode("label_coin_gain")), "303");
    // The arena and the card both have a node called label_rank. This one, looked up on the arena,
    // is the arena's own, not an opponent's.
    EXPECT_EQ(label(arena, "label_rank"), "12");
    EXPECT_EQ(label(arena, "label_remain_times"), "3/5");
}

TEST_F(CArenaListViewTest, RankThousandOpensTheChestLogicAndThousandAndOneDoesNot)
{
    // Rank 1000 is the last one that may open the chest. There is no waiting time here, so the
    // button is enabled straight away.
    Arena* arena = openArena("list_rank1000.xml");
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->IsChestAllowed());
    EXPECT_TRUE(chestEnabled(arena));
    hub->ChangeToSub(E_DEFAULTMENU);
    seconds(1);
    arena = openArena("list_rank1001.xml");
    ASSERT_NE(arena, nullptr);
    EXPECT_FALSE(arena->IsChestAllowed());
    EXPECT_FALSE(chestEnabled(arena));
    // The time is already zero, which shows that the rank alone keeps this chest shut.
    EXPECT_EQ(label(arena, "label_resttime"), "00:00:00");
}

TEST_F(CArenaListViewTest, TheChestCountsDownAndOpensAtZero)
{
    Arena* arena = openArena("list_pack3661.xml");
    ASSERT_NE(arena, nullptr);
    // Again, so that the countdown starts at the reply.
    arena->LoadList();
    ASSERT_TRUE(untilReplied(server.requestCount()));
    // 3661 seconds are 3600 + 60 + 1, shown as one hour, one minute and one second.
    EXPECT_EQ(label(arena, "label_resttime"), "01:01:01");
    EXPECT_FALSE(chestEnabled(arena));
    seconds(1.1f);
    EXPECT_EQ(label(arena, "label_resttime"), "01:01:00");
    // Steps the timer by hand to save an hour of frames. The count stands at 3660 after the tick
    // above, and 3659 steps leave 1.
    for (int s = 0; s < 3659; ++s)
        arena->TimerUpdate(1);
    EXPECT_EQ(label(arena, "label_resttime"), "00:00:01");
    EXPECT_FALSE(chestEnabled(arena));
    seconds(1.1f);
    EXPECT_EQ(label(arena, "label_resttime"), "00:00:00");
    EXPECT_TRUE(chestEnabled(arena));
    // Two more seconds must neither take the count below zero nor change the label.
    seconds(2);
    EXPECT_EQ(label(arena, "label_resttime"), "00:00:00") << "stopped";
}

TEST_F(CArenaListViewTest, ALaterListUpdatesThePanelAndOneWithoutCoolDownRemovesIt)
{
    Arena* arena = openArena("list_cooldown300.xml");
    ASSERT_NE(arena, nullptr);
    CArenaCdDialogView* panel = arena->GetCdPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(reloadList(arena, "list_cooldown100.xml"));
    // A later cool-down goes into the panel that is already there. A new one would lose an open
    // confirmation and be stacked on the old.
    EXPECT_EQ(arena->GetCdPanel(), panel) << "the same panel";
    // The panel counts down each second of the frames run while the reply
    // came, which a loaded machine may make one.
    const int rest = panel->GetRestTime();
    EXPECT_TRUE(rest == 100 || rest == 99) << rest;
    // 100 seconds are one minute and 40 seconds; one tick less gives 39.
    EXPECT_EQ(textOf(panel->getNode("label_time")), rest == 100 ? "00:01:40" : "00:01:39");
    ASSERT_TRUE(reloadList(arena, "list_ready.xml"));
    EXPECT_EQ(arena->GetCdPanel(), nullptr);
    EXPECT_EQ(arena->GetArenaState(), Arena::E_ARENA_READY);
}

TEST_F(CArenaListViewTest, TheDoorOpensOnAFirstReplyWithAnErrorCode)
{
    Arena* arena = openArena("list_code5.xml");
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->IsOpened());
    EXPECT_EQ(tips().back(), "5");
    EXPECT_TRUE(arena->GetOpponents().empty());
    // The refused reply sets no state, so this is the value the arena had before it.
    EXPECT_EQ(arena->GetArenaState(), Arena::E_ARENA_READY) << "kept";
}

TEST_F(CArenaListViewTest, AFightIsSentPresentedAndTheListReloaded)
{
    Arena* arena = openArena("list_ready.xml");
    ASSERT_NE(arena, nullptr);
    answer("/qx_w_sport", 8200, "fight_won.xml");
    // Read before the fight, so the check below measures the reward of 100 and not a fixed total.
    const int silver = profile()->m_silver;
    // Row 1 is the second opponent by rank, which in this list is rank 7, the value expected in
    // ToRank.
    tapFight(1);
    // Three replies in all: the first list, the fight and the list asked for again after it.
    ASSERT_TRUE(untilReplied(3));
    const std::vector<gxtest::RecordedRequest> fights = requestsTo("/qx_w_sport");
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].field("ToRank"), "7");
    const std::string body = fights[0].body;
    // Position 0 fixes the start of the body and its order: Cmd first, then ToRank, then whatever
    // follows.
    EXPECT_EQ(body.find("Cmd=8200&ToRank=7&"), 0u) << body;
    EXPECT_EQ(serverLog(), (std::vector<std::string>{"/qx_r_sport 8100", "/qx_w_sport 8200", "/qx_r_sport 8100"}));
    std::vector<CRoundFightView*> replays = onHub<CRoundFightView>();
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(replays[0]->getZOrder(), COpponentCardView::kReplayZ);
    EXPECT_EQ(profile()->m_silver, silver + 100);
    EXPECT_FALSE(hub->IsLoadingShown()) << "closed by the reload's reply";
}

TEST_F(CArenaListViewTest, ARefusedFightShowsItsCodeAndPresentsNothing)
{
    Arena* arena = openArena("list_ready.xml");
    ASSERT_NE(arena, nullptr);
    answer("/qx_w_sport", 8200, "fight_code5.xml");
    tapFight(0);
    // Two replies, the list and the refused fight. A reload would be a third request, which the
    // last check rules out.
    ASSERT_TRUE(untilReplied(2));
    frame(2);
    EXPECT_EQ(tips().back(), "5");
    EXPECT_TRUE(onHub<CRoundFightView>().empty());
    EXPECT_EQ(requestsTo("/qx_r_sport").size(), 1u) << "no reload";
}

TEST_F(CArenaListViewTest, DuringTheCoolDownAFightAreaDoesNothing)
{
    Arena* arena = openArena("list_cooldown300.xml");
    ASSERT_NE(arena, nullptr);
    const size_t sent = server.requestCount();
    const size_t shown = tips().size();
    COpponentCardView* card = cardAt(0);
    ASSERT_NE(card, nullptr);
    // Calls the card directly and not by a tap, so the result does not depend on what lies over
    // the row. Neither a request nor a tip may follow.
    card->fight();
    frame(2);
    EXPECT_EQ(server.requestCount(), sent);
    EXPECT_EQ(tips().size(), shown);
}

TEST_F(CArenaListViewTest, ThePressedLookFollowsTheFingerOnTheFightArea)
{
    Arena* arena = openArena("list_ready.xml");
    ASSERT_NE(arena, nullptr);
    COpponentCardView* card = cardAt(0);
    ASSERT_NE(card, nullptr);
    gx::GXNode* area = card->getNode("btn_fight");
    const gx::GXPoint at = centreOf(area);
    // The press marks the touched node with a tagged child, and the cancel has to take that child
    // away again.
    card->ClickBegin(at);
    EXPECT_EQ(card->GetPressedNode(), area);
    EXPECT_NE(area->getChildByTag(COpponentCardView::kPressedTag), nullptr);
    card->ClickCancel();
    EXPECT_EQ(area->getChildByTag(COpponentCardView::kPressedTag), nullptr);
    card->ClickBegin(centreOf(card->getNode("label_name")));
    EXPECT_EQ(card->GetPressedNode(), nullptr) << "outside the area";
}

TEST_F(CArenaListViewTest, TheResultsCloseStartsTheArenaMusic)
{
    Arena* arena = openArena("list_ready.xml");
    ASSERT_NE(arena, nullptr);
    sound->take();
    arena->onMenuCallBack(nullptr);
    // The order matters: effects and music are stopped first, or the stop would silence the arena
    // music just started.
    EXPECT_EQ(sound->take(), (std::vector<std::string>{"stop effects", "stop music", "music 13 looping"}));
}

TEST_F(CArenaListViewTest, TheChestSaysWhyItIsShutAndOpensWhenItMay)
{
    Arena* arena = openArena("list_rank1001.xml");
    ASSERT_NE(arena, nullptr);
    // Two reasons keep the chest shut and each has its own tip: 173 for a rank beyond the limit,
    // 174 for time still to wait. Neither sends a request.
    arena->onClickChest(nullptr, 0);
    EXPECT_EQ(tips().back(), "173");
    hub->ChangeToSub(E_DEFAULTMENU);
    seconds(1);
    arena = openArena("list_pack3661.xml");
    ASSERT_NE(arena, nullptr);
    arena->onClickChest(nullptr, 0);
    EXPECT_EQ(tips().back(), "174");
    EXPECT_TRUE(requestsTo("/qx_w_sportpack").empty());

    hub->ChangeToSub(E_DEFAULTMENU);
    seconds(1);
    arena = openArena("list_ready.xml");
    ASSERT_NE(arena, nullptr);
    answer("/qx_w_sportpack", 8300, "chest.xml");
    const int gold = profile()->m_gold;
    const size_t sent = server.requestCount();
    tapNode(arena->getNode("btn_chest"));
    // Two more replies: the chest itself and the list that is loaded again after it.
    ASSERT_TRUE(untilReplied(sent + 2));
    EXPECT_EQ(requestsTo("/qx_w_sportpack").size(), 1u);
    const std::vector<std::string> log = serverLog();
    EXPECT_EQ(log[log.size() - 2], "/qx_w_sportpack 8300");
    EXPECT_EQ(log.back(), "/qx_r_sport 8100") << "reloaded";
    EXPECT_EQ(tips().back(), "119");
    EXPECT_EQ(profile()->m_gold, gold + 20);
    std::vector<CDialogShowBox*> boxes = onHub<CDialogShowBox>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getZOrder(), 6);
    // The header must follow the profile after the reward of 20 gold, without the arena being
    // opened anew.
    EXPECT_EQ(textOf(arena->getNode("label_goldval")), std::to_string(profile()->m_gold)) << "the header";
}

TEST_F(CArenaListViewTest, ATimedOutListWaitsForItsRetryAndLosesNothing)
{
    // The first list request fails. openArena() is no use here, as it waits for an arena that does
    // not come up before the retry.
    answer("/qx_r_sport", 8100, "list_ready.xml", 1);
    hub->ChangeToSub(E_ARENAVIEW);
    ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg() && hub->GetTimeOutDlg()->getParent(); }));
    EXPECT_EQ(dynamic_cast<Arena*>(hub->GetCurrentSubMenu()), nullptr) << "hidden until a reply";
    hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
    ASSERT_TRUE(until([&] { return dynamic_cast<Arena*>(hub->GetCurrentSubMenu()) != nullptr; }));
    // The failed request and its retry. A third would mean that the list had been asked for twice
    // after the retry.
    ASSERT_TRUE(untilReplied(2));
    auto* arena = dynamic_cast<Arena*>(hub->GetCurrentSubMenu());
    EXPECT_EQ(arena->GetOpponents().size(), 3u);
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(CArenaListViewTest, ARequestThatTimesOutIsRetriedWithTheOverlayGoneAfter)
{
    Arena* arena = openArena("list_ready.xml");
    ASSERT_NE(arena, nullptr);
    // Each case fails its first request and lets the retry succeed. They share one arena, so each
    // has to leave the screen usable for the next.
    const struct {
        const char* path;
        int cmd;
        const char* file;
        std::function<void()> send;
    } cases[] = {
        {"/qx_r_sport", 8100, "list_ready.xml", [&] {
             // The reload is started by the test itself, so the overlay is put up by hand to have
             // something for the retry to close.
             hub->ShowLoadingDlg();
             arena->LoadList();
         }},
        {"/qx_w_sportpack", 8300, "chest.xml", [&] { arena->onClickChest(nullptr, 0); }},
        {"/qx_w_sport", 8200, "fight_won.xml", [&] { cardAt(0)->fight(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        answer(c.path, c.cmd, c.file, 1);
        c.send();
        ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg() && hub->GetTimeOutDlg()->getParent(); }));
        // Counted once the dialog is up, so the failed request is included and the wait below ends
        // with the retry, not with the first try.
        const size_t before = requestsTo(c.path).size();
        hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
        ASSERT_TRUE(until([&] { return requestsTo(c.path).size() > before; }));
        ASSERT_TRUE(untilReplied(server.requestCount()));
        // A chest or fight reply asks for the list again. The frames let that request go out, and
        // the second wait then covers its reply.
        frame(2);
        ASSERT_TRUE(untilReplied(server.requestCount()));
        EXPECT_FALSE(hub->IsLoadingShown());
        arena = dynamic_cast<Arena*>(hub->GetCurrentSubMenu());
        ASSERT_NE(arena, nullptr);
        EXPECT_EQ(arena->GetOpponents().size(), 3u);
        // What the reply presented holds the hub's events: taken away for the next case.
        for (CDialogShowBox* box : onHub<CDialogShowBox>())
            box->removeFromParentAndCleanup(true);
        for (CRoundFightView* replay : onHub<CRoundFightView>())
            replay->removeFromParentAndCleanup(true);
        // The mark of a running fight is cleared together with the replay, so the next case starts
        // from the same hub state.
        hub->SetInFight(false);
    }
}

TEST_F(CArenaListViewTest, AnUnreadableReplyShowsItsTipAndKeepsTheScreen)
{
    Arena* arena = openArena("malformed.xml");
    // Without a readable list there are no opponents, yet the arena must still come up, or the
    // player would be left without a screen.
    ASSERT_NE(arena, nullptr) << "the door still opens";
    EXPECT_EQ(tips().back(), std::to_string(CShowTipView::kUnreadableReplyId));
    EXPECT_TRUE(arena->GetOpponents().empty());
    answer("/qx_w_sport", 8200, "malformed.xml");
    // A good list is needed first, because the fight below starts from a card and the unreadable
    // one brought none.
    ASSERT_TRUE(reloadList(arena, "list_ready.xml"));
    COpponentCardView* card = cardAt(0);
    ASSERT_NE(card, nullptr);
    const size_t shown = tips().size();
    card->fight();
    ASSERT_TRUE(untilReplied(server.requestCount()));
    frame(2);
    // One more tip and no second one for the same reply; the code alone could also have been left
    // from the opening.
    EXPECT_EQ(tips().size(), shown + 1);
    EXPECT_EQ(tips().back(), std::to_string(CShowTipView::kUnreadableReplyId));
    EXPECT_TRUE(onHub<CRoundFightView>().empty());
    EXPECT_FALSE(hub->IsLoadingShown());
}

}  // namespace
}  // namespace arenatest
