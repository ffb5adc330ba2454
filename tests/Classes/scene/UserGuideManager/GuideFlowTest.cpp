// The tutorial driven through screens that take part, on the hub, with
// real taps: the configuration of guide/flow.xml (home: tip, mask at once,
// tip that waits; team: tip, mask at once), a 100 x 40 button centred at
// (160, 160) of a 320 x 320 window.
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/UserGuideManager/GuideFixture.h"

namespace {

using namespace guidetest;
using gx::extension::GXControlButton;
using screentest::ControlLog;

constexpr unsigned int kDown = gx::extension::GXControlEventTouchDown;
constexpr unsigned int kUpInside = gx::extension::GXControlEventTouchUpInside;

// Starts each test with the flow configuration loaded, the player at level 1 and the hub open, but
// with no screen shown yet. The steps count from 1: home has 1 to 3, the team screen 4 and 5.
class GuideFlowTest : public GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        startFlow();
    }
    // The home screen with the mask step's two nodes, shown.
    GuideScreen* openHome(int* destroyed = nullptr)
    {
        // One button serves both as the node the mask frames and as the control that gets the
        // touches. The names are set before the screen is shown, as showing it already runs a
        // check.
        GuideScreen* home = GuideScreen::create(destroyed);
        goButton = button(160, 160, &goLog);
        home->name("node_border", goButton);
        home->name("btn_go", goButton);
        return show(home, kHome);
    }
    GuideScreen* openTeam()
    {
        GuideScreen* team = GuideScreen::create();
        backButton = button(160, 160, &backLog);
        team->name("ctrl_back", backButton);
        return show(team, kTeam);
    }
    std::string tipText()
    {
        // The placeholder lets a test compare the text when no tip is up, without a null check.
        CDialogShowGuideTips* tip = onHub<CDialogShowGuideTips>();
        return tip ? tip->GetDescription() : "(none)";
    }
    // A tap that only the tip (or the mask's hole) sees.
    void tapAnywhere() { tap(10, 300); }
    // The button spans 110 to 210 across and 140 to 180 up, so (120, 145) lies inside it near a
    // corner, while (10, 300) is well outside.
    void tapHole() { tap(120, 145); }

    GXControlButton* goButton = nullptr;
    GXControlButton* backButton = nullptr;
    ControlLog goLog;
    ControlLog backLog;
};

// Walks all five steps: a tap on the tip moves 1 to 2, the hole 2 to 3, the third tip 3 to 4, then
// the team screen's tip 4 to 5, and its mask ends the list.
TEST_F(GuideFlowTest, TipsAndMasksLeadFromHomeToTheTeamScreenAndTheLastTapEndsIt)
{
    GuideScreen* home = openHome();
    EXPECT_EQ(guide->GetDelegate(), home);
    EXPECT_EQ(tipText(), "first") << "a type 1 step when its screen checks";

    tapAnywhere();
    EXPECT_EQ(onHub<CDialogShowGuideTips>(), nullptr);
    EXPECT_EQ(home->told, 1) << "the type 0 step after it runs at once";
    ASSERT_NE(onHub<CMaskModalLayer>(), nullptr);
    EXPECT_EQ(guide->GetCurStep(), 2);

    tapHole();
    // Exactly a press and a release inside: an outside release or a cancel would be logged too and
    // fail the comparison.
    EXPECT_EQ(goLog.events, (std::vector<unsigned int>{kDown, kUpInside})) << "the tap reached the control";
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr);
    EXPECT_EQ(guide->GetCurStep(), 3);
    EXPECT_EQ(home->told, 1) << "a type 1 step waits";
    EXPECT_EQ(tipText(), "(none)");
    // Asks by hand, as the screen would on its next check, because nobody told it to.
    EXPECT_NE(guide->ShowDueStep(home), nullptr);
    EXPECT_EQ(tipText(), "third");

    tapAnywhere();
    EXPECT_EQ(guide->GetDelegate(), nullptr) << "the next step is another screen's";
    EXPECT_EQ(home->told, 1);
    EXPECT_EQ(guide->CheckUserGuide(), nullptr) << "not on the home screen";

    hub->removeChild(home, true);
    // The pool still holds the reference from create, so removing the screen alone doesn't destroy
    // it.
    drainPool();
    GuideScreen* team = openTeam();
    EXPECT_EQ(tipText(), "fourth") << "offered once its screen opens and checks";
    tapAnywhere();
    EXPECT_EQ(team->told, 1);
    ASSERT_NE(onHub<CMaskModalLayer>(), nullptr);

    // The sheet is loaded at this point, which gives meaning to the null lookup after the last
    // tap.
    EXPECT_NE(gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("ug_arrow"), nullptr);
    tapHole();
    EXPECT_EQ(backLog.events, (std::vector<unsigned int>{kDown, kUpInside}));
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr);
    EXPECT_TRUE(guide->GetLevelSteps().at(1)->m_done) << "the last tap ends the tutorial";
    EXPECT_EQ(guide->GetCurLevelSteps(), nullptr);
    EXPECT_EQ(guide->GetDelegate(), nullptr);
    EXPECT_EQ(guide->GetCurStep(), 1);
    EXPECT_EQ(gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("ug_arrow"), nullptr)
        << "the sheet is unloaded";
    EXPECT_EQ(guide->CheckUserGuide(), nullptr);
    // Back on the home type, so a null result can't come from being on the wrong screen.
    hub->SetCurrentSubMenuType(kHome);
    EXPECT_EQ(guide->CheckUserGuide(), nullptr) << "a done list offers nothing";

    // A new hub starts the tutorial again for a player still at level 1.
    testing::internal::CaptureStdout();
    guide->InitConfig();
    testing::internal::GetCapturedStdout();
    EXPECT_NE(guide->CheckUserGuide(), nullptr);
}

TEST_F(GuideFlowTest, APlayerAboveLevelOneAtTheFirstCheckIsNeverOffered)
{
    // Set before the screen is shown, because its onEnter makes the first check.
    setLevel(2);
    GuideScreen* home = openHome();
    EXPECT_EQ(home->last, nullptr);
    EXPECT_EQ(tipText(), "(none)");
    EXPECT_EQ(guide->GetCurLevelSteps(), nullptr) << "nothing stored";
    EXPECT_EQ(guide->CheckUserGuide(), nullptr);
}

TEST_F(GuideFlowTest, APlayerWhoReachesLevelTwoDuringItKeepsGoing)
{
    openHome();
    EXPECT_EQ(tipText(), "first");
    // The level counts at the first check, which has already stored the list, so step 2 is still
    // offered.
    setLevel(2);
    tapAnywhere();
    EXPECT_NE(onHub<CMaskModalLayer>(), nullptr);
    EXPECT_EQ(guide->CheckUserGuide()->m_stepNo, 2);
}

TEST_F(GuideFlowTest, ADestroyedDelegateScreenIsNeverCalled)
{
    int destroyed = 0;
    GuideScreen* home = openHome(&destroyed);
    ASSERT_EQ(guide->GetDelegate(), home);
    hub->removeChild(home, true);
    drainPool();
    // Makes sure the screen is really gone; otherwise the null delegate below would prove little.
    ASSERT_EQ(destroyed, 1);
    EXPECT_EQ(guide->GetDelegate(), nullptr) << "the screen cleared itself";
    // The tip is a child of the hub, so it survives the screen. Its tap still moves step 1 to 2,
    // but with no delegate nothing asks for the mask.
    tapAnywhere();
    EXPECT_EQ(guide->GetCurStep(), 2);
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr) << "nobody to run the type 0 step";
}

TEST_F(GuideFlowTest, AnotherDelegateIsLeftAloneByAScreenThatGoes)
{
    int destroyed = 0;
    GuideScreen* home = openHome(&destroyed);
    GuideScreen* other = GuideScreen::create();
    // This screen is never added to the hub, so the extra reference keeps it alive through the
    // pool drain.
    other->retain();
    guide->SetDelegate(other);
    hub->removeChild(home, true);
    drainPool();
    // A screen that is destroyed clears the delegate just when it is the delegate itself.
    EXPECT_EQ(guide->GetDelegate(), other);
    guide->SetDelegate(nullptr);
    other->release();
}

TEST_F(GuideFlowTest, CancelAndAMissingNodeStopTheTutorialUntilTheNextLoad)
{
    GuideScreen* home = openHome();
    guide->CancelUserGuide();
    EXPECT_EQ(guide->CheckUserGuide(), nullptr);
    // Cancelling leaves the tip that is already up, so the test takes it down before it starts
    // over.
    onHub<CDialogShowGuideTips>()->removeFromParentAndCleanup(true);
    hub->removeChild(home, true);

    testing::internal::CaptureStdout();
    // Loading again enables the tutorial and goes back to step 1.
    guide->InitConfig();
    testing::internal::GetCapturedStdout();
    // A home screen without the mask step's nodes.
    GuideScreen* bare = show(GuideScreen::create(), kHome);
    EXPECT_EQ(tipText(), "first");
    testing::internal::CaptureStdout();
    tapAnywhere();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(bare->told, 1);
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr);
    // Neither the screen nor the hub has the nodes of step 2, so running it logs the step and
    // disables the whole tutorial.
    EXPECT_FALSE(guide->IsEnabled());
    EXPECT_NE(log.find("step 2"), std::string::npos) << log;
    EXPECT_EQ(guide->CheckUserGuide(), nullptr);
}

TEST_F(GuideFlowTest, TheHubsNodeServesAStepTheScreenLacks)
{
    GuideScreen* home = GuideScreen::create();
    goButton = button(160, 160, &goLog);
    // The names go into the hub's own map and the screen gets none, so the mask can find its nodes
    // just through the hub.
    hub->GetSubMenuNodes()["node_border"] = goButton;
    hub->GetSubMenuNodes()["btn_go"] = goButton;
    show(home, kHome);
    tapAnywhere();
    EXPECT_NE(onHub<CMaskModalLayer>(), nullptr);
    EXPECT_TRUE(guide->IsEnabled());
}

TEST_F(GuideFlowTest, ShowMaskWithoutTargetShowsNothingWithoutControlForwardsToNobody)
{
    openHome();
    tapAnywhere();
    // Removed without a tap, so step 2 stays due and can be passed to ShowMask directly.
    onHub<CMaskModalLayer>()->removeFromParentAndCleanup(true);
    const GuideStep* step = guide->CheckUserGuide();
    ASSERT_NE(step, nullptr);

    testing::internal::CaptureStdout();
    guide->ShowMask(step, nullptr, goButton);
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr);

    guide->ShowMask(step, goButton, nullptr);
    ASSERT_NE(onHub<CMaskModalLayer>(), nullptr);
    // Emptied so that the log speaks for the next tap alone.
    goLog.events.clear();
    tapHole();
    EXPECT_TRUE(goLog.events.empty()) << "no receiver";
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr);
    // The tap in the hole still closes the mask and moves step 2 to 3, even with no control to
    // receive it.
    EXPECT_EQ(guide->GetCurStep(), 3);
}

}  // namespace
