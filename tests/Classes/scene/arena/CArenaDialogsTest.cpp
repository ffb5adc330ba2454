/*
 * Drives the arena's dialogs: the cool-down panel with its paid cancel and confirmation, the
 * ranking and the award rules. A test brings up a dialog, scripts the route it will call, runs its
 * handler directly and then looks at requests, tips, gold and nodes. The route has to be scripted
 * before the request leaves, and the request count read before it too, so that waiting for one
 * more covers that reply. Dialogs made here are released right after AddDialog(), which leaves
 * them to the hub.
 */
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/arena/CArenaAwardRuleDialogView.h"
#include "Classes/scene/sublayer/arena/CArenaCdDialogView.h"
#include "Classes/scene/sublayer/arena/CArenaListView.h"
#include "Classes/scene/sublayer/arena/CArenaRankCellView.h"
#include "Classes/scene/sublayer/arena/CArenaRankDialogView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "gx/base_nodes/GXNode.h"
#include "tests/Classes/scene/arena/ArenaFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace arenatest {
namespace {

class CArenaDialogsTest : public ArenaTest {
protected:
    // The arena in a cool-down, its panel shown.
    CArenaCdDialogView* coolDown(const char* list = "list_cooldown300.xml")
    {
        CArenaListView* arena = openArena(list);
        // Null when the list reply brings no cool-down, so the tests assert on the result before
        // they use it.
        return arena ? arena->GetCdPanel() : nullptr;
    }
    // The window pixel under a design point.
    gxtest::RGBA pixelAt(const std::vector<gxtest::RGBA>& image, const gx::GXPoint& at)
    {
        // Scales the 768 by 1024 design area to the 64 by 64 window: the point (384, 512) becomes
        // pixel (32, 32), index 32 * 64 + 32 = 2080. The point must lie inside the design area,
        // since x = 768 would already wrap into the next row and y = 1024 would index past the
        // image.
        const int x = static_cast<int>(at.x * 64 / 768);
        const int y = static_cast<int>(at.y * 64 / 1024);
        return image[static_cast<size_t>(y * 64 + x)];
    }
};

TEST_F(CArenaDialogsTest, TheCancelNeedsMoreGoldThanThePrice)
{
    CArenaCdDialogView* panel = coolDown();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPrice(), 30);
    EXPECT_TRUE(hubtest::samePoint(gx::GXPoint(panel->getContentSize().width, panel->getContentSize().height),
                                   gx::GXPoint(400, 150)));
    // Gold equal to the price is refused on the spot: 30 against a price of 30 shows tip 8 and
    // sends nothing. With 31 the request goes out and 1 gold is left.
    profile()->m_gold = 30;
    panel->CancelArenaCd();
    EXPECT_EQ(tips().back(), "8");
    EXPECT_TRUE(requestsTo("/qx_w_sportpack").empty());

    answer("/qx_w_sportpack", 8301, "cancel.xml");
    profile()->m_gold = 31;
    // Fetched before the cancel, because the arena drops its panel on success and the checks after
    // the reply go through the arena.
    CArenaListView* arena = dynamic_cast<CArenaListView*>(hub->GetCurrentSubMenu());
    const size_t sent = server.requestCount();
    panel->CancelArenaCd();
    ASSERT_TRUE(untilReplied(sent + 1));
    ASSERT_EQ(requestsTo("/qx_w_sportpack").size(), 1u);
    EXPECT_EQ(requestsTo("/qx_w_sportpack")[0].field("Cmd"), "8301");
    EXPECT_EQ(profile()->m_gold, 1);
    EXPECT_EQ(tips().back(), "151");
    EXPECT_EQ(arena->GetArenaState(), CArenaListView::E_ARENA_READY);
    EXPECT_EQ(arena->GetCdPanel(), nullptr);
    EXPECT_EQ(textOf(arena->getNode("label_goldval")), "1");
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(CArenaDialogsTest, ARefusedCancelKeepsThePanelCounting)
{
    CArenaCdDialogView* panel = coolDown();
    ASSERT_NE(panel, nullptr);
    answer("/qx_w_sportpack", 8301, "cancel_code5.xml");
    // Well above the price, so the request really leaves and the refusal comes from the server,
    // not from the panel's own gold check.
    profile()->m_gold = 500;
    const size_t sent = server.requestCount();
    panel->CancelArenaCd();
    ASSERT_TRUE(untilReplied(sent + 1));
    frame(2);
    EXPECT_EQ(tips().back(), "5");
    // The price is taken on a successful reply and not on sending, so a refusal has nothing to
    // give back.
    EXPECT_EQ(profile()->m_gold, 500);
    auto* arena = dynamic_cast<CArenaListView*>(hub->GetCurrentSubMenu());
    EXPECT_EQ(arena->GetCdPanel(), panel);
}

TEST_F(CArenaDialogsTest, TheConfirmationNamesThePrice)
{
    CArenaCdDialogView* panel = coolDown();
    ASSERT_NE(panel, nullptr);
    // Empties the recorder, so that the next take() holds the sound of this click alone.
    sound->take();
    panel->onCdCancel(nullptr, 0);
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    auto* confirm = dialog<CCommonDialogView>();
    ASSERT_NE(confirm, nullptr);
    // The dialog on the hub and the one the panel remembers must be the same, as the panel has to
    // close it when the cool-down ends first.
    EXPECT_EQ(confirm, panel->GetConfirm());
    EXPECT_EQ(textOf(confirm->GetNode("labelDescription")), "Spend 30 gold to clear the arena cool-down?");
}

TEST_F(CArenaDialogsTest, AOneSecondCoolDownHandsTheArenaBackReady)
{
    CArenaListView* arena = openArena("list_cooldown300.xml");
    ASSERT_NE(arena, nullptr);
    // The one-second cool-down comes with a second reply, so the second that openArena() lets pass
    // is not taken from it and the label still reads 00:00:01 below.
    ASSERT_TRUE(reloadList(arena, "list_cooldown.xml"));
    CArenaCdDialogView* panel = arena->GetCdPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textOf(panel->getNode("label_time")), "00:00:01");
    // The arena lets go of the panel when the count ends. This extra reference keeps it readable
    // for the checks after that.
    panel->retain();
    // A tenth more than the single tick needs, so rounding in the frame times cannot leave the
    // count at one.
    seconds(1.1f);
    EXPECT_EQ(textOf(panel->getNode("label_time")), "00:00:00");
    EXPECT_EQ(arena->GetArenaState(), CArenaListView::E_ARENA_READY);
    EXPECT_EQ(arena->GetCdPanel(), nullptr);
    EXPECT_EQ(panel->getParent(), nullptr);
    panel->release();
}

TEST_F(CArenaDialogsTest, ACoolDownEndingUnderItsConfirmationClosesIt)
{
    CArenaListView* arena = openArena("list_cooldown300.xml");
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(reloadList(arena, "list_cooldown.xml"));
    CArenaCdDialogView* panel = arena->GetCdPanel();
    ASSERT_NE(panel, nullptr);
    panel->onCdCancel(nullptr, 0);
    CCommonDialogView* confirm = dialog<CCommonDialogView>();
    ASSERT_NE(confirm, nullptr);
    // Held because the panel's end takes the confirmation off the hub, and its button is still
    // pressed after that.
    confirm->retain();
    // Enough gold for the price, so that a missing request below cannot be put down to the gold
    // check.
    profile()->m_gold = 500;
    seconds(1.1f);
    EXPECT_EQ(arena->GetCdPanel(), nullptr);
    EXPECT_EQ(confirm->getParent(), nullptr) << "closed with the panel";
    const size_t sent = server.requestCount();
    // Stands for a click that arrives late. The panel it belonged to has left the arena, so no
    // cancel may go out.
    confirm->onConfirmBtnClick(nullptr, 0);
    frame(5);
    EXPECT_EQ(server.requestCount(), sent) << "the confirm does nothing";
    confirm->release();
}

TEST_F(CArenaDialogsTest, TheRankingIsSortedWithCupsColoursAndFrames)
{
    answer("/qx_r_sportrank", 8200, "ranklist.xml");
    const size_t sent = server.requestCount();
    auto* ranking = new CArenaRankDialogView();
    ranking->init();
    hub->AddDialog(ranking, 3);
    ranking->release();
    ASSERT_TRUE(untilReplied(sent + 1));
    EXPECT_FALSE(hub->IsLoadingShown());
    ASSERT_EQ(ranking->GetRows().size(), 4u);
    // The expected rows in display order. Cup 0 matches none of the cups 1 to 3, so rank 5 must
    // show no cup at all. Ranks 1, 2 and 3 each show their own cup and name colour, while rank 5
    // has a black name.
    const struct {
        int rank;
        int cup;
        gx::gxColor3B colour;
        bool warm;  // odd ranks
    } rows[] = {
        {1, 1, {255, 0, 0}, true},
        {2, 2, {80, 50, 0}, false},
        {3, 3, {0, 255, 0}, true},
        {5, 0, {0, 0, 0}, true},
    };
    const std::vector<gxtest::RGBA> image = draw();
    for (unsigned int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        gx::extension::GXTableViewCell* cell = ranking->GetTable()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        auto* row = dynamic_cast<CArenaRankCellView*>(cell->getChildByTag(CArenaRankDialogView::kRowTag));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetData().rank, rows[i].rank);
        EXPECT_EQ(textOf(row->getNode("label_rank")), std::to_string(rows[i].rank));
        for (int cup = 1; cup <= 3; ++cup) {
            gx::GXNode* sprite = row->getNode(("sprite_cup" + std::to_string(cup)).c_str());
            ASSERT_NE(sprite, nullptr);
            // Checks all three cups in each row, so a cup left visible next to the right one fails
            // as well.
            EXPECT_EQ(sprite->isVisible(), cup == rows[i].cup) << cup;
        }
        auto* name = dynamic_cast<gx::GXRGBAProtocol*>(row->getNode("label_name"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getColor().r, rows[i].colour.r);
        EXPECT_EQ(name->getColor().g, rows[i].colour.g);
        EXPECT_EQ(name->getColor().b, rows[i].colour.b);
        gx::GXNode* bottom = row->getNode("sprite_bottom");
        // Exactly one frame may hang under the row's bottom node; a second one would cover the
        // first and spoil the pixel test below.
        ASSERT_EQ(bottom->getChildrenCount(), 1u);
        // Towards the row's right end, away from its texts.
        const gx::GXPoint at = bottom->convertToWorldSpace(gx::GXPoint(560, 48));
        const gxtest::RGBA pixel = pixelAt(image, at);
        // Judges the frame by its tint and not by an exact colour: warm means more red than blue,
        // which odd ranks have and even ranks do not.
        EXPECT_EQ(pixel.r > pixel.b, rows[i].warm) << int(pixel.r) << " " << int(pixel.b);
    }
}

TEST_F(CArenaDialogsTest, ARankingWithoutItsListOrRefusedStaysEmpty)
{
    // One reply lacks the ranking list and the other is refused. The refused one runs last, so its
    // code is the newest tip when the loop is done.
    for (const char* file : {"ranklist_nosportrank.xml", "cancel_code5.xml"}) {
        SCOPED_TRACE(file);
        answer("/qx_r_sportrank", 8200, file);
        const size_t sent = server.requestCount();
        auto* ranking = new CArenaRankDialogView();
        ranking->init();
        hub->AddDialog(ranking, 3);
        ranking->release();
        ASSERT_TRUE(untilReplied(sent + 1));
        EXPECT_TRUE(ranking->GetRows().empty());
        // Closing takes the dialog off the hub, which holds it, so the test needs its own
        // reference to ask for the parent afterwards.
        ranking->retain();
        ranking->onBtnClose(nullptr, 0);
        EXPECT_EQ(ranking->getParent(), nullptr);
        ranking->release();
    }
    EXPECT_EQ(tips().back(), "5");
}

TEST_F(CArenaDialogsTest, TheAwardRulesFillOneLabelPerRule)
{
    auto* rules = new CArenaAwardRuleDialogView();
    rules->init();
    hub->AddDialog(rules, 3);
    rules->release();
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const std::string text = textOf(rules->GetNode(("label_award_" + std::to_string(i)).c_str()));
        EXPECT_FALSE(text.empty());
    }
    EXPECT_EQ(textOf(rules->GetNode("label_award_1")), "Rank 1: 500 gold and 50,000 silver every day.");
    // There is no fifth rule text, so the four labels read in the loop are the full set.
    EXPECT_EQ(textOf(rules->GetNode("label_award_5")), "");
    rules->retain();
    rules->onBtnClose(nullptr, 0);
    EXPECT_EQ(rules->getParent(), nullptr);
    rules->release();
}

TEST_F(CArenaDialogsTest, ATimedOutCancelOrRankingIsRetriedAndAnUnreadableOneShowsItsTip)
{
    CArenaCdDialogView* panel = coolDown();
    ASSERT_NE(panel, nullptr);
    profile()->m_gold = 500;
    // A case that times out has its first request fail, and the named file answers the retry.
    // Neither cancel succeeds, the one being refused and the other unreadable, so the panel
    // survives for the next case and for the checks at the end.
    const struct {
        const char* path;
        int cmd;
        const char* file;
        bool timesOut;
        std::function<void()> send;
    } cases[] = {
        {"/qx_w_sportpack", 8301, "cancel_code5.xml", true, [&] { panel->CancelArenaCd(); }},
        {"/qx_w_sportpack", 8301, "malformed.xml", false, [&] { panel->CancelArenaCd(); }},
        {"/qx_r_sportrank", 8200, "ranklist.xml", true, [&] {
             auto* ranking = new CArenaRankDialogView();
             ranking->init();
             hub->AddDialog(ranking, 3);
             ranking->release();
         }},
        {"/qx_r_sportrank", 8200, "malformed.xml", false, [&] {
             auto* ranking = new CArenaRankDialogView();
             ranking->init();
             hub->AddDialog(ranking, 3);
             ranking->release();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        answer(c.path, c.cmd, c.file, c.timesOut ? 1 : 0);
        const size_t sent = server.requestCount();
        c.send();
        if (c.timesOut) {
            // The dialog object may exist without being on screen, so having a parent is what
            // counts as shown.
            ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg() && hub->GetTimeOutDlg()->getParent(); }));
            hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
        }
        // The failed request counts too: a timed-out case needs two replies beyond `sent`, any
        // other case one.
        ASSERT_TRUE(untilReplied(sent + (c.timesOut ? 2 : 1)));
        frame(2);
        EXPECT_FALSE(hub->IsLoadingShown());
        if (!c.timesOut) {
            EXPECT_EQ(tips().back(), std::to_string(CShowTipView::kUnreadableReplyId));
        }
        // Finds a dialog in the two ranking cases and none after a cancel. The retried ranking has
        // its 4 rows, the unreadable one 0.
        if (CArenaRankDialogView* ranking = dialog<CArenaRankDialogView>()) {
            EXPECT_EQ(ranking->GetRows().size(), c.timesOut ? 4u : 0u) << "the retry's rows";
            // Taken away so that the next case finds its own ranking and not this one.
            ranking->removeFromParentAndCleanup(true);
        }
    }
    auto* arena = dynamic_cast<CArenaListView*>(hub->GetCurrentSubMenu());
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->GetCdPanel(), panel) << "refused and unreadable cancels keep the panel";
    EXPECT_EQ(profile()->m_gold, 500);
}

}  // namespace
}  // namespace arenatest
