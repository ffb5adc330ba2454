// The idle dialog: when it comes, what resets it, and its way home.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CModalLayer.h"
#include "Classes/scene/dlg/CNoTouchTimeOutDlg.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"

namespace hubtest {
namespace {

// Tests of the dialog that comes up when the player leaves the hub alone. Each one sets a level,
// goes to a screen away from home, lets simulated time pass and reads the dialog's idle time and
// visibility. The order matters: level and shown screen decide whether time counts at all, so both
// are set before a wait.
class HubIdleTest : public HubTest {
protected:
    CNoTouchTimeOutDlg* idle() { return hub->GetNoTouchDlg(); }
    // Away from home, at a level.
    void awayAt(int level)
    {
        profile()->m_level = level;
        hub->ChangeToSub(E_GAMEGROUPVIEW);
        frame(32);
        // A failing ASSERT leaves only this helper and not the test that called it, so the test
        // runs on.
        ASSERT_EQ(hub->GetCurrentSubMenuType(), E_GAMEGROUPVIEW);
    }
};

TEST_F(HubIdleTest, FromLevelFiveAwayFromHomeJustAfterNinetySeconds)
{
    awayAt(5);
    // Drops the time counted while awayAt waited for the switch. The watch then starts at zero:
    // 89.9 s is short of the limit, and 12 more frames (0.2 s) bring it to 90.1 s.
    idle()->ResetTime();
    seconds(89.9f);
    EXPECT_FALSE(idle()->isVisible()) << "not before 90 s";
    frame(12);
    EXPECT_TRUE(idle()->isVisible());
    EXPECT_EQ(idle()->getZOrder(), 9);
}

TEST_F(HubIdleTest, LevelFourNeverAndHomeStandsStill)
{
    awayAt(4);
    seconds(200);
    EXPECT_FALSE(idle()->isVisible());
    // Zero after 200 s shows that a low level stops the counting itself, not just the showing.
    EXPECT_EQ(idle()->GetIdleTime(), 0);

    profile()->m_level = 5;
    hub->ChangeToSub(E_DEFAULTMENU);
    frame(32);
    const float atHome = idle()->GetIdleTime();
    seconds(200);
    EXPECT_EQ(idle()->GetIdleTime(), atHome) << "on the home screen the time does not grow";
    EXPECT_FALSE(idle()->isVisible());
}

TEST_F(HubIdleTest, TouchesSwitchesAndDialogsRestartTheWatch)
{
    awayAt(5);
    // The waits are 60, 60, 60 and 80 s. Each is below 90 s, but any two in a row are above it, so
    // one reset left out would bring the dialog up by the end.
    seconds(60);
    tap(700, 700);  // nothing there: the idle dialog still sees it
    EXPECT_EQ(idle()->GetIdleTime(), 0);
    seconds(60);
    auto* dialog = new CModalLayer();
    EXPECT_EQ(idle()->GetIdleTime(), 0) << "a modal dialog's construction";
    dialog->release();
    seconds(60);
    hub->ChangeToSub(E_BACKPACKVIEW);
    EXPECT_EQ(idle()->GetIdleTime(), 0) << "a switch";
    frame(32);
    seconds(80);
    EXPECT_FALSE(idle()->isVisible());
}

TEST_F(HubIdleTest, ItsButtonTakesTheWayHomeAndTouchesCountAgainAfterwards)
{
    awayAt(5);
    // An empty node is enough here: it gives the way home something to clear.
    hub->AddDialog(gx::GXNode::create());
    seconds(91);
    ASSERT_TRUE(idle()->isVisible());
    const gx::GXPoint retry = centreOf(idle()->GetNode("ctrl_retry"));
    tap(retry.x, retry.y);
    EXPECT_FALSE(idle()->isVisible());
    EXPECT_EQ(hub->GetDialogLayer()->getChildrenCount(), 0u) << "the dialogs are gone";
    frame(32);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU);

    hub->ChangeToSub(E_GAMEGROUPVIEW);
    frame(32);
    // 50 s before the tap and 50 s after make 100 s, so only a reset by the tap keeps the dialog
    // hidden.
    seconds(50);
    tap(700, 700);
    EXPECT_EQ(idle()->GetIdleTime(), 0) << "watching again without taking touches";
    seconds(50);
    EXPECT_FALSE(idle()->isVisible());
}

TEST_F(HubIdleTest, ShownItTakesEveryTouchBelowIt)
{
    awayAt(5);
    // Taken while the bar is still free. The later tap hits the same spot, and the 32 frames after
    // it would be enough for a switch to show.
    const gx::GXPoint bag = centreOf(hubNode("btn_mainpackage"));
    seconds(91);
    ASSERT_TRUE(idle()->isVisible());
    tap(bag.x, bag.y);
    frame(32);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_GAMEGROUPVIEW) << "the bar lies below the dialog";
}

}  // namespace
}  // namespace hubtest
