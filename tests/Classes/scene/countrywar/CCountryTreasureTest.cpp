/*
 * Drives the country treasury screen against a fake server and checks its states, its dialogs and
 * what it sends. A test usually opens the screen with a chosen bank reply, registers the reply for
 * the next request, acts by a tap or a direct call, waits, and then compares labels, profile, tips
 * and the server's log. The route must be registered before the action, or the request meets the
 * old reply. The hub, the profile and the list of tips are shared by all cases of a test, so the
 * loops go home between cases and compare with values read just before acting.
 */
#include "Classes/fight/CDialogFightResultView.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/countrywar/CTreaureSnatchDialogView.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/countrywar/TreasuryFixture.h"

#include <gtest/gtest.h>

namespace treasurytest {
namespace {

using Treasury = CCountryTreasure;

// The treasury tests with helpers for their common steps. Most of them depend on the state of the
// open screen, so a test has to choose its bank reply to suit the helper it calls.
class CCountryTreasureTest : public TreasuryTest {
protected:
    // The window pixel under a design point.
    static gxtest::RGBA pixelAt(const std::vector<gxtest::RGBA>& image, const gx::GXPoint& at)
    {
        // Scales the 768 by 1024 design area down to an image of 64 by 64: the point (384, 512)
        // becomes column 32 of row 32, which is index 2080. The point must lie inside the design
        // area, as 768 would already give column 64.
        const int x = static_cast<int>(at.x * 64 / 768);
        const int y = static_cast<int>(at.y * 64 / 1024);
        return image[static_cast<size_t>(y * 64 + x)];
    }
    // Confirms the open confirm dialog with its button.
    void confirm()
    {
        auto* ask = dialog<CCommonDialogView>();
        // A failed ASSERT leaves only this helper. The test that called it runs on.
        ASSERT_NE(ask, nullptr);
        tapNode(ask->GetNode("leftButton"));
    }
    // Opens the snatch dialog of a ready treasury from the list reply.
    CTreaureSnatchDialogView* openSnatchDialog(Treasury* treasury, const char* list)
    {
        answer("/qx_r_tearcountry", 12000, list);
        // The same button asks about ending the cool-down while one runs, so the treasury must be
        // ready for this to bring up the snatch dialog. If it does not open, the result is null.
        sendAndWait([&] { tapNode(treasury->getNode("btn_snatch")); });
        return dialog<CTreaureSnatchDialogView>();
    }
    // What the reply presented holds the hub's events: taken away.
    void clearPresented()
    {
        hub->ClearDialogLayer();
        // The replays are collected in a vector first, so taking them off the hub does not disturb
        // the walk.
        for (CRoundFightView* replay : onHub<CRoundFightView>())
            replay->removeFromParentAndCleanup(true);
        // Lowered by hand along with the replay, so the next case starts with the hub out of a
        // fight.
        hub->SetInFight(false);
    }
};

TEST_F(CCountryTreasureTest, TheStateComesFromTheSnatchesLeftAndTheCoolDown)
{
    // Each bank reply leads to one state, and the two countdown labels are expected in the
    // cool-down alone. A null timer means that the text is not compared.
    const struct {
        const char* bank;
        Treasury::TREASURY_STATE state;
        bool countdown;
        const char* timer;
    } cases[] = {
        {"treasury_bank_noattacks.xml", Treasury::E_TREASURY_NO_ATTACKS, false, nullptr},
        {"treasury_bank_ready.xml", Treasury::E_TREASURY_READY, false, nullptr},
        {"treasury_bank_cooldown.xml", Treasury::E_TREASURY_COOLDOWN, true, "01:01:01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bank);
        Treasury* treasury = openTreasury(c.bank);
        ASSERT_NE(treasury, nullptr);
        EXPECT_EQ(treasury->GetState(), c.state);
        EXPECT_EQ(shown(treasury, "label_cdtimer"), c.countdown);
        EXPECT_EQ(shown(treasury, "label_cd"), c.countdown);
        if (c.timer) {
            EXPECT_EQ(label(treasury, "label_cdtimer"), c.timer);
        }
        const int rest = treasury->GetRestTime();
        // A little over one second, so that exactly one tick falls in it: 01:01:01 is 3661 seconds
        // and becomes 3660, shown as 01:01:00.
        seconds(1.1f);
        EXPECT_EQ(treasury->GetRestTime(), c.countdown ? rest - 1 : rest) << "counts down only in a cool-down";
        if (c.countdown) {
            EXPECT_EQ(label(treasury, "label_cdtimer"), "01:01:00");
        }
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(CCountryTreasureTest, TheBankReplyFillsTheLabelsAndTheVictoryRows)
{
    // Set before the screen opens, because the gold and silver labels are read straight after the
    // bank reply with no further update.
    profile()->m_gold = 321;
    profile()->m_silver = 6543;
    Treasury* treasury = openTreasury("treasury_bank_ready.xml");
    ASSERT_NE(treasury, nullptr);
    EXPECT_EQ(label(treasury, "label_country_treasure"), "1234");
    EXPECT_EQ(label(treasury, "label_my_treasure"), "40");
    EXPECT_EQ(label(treasury, "label_handin_silver"), "10000") << "row 27";
    EXPECT_EQ(label(treasury, "label_resttime"), "3") << "the snatches left";
    EXPECT_EQ(label(treasury, "label_gold"), "321");
    EXPECT_EQ(label(treasury, "label_silver"), "6543");
    EXPECT_EQ(treasury->GetCancelPrice(), 50) << "row 25";
    ASSERT_EQ(treasury->GetVictoryRows().size(), 3u);
    // The countries are not consecutive and include 0, so an icon chosen by row number, or a 0
    // taken for no country, would fail here.
    const struct {
        int country;
        const char* snatched;
        const char* defended;
    } rows[] = {{0, "4", "1"}, {1, "0", "7"}, {4, "12", "3"}};
    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    // The node names count from 1 and the table from 0: n = 2 reads rows[1] and the nodes ending
    // in 2, such as sprite_snatch_country2.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const auto& row = rows[n - 1];
        const std::string suffix = std::to_string(n);
        EXPECT_EQ(label(treasury, ("label_snatch_count" + suffix).c_str()), row.snatched);
        EXPECT_EQ(label(treasury, ("label_defeat_count" + suffix).c_str()), row.defended);
        gx::GXSpriteFrame* emblem = frames->spriteFrameByName(CProfileData::GetCountryIcon(row.country).c_str());
        for (const char* sprite : {"sprite_snatch_country", "sprite_defeat_country"}) {
            auto* shownSprite = dynamic_cast<gx::GXSprite*>(treasury->getNode((sprite + suffix).c_str()));
            ASSERT_NE(shownSprite, nullptr);
            // A frame missing from the cache is null and has to fail the check, not be handed to
            // isFrameDisplayed.
            EXPECT_TRUE(emblem && shownSprite->isFrameDisplayed(emblem)) << sprite;
        }
    }
    auto* plate = dynamic_cast<gx::GXSprite*>(treasury->getNode("sprite_country_label"));
    gx::GXSpriteFrame* water = frames->spriteFrameByName("com_label_Water");
    EXPECT_TRUE(plate && water && plate->isFrameDisplayed(water));
}

TEST_F(CCountryTreasureTest, ACountdownFromOneEndsWithBothLabelsHidden)
{
    Treasury* treasury = openTreasury("treasury_bank_last.xml");
    ASSERT_NE(treasury, nullptr);
    EXPECT_EQ(treasury->GetState(), Treasury::E_TREASURY_COOLDOWN);
    EXPECT_EQ(label(treasury, "label_cdtimer"), "00:00:01");
    // One tick takes the rest from 1 to 0. The text is still written as 00:00:00, and both labels
    // are hidden in the same step as the state changes.
    seconds(1.1f);
    EXPECT_EQ(label(treasury, "label_cdtimer"), "00:00:00");
    EXPECT_FALSE(shown(treasury, "label_cdtimer"));
    EXPECT_FALSE(shown(treasury, "label_cd"));
    EXPECT_EQ(treasury->GetState(), Treasury::E_TREASURY_READY);
    // Two more seconds would bring the rest to -2 if the timer were still running.
    seconds(2);
    EXPECT_EQ(treasury->GetRestTime(), 0) << "stopped";

    // A bank reply without its victory rows keeps the state: the countdown
    // of its one second ends where no snatches are left.
    treasury = openTreasury("treasury_bank_cooldown.xml");
    ASSERT_NE(treasury, nullptr);
    answer("/qx_r_tear", 10000, "treasury_bank_novictory.xml");
    // Loads the bank a second time on the open screen, so the values of the first reply are there
    // to be kept or replaced.
    sendAndWait([&] { treasury->LoadMyBankInfo(); });
    EXPECT_EQ(treasury->GetState(), Treasury::E_TREASURY_COOLDOWN);
    EXPECT_EQ(treasury->GetRestAttacks(), 0);
    EXPECT_EQ(treasury->GetVictoryRows().size(), 3u) << "kept";
    // When the countdown ends, the state depends on the snatches left: with 0 of them it becomes
    // E_TREASURY_NO_ATTACKS, where the first half of this test reached E_TREASURY_READY.
    seconds(1.1f);
    EXPECT_EQ(treasury->GetState(), Treasury::E_TREASURY_NO_ATTACKS);
    EXPECT_FALSE(shown(treasury, "label_cdtimer"));
    EXPECT_FALSE(shown(treasury, "label_cd"));
}

TEST_F(CCountryTreasureTest, BeforeItsFirstBankReplyNothingCanBeSnatched)
{
    const size_t sent = server.requestCount();
    // Made without the hub and without a bank reply, so the values read here are the ones the
    // constructor leaves. The target of -1 stands for no country chosen.
    auto* treasury = new Treasury();
    EXPECT_EQ(treasury->GetState(), Treasury::E_TREASURY_NO_ATTACKS);
    EXPECT_EQ(treasury->GetTargetCountry(), -1);
    sound->take();
    treasury->onClickSnatch(nullptr, 0);
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    EXPECT_EQ(tips().back(), "110");
    // Called directly, past the buttons and their dialogs, so each method has to find for itself
    // that there is nothing to do: no target, no cool-down and no treasure carried.
    treasury->FightCountry();
    treasury->CancelFightCd();
    treasury->HandinTreasure();
    // Gives a request that was sent by mistake the time to reach the server's count.
    frame(2);
    EXPECT_EQ(server.requestCount(), sent);
    // The hub never received this screen, so the test gives up the reference that new created.
    treasury->release();
}

TEST_F(CCountryTreasureTest, CancellingTheCoolDownAsksWithThePriceAndLowersTheGold)
{
    profile()->m_gold = 200;
    Treasury* treasury = openTreasury("treasury_bank_cooldown.xml");
    ASSERT_NE(treasury, nullptr);
    sound->take();
    // During a cool-down this button does not open the snatch dialog but asks whether to pay for
    // ending the wait.
    tapNode(treasury->getNode("btn_snatch"));
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    auto* ask = dialog<CCommonDialogView>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(textOf(ask->GetNode("labelDescription")), "Spend 50 gold to end the cool-down?");
    // The cancel shares its path with the snatch itself and differs by Cmd, 13001 against 13000,
    // so the route has to name both.
    answer("/qx_w_tearcountry", 13001, "treasury_cancel.xml");
    sendAndWait([&] { confirm(); });
    const std::vector<gxtest::RecordedRequest> cancels = requestsTo("/qx_w_tearcountry");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].body.find("Cmd=13001&"), 0u) << cancels[0].body;
    // The cancel names no country, which sets it apart from a snatch on the same path.
    EXPECT_EQ(cancels[0].field("ToCountry"), "");
    // 200 gold less the price of 50 leaves 150, in the profile and on the label alike.
    EXPECT_EQ(profile()->m_gold, 150);
    EXPECT_EQ(label(treasury, "label_gold"), "150");
    EXPECT_EQ(treasury->GetState(), Treasury::E_TREASURY_READY);
    EXPECT_EQ(treasury->GetRestTime(), 0);
    EXPECT_FALSE(shown(treasury, "label_cdtimer"));
    // The one request is from the opening. The screen goes from cool-down to ready on the cancel
    // reply alone.
    EXPECT_EQ(requestsTo("/qx_r_tear").size(), 1u) << "no bank request";
    EXPECT_FALSE(hub->IsLoadingShown());
    // The same button now opens the snatch dialog, so the change of state has reached its handler
    // too.
    CTreaureSnatchDialogView* snatch = openSnatchDialog(treasury, "treasury_list.xml");
    EXPECT_NE(snatch, nullptr) << "snatching is open";
}

TEST_F(CCountryTreasureTest, TheSnatchListLeavesOutTheOwnCountry)
{
    Treasury* treasury = openTreasury("treasury_bank_ready.xml");
    ASSERT_NE(treasury, nullptr);
    CTreaureSnatchDialogView* snatch = openSnatchDialog(treasury, "treasury_list.xml");
    ASSERT_NE(snatch, nullptr);
    const std::vector<gxtest::RecordedRequest> lists = requestsTo("/qx_r_tearcountry");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].body.find("Cmd=12000&"), 0u);
    std::vector<int> ids;
    for (const CCountrySnatchInfo& entry : treasury->GetSnatchList())
        ids.push_back(entry.id);
    // Id 2, the player's own country, is left out and the rest close up, so button 3 stands for
    // country 3 and button 1 for country 0. The treasures show the same gap: 3000 is missing.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 3, 4}));
    const char* treasures[] = {"1000", "2000", "4000", "5000"};
    const char* counts[] = {"0", "1", "3", "4"};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const std::string suffix = std::to_string(n);
        EXPECT_EQ(textOf(snatch->GetNode(("label_treasure" + suffix).c_str())), treasures[n - 1]);
        EXPECT_EQ(textOf(snatch->GetNode(("label_count" + suffix).c_str())), counts[n - 1]);
        // No entry is marked until a button has been tapped.
        EXPECT_FALSE(snatch->GetNode(("sprite_bg" + suffix).c_str())->isVisible());
    }
}

TEST_F(CCountryTreasureTest, ConfirmingWithoutAChoiceShowsTip112AndSendsNothing)
{
    Treasury* treasury = openTreasury("treasury_bank_ready.xml");
    ASSERT_NE(treasury, nullptr);
    CTreaureSnatchDialogView* snatch = openSnatchDialog(treasury, "treasury_list.xml");
    ASSERT_NE(snatch, nullptr);
    // Counted once the dialog is open, since opening it sends the list request.
    const size_t sent = server.requestCount();
    sound->take();
    tapNode(snatch->GetNode("btn_fight"));
    frame(2);
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    EXPECT_EQ(tips().back(), "112");
    EXPECT_EQ(server.requestCount(), sent);
    EXPECT_EQ(dialog<CTreaureSnatchDialogView>(), snatch) << "stays open";
    // The close button is tapped as well, to show that the refused confirmation left the dialog
    // working.
    tapNode(snatch->GetNode("btn_close"));
    EXPECT_EQ(dialog<CTreaureSnatchDialogView>(), nullptr);
}

TEST_F(CCountryTreasureTest, ACountryButtonWithoutAnEntryChoosesNothing)
{
    Treasury* treasury = openTreasury("treasury_bank_ready.xml");
    ASSERT_NE(treasury, nullptr);
    CTreaureSnatchDialogView* snatch = openSnatchDialog(treasury, "treasury_list_two.xml");
    ASSERT_NE(snatch, nullptr);
    EXPECT_EQ(textOf(snatch->GetNode("label_treasure2")), "2147483647") << "clamped";
    EXPECT_EQ(textOf(snatch->GetNode("label_count2")), "0");
    // The taps follow each other on one dialog, so each row includes what the earlier ones left.
    // Button 3 has no entry and the choice stays -1; button 2 chooses country 1; button 4 has no
    // entry and keeps 1; button 1 chooses country 3. The number of a button is thus a place in the
    // list, not a country.
    const struct {
        int button;
        int chosen;
        bool marks[4];
    } taps[] = {
        {3, -1, {false, false, false, false}},
        {2, 1, {false, true, false, false}},
        {4, 1, {false, true, false, false}},
        {1, 3, {true, false, false, false}},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.button);
        tapNode(snatch->GetCountryButton(t.button));
        EXPECT_EQ(snatch->GetChosenCountry(), t.chosen);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(snatch->GetNode(("sprite_bg" + std::to_string(n)).c_str())->isVisible(), t.marks[n - 1]) << n;
    }
}

TEST_F(CCountryTreasureTest, ASnatchShowsItsResultAndReloadsTheBank)
{
    // The four replies cover each outcome: neither a result nor a replay, a result without a
    // fight, and a fight won or lost, which brings both. The bank is loaded again in each of them,
    // even when nothing is shown.
    const struct {
        const char* reply;
        bool shown;
        bool replay;
        const char* description;
        const char* content;
    } cases[] = {
        {"treasury_snatch_nodirect.xml", false, false, "", ""},
        {"treasury_snatch_direct.xml", true, false, "You took treasure from Fire without a fight!",
         "Handed in for 10000 silver."},
        {"treasury_snatch_won.xml", true, true, "You beat the guard of Fire, Isotaka, and took treasure!",
         "Handed in for 10000 silver."},
        {"treasury_snatch_lost.xml", true, true, "The guard of Fire, Isotaka, drove you off.",
         "No treasure this time."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Treasury* treasury = openTreasury("treasury_bank_ready.xml");
        ASSERT_NE(treasury, nullptr);
        CTreaureSnatchDialogView* snatch = openSnatchDialog(treasury, "treasury_list.xml");
        ASSERT_NE(snatch, nullptr);
        answer("/qx_w_tearcountry", 13000, c.reply);
        const size_t banks = requestsTo("/qx_r_tear").size();
        // The list leaves out country 2, so the third button chooses country 3, which the request
        // below has to name.
        tapNode(snatch->GetCountryButton(3));
        const size_t sent = server.requestCount();
        tapNode(snatch->GetNode("btn_fight"));
        // Two replies are awaited: the one to the snatch and the one to the bank request that
        // follows it.
        ASSERT_TRUE(untilReplied(sent + 2));
        EXPECT_EQ(dialog<CTreaureSnatchDialogView>(), nullptr) << "closed";
        const std::vector<gxtest::RecordedRequest> snatches = requestsTo("/qx_w_tearcountry");
        ASSERT_FALSE(snatches.empty());
        EXPECT_EQ(snatches.back().body.find("Cmd=13000&ToCountry=3&"), 0u) << snatches.back().body;
        EXPECT_EQ(treasury->GetTargetCountry(), 3);
        // Counts alone would not show the order. The log has the snatch second from the end and
        // the bank last.
        const std::vector<std::string> log = serverLog();
        EXPECT_EQ(log[log.size() - 2], "/qx_w_tearcountry 13000");
        EXPECT_EQ(log.back(), "/qx_r_tear 10000") << "the bank again";
        EXPECT_EQ(requestsTo("/qx_r_tear").size(), banks + 1);
        auto* result = dialog<CDialogFightResultView>();
        ASSERT_EQ(result != nullptr, c.shown);
        // The first case has no result dialog, so its texts are read only when there is one.
        if (result) {
            EXPECT_EQ(textOf(result->GetNode("label_desc")), c.description);
            EXPECT_EQ(textOf(result->GetNode("label_content")), c.content);
        }
        std::vector<CRoundFightView*> replays = onHub<CRoundFightView>();
        ASSERT_EQ(replays.size(), c.replay ? 1u : 0u);
        if (c.replay) {
            EXPECT_EQ(replays[0]->getZOrder(), Treasury::kReplayZ);
        }
        EXPECT_FALSE(hub->IsLoadingShown());
        // The result and the replay are removed before the switch, or they would stay on the hub
        // for the next case and be counted there.
        clearPresented();
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(CCountryTreasureTest, TheResultsHandInButtonHandsTheTreasureIn)
{
    Treasury* treasury = openTreasury("treasury_bank_ready.xml");
    ASSERT_NE(treasury, nullptr);
    CTreaureSnatchDialogView* snatch = openSnatchDialog(treasury, "treasury_list.xml");
    ASSERT_NE(snatch, nullptr);
    answer("/qx_w_tearcountry", 13000, "treasury_snatch_direct.xml");
    // The first button stands for country 0 in this list, so the snatch also goes through with a
    // target of 0.
    tapNode(snatch->GetCountryButton(1));
    const size_t sent = server.requestCount();
    tapNode(snatch->GetNode("btn_fight"));
    ASSERT_TRUE(untilReplied(sent + 2));
    auto* result = dialog<CDialogFightResultView>();
    ASSERT_NE(result, nullptr);
    // Cmd 12000 is used on /qx_r_tearcountry for the snatch list as well. The path tells the two
    // apart.
    answer("/qx_w_tear", 12000, "treasury_handin.xml");
    // In this dialog the node named ctrl_fightagain sends the hand-in request and does not start
    // another snatch.
    sendAndWait([&] { tapNode(result->GetNode("ctrl_fightagain")); });
    const std::vector<gxtest::RecordedRequest> handins = requestsTo("/qx_w_tear");
    ASSERT_EQ(handins.size(), 1u);
    EXPECT_EQ(handins[0].body.find("Cmd=12000&"), 0u);
    EXPECT_EQ(treasury->GetCarriedTreasure(), 0);
}

TEST_F(CCountryTreasureTest, AHandInAddsTheSilverItNamesAndMovesTheTreasureToTheCountry)
{
    // A reply without an award still counts as a hand-in: the treasure moves and the animation
    // shows with the text 0, and just the silver stays as it was.
    const struct {
        const char* reply;
        int silver;
        bool animation;
    } cases[] = {
        {"treasury_handin.xml", 500, true},
        {"treasury_handin_noaward.xml", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Treasury* treasury = openTreasury("treasury_bank_ready.xml");
        ASSERT_NE(treasury, nullptr);
        ASSERT_EQ(treasury->GetCarriedTreasure(), 40);
        // Read before the hand-in, so the sum can be checked: the 40 carried are added to the
        // country's treasure, and 1234 would become 1274.
        const int country = treasury->GetCountryTreasure();
        ASSERT_NE(treasury->GetRewardAnim(), nullptr);
        EXPECT_FALSE(treasury->GetRewardAnim()->isVisible());
        answer("/qx_w_tear", 12000, c.reply);
        // Read again in each case, because the silver of the case before is still in the profile.
        const int silver = profile()->m_silver;
        sendAndWait([&] { tapNode(treasury->getNode("btn_handin")); });
        EXPECT_EQ(profile()->m_silver, silver + c.silver);
        EXPECT_EQ(treasury->GetCarriedTreasure(), 0);
        EXPECT_EQ(label(treasury, "label_my_treasure"), "0");
        EXPECT_EQ(treasury->GetCountryTreasure(), country + 40);
        EXPECT_EQ(label(treasury, "label_country_treasure"), std::to_string(country + 40));
        EXPECT_EQ(label(treasury, "label_silver"), std::to_string(silver + c.silver));
        EXPECT_EQ(treasury->GetRewardAnim()->isVisible(), c.animation);
        EXPECT_EQ(textOf(treasury->GetRewardAnim()->GetNode("label_rewardvalue")), std::to_string(c.silver));
        // Nothing is left to hand in.
        const size_t sent = server.requestCount();
        // With nothing carried the button answers with tip 109 and sends no request, so handing in
        // twice cannot add silver twice.
        tapNode(treasury->getNode("btn_handin"));
        frame(2);
        EXPECT_EQ(tips().back(), "109");
        EXPECT_EQ(server.requestCount(), sent);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(CCountryTreasureTest, TakingTheFreeGuardPostShowsTip108AndTheGuardFaceWithoutTheShield)
{
    Treasury* treasury = openTreasury("treasury_bank_ready.xml");
    ASSERT_NE(treasury, nullptr);
    gx::GXNode* container = treasury->getNode("node_guard_container");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->getChildrenCount(), 2u) << "the button and the shield over it";
    // Inside the button, away from its texts.
    const gx::GXSize size = container->getContentSize();
    // The point lies 24 in from two edges of the container and is worked out once, so both
    // drawings are sampled at the same place.
    const gx::GXPoint corner = container->convertToWorldSpace(gx::GXPoint(size.width - 24, 24));
    // Sampled before the tap, so that the change from blue to green is seen and not just the final
    // colour.
    gxtest::RGBA free = pixelAt(draw(), corner);
    EXPECT_GT(free.b, free.g) << "blue";
    sound->take();
    tapNode(treasury->GetGuardButton());
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    auto* ask = dialog<CCommonDialogView>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(textOf(ask->GetNode("labelDescription")), menu(107));
    answer("/qx_w_tearguard", 11000, "treasury_guard_direct.xml");
    sendAndWait([&] { confirm(); });
    const std::vector<gxtest::RecordedRequest> guards = requestsTo("/qx_w_tearguard");
    ASSERT_EQ(guards.size(), 1u);
    EXPECT_EQ(guards[0].body.find("Cmd=11000&"), 0u);
    EXPECT_EQ(tips().back(), "108");
    EXPECT_TRUE(treasury->IsGuarding());
    // Guarding takes the shield away, which leaves the button as the container's one child. The
    // later tests use this count to tell the two faces apart.
    EXPECT_EQ(container->getChildrenCount(), 1u) << "no shield";
    EXPECT_NE(dynamic_cast<gx::extension::GXControlButton*>(treasury->GetGuardButton()), nullptr);
    frame(120);  // tip 108 lies over the button for its 1.5 s, then goes
    gxtest::RGBA guarding = pixelAt(draw(), corner);
    EXPECT_GT(guarding.g, guarding.b) << "green";
    EXPECT_GT(guarding.g, guarding.r);
    // A free post is taken without a fight, so there is nothing to replay.
    EXPECT_TRUE(onHub<CRoundFightView>().empty());
    // On guard, the button only says so.
    const size_t sent = server.requestCount();
    // The second tap ends in tip 135: neither the confirm dialog nor a request may follow while
    // the player is on guard.
    tapNode(treasury->GetGuardButton());
    EXPECT_EQ(tips().back(), "135");
    EXPECT_EQ(dialog<CCommonDialogView>(), nullptr);
    EXPECT_EQ(server.requestCount(), sent);
}

TEST_F(CCountryTreasureTest, TheGuardButtonAnswersAsTheFingerComesDown)
{
    Treasury* treasury = openTreasury("treasury_bank_guarding.xml");
    ASSERT_NE(treasury, nullptr);
    EXPECT_TRUE(treasury->IsGuarding());
    const gx::GXPoint at = centreOf(treasury->GetGuardButton());
    // The finger goes down and up in separate steps, because tapNode does both and could not show
    // which of them the button answers.
    press(1, at.x, at.y);
    EXPECT_EQ(tips().back(), "135") << "before the lift";
    // Counted between the press and the lift, so a second tip from the lift would show as a higher
    // number.
    const size_t shown = tips().size();
    lift(1, at.x, at.y);
    EXPECT_EQ(tips().size(), shown) << "the lift adds nothing";
}

TEST_F(CCountryTreasureTest, AGuardPostFoughtForIsReplayedAndHeldOnlyWhenWon)
{
    // The children tell the face of the button: 1 while guarding, 2 with the shield over it. A
    // lost fight is replayed but leaves the shield, and the reply without a fight changes nothing.
    const struct {
        const char* reply;
        bool guarding;
        size_t replays;
        size_t children;
    } cases[] = {
        {"treasury_guard_won.xml", true, 1, 1},
        {"treasury_guard_lost.xml", false, 1, 2},
        {"treasury_guard_nodirect.xml", false, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Treasury* treasury = openTreasury("treasury_bank_ready.xml");
        ASSERT_NE(treasury, nullptr);
        answer("/qx_w_tearguard", 11000, c.reply);
        // FightGuard is called directly, which skips the confirm dialog covered by the test of the
        // free post.
        sendAndWait([&] { treasury->FightGuard(); });
        EXPECT_EQ(treasury->IsGuarding(), c.guarding);
        std::vector<CRoundFightView*> replays = onHub<CRoundFightView>();
        ASSERT_EQ(replays.size(), c.replays);
        if (!replays.empty()) {
            EXPECT_EQ(replays[0]->getZOrder(), Treasury::kReplayZ);
        }
        EXPECT_EQ(treasury->getNode("node_guard_container")->getChildrenCount(), c.children);
        clearPresented();
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(CCountryTreasureTest, ARefusedOrUnreadableReplyShowsItsTipAndChangesNothing)
{
    // Five requests meet three bad replies each, 15 rounds on one open screen. As none of them may
    // change anything, the values of the first opening hold to the end.
    const struct {
        const char* path;
        int cmd;
        std::function<void(Treasury*)> send;
    } requests[] = {
        {"/qx_r_tear", 10000, [](Treasury* t) { t->LoadMyBankInfo(); }},
        {"/qx_w_tearguard", 11000, [](Treasury* t) { t->FightGuard(); }},
        {"/qx_w_tear", 12000, [](Treasury* t) { t->HandinTreasure(); }},
        {"/qx_r_tearcountry", 12000, [](Treasury* t) { t->LoadTreasureSnatchInfo(); }},
        {"/qx_w_tearcountry", 13000, [](Treasury* t) {
             // The target is set by hand, as no dialog has chosen one here and FightCountry sends
             // nothing without it.
             t->SetTargetCountry(3);
             t->FightCountry();
         }},
    };
    // A refusal shows the tip with the number of its code, and the two truncated files share the
    // tip for unreadable replies.
    const struct {
        const char* file;
        std::string tip;
    } replies[] = {
        {"treasury_code5.xml", "5"},
        {"treasury_bank_cooldown_truncated.xml", std::to_string(CShowTipView::kUnreadableReplyId)},
        {"treasury_snatch_won_truncated.xml", std::to_string(CShowTipView::kUnreadableReplyId)},
    };
    Treasury* treasury = openTreasury("treasury_bank_ready.xml");
    ASSERT_NE(treasury, nullptr);
    const int silver = profile()->m_silver;
    for (const auto& r : requests) {
        for (const auto& reply : replies) {
            SCOPED_TRACE(std::string(r.path) + " " + reply.file);
            answer(r.path, r.cmd, reply.file);
            const size_t sent = server.requestCount();
            sendAndWait([&] { r.send(treasury); });
            frame(2);
            // Exactly one more request: a snatch that was refused must not load the bank again as
            // a successful one does.
            EXPECT_EQ(server.requestCount(), sent + 1) << "no follow-up";
            EXPECT_EQ(tips().back(), reply.tip);
            EXPECT_EQ(treasury->GetState(), Treasury::E_TREASURY_READY);
            EXPECT_EQ(treasury->GetCarriedTreasure(), 40);
            EXPECT_EQ(treasury->GetVictoryRows().size(), 3u);
            EXPECT_FALSE(treasury->IsGuarding());
            EXPECT_EQ(profile()->m_silver, silver);
            EXPECT_EQ(dialog<CDialogFightResultView>(), nullptr);
            EXPECT_EQ(dialog<CTreaureSnatchDialogView>(), nullptr);
            EXPECT_TRUE(onHub<CRoundFightView>().empty());
            EXPECT_FALSE(hub->IsLoadingShown());
        }
    }
    // The cool-down's cancel, from a cool-down.
    treasury = openTreasury("treasury_bank_cooldown.xml");
    ASSERT_NE(treasury, nullptr);
    // Read after the second opening and compared after each refused cancel, so the price may not
    // be taken before the server agrees.
    const int gold = profile()->m_gold;
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.file);
        answer("/qx_w_tearcountry", 13001, reply.file);
        sendAndWait([&] { treasury->CancelFightCd(); });
        EXPECT_EQ(tips().back(), reply.tip);
        EXPECT_EQ(treasury->GetState(), Treasury::E_TREASURY_COOLDOWN);
        EXPECT_EQ(profile()->m_gold, gold);
    }
}

TEST_F(CCountryTreasureTest, EachRequestThatTimesOutIsRetriedWithNothingLostOrDoubled)
{
    // Each case opens with a bank in which its request can be sent and its effect can be seen. The
    // cancel needs a cool-down, and the bank reload starts from a cool-down so that the ready
    // state of its reply is a visible change.
    const struct {
        const char* path;
        int cmd;
        const char* file;
        const char* bank;
        std::function<void(Treasury*)> send;
        std::function<void(Treasury*)> check;
    } cases[] = {
        {"/qx_r_tear", 10000, "treasury_bank_ready.xml", "treasury_bank_cooldown.xml",
         [](Treasury* t) { t->LoadMyBankInfo(); },
         [](Treasury* t) { EXPECT_EQ(t->GetState(), Treasury::E_TREASURY_READY); }},
        {"/qx_w_tearguard", 11000, "treasury_guard_direct.xml", "treasury_bank_ready.xml",
         [](Treasury* t) { t->FightGuard(); }, [](Treasury* t) { EXPECT_TRUE(t->IsGuarding()); }},
        {"/qx_w_tear", 12000, "treasury_handin.xml", "treasury_bank_ready.xml",
         [](Treasury* t) { t->HandinTreasure(); }, [](Treasury* t) { EXPECT_EQ(t->GetCarriedTreasure(), 0); }},
        {"/qx_r_tearcountry", 12000, "treasury_list.xml", "treasury_bank_ready.xml",
         [](Treasury* t) { t->LoadTreasureSnatchInfo(); },
         [](Treasury* t) { EXPECT_EQ(t->GetSnatchList().size(), 4u); }},
        {"/qx_w_tearcountry", 13000, "treasury_snatch_direct.xml", "treasury_bank_ready.xml",
         [](Treasury* t) {
             // The target has to survive the time-out, as the retry goes out without the dialog
             // being asked again.
             t->SetTargetCountry(1);
             t->FightCountry();
         },
         [](Treasury*) {}},
        {"/qx_w_tearcountry", 13001, "treasury_cancel.xml", "treasury_bank_cooldown.xml",
         [](Treasury* t) { t->CancelFightCd(); },
         [](Treasury* t) { EXPECT_EQ(t->GetState(), Treasury::E_TREASURY_READY); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.cmd));
        Treasury* treasury = openTreasury(c.bank);
        ASSERT_NE(treasury, nullptr);
        // Silver and gold are read after the screen has opened and before the request, so the
        // differences below belong to this request and its retry.
        const int silver = profile()->m_silver;
        const int gold = profile()->m_gold;
        // The last argument makes the first request fail, which brings up the time-out dialog
        // awaited below.
        answer(c.path, c.cmd, c.file, 1);
        const size_t before = requestsTo(c.path).size();
        c.send(treasury);
        // The dialog may exist without being on the screen, so its parent is tested as well.
        // Otherwise a dialog left from the case before could end the wait too early.
        ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg() && hub->GetTimeOutDlg()->getParent(); }));
        EXPECT_EQ(requestsTo(c.path).size(), before + 1);
        hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
        ASSERT_TRUE(until([&] { return requestsTo(c.path).size() > before + 1; }));
        // There are two waits because a snatch sends a bank request once its reply is handled. The
        // first covers the retry, the frames let the reply act, and the second covers the request
        // that may follow.
        ASSERT_TRUE(untilReplied(server.requestCount()));
        frame(2);
        ASSERT_TRUE(untilReplied(server.requestCount()));
        EXPECT_FALSE(hub->IsLoadingShown());
        c.check(treasury);
        // Once each: the silver of one hand-in, the price of one cancel.
        EXPECT_EQ(profile()->m_silver, silver + (c.cmd == 12000 && c.file == std::string("treasury_handin.xml") ? 500 : 0));
        // The price of 50 is taken once, though the cancel was sent twice.
        EXPECT_EQ(profile()->m_gold, gold - (c.cmd == 13001 ? 50 : 0));
        EXPECT_LE(dialog<CDialogFightResultView>() ? 1 : 0, 1);
        clearPresented();
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(CCountryTreasureTest, BackGoesHomeAndTheResultsCloseStartsTrackZero)
{
    Treasury* treasury = openTreasury("treasury_bank_ready.xml");
    ASSERT_NE(treasury, nullptr);
    // take returns the sounds since the last call and forgets them, so this clears what the
    // opening played before the next list is compared.
    sound->take();
    // Called as the close of a result would call it. The order matters: effects and music stop
    // before track 0 starts.
    treasury->onMenuCallBack(nullptr);
    EXPECT_EQ(sound->take(), (std::vector<std::string>{"stop effects", "stop music", "music 0 looping"}));
    tapNode(treasury->getNode("btn_back"));
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    seconds(1);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU);
}

TEST_F(CCountryTreasureTest, ADialogLeftOpenCallsNothingOnTheScreenThatWent)
{
    Treasury* treasury = openTreasury("treasury_bank_ready.xml");
    ASSERT_NE(treasury, nullptr);
    tapNode(treasury->GetGuardButton());
    auto* ask = dialog<CCommonDialogView>();
    ASSERT_NE(ask, nullptr);
    // The switch of screens may drop the hub's reference to the dialog. This one keeps it alive,
    // so its button handler can still be called afterwards.
    ask->retain();
    // A script may switch the screen under the dialog.
    hub->ChangeToSub(E_DEFAULTMENU);
    seconds(1);
    ASSERT_EQ(dynamic_cast<Treasury*>(hub->GetCurrentSubMenu()), nullptr);
    // Counted after the home screen has settled, because its own requests would otherwise be taken
    // for one from the dialog.
    const size_t sent = server.requestCount();
    // The dialog outlives the screen that opened it, so confirming now must find no screen to call
    // and send no guard request.
    ask->onConfirmBtnClick(nullptr, 0);
    frame(2);
    EXPECT_EQ(server.requestCount(), sent);
    ask->release();
}

}  // namespace
}  // namespace treasurytest
