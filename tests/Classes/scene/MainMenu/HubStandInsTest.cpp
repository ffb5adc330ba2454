// The screens and dialogs the hub opens before their own builds come: the
// home screen's reload, the card picker's answer, the war notice.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/dlg/CWarNotice.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"

namespace hubtest {
namespace {

using HubStandInsTest = HubTest;

// Both cases end without a card: one goes back, the other picks where there is nothing to pick. In
// either case the picker must open the screen named under "from" in its bag and hand over a bag of
// its own with the outcome.
TEST_F(HubStandInsTest, ThePickerAnswersToTheScreenItsBagNames)
{
    const struct {
        const char* button;
        int kind;
        bool expectCard;
    } cases[] = {
        {"ctrl_back", 0, false},
        {"ctrl_pick", 99, false},  // no cards of such a kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto* picker = new CGameObjListView();
        auto* bag = new CUIMessger();
        bag->AddData("from", E_GAMEGROUPVIEW);
        bag->AddData("viewtype", c.kind);
        bag->AddData("cmd", 1500);
        picker->SetInitMessager(bag);
        // The test gives up its reference at once; the picker has to hold the bag by itself until
        // its button is tapped.
        bag->release();
        hub->ChangeToSub(picker, E_GAMEOBJLISTVIEW);
        frame(32);
        ASSERT_EQ(hub->GetCurrentSubMenu(), picker);
        gx::GXNode* button = picker->getNode(c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        const gx::GXPoint at = centreOf(button);
        tap(at.x, at.y);
        frame(32);
        ASSERT_EQ(hub->GetCurrentSubMenuType(), E_GAMEGROUPVIEW);
        CUIMessger* answer = hub->GetCurrentSubMenu()->GetInitMessager();
        ASSERT_NE(answer, nullptr);
        // -1 stands for no card chosen.
        EXPECT_EQ(answer->GetData("select"), -1);
        // "from" is rewritten to the sender, so the receiving screen can tell where the answer
        // comes from, while "cmd" passes through unchanged.
        EXPECT_EQ(answer->GetData("from"), E_GAMEOBJLISTVIEW);
        EXPECT_EQ(answer->GetData("cmd"), 1500) << "the bag copied";
        // Going home drops this case's group screen, so the next case can't find a leftover
        // answer.
        hub->ChangeToSub(E_DEFAULTMENU);
        frame(32);
    }
}

TEST_F(HubStandInsTest, TheWarNoticeShowsItsTextClosesAndLeadsToTheWar)
{
    for (const char* button : {"closeButton", "rightButton"}) {
        SCOPED_TRACE(button);
        auto* notice = new CWarNotice();
        notice->SetContent("The war begins at noon");
        notice->init();
        hub->addChild(notice, CMainMenu::kWarNoticeZ);
        // From here the hub alone holds the notice.
        notice->release();
        auto* text = dynamic_cast<gx::GXLabelTTF*>(notice->GetNode("labelDescription"));
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->getString(), "The war begins at noon");
        const gx::GXPoint at = centreOf(notice->GetNode(button));
        // Closing takes the notice out of the hub, which would destroy it. The extra reference
        // keeps it alive until its parent has been checked.
        notice->retain();
        tap(at.x, at.y);
        EXPECT_EQ(notice->getParent(), nullptr);
        notice->release();
        frame(32);
    }
    // Checked once after both turns, so "rightButton" must stay last in the list: it is the one
    // that leads to the war screen.
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_COUNTRYWARDEFAULT);
}

TEST_F(HubStandInsTest, TheHomeScreenWithoutASessionSendsNothingAndShowsNoOverlay)
{
    auto* home = dynamic_cast<CDefaultMainMenu*>(hub->GetCurrentSubMenu());
    ASSERT_NE(home, nullptr);
    // With no session no reply will come, so an overlay shown here would have nothing to close it.
    home->LoadUserInfo();
    EXPECT_FALSE(hub->IsLoadingShown());
    EXPECT_TRUE(hub->HasShowdActivityNews() == false) << "level 1: no news";
}

TEST_F(HubStandInsTest, TheHomeScreenOpensTheNewsOncePerHubFromLevelThree)
{
    const struct {
        int level;
        bool shown;
    } cases[] = {{2, false}, {3, true}, {40, true}};
    // The levels lie just below the limit of 3, on it, and well above it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        profile()->m_level = c.level;
        auto* fresh = new CMainMenu();
        // init alone is enough: a new hub shows home at once, and home opens the news.
        fresh->init();
        EXPECT_EQ(fresh->HasShowdActivityNews(), c.shown);
        // This hub was never put into a scene, so its cleanup is called by hand before the last
        // reference goes.
        fresh->cleanup();
        fresh->release();
        hub = nullptr;
    }
}

}  // namespace
}  // namespace hubtest
