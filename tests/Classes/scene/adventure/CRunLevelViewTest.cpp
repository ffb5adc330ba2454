// The adventure step screen and its step cycle against the fake game server.
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/fight/CDialogShowBox.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/dlg/CChapterCompleteView.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/dlg/CPlayerLevelUp.h"
#include "Classes/scene/sublayer/CListLevelView.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/scene/sublayer/CRunLevelView.h"
#include "Classes/utils/CConfigMgr.h"
#include "gx/GXDirector.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/misc_nodes/GXProgressTimer.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"
#include "libs/gamedata/src/records/Struct_Roundinfo.h"
#include "tests/Classes/scene/adventure/AdventureFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace adventuretest {
namespace {

using RunLevelViewTest = AdventureTest;

// Reads the table row of one step. With 6 steps to a round, chapter 3, round 1, step 6 is id 30 +
// 0 + 6 = 36, and round 2, step 1 is 30 + 6 + 1 = 37. Other chapters give id 0, so the tests here
// call it for chapter 3 only.
Struct_Roundinfo roundRow(int chapter, int round, int step)
{
    // Chapter 3 follows the 30 rows of chapters 1 and 2.
    Struct_Roundinfo row;
    const int id = chapter == 3 ? 30 + (round - 1) * 6 + step : 0;
    DatabaseMgr::s_instance->GetTable<Struct_Roundinfo>()->GetEntry(id, &row);
    return row;
}

// Gives the live profile, not a copy: what a test writes through it is what the screen and the hub
// read next.
CProfileData* profileOf()
{
    return CPlayerDataMgr::s_instance->GetPlayerInfoData();
}

// Presses Next, holds the screen and the network still, and lets the reply in.
class StepCycleTest : public AdventureTest {
protected:
    CRunLevelView* screen = nullptr;
    void SetUp() override
    {
        AdventureTest::SetUp();
        // Set before the screen opens. The first step costs 3, so 20 is enough for Next to send
        // its request.
        profileOf()->m_bodyvalue = 20;
        screen = openStepScreen();
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests may
        // use the screen without checking it again.
        ASSERT_NE(screen, nullptr);
    }
    // Next; the reply arrives while the screen stands still, then the
    // screen runs `framesAfter` frames.
    void stepWithReply(const char* file, int framesAfter)
    {
        answer("/qx_w_adventure", 2605, file);
        // The opening of the screen has already sent requests, so the wait below counts on from
        // here rather than from zero.
        const size_t before = server.requestCount();
        gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
        screen->onBtnNext(nullptr, 0);
        // Paused only after the press, so the request is already on its way. The frames spent
        // waiting for the reply then do not move the screen's clock, and `framesAfter` counts from
        // a known point.
        scheduler->pauseTarget(screen);
        EXPECT_TRUE(untilReplied(before + 1));
        scheduler->resumeTarget(screen);
        frame(framesAfter);
    }
};

TEST_F(RunLevelViewTest, TheFactoryScreenShowsTheNormalProgressAfterItsReply)
{
    CRunLevelView* screen = openStepScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsDoorOpened());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->GetChapter(), 3);
    EXPECT_EQ(screen->GetRound(), 1);
    EXPECT_EQ(screen->GetSubRound(), 1);
    EXPECT_EQ(screen->GetType(), 1);
    EXPECT_FALSE(screen->HasBoss());
    EXPECT_FALSE(screen->getNode("layer_boss")->isVisible());
    EXPECT_EQ(textOf(screen->getNode("label_roundname")), "Round 1: Chapter 3, round 1");
    EXPECT_EQ(textOf(screen->getNode("label_levelstate")), "0%");
    EXPECT_FLOAT_EQ(screen->GetStepBar()->getPercentage(), 0);
    EXPECT_EQ(textOf(screen->getNode("label_needbodyvaldata")), "3");

    const std::vector<gxtest::RecordedRequest> progress = requestsTo("/qx_r_adventure");
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].field("Cmd"), "1400");
    EXPECT_EQ(progress[0].field("Session"), "s-1");
    EXPECT_TRUE(CRoundEventMgr::s_instance->GetIsIndRound());
}

TEST_F(RunLevelViewTest, ItsHeaderFollowsThePlayersNumbersWithTheHubsBar)
{
    CRunLevelView* screen = openStepScreen();
    ASSERT_NE(screen, nullptr);
    // The header is checked for the hub's current screen, so this has to hold before the numbers
    // mean anything.
    ASSERT_EQ(hub->GetCurrentSubMenu(), screen);
    // A reload after a level-up puts other numbers into the profile.
    profileOf()->m_level = 41;
    // The largest signed 32-bit value: the label has to show all ten digits, without a sign or a
    // shortened form.
    profileOf()->m_gold = 2147483647;
    profileOf()->m_silver = 123456;
    // No refresh is called: the screen and the hub must pick the new numbers up from the profile
    // by themselves within two frames.
    frame(2);
    EXPECT_EQ(textOf(screen->getNode("label_playerlevel")), "41");
    EXPECT_EQ(textOf(screen->getNode("label_goldvalue")), "2147483647");
    EXPECT_EQ(textOf(screen->getNode("label_silverval")), "123456");
    EXPECT_EQ(textOf(hub->getNode("label_level")), "41");
    EXPECT_EQ(textOf(hub->getNode("label_silverval")), "123456");
}

TEST_F(RunLevelViewTest, TheChapterListsScreenShowsItsRecordsPosition)
{
    // SetStoryID takes the chapter, round, step and type in this order, and is called before the
    // screen is opened.
    auto* screen = new CRunLevelView();
    screen->SetStoryID(3, 1, 6, 1);
    CRunLevelView* shown = openStepScreen(screen);
    ASSERT_EQ(shown, screen);
    EXPECT_EQ(shown->GetSubRound(), 6);
    EXPECT_TRUE(shown->HasBoss());
    EXPECT_TRUE(shown->getNode("layer_boss")->isVisible());
    // The bar counts the steps already done out of the five before the last: step 1 gives 0 %,
    // step 3 gives 2 / 5 = 40 %, and step 6 gives 100 %.
    EXPECT_EQ(textOf(shown->getNode("label_levelstate")), "100%");
    EXPECT_FLOAT_EQ(shown->GetStepBar()->getPercentage(), 100);
    EXPECT_EQ(textOf(shown->getNode("label_bossname")), "Mio");
    // Columns 6 to 20 hold 7, 0, 7: twice ninja 7's defence.
    Struct_Ninjainfo mio;
    DatabaseMgr::s_instance->GetTable<Struct_Ninjainfo>()->GetEntry(7, &mio);
    EXPECT_EQ(textOf(shown->getNode("label_defense_sum")), std::to_string(2 * mio.m_fixdefencemin));
}

TEST_F(RunLevelViewTest, AStepTheTableLacksShowsAnEmptyRoundBar)
{
    // A chapter award can move the player to a chapter without round rows.
    auto* screen = new CRunLevelView();
    screen->SetStoryID(40, 1, 1, 1);
    CRunLevelView* shown = openStepScreen(screen);
    ASSERT_EQ(shown, screen);
    // With no row for the step the screen must still open, with its label and its bar both at
    // zero.
    EXPECT_EQ(textOf(shown->getNode("label_levelstate")), "0%");
    EXPECT_FLOAT_EQ(shown->GetStepBar()->getPercentage(), 0);
}

// For type 3 the reward labels still come from the first reward columns, while the boss's defence
// is multiplied by its third factor. The two expectations therefore use different column sets on
// purpose.
TEST_F(RunLevelViewTest, AHardLevelLabelsTheNormalRewardsAndSumsTheBossAtItsFactor)
{
    auto* screen = new CRunLevelView();
    screen->SetStoryID(3, 1, 6, 3);
    CRunLevelView* shown = openStepScreen(screen);
    ASSERT_NE(shown, nullptr);
    const Struct_Roundinfo row = roundRow(3, 1, 6);
    EXPECT_EQ(textOf(shown->getNode("label_rewardexdata")), std::to_string(row.m_exp1));
    EXPECT_EQ(textOf(shown->getNode("label_rewardsilverdata")), std::to_string(row.m_silver1));
    Struct_Ninjainfo mio;
    DatabaseMgr::s_instance->GetTable<Struct_Ninjainfo>()->GetEntry(7, &mio);
    // Multiplied as float and only then widened, because a product taken in double could differ in
    // its last digits and tip the rounding below.
    const double one = static_cast<double>(static_cast<float>(mio.m_fixdefencemin) * mio.m_bossdefence3);
    // The two ninjas are added first and rounded once, halves going up. With 10.3 each the sum is
    // 20.6 and shows 21, whereas rounding each one first would give 20.
    EXPECT_EQ(textOf(shown->getNode("label_defense_sum")), std::to_string(static_cast<long>(std::floor(2 * one + 0.5))));
}

TEST_F(RunLevelViewTest, ACompletedChapterPutsUpItsSheetAndNoStepHeader)
{
    // Set before the screen opens, because opening it is what sends the progress request.
    answer("/qx_r_adventure", 1400, "progress_complete.xml");
    CRunLevelView* screen = openStepScreen();
    ASSERT_NE(screen, nullptr);
    const std::vector<CChapterCompleteView*> sheets = onHub<CChapterCompleteView>();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->getZOrder(), 2);
    EXPECT_EQ(sheets[0]->GetChapter(), 3);
    // The completed chapter has no current step to name, so the header labels have to be hidden
    // under the sheet.
    EXPECT_FALSE(screen->getNode("label_roundname")->isVisible());
    EXPECT_FALSE(screen->getNode("label_rounddesc")->isVisible());
}

// An error code in the progress reply must not leave the player in front of a closed door.
TEST_F(RunLevelViewTest, ARefusedProgressStillOpensTheScreen)
{
    answer("/qx_r_adventure", 1400, "progress_code.xml");
    CRunLevelView* screen = openStepScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsDoorOpened());
}

TEST_F(StepCycleTest, AStepSendsItsFieldsInOrderAndShowsTheRunForAtLeast1Point8Seconds)
{
    stepWithReply("step_reward3.xml", 0);
    const std::vector<gxtest::RecordedRequest> steps = requestsTo("/qx_w_adventure");
    ASSERT_EQ(steps.size(), 1u);
    // The whole list is compared as a vector, so a moved, missing or extra field fails the test,
    // not just a wrong value.
    EXPECT_EQ(fieldNames(steps[0]),
              (std::vector<std::string>{"Cmd", "Type", "Uid", "Session", "Clinettime", "Platform", "Version", "Pt",
                                        "ServerID", "GroupID", "CurChapter", "CurTime", "CurSubTime"}));
    EXPECT_EQ(steps[0].field("Cmd"), "2605");
    EXPECT_EQ(steps[0].field("Type"), "1");
    EXPECT_EQ(steps[0].field("CurChapter"), "3");
    EXPECT_EQ(steps[0].field("CurTime"), "1");
    // The request carries the step being played. The screen moves on to step 2 only when the reply
    // is applied, as the last check shows.
    EXPECT_EQ(steps[0].field("CurSubTime"), "1");

    // The reply came at once; the ninja runs on until 1.8 s have passed.
    EXPECT_EQ(profileOf()->m_bodyvalue, 17) << "the reply's energy";
    // At 60 frames a second, 100 frames are 1.67 s, still inside the 1.8 s run. The 10 frames
    // further down bring it to 1.83 s, just past the end.
    frame(100);
    EXPECT_EQ(screen->GetState(), CRunLevelView::kWaitReply);
    EXPECT_TRUE(screen->GetRunAnim()->isVisible());
    EXPECT_TRUE(screen->IsBusy());
    frame(10);
    EXPECT_FALSE(screen->GetRunAnim()->isVisible());
    EXPECT_FALSE(screen->IsBusy());
    EXPECT_EQ(screen->GetSubRound(), 2);
}

TEST_F(StepCycleTest, AReplyAfterThreeSecondsIsAppliedOnTheNextFrame)
{
    answer("/qx_w_adventure", 2605, "step_reward2.xml");
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    gx::extension::GXHttpClient* client = gx::extension::GXHttpClient::getInstance();
    screen->onBtnNext(nullptr, 0);
    // Holding the HTTP client's updates keeps the reply from being delivered, while the screen's
    // own clock runs on for 180 frames, which is 3 s.
    scheduler->pauseTarget(client);
    frame(180);
    EXPECT_EQ(screen->GetState(), CRunLevelView::kWaitReply);
    // The screen is stopped before the client starts again. Otherwise it could run through its
    // states during the wait, and the checks below would miss them.
    scheduler->pauseTarget(screen);
    scheduler->resumeTarget(client);
    // Two replies: the progress request from opening the screen, then this step.
    EXPECT_TRUE(untilReplied(2));
    scheduler->resumeTarget(screen);
    frame();
    // The shortest run time is long over, so nothing is left to wait for and each frame moves the
    // screen one state on.
    EXPECT_EQ(screen->GetState(), CRunLevelView::kShowReward);
    frame();
    EXPECT_EQ(screen->GetState(), CRunLevelView::kRewardShown);
    frame();
    EXPECT_EQ(screen->GetState(), CRunLevelView::kIdle);
}

TEST_F(StepCycleTest, EachRewardKindShowsItsPictureAndValue)
{
    const struct {
        const char* file;
        const char* value;
    } cases[] = {{"step_reward2.xml", "300"}, {"step_reward3.xml", "20"}, {"step_reward4.xml", "4"},
                 {"step_reward5.xml", "6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each reply moves the position on, so each case is put back to step 1 and starts from the
        // same cost and the same row.
        screen->SetStoryID(3, 1, 1, 1);
        screen->InitRoundData();
        // 112 frames are 1.87 s, just past the 1.8 s run, which is when the reward picture is up.
        stepWithReply(c.file, 112);
        EXPECT_TRUE(screen->GetRewardAnim()->isVisible());
        EXPECT_EQ(textOf(screen->GetRewardAnim()->GetNode("label_rewardvalue")), c.value);
        // Hidden by hand, so that the next case cannot pass its visibility check on the picture
        // left over from this one.
        screen->GetRewardAnim()->setVisible(false);
        frame(120);
        EXPECT_EQ(screen->GetState(), CRunLevelView::kIdle);
    }
}

TEST_F(StepCycleTest, AnExperienceRewardShowsBesideTheStepsOwnGain)
{
    stepWithReply("step_reward3.xml", 112);
    // The gains run 0.5 s apart after the display.
    frame(70);
    const Struct_Roundinfo row = roundRow(3, 1, 2);
    // The gain from the table and the reward from the reply stay two separate numbers in the label
    // and are not added up. The table part is read from step 2, where the screen stands after the
    // reply.
    EXPECT_EQ(textOf(screen->GetExpAnim()->GetNode("label_value")),
              "+" + std::to_string(row.m_exp1) + "+20");
    // Another 40 frames are 0.67 s, enough to pass the next 0.5 s gap and reach the energy label.
    frame(40);
    EXPECT_EQ(textOf(screen->GetEnergyAnim()->GetNode("label_value")), "-" + std::to_string(row.m_energy));
}

TEST_F(StepCycleTest, ADropWithCardsPutsUpTheirBoxesAndWithoutStaysInState9)
{
    stepWithReply("step_drop_cards.xml", 115);
    // 115 frames are 1.92 s, so the run is over and the box is already up.
    EXPECT_EQ(onHub<CDialogShowBox>().size(), 1u);
    EXPECT_EQ(onHub<CDialogShowBox>()[0]->getZOrder(), 6);
    for (CDialogShowBox* box : onHub<CDialogShowBox>())
        box->removeFromParentAndCleanup(true);
    // Removing the boxes plays the player closing them; the screen must then find its own way back
    // to idle within a few frames.
    frame(5);
    EXPECT_EQ(screen->GetState(), CRunLevelView::kIdle);

    stepWithReply("step_drop_none.xml", 115);
    EXPECT_TRUE(onHub<CDialogShowBox>().empty());
    frame(30);
    // With no box to close, nothing takes the screen out of this state. Next depends on the busy
    // flag and not on the state, so the player is not stuck.
    EXPECT_EQ(screen->GetState(), CRunLevelView::kCardBoxes);
    EXPECT_FALSE(screen->IsBusy()) << "Next works again";
}

TEST_F(StepCycleTest, TheEnergyCheckComparesTheCostWithTheEnergy)
{
    screen->SetStoryID(3, 1, 3, 1);
    screen->InitRoundData();
    // Guards the numbers below: 4 and 5 lie on either side of the limit only as long as this step
    // costs 5.
    ASSERT_EQ(roundRow(3, 1, 3).m_energy, 5u);
    const size_t before = requestsTo("/qx_w_adventure").size();
    profileOf()->m_bodyvalue = 4;
    screen->onBtnNext(nullptr, 0);
    EXPECT_FALSE(screen->IsBusy());
    // Gives a request that was sent by mistake the time to reach the server before the count is
    // compared.
    frame(5);
    EXPECT_EQ(requestsTo("/qx_w_adventure").size(), before) << "nothing sent";
    // Energy equal to the cost is enough; only less than the cost stops the step.
    profileOf()->m_bodyvalue = 5;
    answer("/qx_w_adventure", 2605, "step_boss_won.xml");
    screen->onBtnNext(nullptr, 0);
    // The count is read right after the press and need not include the new request yet, so the
    // until below waits for that request itself.
    EXPECT_TRUE(untilReplied(server.requestCount()));
    EXPECT_TRUE(until([&] { return requestsTo("/qx_w_adventure").size() == before + 1; }));
}

TEST_F(StepCycleTest, TwoNextPressesInOneFrameSendOneRequest)
{
    answer("/qx_w_adventure", 2605, "step_reward2.xml");
    screen->onBtnNext(nullptr, 0);
    // Pressed again with no frame in between, so the first press has to block the second one at
    // once and not at the next update.
    screen->onBtnNext(nullptr, 0);
    frame(120);
    // One reply is for the progress request and one for the step. The 120 frames before this leave
    // time for a second step request to show itself.
    EXPECT_TRUE(untilReplied(2));
    EXPECT_EQ(requestsTo("/qx_w_adventure").size(), 1u);
}

TEST_F(StepCycleTest, EnergyUsedUpKeepsTheRunAndOtherCodesEndIt)
{
    stepWithReply("step_40004.xml", 2);
    EXPECT_TRUE(screen->GetRunAnim()->isVisible()) << "40004 keeps the running ninja";
    EXPECT_FALSE(screen->IsBusy());
    // After code 40004 Next is free again but the ninja keeps running; this callback is what ends
    // the run.
    screen->RefillEnergyCallback();
    EXPECT_FALSE(screen->GetRunAnim()->isVisible());

    const struct {
        const char* file;
        int tip;
    } cases[] = {{"step_code.xml", 210}, {"step_rootless.xml", 99001}, {"step_truncated.xml", 99001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The tag is cleared first, so the node added next is the one the later check looks for:
        // any reply with an error has to take it off the hub.
        hub->removeChildByTag(CRunLevelView::kReplyBlockerTag, true);
        auto* blocker = gx::GXNode::create();
        hub->addChild(blocker, 0, CRunLevelView::kReplyBlockerTag);
        stepWithReply(c.file, 2);
        EXPECT_FALSE(screen->GetRunAnim()->isVisible());
        EXPECT_FALSE(screen->IsBusy());
        EXPECT_EQ(hub->getChildByTag(CRunLevelView::kReplyBlockerTag), nullptr);
        EXPECT_EQ(screen->GetSubRound(), 1) << "the position stays";
        ASSERT_FALSE(hub->GetShownTips().empty());
        // A refusal shows the server's own code, 210, while the two replies that cannot be read
        // share the tip 99001.
        EXPECT_EQ(hub->GetShownTips().back().code, c.tip);
    }
}

TEST_F(StepCycleTest, RollBacksGoBackBySetting32AndTipTheRoundsGoneBack)
{
    // The rounds in the table below are worked out for a setting of 15 and would all be wrong for
    // another value.
    ASSERT_EQ(CConfigMgr::GetValue(32), 15);
    const struct {
        int type;
        int from;
        int to;
        const char* tip;
    } cases[] = {{1, 20, 5, "You went back 15 rounds."}, {1, 10, 1, "You went back 9 rounds."}, {2, 20, 5, nullptr}};
    // From round 20 the way back is 20 - 15 = 5. From round 10 it would be -5, so it stops at
    // round 1 and the tip names the 9 rounds really gone back. Type 2 moves the same way but shows
    // no tip.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // Starts at step 3, so that the return to step 1 can be seen.
        screen->SetStoryID(3, c.from, 3, c.type);
        answer("/qx_w_adventure", c.type == 1 ? 2607 : 2608, "rollback.xml");
        const size_t tips = hub->GetShownTips().size();
        const size_t before = server.requestCount();
        screen->onBtnGotoRollBack();
        EXPECT_TRUE(untilReplied(before + 1));
        // One reply file serves all three cases, so the target round comes from the starting round
        // and the setting, not from the reply.
        EXPECT_EQ(screen->GetRound(), c.to);
        EXPECT_EQ(screen->GetSubRound(), 1);
        EXPECT_EQ(server.requests().back().field("Cmd"), c.type == 1 ? "2607" : "2608");
        if (c.tip) {
            ASSERT_EQ(hub->GetShownTips().size(), tips + 1);
            EXPECT_EQ(hub->GetShownTips().back().text, c.tip);
        } else {
            EXPECT_EQ(hub->GetShownTips().size(), tips);
        }
    }
}

// The button itself only puts up the question and sends nothing; the request goes out from
// onBtnGotoRollBack, which the test above calls directly.
TEST_F(StepCycleTest, TheRollBackButtonAsksFirst)
{
    screen->onBtnRollBack(nullptr, 0);
    gx::GXNode* layer = hub->GetDialogLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<CCommonDialogView*>(layer->getChildren()->objectAtIndex(0)), nullptr);
    EXPECT_EQ(requestsTo("/qx_w_adventure").size(), 0u);
}

TEST_F(StepCycleTest, ABossStepIsFoughtAndItsLevelUpWaitsForTheNextNormalStep)
{
    screen->SetStoryID(3, 1, 3, 1);
    screen->InitRoundData();
    ASSERT_TRUE(screen->HasBoss());
    // Starting from no experience keeps the step's own gain from bringing a level-up of its own
    // into the queue.
    profileOf()->m_exp = 0;
    // The event is filled before it is handed over, so the queue does not hold a level-up without
    // its levels. Nothing here deletes it afterwards.
    CRoundEventMgr::s_instance->AddMsg([] {
        auto* event = new CLevelUpMsg(E_ROUNDMSG_LEVELUP);
        event->SetData(1, 2);
        return event;
    }());
    stepWithReply("step_boss_won.xml", 1);
    ASSERT_EQ(onHub<CRoundFightView>().size(), 1u);
    EXPECT_EQ(onHub<CRoundFightView>()[0]->getTag(), CRunLevelView::kFightTag);
    EXPECT_EQ(onHub<CRoundFightView>()[0]->getZOrder(), 3);
    EXPECT_EQ(CFightResultData::s_instance->GetExtData("dropid"), 1);
    EXPECT_EQ(screen->GetState(), CRunLevelView::kAfterFight);
    // The position moves on as soon as the won reply is applied, while the fight is still on the
    // screen.
    EXPECT_EQ(screen->GetSubRound(), 4);
    frame(30);
    EXPECT_TRUE(onHub<CPlayerLevelUp>().empty()) << "held through the boss step";
    // Takes the fight off as if it had been watched to its end, so that the next step can be
    // played.
    onHub<CRoundFightView>()[0]->removeFromParentAndCleanup(true);

    stepWithReply("step_reward2.xml", 140);
    const std::vector<CPlayerLevelUp*> sheets = onHub<CPlayerLevelUp>();
    // Asks for at least one sheet and looks at the first, which has to be the queued one from
    // level 1 to 2.
    ASSERT_FALSE(sheets.empty()) << "shown once the next normal step is idle";
    EXPECT_EQ(sheets[0]->GetFromLevel(), 1);
    EXPECT_EQ(sheets[0]->GetToLevel(), 2);
}

TEST_F(StepCycleTest, ALostBossFightKeepsThePosition)
{
    screen->SetStoryID(3, 1, 3, 1);
    screen->InitRoundData();
    // Read before the step, so any silver credited for the lost fight would show up as a
    // difference.
    const int silver = profileOf()->m_silver;
    stepWithReply("step_boss_lost.xml", 1);
    EXPECT_EQ(screen->GetSubRound(), 3);
    EXPECT_EQ(profileOf()->m_silver, silver) << "no step rewards for a lost fight";
    EXPECT_FALSE(screen->IsBusy());
}

TEST_F(StepCycleTest, TheChapterAwardNeverFightsAndTheHardOneOpensTheChapterList)
{
    // Chapter 3 starts with no boss; its sixth step is one: the award takes no fight either way.
    const struct {
        int type;
        int cmd;
        const char* file;
        int switchedTo;
    } cases[] = {{1, 2605, "award_2605.xml", E_GAMEROUND}, {2, 2606, "award_2606.xml", E_GAMELEVELLIST}};
    // The hard case has to stay last: it leaves the loop with a return once the chapter list is
    // pending, because the checks after that are about a step screen that stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        // Far from a level-up: its sheet's reload would answer last and put other numbers in.
        profileOf()->m_level = 5;
        profileOf()->m_exp = 0;
        screen->SetStoryID(3, 1, 6, c.type);
        screen->InitRoundData();
        // Without a boss on this step the check for no fight would pass whatever the award did.
        ASSERT_TRUE(screen->HasBoss());
        answer("/qx_w_adventure", c.cmd, c.file);
        const int silver = profileOf()->m_silver;
        const size_t before = server.requestCount();
        screen->onGetAwardForChapterComplete();
        EXPECT_TRUE(untilReplied(before + 1));
        EXPECT_EQ(server.requests().back().field("Cmd"), std::to_string(c.cmd));
        EXPECT_TRUE(onHub<CRoundFightView>().empty());
        EXPECT_GT(profileOf()->m_silver, silver);
        // One comparison covers both cases: the chapter list is pending for the hard award and
        // must not be for the normal one.
        EXPECT_EQ(dynamic_cast<CListLevelView*>(hub->GetPendingSubMenu()) != nullptr, c.switchedTo == E_GAMELEVELLIST);
        if (c.switchedTo == E_GAMELEVELLIST)
            return;
        // The player's current round again, where the reply put it: name, cost and rewards.
        const Struct_Roundinfo row = roundRow(3, 1, 5);
        // A completed chapter hides these labels, so the award has to show them again as well as
        // fill them.
        EXPECT_TRUE(screen->getNode("label_roundname")->isVisible());
        EXPECT_EQ(textOf(screen->getNode("label_roundname")), "Round 1: Chapter 3, round 1");
        EXPECT_EQ(textOf(screen->getNode("label_needbodyvaldata")), std::to_string(row.m_energy));
        EXPECT_EQ(textOf(screen->getNode("label_rewardexdata")), std::to_string(row.m_exp1));
        EXPECT_EQ(textOf(screen->getNode("label_rewardsilverdata")), std::to_string(row.m_silver1));
    }
}

// The round-end message is queued ahead of the level-up and holds it back for as long as the
// screen is there; leaving the screen lets the level-up through.
TEST_F(StepCycleTest, TheStoryEndHoldsLaterLevelUpsUntilTheScreenLeaves)
{
    CRoundEventMgr::s_instance->AddMsg(new CRoundMsg(E_ROUNDMSG_ROUNDEND));
    auto* event = new CLevelUpMsg(E_ROUNDMSG_LEVELUP);
    event->SetData(3, 4);
    CRoundEventMgr::s_instance->AddMsg(event);
    frame(30);
    EXPECT_TRUE(onHub<CPlayerLevelUp>().empty());
    // Called directly, so the screen runs its leaving code while it stays a child of the hub.
    screen->onExit();
    // The hub is updated by hand, so the queue moves on without running whole frames for a screen
    // that has left.
    hub->update(0);
    hub->update(0);
    EXPECT_EQ(onHub<CPlayerLevelUp>().size(), 1u);
    // Pairs with the onExit above, so the screen counts as entered again when the fixture takes it
    // down.
    screen->onEnter();
}

}  // namespace
}  // namespace adventuretest

namespace adventuretest {
namespace {

// Uses limits for each channel rather than an exact colour, so shading in the picture does not
// matter: (60, 200, 80) passes, while (120, 200, 80) fails for its red.
bool isGreen(const gxtest::RGBA& pixel)
{
    return pixel.g > 150 && pixel.r < 100 && pixel.b < 120;
}

// Green is left out of the test, so a light blue such as (60, 170, 230) still counts.
bool isBlue(const gxtest::RGBA& pixel)
{
    return pixel.b > 180 && pixel.r < 100;
}

TEST_F(RunLevelViewTest, TheRoundBarFillsFromTheLeftAndTheEnergyBarFromTheBottom)
{
    answer("/qx_r_adventure", 1400, "progress_step3.xml");
    // Half of the player's own maximum, so the edge of the fill lies at mid-height whatever that
    // maximum is.
    CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_bodyvalue = CPlayerDataMgr::s_instance->GetMaxBodyValue() / 2;
    CRunLevelView* screen = openStepScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_FLOAT_EQ(screen->GetStepBar()->getPercentage(), 40);
    // Both bars are read from this one picture, so it is drawn only after their values are set.
    const std::vector<gxtest::RGBA> image = draw();

    gx::GXProgressTimer* bar = screen->GetStepBar();
    const gx::GXSize barSize = bar->getContentSize();
    // The fill ends at 40 % of the width. The points at 15 % and 30 % lie inside it and those at
    // 60 % and 90 % outside, all well clear of the edge. A bar filling from the right would fail
    // at both ends.
    EXPECT_TRUE(isGreen(pixelOf(image, bar, barSize.width * 0.15f, barSize.height / 2))) << "the filled 40 %";
    EXPECT_TRUE(isGreen(pixelOf(image, bar, barSize.width * 0.3f, barSize.height / 2)));
    EXPECT_FALSE(isGreen(pixelOf(image, bar, barSize.width * 0.6f, barSize.height / 2))) << "the rest";
    EXPECT_FALSE(isGreen(pixelOf(image, bar, barSize.width * 0.9f, barSize.height / 2)));

    gx::GXProgressTimer* energy = screen->GetEnergyBar();
    const gx::GXSize energySize = energy->getContentSize();
    // Heights count from the bottom of the node, so 0.15 is in the lower, filled half and 0.85 in
    // the upper, empty one.
    EXPECT_TRUE(isBlue(pixelOf(image, energy, energySize.width / 2, energySize.height * 0.15f))) << "the bottom half";
    EXPECT_FALSE(isBlue(pixelOf(image, energy, energySize.width / 2, energySize.height * 0.85f))) << "the top half";
}

}  // namespace
}  // namespace adventuretest
