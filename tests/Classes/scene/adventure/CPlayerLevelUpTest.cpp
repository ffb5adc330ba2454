// The level-up sheet: its values, its reload and when a tap closes it.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CPlayerLevelUp.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "extensions/network/GXHttpClient.h"
#include "gx/GXDirector.h"
#include "tests/Classes/scene/adventure/AdventureFixture.h"

#include <gtest/gtest.h>

namespace adventuretest {
namespace {

// The hub's current screen: counts the refreshes a closing sheet asks of it.
class CountingScreen : public ISubMenu {
public:
    void onMenuCallBack(CUIMessger*) override { ++callBacks; }
    int callBacks = 0;
};

class PlayerLevelUpTest : public AdventureTest {
protected:
    // The returned sheet belongs to the hub, not to the caller: a test that still needs it after
    // it has closed must take a reference of its own first.
    CPlayerLevelUp* open(int from, int to)
    {
        auto* sheet = new CPlayerLevelUp();
        // The levels go in before init, which takes no arguments and so cannot be told them any
        // other way.
        sheet->SetData(from, to);
        sheet->init();
        hub->addChild(sheet, CMainMenu::kLevelUpZ);
        // Gives up the reference from new. The hub's is then the one that keeps the sheet alive,
        // and closing the sheet can free it.
        sheet->release();
        return sheet;
    }
    // Sends a real touch through the fixture, whereas OnClicked, used in other tests here, calls
    // the sheet directly and skips the touch handling.
    void tapCentre() { tap(384, 512); }
};

// The expected values are read from the level table itself, so a change to rows 4 or 5 does not
// break the test.
TEST_F(PlayerLevelUpTest, FourToFiveShowsBothLevelsRows)
{
    CPlayerLevelUp* sheet = open(4, 5);
    const Struct_Playerlevel four = CPlayerDataMgr::s_instance->GetPlayerLevelInfo(4);
    const Struct_Playerlevel five = CPlayerDataMgr::s_instance->GetPlayerLevelInfo(5);
    const struct {
        const char* label;
        unsigned value;
    } cases[] = {{"label_levelfrom", 4},
                 {"label_levelto", 5},
                 {"label_attackfrom", four.m_attack},
                 {"label_attackto", five.m_attack},
                 {"label_defensefrom", four.m_defence},
                 {"label_defenseto", five.m_defence},
                 {"label_teamfrom", four.m_teamsize},
                 {"label_teamto", five.m_teamsize}};
    for (const auto& c : cases)
        EXPECT_EQ(textOf(sheet->GetNode(c.label)), std::to_string(c.value)) << c.label;
    // Checked before the wait below lets the reply in, since the sheet's reload has to be under
    // way as soon as it is open.
    EXPECT_TRUE(hub->IsLoadingShown());
    EXPECT_TRUE(untilReplied(1));
    const std::vector<gxtest::RecordedRequest> pages = requestsTo("/qx_r_mainpage");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].field("Cmd"), "1301");
    EXPECT_EQ(CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_level, 5) << "the server's profile";
}

TEST_F(PlayerLevelUpTest, ATapBeforeTheReplyIsIgnoredAndTheFirstAfterItCloses)
{
    answer("/qx_r_mainpage", 1301, "mainpage.xml", 300);
    CPlayerLevelUp* sheet = open(4, 5);
    frame();
    // This tap has to land while the reload is still open; the HasReplied check after it confirms
    // that it did.
    tapCentre();
    EXPECT_EQ(onHub<CPlayerLevelUp>().size(), 1u);
    EXPECT_FALSE(sheet->HasReplied());
    EXPECT_TRUE(untilReplied(1));
    EXPECT_TRUE(sheet->HasReplied());
    tapCentre();
    EXPECT_TRUE(onHub<CPlayerLevelUp>().empty());
}

TEST_F(PlayerLevelUpTest, OnlyTheFirstTouchEndAfterTheReplyActs)
{
    CountingScreen counting;
    ISubMenu* shown = hub->GetCurrentSubMenu();
    // The counting screen lives on the stack, so the hub must get its own screen back before this
    // test returns.
    hub->SetCurrentSubMenu(&counting);
    CPlayerLevelUp* sheet = open(4, 5);
    // The first OnClicked takes the sheet off the hub. Without this extra reference the second
    // call and getParent would use a freed object.
    sheet->retain();
    EXPECT_TRUE(untilReplied(1));
    sheet->OnClicked();
    sheet->OnClicked();
    EXPECT_EQ(sheet->getParent(), nullptr);
    EXPECT_EQ(counting.callBacks, 1) << "the screen below is refreshed once";
    sheet->release();
    hub->SetCurrentSubMenu(shown);
}

TEST_F(PlayerLevelUpTest, TwoSheetsStackAndCloseTopFirst)
{
    open(4, 5);
    open(5, 6);
    // Each sheet sends its own reload, hence two replies.
    EXPECT_TRUE(untilReplied(2));
    frame();
    tapCentre();
    const std::vector<CPlayerLevelUp*> left = onHub<CPlayerLevelUp>();
    ASSERT_EQ(left.size(), 1u);
    // The sheet from 5 to 6 was opened last and closes first, so the one left is the one that ends
    // at level 5.
    EXPECT_EQ(left[0]->GetToLevel(), 5);
    tapCentre();
    EXPECT_TRUE(onHub<CPlayerLevelUp>().empty());
}

// A refusal still counts as a reply: the tap closes the sheet just as after a good one.
TEST_F(PlayerLevelUpTest, ARefusedReloadTipsItsCodeAndCloses)
{
    answer("/qx_r_mainpage", 1301, "mainpage_code.xml");
    open(4, 5);
    EXPECT_TRUE(untilReplied(1));
    ASSERT_FALSE(hub->GetShownTips().empty());
    EXPECT_EQ(hub->GetShownTips().back().code, 210);
    frame();
    tapCentre();
    EXPECT_TRUE(onHub<CPlayerLevelUp>().empty());
}

TEST_F(PlayerLevelUpTest, AFailedReloadIsRetriedFromTheTimeOutDialogThenTheSheetCloses)
{
    // The first main-page request fails; the retried one is answered.
    server.addRoute(gxtest::FakeRoute("/qx_r_mainpage", 1301, "mainpage.xml", 200, 0, gxtest::FakeRoute::Fault::None,
                                      "", 1));
    CPlayerLevelUp* sheet = open(4, 5);
    // The failed request counts here as the first reply, so the wait after the retry asks for two.
    EXPECT_TRUE(untilReplied(1));
    frame(2);
    CTimeOutDlg* dialog = hub->GetTimeOutDlg();
    ASSERT_NE(dialog->getParent(), nullptr) << "the time-out dialog offers the retry";
    // Called directly because the dialog lies above the sheet. A failed request does not count as
    // the sheet's reply, so the call must not close it.
    sheet->OnClicked();
    EXPECT_EQ(onHub<CPlayerLevelUp>().size(), 1u) << "its overlay is still up";
    // Read from the button itself, so the tap follows the dialog's layout.
    const gx::GXPoint retry = centreOf(dialog->GetNode("ctrl_retry"));
    tap(retry.x, retry.y);
    EXPECT_TRUE(untilReplied(2));
    EXPECT_TRUE(sheet->HasReplied());
    sheet->OnClicked();
    EXPECT_TRUE(onHub<CPlayerLevelUp>().empty());
}

}  // namespace
}  // namespace adventuretest
