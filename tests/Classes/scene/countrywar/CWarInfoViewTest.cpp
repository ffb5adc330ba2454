// The war tab in the frame on the hub against the fake game server: the
// war state and what each state shows, the clock and its countdown, the
// 5 s reload of a running war, the automatic attack's switch, the first
// reply's notice and tutorial, attacks, purchases, replays, the merit
// packages and the last war's result.
#include "Classes/fight/CDialogShowBox.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/dlg/CModalLoadingLayer.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarProgressDialog.h"
#include "Classes/scene/sublayer/countrywar/CExchangeCell.h"
#include "Classes/scene/sublayer/countrywar/COfficialPackDialogView.h"
#include "Classes/scene/sublayer/countrywar/CScollWarMsg.h"
#include "Classes/scene/sublayer/countrywar/CWarAttackProgressDialog.h"
#include "Classes/scene/sublayer/countrywar/CWarDefaultView.h"
#include "Classes/scene/sublayer/countrywar/CWarInfoView.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Normalconfig.h"
#include "libs/gamedata/src/records/Struct_Warconfig.h"
#include "tests/Classes/scene/countrywar/WarTabFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace arenatest {
namespace {

using Tab = CWarInfoView;

// The eleven numbers of a running war.
const char* const kValueLabels[] = {"label_mycountrykills", "label_enemykills",    "label_total_score",
                                    "label_total_rank",     "label_liftcount",     "label_attack_score",
                                    "label_attack_rank",    "label_war_merit",     "label_defense_score",
                                    "label_defense_rank",   "label_ninja_merit"};

// Adds to the war tab fixture the readings these tests share: the tab's numbers in one list, the
// tips shown since a mark, the dialogs and fights lying over the tab, and the steps that confirm
// or clear them. Tests that loop over cases depend on clearOver() or on leaving the tab, because
// dialogs and fights are counted over the whole hub and a leftover would be counted in the next
// case.
class CWarInfoViewTest : public WarTabTest {
protected:
    // Gives the texts in the order of kValueLabels, so each expected list in the tests is read by
    // position: in "31", "27", "35", "7" the first two are the kills of both sides, then total
    // score and total rank. The eighth place is the war merit.
    std::vector<std::string> values() const
    {
        std::vector<std::string> shownValues;
        for (const char* name : kValueLabels)
            shownValues.push_back(label(name));
        return shownValues;
    }
    // Whether the sprite shows the frame of that name.
    bool showsFrame(gx::GXNode* sprite, const std::string& name) const
    {
        // A node that is missing or is no sprite, and a frame name the cache does not know, both
        // give false. A false result therefore does not prove that another picture is shown.
        auto* picture = dynamic_cast<gx::GXSprite*>(sprite);
        gx::GXSpriteFrame* frame = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
        return picture && frame && picture->isFrameDisplayed(frame);
    }
    // The mark is a count, not a copy, so newTips() skips that many tips from the front of the
    // list. A test that sets no mark compares with every tip the list holds.
    void markTips() { m_tipMark = tips().size(); }
    // The tips since the mark.
    std::vector<std::string> newTips() const
    {
        const std::vector<std::string> all = tips();
        // The mark is limited to the present count. If four tips were marked and two are left, the
        // range starts at the end and is empty instead of starting past it.
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(m_tipMark, all.size())), all.end());
    }
    bool specialOverlay() const
    {
        // The layer may exist without being on the screen, so it counts as shown once it has a
        // parent.
        return hub->GetSpecialLoadingLayer() && hub->GetSpecialLoadingLayer()->getParent();
    }
    size_t fights() const { return onHub<CRoundFightView>().size(); }
    std::vector<CCommonDialogView*> commonDialogs() const
    {
        std::vector<CCommonDialogView*> found;
        // The children array may be null while the layer has had no child, hence the check in the
        // loop condition. The walk covers direct children; a common dialog nested in another
        // dialog is not found.
        gx::GXArray* children = hub->GetDialogLayer()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (auto* one = dynamic_cast<CCommonDialogView*>(children->objectAtIndex(i)))
                found.push_back(one);
        }
        return found;
    }
    static std::string description(CCommonDialogView* dialog)
    {
        // The placeholder text turns a missing dialog into a readable mismatch in the test output
        // instead of a null access.
        return dialog ? textOf(dialog->GetNode("labelDescription")) : "(no dialog)";
    }
    // Confirms the last common dialog and lets the replies come in.
    void confirm()
    {
        CCommonDialogView* shownDialog = dialog<CCommonDialogView>();
        // A fatal assertion leaves this helper and not the test that called it. After such a
        // failure the caller still runs its next checks, so the first reported failure is the one
        // to read.
        ASSERT_NE(shownDialog, nullptr);
        // The count is taken before the tap, so that waiting for one more reply than this covers
        // the request the tap sends. Read after the tap, it could already include that request.
        const size_t before = server.requestCount();
        tapNode(shownDialog->GetNode("leftButton"));
        ASSERT_TRUE(untilReplied(before + 1));
        frame(2);
    }
    // Closes every fight and dialog over the tab.
    void clearOver()
    {
        for (CRoundFightView* fight : onHub<CRoundFightView>())
            fight->removeFromParentAndCleanup(true);
        // The whole layer is emptied, whatever kind of dialog is on it. Tests that expect exactly
        // one dialog in each round need this between rounds.
        hub->GetDialogLayer()->removeAllChildrenWithCleanup(true);
        frame(2);
    }

    // Zero until markTips() is called, which makes newTips() return the full list.
    size_t m_tipMark = 0;
};

// One tab reads each reply straight through ReadReply(), so no server route is needed for the
// seven files and the states change from one to the next without rebuilding the tab. The country
// ids must come out as 3 and 2 each time, also for the reply without country elements.
TEST_F(CWarInfoViewTest, TheWarStateFollowsOpenAndTheRestTime)
{
    Tab* war = openTab({"warinfo_running.xml"});
    ASSERT_NE(war, nullptr);
    const struct {
        const char* file;
        int state;
    } cases[] = {
        {"warinfo_closed.xml", Tab::kNoWar},          {"warinfo_open2.xml", Tab::kNoWar},
        {"warinfo_declared1.xml", Tab::kDeclared},    {"warinfo_declared.xml", Tab::kDeclared},
        {"warinfo_running.xml", Tab::kRunning},       {"warinfo_running_late.xml", Tab::kRunning},
        {"warinfo_nocountry.xml", Tab::kRunning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        war->ReadReply(Tab::kLoadWar, reply(c.file));
        EXPECT_EQ(war->GetWarState(), c.state);
        EXPECT_EQ(war->GetMyCountryId(), 3);
        EXPECT_EQ(war->GetEnemyCountryId(), 2);
    }
    // Replies outside a running war can make the tab ask for the last war's result, so the test
    // lets open requests be answered before it ends.
    EXPECT_TRUE(untilReplied(server.requestCount()));
}

TEST_F(CWarInfoViewTest, ARunningWarShowsItsNumbersAndItsButtons)
{
    ASSERT_NE(openTab({"warinfo_running.xml"}), nullptr);
    // The order is that of kValueLabels: 31 own and 27 enemy kills, total score 35 at rank 7,
    // three lifts, attack score 12 at rank 4, merit 420, defense score 6 at rank 9, and 80 in the
    // last label.
    EXPECT_EQ(values(), (std::vector<std::string>{"31", "27", "35", "7", "3", "12", "4", "420", "6", "9", "80"}));
    // The automatic attack is on: replay in the attack's place.
    EXPECT_FALSE(shown("btn_attack"));
    // Visibility and the enabled state are separate properties of a button, so each is checked: a
    // hidden button that stayed enabled, or a visible one left disabled, would pass a check of the
    // other.
    EXPECT_FALSE(enabled("btn_attack"));
    EXPECT_FALSE(shown("label_attack_name"));
    EXPECT_TRUE(shown("btn_review"));
    EXPECT_TRUE(enabled("btn_review"));
    EXPECT_TRUE(shown("label_review_name"));
    EXPECT_FALSE(shown("btn_result"));
    EXPECT_FALSE(enabled("btn_result"));
    EXPECT_FALSE(shown("label_result_name"));
    EXPECT_TRUE(shown("node_auto_container"));
    EXPECT_FALSE(shown("node_cancel_container"));
    EXPECT_FALSE(enabled("btn_auto_attack"));
    EXPECT_TRUE(enabled("btn_cancel_attack"));
    EXPECT_EQ(label("label_auto_win"), "0");
    EXPECT_EQ(label("label_auto_lose"), "0");
    EXPECT_FALSE(shown("label_country_state"));
    EXPECT_TRUE(shown("sprite_war_cd"));
    EXPECT_FALSE(shown("sprite_declare_cd"));
    EXPECT_TRUE(cmdsTo("/qx_r_warresult").empty()) << "no result asked while the war runs";
}

TEST_F(CWarInfoViewTest, OutsideARunningWarOnlyTheMeritIsShownAndTheResultOffered)
{
    for (const char* file : {"warinfo_closed.xml", "warinfo_declared.xml"}) {
        SCOPED_TRACE(file);
        ASSERT_NE(openTab({file}), nullptr);
        // The eighth entry, the merit, keeps its 420 while the other ten are written as zero.
        EXPECT_EQ(values(), (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0", "420", "0", "0", "0"}));
        for (const char* hidden : {"btn_attack", "label_attack_name", "btn_review", "label_review_name"})
            EXPECT_FALSE(shown(hidden)) << hidden;
        EXPECT_FALSE(enabled("btn_attack"));
        EXPECT_FALSE(enabled("btn_review"));
        EXPECT_TRUE(shown("btn_result"));
        EXPECT_TRUE(enabled("btn_result"));
        EXPECT_TRUE(shown("label_result_name"));
        EXPECT_FALSE(shown("node_auto_container"));
        EXPECT_TRUE(shown("node_cancel_container"));
        EXPECT_TRUE(enabled("btn_auto_attack"));
        EXPECT_FALSE(enabled("btn_cancel_attack"));
        EXPECT_TRUE(shown("label_country_state"));
        // Leaving for the default menu drops the tab, so the next round builds a new one whose
        // first reply is handled as a first reply. Waiting for the open requests keeps their
        // replies out of the next round.
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        ASSERT_TRUE(untilReplied(server.requestCount()));
    }
}

TEST_F(CWarInfoViewTest, TheClockShowsTheStartOfADeclaredWarAndHidesWithoutOne)
{
    ASSERT_NE(openTab({"warinfo_declared.xml"}), nullptr);
    EXPECT_EQ(label("label_resttime"), "01:00:00");
    EXPECT_TRUE(shown("label_resttime"));
    EXPECT_TRUE(shown("sprite_declare_cd"));
    EXPECT_FALSE(shown("sprite_war_cd"));
    // The same tab now reads a reply without a war: the rest time falls to 0, and the clock, both
    // of its captions and the enemy's emblem must disappear while the player's own emblem stays.
    tab()->ReadReply(Tab::kLoadWar, reply("warinfo_closed.xml"));
    EXPECT_EQ(tab()->GetRestTime(), 0);
    for (const char* hidden : {"label_resttime", "sprite_declare_cd", "sprite_war_cd", "sprite_enemy_country_icon"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(shown("sprite_my_country_icon"));
}

TEST_F(CWarInfoViewTest, ARunningWarCountsToTheEndClockOfTheLocalDay)
{
    // The sample's war ends at 21:00:00; a test table's at 22:00:00.
    const struct {
        // Seconds since midnight; 0 leaves the table's own row in place. The case that changes the
        // table stands last, because the changed row would also apply to the cases after it.
        int warEnd;
        int now;
        const char* shownText;
    } cases[] = {
        {0, 20 * 3600, "01:00:00"},
        {0, 20 * 3600 + 59 * 60 + 59, "00:00:01"},
        {79200, 21 * 3600, "01:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        if (c.warEnd != 0) {
            Struct_Normalconfig end;
            auto* settings = DatabaseMgr::s_instance->GetTable<Struct_Normalconfig>();
            // The row is read first so that its other fields survive, then removed and added again
            // with the new end, which leaves one row for the key. With 79200 (22:00:00) and a
            // clock of 75600 (21:00:00), 3600 seconds remain and the label reads "01:00:00".
            settings->GetEntry(Tab::kWarEndSetting, &end);
            end.m_value = static_cast<uint32_t>(c.warEnd);
            settings->RemoveEntry(Tab::kWarEndSetting);
            settings->AddEntry(&end);
        }
        // The clock has to be set before the tab opens, because the rest time is worked out when
        // the reply is read. In the second case 75600 - 75599 leaves one second, shown as
        // "00:00:01".
        clockAt(c.now);
        ASSERT_NE(openTab({"warinfo_running_late.xml"}), nullptr);
        EXPECT_EQ(label("label_resttime"), c.shownText);
        EXPECT_TRUE(shown("label_resttime"));
        EXPECT_TRUE(shown("sprite_war_cd"));
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        ASSERT_TRUE(untilReplied(server.requestCount()));
    }
}

TEST_F(CWarInfoViewTest, PastTheEndClockTheLabelKeepsItsTextAndTheCountdownEnds)
{
    ASSERT_NE(openTab({"warinfo_running_late.xml"}), nullptr);
    ASSERT_EQ(label("label_resttime"), "01:00:00");
    // At 21:00 nothing is left of the war and at 22:00 its end is an hour gone. Neither reply may
    // rewrite the label, so it still shows the hour written at the opening.
    for (int hour : {21, 22}) {
        SCOPED_TRACE(hour);
        const std::string before = label("label_resttime");
        clockAt(hour * 3600);
        tab()->ReadReply(Tab::kLoadWar, reply("warinfo_running_late.xml"));
        EXPECT_EQ(label("label_resttime"), before);
        EXPECT_TRUE(shown("sprite_war_cd"));
        EXPECT_FALSE(shown("sprite_declare_cd"));
        EXPECT_LE(tab()->GetRestTime(), 0);
    }
    // The countdown does not count below 0: it hides the clock and ends.
    seconds(1.2f);
    // The wait of 1.2 s lets one tick pass. That tick finds no time left, hides the label and
    // stops the countdown for good.
    EXPECT_FALSE(shown("label_resttime"));
    // With the clock set back an hour remains again, so the reply writes and shows the label. A
    // countdown still alive would have reached "00:59:59" after the two seconds that follow.
    clockAt(20 * 3600);
    tab()->ReadReply(Tab::kLoadWar, reply("warinfo_running_late.xml"));
    seconds(2);
    EXPECT_EQ(label("label_resttime"), "01:00:00") << "written, no longer counted";
}

TEST_F(CWarInfoViewTest, TheCountdownTicksASecondAfterTheBuild)
{
    ASSERT_NE(openTab({"warinfo_declared.xml"}), nullptr);
    // The first reply came before the first tick.
    EXPECT_EQ(label("label_resttime"), "01:00:00");
    // A tick writes the rest time first and lowers it afterwards. The first tick writes 3600 as
    // "01:00:00" and leaves 3599; the second writes 3599 as "00:59:59". The label is thus one
    // second behind GetRestTime().
    seconds(1.1f);
    EXPECT_EQ(label("label_resttime"), "01:00:00");
    EXPECT_EQ(tab()->GetRestTime(), 3599);
    seconds(1);
    EXPECT_EQ(label("label_resttime"), "00:59:59");
}

TEST_F(CWarInfoViewTest, AFirstReplyAfterTheFirstTickIsWrittenOnceAndNotCounted)
{
    // The reply is held back by 1500 ms, beyond the countdown's first tick one second after the
    // tab is built. That order is the point of the test: the tick meets a tab that has no rest
    // time yet.
    server.addRoute(gxtest::FakeRoute("/qx_r_war", Tab::kLoadWar, folder + "warinfo_declared.xml", 200, 1500));
    hub->ChangeToSub(E_COUNTRYWARDEFAULT);
    ASSERT_TRUE(until([&] { return warFrame() != nullptr; }));
    seconds(1);
    warFrame()->ChangeTo(CWarDefaultView::E_COUNTRYWAR);
    ASSERT_NE(tab(), nullptr);
    seconds(1.5f);
    EXPECT_FALSE(shown("label_resttime")) << "the first tick found no time and ended";
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_EQ(tab()->GetWarState(), Tab::kDeclared);
    EXPECT_EQ(label("label_resttime"), "01:00:00");
    EXPECT_TRUE(shown("label_resttime"));
    // Three seconds would be enough for three ticks; both the label and the rest time of 3600 must
    // stay as the reply left them.
    seconds(3);
    EXPECT_EQ(label("label_resttime"), "01:00:00");
    EXPECT_EQ(tab()->GetRestTime(), 3600);
}

TEST_F(CWarInfoViewTest, ATabWithoutAWarEndsItsCountdownAtTheFirstTick)
{
    ASSERT_NE(openTab({"warinfo_closed.xml"}), nullptr);
    // The closed war's rest time is 0, so the first tick, at about one second, ends the countdown.
    // The declared war is read after that and starts no new one.
    seconds(1.1f);
    // A declared war read after that is written, not counted.
    tab()->ReadReply(Tab::kLoadWar, reply("warinfo_declared.xml"));
    seconds(2.1f);
    EXPECT_EQ(label("label_resttime"), "01:00:00");
    EXPECT_EQ(tab()->GetRestTime(), 3600);
}

TEST_F(CWarInfoViewTest, ARunningWarReloadsEveryFiveSecondsUntilItEnds)
{
    // The three files answer the war requests in turn: a running war, a running war without
    // country elements, then no war. The first two replies each lead to a reload about 5 s later,
    // and the third ends the series.
    ASSERT_NE(openTab({"warinfo_running.xml", "warinfo_nocountry.xml", "warinfo_closed.xml"}), nullptr);
    // After 4.5 s the reload is not yet due and the count is still 1; one second more, at 5.5 s,
    // takes it past the 5 s mark and the count is 2.
    seconds(4.5f);
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_EQ(cmdsTo("/qx_r_war").size(), 1u);
    seconds(1);
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_EQ(cmdsTo("/qx_r_war").size(), 2u);
    EXPECT_EQ(tab()->GetMyKills(), 31) << "no country element keeps the kills";
    // Replies take virtual time too: the third comes about 5 s after the second.
    ASSERT_TRUE(until([&] { return cmdsTo("/qx_r_war").size() == 3; }));
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_EQ(tab()->GetWarState(), Tab::kNoWar);
    // Twelve seconds hold two full reload periods, so a timer that outlived the war would show up
    // in the log as further requests.
    seconds(12);
    ASSERT_TRUE(untilReplied(server.requestCount()));
    // The closing reply also makes the tab ask for the war's result, once, which is why that
    // request comes last and is not repeated during the twelve seconds.
    EXPECT_EQ(tabLog(), (std::vector<std::string>{"/qx_r_war 7200", "/qx_r_war 7200", "/qx_r_war 7200",
                                                     "/qx_r_warresult 8100"}));
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(CWarInfoViewTest, TheFirstReplySwitchesTheAutomaticAttackOnAndLaterOnesKeepItsPause)
{
    // The replies bring the attack as bought, bought again, and not bought. The player's pause
    // must survive the second reply, while the third one clears both the purchase and the switch.
    ASSERT_NE(openTab({"warinfo_running.xml", "warinfo_running.xml", "warinfo_nocountry.xml"}), nullptr);
    EXPECT_TRUE(tab()->IsAutoAttackBought());
    EXPECT_TRUE(tab()->IsAutoAttackOn());
    EXPECT_FALSE(CCountryWarFightDataMgr::s_instance->IsActive()) << "the first reply switches only the tab";
    // take() also empties the record, so the next take() holds just the sounds of the tap in
    // between.
    sound->take();
    tapTab("btn_cancel_attack");
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    EXPECT_FALSE(tab()->IsAutoAttackOn());
    EXPECT_TRUE(shown("btn_attack"));
    EXPECT_TRUE(shown("node_cancel_container"));
    // Moves past the 5 s reload so that the second reply is read with the pause in force.
    seconds(5);
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_TRUE(tab()->IsAutoAttackBought());
    EXPECT_FALSE(tab()->IsAutoAttackOn()) << "kept paused";
    tapTab("btn_auto_attack");
    EXPECT_TRUE(tab()->IsAutoAttackOn());
    EXPECT_TRUE(CCountryWarFightDataMgr::s_instance->IsActive());
    EXPECT_TRUE(requestsTo("/qx_w_war").empty()) << "a bought attack switches on without a request";
    seconds(5);
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_FALSE(tab()->IsAutoAttackBought());
    EXPECT_FALSE(tab()->IsAutoAttackOn());
}

TEST_F(CWarInfoViewTest, ThePauseButtonDoesNothingUnbought)
{
    ASSERT_NE(openTab({"warinfo_nocountry.xml"}), nullptr);
    // The manager is switched on by hand, because an idle one could not show whether the pause
    // handler had wrongly stopped it. The handler is called directly, which skips the button's own
    // enabled state. The click sound still comes, as it does before the check for the purchase
    // takes effect.
    CCountryWarFightDataMgr::s_instance->Activate();
    sound->take();
    tab()->onClickCancelAutoAttack(nullptr, 0);
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    EXPECT_TRUE(CCountryWarFightDataMgr::s_instance->IsActive());
    EXPECT_FALSE(tab()->IsAutoAttackOn());
}

TEST_F(CWarInfoViewTest, NoLivesLeftShowTheNoticeOnceAtTheFirstReply)
{
    ASSERT_NE(openTab({"warinfo_nolives.xml"}), nullptr);
    ASSERT_EQ(commonDialogs().size(), 1u);
    EXPECT_EQ(description(commonDialogs()[0]), menu(283));
    // Passes one reload. The second request proves that another reply without lives came in, and
    // the dialog count of 1 proves that it brought no second notice.
    seconds(5.5f);
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_EQ(cmdsTo("/qx_r_war").size(), 2u);
    EXPECT_EQ(commonDialogs().size(), 1u);
    // Without the bought attack no notice.
    hub->GetDialogLayer()->removeAllChildrenWithCleanup(true);
    hub->ChangeToSub(E_DEFAULTMENU);
    seconds(1);
    ASSERT_TRUE(untilReplied(server.requestCount()));
    ASSERT_NE(openTab({"warinfo_running_late.xml"}), nullptr);
    EXPECT_TRUE(commonDialogs().empty());
}

TEST_F(CWarInfoViewTest, TheLastResultIsAskedOnceByItselfOutsideARunningWar)
{
    answer("/qx_r_warresult", 8100, "result_closed.xml");
    ASSERT_NE(openTab({"warinfo_declared.xml"}), nullptr);
    EXPECT_EQ(cmdsTo("/qx_r_warresult"), std::vector<std::string>{"8100"});
    // No mark was set, so this covers every tip since the test began: the result reply without an
    // open war brought exactly one.
    EXPECT_EQ(newTips(), std::vector<std::string>{menu(176)});
    // A second war reply outside a running war must not ask for the result again. The player's tap
    // further down does ask, which makes the count 2.
    tab()->LoadWarInfo();
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_EQ(cmdsTo("/qx_r_warresult").size(), 1u);
    sound->take();
    tapTab("btn_result");
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    EXPECT_EQ(cmdsTo("/qx_r_warresult").size(), 2u);
}

TEST_F(CWarInfoViewTest, ResultsWithoutAnOpenWarShowTheirTipOrNothing)
{
    // A result reply may carry a tip of its own, carry none, be unreadable or hold an error code.
    // An error code is shown as its number, here "7".
    const struct {
        const char* file;
        std::vector<std::string> tips;
    } cases[] = {
        {"result_closed.xml", {menu(176)}},
        {"result_none.xml", {}},
        {"result_truncated.xml", {std::to_string(CShowTipView::kUnreadableReplyId)}},
        {"war_code7.xml", {"7"}},
    };
    // The tab opens on a running war because it then does not ask for the result by itself. The
    // result replies that come in are thus those of the four cases.
    ASSERT_NE(openTab({"warinfo_running.xml"}), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        markTips();
        answer("/qx_r_warresult", 8100, c.file);
        tab()->onClickReadResult(nullptr, 0);
        ASSERT_TRUE(untilReplied(server.requestCount()));
        EXPECT_EQ(newTips(), c.tips);
        EXPECT_FALSE(hub->IsLoadingShown());
        clearOver();
    }
}

TEST_F(CWarInfoViewTest, TapsThatNeedARunningWarShowTheTipOutsideOne)
{
    for (const char* file : {"warinfo_closed.xml", "warinfo_declared.xml"}) {
        SCOPED_TRACE(file);
        ASSERT_NE(openTab({file}), nullptr);
        // The mark is set after the opening, since a tab outside a running war asks for the last
        // result, and that reply may show a tip which is not meant here.
        markTips();
        // The handlers are called directly because a real tap would not reach them all: outside a
        // running war the attack button, for one, is hidden and disabled. Four calls must give the
        // tip four times, with no request and no purchase dialog.
        for (auto handler :
             {&Tab::onClickAttack, &Tab::onClickVs, &Tab::onClickBuyReborn, &Tab::onClickBuyAutoAttack}) {
            sound->take();
            (tab()->*handler)(nullptr, 0);
            EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
        }
        ASSERT_TRUE(untilReplied(server.requestCount()));
        EXPECT_EQ(newTips(), std::vector<std::string>(4, menu(98)));
        EXPECT_TRUE(requestsTo("/qx_w_war").empty());
        EXPECT_TRUE(commonDialogs().empty());
        hub->GetDialogLayer()->removeAllChildrenWithCleanup(true);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        ASSERT_TRUE(untilReplied(server.requestCount()));
    }
}

TEST_F(CWarInfoViewTest, AnAttackIsReplayedWithItsKillsAndItsRewardApplied)
{
    // This reply comes without a bought automatic attack, so the attack button is on show. With a
    // bought one the replay button would take its place.
    ASSERT_NE(openTab({"warinfo_running_late.xml"}), nullptr);
    const struct {
        const char* file;
        int kills;
    } cases[] = {{"attack.xml", 4}, {"attack_nocountrywar.xml", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        answer("/qx_w_war", Tab::kAttack, c.file);
        // Read anew in each round, because the reward of 150 from the round before is already in
        // the profile.
        const int silver = profile()->m_silver;
        const size_t before = server.requestCount();
        // The tap is followed by a single frame, so the overlay is seen while the request is still
        // open. tapTab() would not do here: other tests read the reply's effects right after it.
        tapNode(node("btn_attack"));
        frame(1);
        EXPECT_TRUE(specialOverlay()) << "the special overlay while it is sent";
        ASSERT_TRUE(untilReplied(before + 1));
        const gxtest::RecordedRequest sent = requestsTo("/qx_w_war").back();
        // Finding the text at position 0 means the body begins with this command.
        EXPECT_EQ(sent.body.find("Cmd=4102&"), 0u);
        EXPECT_FALSE(specialOverlay());
        EXPECT_EQ(tab()->GetLastKills(), c.kills);
        CFightResultData* fight = CFightResultData::s_instance;
        EXPECT_EQ(fight->GetFightType(), 2);
        EXPECT_EQ(fight->GetExtData("feat"), 10);
        // The second file has no country war element, so its kills read as 0, not as the 4 of the
        // attack before. The feat value of 10 is the same in both.
        EXPECT_EQ(fight->GetExtData("kills"), c.kills);
        EXPECT_EQ(fight->GetEnemyName(), "Gorusa");
        ASSERT_EQ(fights(), 1u);
        EXPECT_EQ(onHub<CRoundFightView>()[0]->getZOrder(), Tab::kFightZ);
        EXPECT_EQ(profile()->m_silver, silver + 150);
        clearOver();
    }
    EXPECT_EQ(cmdsTo("/qx_r_war").size(), 1u) << "not reloaded by the attack";
}

TEST_F(CWarInfoViewTest, RefusedOrUnreadableAttacksChangeNothing)
{
    ASSERT_NE(openTab({"warinfo_running_late.xml"}), nullptr);
    // An error code and an unreadable reply take the same way out: one tip, no fight, no reward,
    // and the overlay taken away again so that the tab stays usable.
    const struct {
        const char* file;
        std::string tip;
    } cases[] = {{"war_code7.xml", "7"}, {"attack_truncated.xml", std::to_string(CShowTipView::kUnreadableReplyId)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        markTips();
        answer("/qx_w_war", Tab::kAttack, c.file);
        const int silver = profile()->m_silver;
        tapTab("btn_attack");
        EXPECT_EQ(newTips(), std::vector<std::string>{c.tip});
        EXPECT_EQ(fights(), 0u);
        EXPECT_EQ(profile()->m_silver, silver);
        EXPECT_FALSE(specialOverlay());
    }
}

TEST_F(CWarInfoViewTest, ARebornOrAnAutomaticAttackIsBoughtAtItsPriceAfterTheReply)
{
    // Each row gives the button, the command it must send, the text of the question and the price.
    // From 1000 gold the first purchase leaves 980 and the second 800.
    const struct {
        const char* button;
        int cmd;
        int text;
        int price;
    } cases[] = {{"btn_reborn", Tab::kReborn, 106, 20}, {"btn_auto_attack", Tab::kBuyAutoAttack, 284, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NE(openTab({"warinfo_running_late.xml"}), nullptr);
        answer("/qx_w_war", c.cmd, "ok.xml");
        profile()->m_gold = 1000;
        tapTab(c.button);
        ASSERT_EQ(commonDialogs().size(), 1u);
        // The expected question is the menu text with its "%d" replaced by the price, such as 20.
        // If the text lost its "%d", find() would return npos and replace() would throw, so a
        // changed text fails loudly here.
        const std::string expected = menu(c.text).replace(menu(c.text).find("%d"), 2, std::to_string(c.price));
        EXPECT_EQ(description(commonDialogs()[0]), expected);
        EXPECT_EQ(profile()->m_gold, 1000) << "nothing before the reply";
        // Counted before the confirmation, because a reborn reloads the war state after its reply.
        // The automatic attack is switched on in the tab and in the manager instead.
        const size_t wars = cmdsTo("/qx_r_war").size();
        confirm();
        EXPECT_EQ(requestsTo("/qx_w_war").back().field("Cmd"), std::to_string(c.cmd));
        EXPECT_EQ(profile()->m_gold, 1000 - c.price);
        if (c.cmd == Tab::kReborn) {
            EXPECT_EQ(cmdsTo("/qx_r_war").size(), wars + 1) << "reloaded";
        } else {
            EXPECT_TRUE(tab()->IsAutoAttackOn());
            EXPECT_TRUE(tab()->IsAutoAttackBought());
            EXPECT_TRUE(CCountryWarFightDataMgr::s_instance->IsActive());
            EXPECT_TRUE(shown("btn_review"));
        }
        clearOver();
        // The manager is a shared instance that outlives the tab; left active, it would carry this
        // purchase over into whatever runs next.
        CCountryWarFightDataMgr::s_instance->Inactivate();
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        ASSERT_TRUE(untilReplied(server.requestCount()));
    }
}

TEST_F(CWarInfoViewTest, ARefusedPurchaseTakesNoGold)
{
    ASSERT_NE(openTab({"warinfo_running_late.xml"}), nullptr);
    // Both a refusal and an unreadable reply must leave the gold alone, which holds because the
    // price is taken when the reply has been read and not when the player confirms.
    for (const char* file : {"war_code7.xml", "ok_truncated.xml"}) {
        SCOPED_TRACE(file);
        answer("/qx_w_war", Tab::kReborn, file);
        profile()->m_gold = 1000;
        tapTab("btn_reborn");
        confirm();
        EXPECT_EQ(profile()->m_gold, 1000);
        clearOver();
    }
}

TEST_F(CWarInfoViewTest, TheReplayShowsTheLatestAutomaticFightAndTheTipBeforeOne)
{
    ASSERT_NE(openTab({"warinfo_running.xml"}), nullptr);
    markTips();
    // Nothing has been recorded yet, so the button answers with a tip and opens no fight.
    tapTab("btn_review");
    EXPECT_EQ(newTips(), std::vector<std::string>{menu(282)});
    EXPECT_EQ(fights(), 0u);
    CCountryWarFightDataMgr::s_instance->RecordReply(reply("war_lost.xml"));
    // Two rounds show that a replay does not use up the recorded fight.
    for (int replay = 0; replay < 2; ++replay) {
        SCOPED_TRACE(replay);
        // Emptying the shared fight data forces each replay to fill it again from the manager.
        // Without this the second round could pass on the data left by the first.
        CFightResultData::s_instance->Clear();
        tapTab("btn_review");
        ASSERT_EQ(fights(), 1u);
        EXPECT_EQ(onHub<CRoundFightView>()[0]->getZOrder(), Tab::kFightZ);
        EXPECT_EQ(CFightResultData::s_instance->GetEnemyName(), "Kaede");
        EXPECT_EQ(CFightResultData::s_instance->GetFightType(), 2);
        clearOver();
    }
    EXPECT_TRUE(requestsTo("/qx_w_war").empty());
}

TEST_F(CWarInfoViewTest, TheBundlesFivePackagesShowTheirMeritAndChests)
{
    ASSERT_NE(openTab({"warinfo_closed.xml"}), nullptr);
    gx::extension::GXTableView* table = tab()->GetPackageTable();
    ASSERT_NE(table, nullptr);
    const int merits[] = {2, 400, 500, 600, 700};
    for (unsigned int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        gx::extension::GXTableViewCell* cell = table->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        auto* view = dynamic_cast<CExchangeCell*>(cell->getChildByTag(Tab::kCellTag));
        ASSERT_NE(view, nullptr);
        // Package numbers start at 1 while cells start at 0, so cell 0 shows package 1 with the
        // frame "cw_box_1" and cell 4 shows package 5 with "cw_box_5".
        EXPECT_EQ(view->GetPackageNumber(), static_cast<int>(i) + 1);
        EXPECT_EQ(textOf(view->getNode("label_meritval")), std::to_string(merits[i]));
        EXPECT_TRUE(showsFrame(view->getNode("sprite_box_icon"), "cw_box_" + std::to_string(i + 1)));
    }
}

TEST_F(CWarInfoViewTest, WithThreePackagesTheLastCellsKeepTheirLookAndOpenNothing)
{
    auto* packages = DatabaseMgr::s_instance->GetTable<Struct_Warconfig>();
    // Removed before the tab opens, so that the tab is built with three packages. The table still
    // has five cells, and cells 3 and 4 have no package behind them.
    packages->RemoveEntry(6);
    packages->RemoveEntry(7);
    ASSERT_NE(openTab({"warinfo_closed.xml"}), nullptr);
    gx::extension::GXTableView* table = tab()->GetPackageTable();
    ASSERT_NE(table, nullptr);
    for (unsigned int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto* view = dynamic_cast<CExchangeCell*>(table->cellAtIndex(i)->getChildByTag(Tab::kCellTag));
        ASSERT_NE(view, nullptr);
        const bool package = i < 3;
        // The merits with a package are 2 for cell 0, then 400 + 100 * 0 = 400 for cell 1 and 400
        // + 100 * 1 = 500 for cell 2. The two cells without one read "0".
        EXPECT_EQ(textOf(view->getNode("label_meritval")), package ? std::to_string(i == 0 ? 2 : 400 + 100 * (i - 1))
                                                                   : "0");
        EXPECT_EQ(showsFrame(view->getNode("sprite_box_icon"), "cw_box_" + std::to_string(i + 1)), package || i == 0);
        // The touch is passed straight to the table's handler. A cell without a package must
        // return without opening the dialog.
        tab()->tableCellTouched(table, table->cellAtIndex(i), gx::GXPoint(0, 0));
        EXPECT_EQ(dialog<COfficialPackDialogView>() != nullptr, package);
        clearOver();
    }
}

TEST_F(CWarInfoViewTest, APackageIsExchangedThroughItsDialogWithItsRewardShown)
{
    ASSERT_NE(openTab({"warinfo_closed.xml"}), nullptr);
    answer("/qx_w_war", Tab::kExchange, "exchange.xml");
    // The first cell is the row's left 144 points.
    const gx::GXPoint row = centreOf(node("node_rewardcontent"));
    // Five cells of 144 points make a row of 720, so 360 to the left of the centre is the row's
    // edge and 72 more is the middle of the first cell.
    tap(row.x - 360 + 72, row.y);
    frame(2);
    COfficialPackDialogView* pack = dialog<COfficialPackDialogView>();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(textOf(pack->GetNode("label_title")), menu(169));
    EXPECT_EQ(textOf(pack->GetNode("label_content")), "Drop 5: 250 silver and a chest.");
    EXPECT_FALSE(pack->GetNode("label_desc_container")->isVisible()) << "the description part hidden";
    // A node is hidden along with its parent, so the check climbs from the label up to the dialog.
    // Looking at the label alone would miss a hidden container around it.
    for (gx::GXNode* shownNode = pack->GetNode("label_content"); shownNode != pack; shownNode = shownNode->getParent())
        EXPECT_TRUE(shownNode->isVisible()) << "the package's content stays readable";
    // The package's id is not its place in the row: the first cell stands for id 2, and that id
    // goes into the request as PackID.
    EXPECT_EQ(tab()->GetChosenPackageId(), 2);
    const int gold = profile()->m_gold;
    const int silver = profile()->m_silver;
    const size_t before = server.requestCount();
    tapNode(pack->GetNode("btnGet"));
    // Two requests follow the tap, the exchange and the reload of the war state, and both must be
    // answered before the gold, the silver and the log are checked.
    ASSERT_TRUE(untilReplied(before + 2));
    EXPECT_EQ(requestsTo("/qx_w_war").back().body.find("Cmd=4100&PackID=2&"), 0u);
    EXPECT_EQ(profile()->m_gold, gold + 30);
    EXPECT_EQ(profile()->m_silver, silver + 2000);
    EXPECT_EQ(onHub<CDialogShowBox>().size(), 1u) << "the reward pop-ups";
    EXPECT_EQ(tabLog().back(), "/qx_r_war 7200") << "reloaded";
}

TEST_F(CWarInfoViewTest, EmblemsShowEachCountryAndTheFallback)
{
    ASSERT_NE(openTab({"warinfo_running.xml"}), nullptr);
    // Both countries get the same id, so one reply tests both emblems. The unknown id 9 falls back
    // to the fire emblem; it comes after id 4, whose emblem is another, so the fallback must
    // really be set and cannot be a picture left from before.
    const struct {
        int country;
        const char* frame;
    } cases[] = {{0, "com_icon_country_Wind"}, {1, "com_icon_country_Mine"},  {2, "com_icon_country_Water"},
                 {3, "com_icon_country_Fire"}, {4, "com_icon_country_Earth"}, {9, "com_icon_country_Fire"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        const std::string body = "<VELMORA code=\"0\"><preview open=\"1\" resttime=\"0\" myCountryID=\"" +
                                 std::to_string(c.country) + "\" oppeCountryID=\"" + std::to_string(c.country) +
                                 "\"/></VELMORA>";
        tab()->ReadReply(Tab::kLoadWar, body);
        EXPECT_TRUE(shown("sprite_my_country_icon"));
        EXPECT_TRUE(showsFrame(node("sprite_my_country_icon"), c.frame));
        EXPECT_TRUE(showsFrame(node("sprite_enemy_country_icon"), c.frame));
    }
}

TEST_F(CWarInfoViewTest, BadWarStateRepliesShowTheirTipAndChangeNothing)
{
    ASSERT_NE(openTab({"warinfo_running.xml"}), nullptr);
    // Taken from a good running war, so any number written by a bad reply before its error is
    // noticed would show as a difference.
    const std::vector<std::string> before = values();
    const struct {
        const char* file;
        std::string tip;
    } cases[] = {{"warinfo_code7.xml", "7"},
                 {"warinfo_truncated.xml", std::to_string(CShowTipView::kUnreadableReplyId)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        markTips();
        tab()->ReadReply(Tab::kLoadWar, reply(c.file));
        EXPECT_EQ(newTips(), std::vector<std::string>{c.tip});
        EXPECT_EQ(values(), before);
        EXPECT_EQ(tab()->GetWarState(), Tab::kRunning);
    }
}

TEST_F(CWarInfoViewTest, ReplyNumbersAreClampedToThirtyTwoBits)
{
    ASSERT_NE(openTab({"warinfo_running.xml"}), nullptr);
    tab()->ReadReply(Tab::kLoadWar, reply("warinfo_huge.xml"));
    EXPECT_EQ(tab()->GetMyCountryId(), 2147483647);
    // The lowest 32-bit number is written as a subtraction because 2147483648 does not fit an int,
    // so negating it would not be an int constant.
    EXPECT_EQ(tab()->GetEnemyCountryId(), -2147483647 - 1);
    EXPECT_EQ(tab()->GetUserValues().score, 2147483647);
    EXPECT_EQ(tab()->GetUserValues().scoreRank, -2147483647 - 1);
    EXPECT_EQ(tab()->GetUserValues().kills, 12);
    EXPECT_EQ(tab()->GetUserValues().restAlive, 0) << "missing";
    EXPECT_EQ(tab()->GetMyKills(), 2147483647);
    // A value the reply does not carry reads as 0, whereas one that is too large or too small
    // stops at the nearest limit.
    EXPECT_EQ(tab()->GetEnemyKills(), 0) << "no attribute";
}

TEST_F(CWarInfoViewTest, ATabGoneWithARequestInFlightGetsNoReplyAndNoTimer)
{
    answer("/qx_r_countryrank", 4202, "rank_players_p1.xml");
    ASSERT_TRUE(openFrame());
    // The reply is held back by 300 ms so that the change to the rank tab comes while the request
    // is still open.
    server.addRoute(gxtest::FakeRoute("/qx_r_war", Tab::kLoadWar, folder + "warinfo_running.xml", 200, 300));
    warFrame()->ChangeTo(CWarDefaultView::E_COUNTRYWAR);
    ASSERT_NE(tab(), nullptr);
    warFrame()->ChangeTo(CWarDefaultView::E_WARRANK);
    ASSERT_TRUE(untilReplied(server.requestCount()));
    // Longer than the 5 s reload period. If the removed tab had taken the running war's reply or
    // kept a timer, a second war request would be counted.
    seconds(6);
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_EQ(cmdsTo("/qx_r_war").size(), 1u);
    EXPECT_TRUE(commonDialogs().empty());
}

TEST_F(CWarInfoViewTest, TheLastWarsResultOpensTheProgressDialogWonOrLost)
{
    const struct {
        const char* file;
        // The tie shares text 93 with the victory; a lost war has text 94.
        int headline;
    } cases[] = {{"result_tie.xml", 93}, {"result_won.xml", 93}, {"result_lost.xml", 94}};
    profile()->m_countrytype = 1;
    // A running war keeps the tab from asking for the result by itself, so each result reply here
    // comes from the handler called in the loop.
    ASSERT_NE(openTab({"warinfo_running.xml"}), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        answer("/qx_r_warresult", 8100, c.file);
        const size_t ranks = requestsTo("/qx_r_countryrank").size();
        tab()->onClickReadResult(nullptr, 0);
        ASSERT_TRUE(untilReplied(server.requestCount()));
        auto* progress = dialog<CCountryWarProgressDialog>();
        ASSERT_NE(progress, nullptr);
        const std::string expected = menu(c.headline).replace(menu(c.headline).find("%s"), 2, "Earth");
        EXPECT_EQ(textOf(progress->GetNode("label_progress_info")), expected);
        const std::vector<gxtest::RecordedRequest> asked = requestsTo("/qx_r_countryrank");
        // Guards the index below: the first rank request of this round is the one at the old
        // count, and it exists when the list has grown.
        ASSERT_GT(asked.size(), ranks);
        EXPECT_EQ(asked[ranks].field("Country"), "1") << "the player's own country first";
        clearOver();
    }
}

TEST_F(CWarInfoViewTest, TheVersusButtonShowsTheRunningWar)
{
    ASSERT_NE(openTab({"warinfo_running.xml"}), nullptr);
    sound->take();
    tapTab("btn_vs");
    // The first sound is the click. Opening the dialog may add more, so the rest of the list is
    // not compared.
    EXPECT_EQ(sound->take().front(), "effect 1");
    auto* progress = dialog<CCountryWarProgressDialog>();
    ASSERT_NE(progress, nullptr);
    const std::string expected = menu(95).replace(menu(95).find("%s"), 2, "Water");
    EXPECT_EQ(textOf(progress->GetNode("label_progress_info")), expected);
    ASSERT_FALSE(requestsTo("/qx_r_countryrank").empty());
    // The war reply names country 3 as the player's own, and its ranking is asked first. The
    // enemy, country 2, is the "Water" put into the text above.
    EXPECT_EQ(requestsTo("/qx_r_countryrank")[0].field("Country"), "3");
}

TEST_F(CWarInfoViewTest, TheDetailDialogsOpenInEveryState)
{
    for (const char* file : {"warinfo_closed.xml", "warinfo_declared.xml", "warinfo_running.xml"}) {
        SCOPED_TRACE(file);
        ASSERT_NE(openTab({file}), nullptr);
        const struct {
            const char* button;
            COUNTRY_WAR_ATTACK_TYPE type;
        } buttons[] = {{"btn_attack_detail", E_COUNTRY_WAR_ATTACK}, {"btn_defense_detail", E_COUNTRY_WAR_DEFENSE}};
        // Both buttons open the same dialog class and differ in the type they pass, so the type is
        // what tells a mixed-up pair apart. Each dialog is cleared before the next tap, or the
        // second lookup could find the first one.
        for (const auto& b : buttons) {
            sound->take();
            tapTab(b.button);
            EXPECT_EQ(sound->take().front(), "effect 1");
            auto* detail = dialog<CWarAttackProgressDialog>();
            ASSERT_NE(detail, nullptr) << b.button;
            EXPECT_EQ(detail->GetAttackType(), b.type);
            clearOver();
        }
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        ASSERT_TRUE(untilReplied(server.requestCount()));
    }
}

TEST_F(CWarInfoViewTest, TheTickerSitsInItsNodeAndPolls)
{
    ASSERT_NE(openTab({"warinfo_closed.xml"}), nullptr);
    CScollWarMsg* ticker = tab()->GetTicker();
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->getParent(), node("node_content"));
    EXPECT_TRUE(ticker->IsLoadingStarted());
    ASSERT_TRUE(untilReplied(server.requestCount()));
    // One poll has gone out and been answered by now, and its two messages are in the ticker.
    EXPECT_EQ(requestsTo("/qx_r_warmsg").size(), 1u);
    EXPECT_EQ(ticker->GetMessages().size(), 2u);
}

}  // namespace
}  // namespace arenatest
