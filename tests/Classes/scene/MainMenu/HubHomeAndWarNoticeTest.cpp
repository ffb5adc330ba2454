// The home screen the hub opens (without a session; its news once per hub)
// and the war notice it shows over the screens.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CWarNotice.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"

namespace hubtest {
namespace {

using HubHomeAndWarNoticeTest = HubTest;

TEST_F(HubHomeAndWarNoticeTest, TheWarNoticeShowsItsTextClosesAndLeadsToTheWar)
{
    // The order matters: closeButton only closes the notice, while rightButton, tapped last, also
    // changes the screen, which is checked after the loop.
    for (const char* button : {"closeButton", "rightButton"}) {
        SCOPED_TRACE(button);
        auto* notice = new CWarNotice();
        notice->SetContent("The war begins at noon");
        notice->init();
        hub->addChild(notice, CMainMenu::kWarNoticeZ);
        notice->release();
        auto* text = dynamic_cast<gx::GXLabelTTF*>(notice->GetNode("labelDescription"));
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->getString(), "The war begins at noon");
        const gx::GXPoint at = centreOf(notice->GetNode(button));
        // The tap takes the notice off the hub and could destroy it. The extra reference keeps it
        // alive for the getParent check and is given back right after.
        notice->retain();
        tap(at.x, at.y);
        EXPECT_EQ(notice->getParent(), nullptr);
        notice->release();
        frame(32);
    }
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_COUNTRYWARDEFAULT);
}

TEST_F(HubHomeAndWarNoticeTest, TheHomeScreenWithoutASessionSendsNothingAndShowsNoOverlay)
{
    auto* home = dynamic_cast<CDefaultMainMenu*>(hub->GetCurrentSubMenu());
    ASSERT_NE(home, nullptr);
    // Asks again directly; without a session no request goes out, so no loading overlay may stay
    // up waiting for an answer.
    home->LoadUserInfo();
    EXPECT_FALSE(hub->IsLoadingShown());
    EXPECT_TRUE(hub->HasShowdActivityNews() == false) << "level 1: no news";
}

TEST_F(HubHomeAndWarNoticeTest, TheHomeScreenOpensTheNewsOncePerHubFromLevelThree)
{
    // Level 3 is the first that gets the news, 2 is just below it, and 40 shows there is no upper
    // limit near.
    const struct {
        int level;
        bool shown;
    } cases[] = {{2, false}, {3, true}, {40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        profile()->m_level = c.level;
        auto* fresh = new CMainMenu();
        fresh->init();
        EXPECT_EQ(fresh->HasShowdActivityNews(), c.shown);
        fresh->cleanup();
        // This hub was never added to the scene, so the reference from new is given up here.
        fresh->release();
        hub = nullptr;
    }
}

}  // namespace
}  // namespace hubtest
