// The door at 60 frames a second: when it installs, what it blocks, what it shows.
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "tests/Classes/scene/ScreenFixture.h"
#include "tests/Classes/scene/sublayer/TestScreen.h"

namespace {

using gxtest::RGBA;

class DoorTest : public screentest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        makeHub();
        giveHubContent();
        door = CAnimationView::s_instance;
        // Both screens start with one reference, which belongs to the fixture and is given back in
        // TearDown, whether or not the hub took the screen.
        screen = new TestScreen(nullptr, false);
        second = new TestScreen(nullptr, false);
    }
    void TearDown() override
    {
        screen->release();
        second->release();
        ScreenTest::TearDown();
    }
    // A switch to the screen; the test keeps its own reference.
    void switchTo(TestScreen* target)
    {
        // The hub consumes one reference with the switch, so this extra one keeps the fixture's
        // own intact.
        target->retain();
        hub->ChangeToSub(target, E_GAMEGROUPVIEW);
    }
    // The parent is tested for null first, since a screen without a parent would otherwise match a
    // missing content node.
    bool installed(TestScreen* target) { return target->getParent() && target->getParent() == hub->GetSubContentNode(); }
    // Frames until the screen is installed (hidden, as it waits), or -1 within `limit`.
    int framesToInstall(TestScreen* target, int limit)
    {
        // Counting starts at 1, so the result is the number of frames run, including the one that
        // installed the screen.
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (installed(target))
                return i;
        }
        return -1;
    }

    CAnimationView* door = nullptr;
    TestScreen* screen = nullptr;
    TestScreen* second = nullptr;
};

TEST_F(DoorTest, OneInstallHalfASecondAfterTheDoorCloses)
{
    ASSERT_NE(door, nullptr);
    switchTo(screen);
    EXPECT_EQ(door->getParent(), hub);
    EXPECT_EQ(door->getZOrder(), 3);
    // Half a second at 60 frames a second is 30 frames, with one frame of tolerance.
    EXPECT_NEAR(framesToInstall(screen, 60), 30, 1);
    frame(60);
    EXPECT_EQ(hub->GetSubContentNode()->getChildrenCount(), 1u) << "once";
    EXPECT_EQ(door->getParent(), hub) << "the door waits for the screen to open it";
    screen->RunOpenDoor();
    EXPECT_EQ(door->getParent(), nullptr);
    EXPECT_EQ(hub->GetCurrentSubMenu(), screen);
}

TEST_F(DoorTest, ASecondSwitchRestartsTheWait)
{
    switchTo(screen);
    frame(18);  // 0.3 s
    switchTo(second);
    EXPECT_EQ(screen->retainCount(), 1u) << "the superseded screen is given back";
    const int frames = framesToInstall(second, 60);
    // The second wait starts at frame 18 and takes 30 more, so the install falls on frame 48. Had
    // the first wait gone on, it would fall on frame 30.
    EXPECT_NEAR(18 + frames, 48, 1) << "0.8 s after the first";
    frame(60);
    EXPECT_FALSE(installed(screen));
}

TEST_F(DoorTest, OpeningBeforeTheInstallCancelsIt)
{
    switchTo(screen);
    frame(10);
    door->PlayAnimation(E_ANIMATION_OPEN);
    EXPECT_EQ(door->getParent(), nullptr) << "off at once";
    // The cancelled wait had about 20 frames left, so 60 would bring any late install to light.
    frame(60);
    EXPECT_FALSE(installed(screen));
    door->PlayAnimation(7);  // no such kind
    EXPECT_EQ(door->getParent(), nullptr);
}

TEST_F(DoorTest, WhileUpOnlyTheHigherRanksTakeTouches)
{
    // A smaller number ranks higher: -133 gets the touch while the door is up, -128 and 0 do not.
    screentest::TouchCounter* below = screentest::TouchCounter::create(-128);
    screentest::TouchCounter* control = screentest::TouchCounter::create(0);
    screentest::TouchCounter* above = screentest::TouchCounter::create(-133);
    scene->addChild(below);
    scene->addChild(control);
    switchTo(screen);
    tap(10, 10);
    EXPECT_EQ(below->began + control->began, 0);
    scene->addChild(above);
    tap(10, 10);
    EXPECT_EQ(above->began, 1);
    door->PlayAnimation(E_ANIMATION_OPEN);
    // The higher counter is taken away so that it cannot catch the tap before the one below.
    above->removeFromParentAndCleanup(true);
    tap(10, 10);
    EXPECT_EQ(below->began, 1) << "the door gone, touches reach the screen again";
}

TEST_F(DoorTest, ItsTwoHalvesCoverTheFrame)
{
    switchTo(screen);
    frame(30);
    const std::vector<RGBA> image = draw();
    // Columns 30 and 34 lie on either side of the seam, and the few between them are left
    // unchecked.
    for (int y : {2, 32, 61}) {
        EXPECT_EQ(at(image, 2, y), (RGBA{255, 0, 0, 255}));
        EXPECT_EQ(at(image, 30, y), (RGBA{255, 0, 0, 255}));
        EXPECT_EQ(at(image, 34, y), (RGBA{0, 0, 255, 255}));
        EXPECT_EQ(at(image, 61, y), (RGBA{0, 0, 255, 255}));
    }
}

TEST_F(DoorTest, ANewHubReleasesTheOldDoorFromItsParent)
{
    switchTo(screen);
    // Without this reference the old door could be freed before its parent and count are read.
    door->retain();
    // This local hides the fixture's screen of the same name for the rest of the test.
    CMainMenu* second = new CMainMenu();
    second->init();
    EXPECT_NE(CAnimationView::s_instance, door);
    EXPECT_EQ(door->getParent(), nullptr);
    // Releases still waiting in the pool must happen before the count is read.
    drainPool();
    EXPECT_EQ(door->retainCount(), 1u) << "only this test's reference is left";
    door->release();
    second->cleanup();  // its per-frame update holds it
    second->release();
    hub = nullptr;
    EXPECT_EQ(CAnimationView::s_instance, nullptr) << "the second hub took its door with it";
}

}  // namespace
