// The door and the busy overlay when their UI files do not read: each stays
// empty but does its work. The byte cache holds the two names as empty
// before any test reads them, so this binary never sees the real files.
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CModalLayer.h"
#include "Classes/scene/dlg/CModalLoadingLayer.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GXBReader/GXBICache.h"
#include "extensions/GXBReader/GXData.h"
#include "tests/Classes/scene/ScreenFixture.h"
#include "tests/Classes/scene/sublayer/TestScreen.h"

#include <vector>

namespace {

using screentest::ControlLog;
using screentest::TouchCounter;

class MissingUIFilesTest : public screentest::ScreenTest {
protected:
    void SetUp() override
    {
        // These entries must go in before the base SetUp, which caches the real files but skips
        // every name the cache already holds. In the other order the real bytes would be there
        // first.
        for (const char* name : {"animations/morvikaloading.ccbi", "sub_ui/LoadingView.ccbi"}) {
            auto* none = new gx::extension::GXData(nullptr, 0);
            GXBICache::Instance()->AddData(name, none);
            // Gives up the reference that came with `new`; from here on the data belongs to the
            // cache.
            none->release();
        }
        ScreenTest::SetUp();
    }
};

// Follows a screen change through a door that has no children and no animation manager: the door
// is on the hub at once, the screen is installed later, and opening the door takes it away again.
// The counter below shows whether touches get past the door.
TEST_F(MissingUIFilesTest, ADoorWithoutPictureSwallowsAndInstallsHalfASecondLater)
{
    makeHub();
    giveHubContent();
    CAnimationView* door = CAnimationView::s_instance;
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->getChildrenCount(), 0u);
    EXPECT_EQ(door->GetAnimationManager(), nullptr);
    TouchCounter* below = TouchCounter::create(-128);
    scene->addChild(below);
    TestScreen* screen = new TestScreen(nullptr, false);
    // Keeps the screen alive for the whole test, whether or not the hub has taken it; released on
    // the last line.
    screen->retain();
    hub->ChangeToSub(screen, E_GAMEGROUPVIEW);
    EXPECT_EQ(door->getParent(), hub);
    tap(10, 10);
    EXPECT_EQ(below->began, 0) << "the empty door still swallows";
    int frames = 0;
    // The cap of 60 frames, 1 s at 1/60 s each, turns a screen that is never installed into a
    // failed check instead of an endless loop. Half a second is 30 frames, and 29 or 31 pass as
    // well.
    while (!screen->getParent() && frames < 60) {
        frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    screen->RunOpenDoor();
    // With the door off the hub the same tap now reaches the counter, so `began` goes from 0 to 1.
    EXPECT_EQ(door->getParent(), nullptr);
    tap(10, 10);
    EXPECT_EQ(below->began, 1);
    screen->release();
}

// Taps the same button twice, once under the overlay and once after its removal, so the second tap
// proves that the silence of the first came from the overlay and not from a badly wired button.
TEST_F(MissingUIFilesTest, AnOverlayWithoutUIFileStillBlocks)
{
    ControlLog log;
    CModalLayer* modal = new CModalLayer();
    modal->init();
    modal->autorelease();
    gx::extension::GXControlButton* button = gx::extension::GXControlButton::create();
    button->setContentSize(gx::GXSize(16, 16));
    button->setPosition(gx::GXPoint(32, 32));
    button->addTargetWithActionForControlEvents(
        &log, static_cast<gx::extension::SEL_GXControlHandler>(&ControlLog::onEvent),
        gx::extension::GXControlEventTouchDown | gx::extension::GXControlEventTouchUpInside);
    modal->addChild(button);
    modal->addDelegate(button);
    scene->addChild(modal);
    CModalLoadingLayer* overlay = new CModalLoadingLayer();
    EXPECT_TRUE(overlay->init());
    overlay->autorelease();
    EXPECT_EQ(overlay->GetAnimationManager(), nullptr);
    EXPECT_EQ(overlay->getChildrenCount(), 0u);
    scene->addChild(overlay);
    frame(5);
    tap(32, 32);
    EXPECT_TRUE(log.events.empty()) << "the dialog below hears nothing";
    overlay->removeFromParentAndCleanup(true);
    tap(32, 32);
    // One tap makes two events, touch down from the press and touch up inside from the lift, the
    // two the log was registered for.
    EXPECT_EQ(log.events.size(), 2u) << "gone, the dialog's button works again";
}

}  // namespace
