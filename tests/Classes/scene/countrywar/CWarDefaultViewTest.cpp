/*
 * Drives the country war frame and its three tabs: my country, the war and the ranking. Changing
 * tabs replaces the one screen in the content node, disables the button of the shown tab and swaps
 * the sprites. It also sets the menu type to go back to, and switches the music when the war tab
 * is entered or left. The tabs send requests as they are built, so the fixture installs the routes
 * beforehand and waits for the replies before a test taps anything.
 */
#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/countrywar/CMyCountryInfo.h"
#include "Classes/scene/sublayer/countrywar/CWarDefaultView.h"
#include "Classes/scene/sublayer/countrywar/CWarInfoView.h"
#include "Classes/scene/sublayer/countrywar/CWarRankInfoView.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/cocoa/GXString.h"
#include "tests/Classes/scene/arena/ArenaFixture.h"

#include <gtest/gtest.h>

namespace arenatest {
namespace {

using Frame = CWarDefaultView;

class CWarDefaultViewTest : public ArenaTest {
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        folder = "countrywar/";
        // The first tab asks for its offices and the war state.
        answer("/qx_r_country", 7100, "mycountry_list.xml");
        answer("/qx_r_war", 7200, "mycountry_war_none.xml");
        // What the war tab asks when it is shown: no war, no messages.
        server.addRoute(gxtest::FakeRoute("/qx_r_warresult", 8100, "countrywar/result_none.xml"));
        server.addRoute(gxtest::FakeRoute("/qx_r_warmsg", 7700, "countrywar/tab_warmsg.xml"));
    }
    // The frame from the hub's factory, installed.
    Frame* openFrame()
    {
        // The rank tab asks for its first page when it is built.
        answer("/qx_r_countryrank", 4202, "rank_players_p1.xml");
        answer("/qx_r_countryrank", 4200, "rank_countries.xml");
        hub->ChangeToSub(E_COUNTRYWARDEFAULT);
        EXPECT_TRUE(until([&] { return dynamic_cast<Frame*>(hub->GetCurrentSubMenu()) != nullptr; }));
        // The office list's reply asks for the war state.
        EXPECT_TRUE(until([&] { return !requestsTo("/qx_r_country").empty(); }));
        // Waits twice with two frames between, because the reply to the office list sends the
        // request for the war state, which the first wait may not have seen yet.
        EXPECT_TRUE(untilReplied(server.requestCount()));
        frame(2);
        EXPECT_TRUE(untilReplied(server.requestCount()));
        seconds(1);
        return dynamic_cast<Frame*>(hub->GetCurrentSubMenu());
    }
    static bool shown(Frame* frame, const char* sprite)
    {
        gx::GXNode* node = frame->getNode(sprite);
        return node && node->isVisible();
    }
};

TEST_F(CWarDefaultViewTest, TheFrameOpensOnTheFirstTab)
{
    Frame* war = openFrame();
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(war->GetCurrentTab(), Frame::E_MYCOUNTRY);
    EXPECT_NE(dynamic_cast<CMyCountryInfo*>(war->GetTabScreen()), nullptr);
    EXPECT_EQ(war->GetTabScreen()->getParent(), war->getNode("node_content"));
    // The shown tab cannot be tapped again. Its "disable" sprite is visible and its "enable"
    // sprite hidden, and the other two tabs have it the other way round.
    EXPECT_FALSE(war->GetTabButton(0)->isEnabled());
    EXPECT_TRUE(war->GetTabButton(1)->isEnabled());
    EXPECT_TRUE(war->GetTabButton(2)->isEnabled());
    EXPECT_TRUE(shown(war, "sprite_country_disable"));
    EXPECT_FALSE(shown(war, "sprite_country_enable"));
    EXPECT_TRUE(shown(war, "sprite_countrywar_enable"));
    EXPECT_FALSE(shown(war, "sprite_countrywar_disable"));
    EXPECT_TRUE(shown(war, "sprite_rank_enable"));
    EXPECT_FALSE(shown(war, "sprite_rank_disable"));
    EXPECT_EQ(hub->GetPreSubMenuType(), E_COUNTRYWARDEFAULT);
}

TEST_F(CWarDefaultViewTest, TheShownTabIsNotBuiltAgain)
{
    Frame* war = openFrame();
    ASSERT_NE(war, nullptr);
    ISubMenu* first = war->GetTabScreen();
    sound->take();
    tapNode(war->GetTabButton(0));
    frame(2);
    EXPECT_TRUE(sound->take().empty()) << "the shown tab's button is disabled";
    // The tap never reaches the frame, so ChangeTo is called directly as well. The current tab and
    // the numbers 7 and -1, which name no tab, must leave the same screen object in place.
    war->ChangeTo(Frame::E_MYCOUNTRY);
    war->ChangeTo(7);
    war->ChangeTo(-1);
    EXPECT_EQ(war->GetTabScreen(), first);
    EXPECT_EQ(war->GetCurrentTab(), Frame::E_MYCOUNTRY);
}

// The music changes on the way into the war tab and on the way out of it. Going from the ranking
// to my country plays just the click. While the war tab is shown the previous menu type is
// E_COUNTRYINFO, and on the other two it is E_COUNTRYWARDEFAULT.
TEST_F(CWarDefaultViewTest, TheWarTabHasMusicOfItsOwn)
{
    Frame* war = openFrame();
    ASSERT_NE(war, nullptr);
    // The click first.
    const std::vector<std::string> none = {"effect 1"};
    const std::vector<std::string> warMusic = {"effect 1", "stop effects", "stop music", "music 7 looping"};
    const std::vector<std::string> other = {"effect 1", "stop effects", "stop music", "music 0 looping"};
    const struct {
        int tab;
        std::vector<std::string> music;
        SUBMENUTYPE previous;
        const char* button;
    } steps[] = {
        {2, none, E_COUNTRYWARDEFAULT, "ctrl_tab_warrank"},
        {0, none, E_COUNTRYWARDEFAULT, "ctrl_tab_mycountry"},
        {1, warMusic, E_COUNTRYINFO, "ctrl_tab_countrywar"},
        {2, other, E_COUNTRYWARDEFAULT, "ctrl_tab_warrank"},
        {1, warMusic, E_COUNTRYINFO, "ctrl_tab_countrywar"},
        {0, other, E_COUNTRYWARDEFAULT, "ctrl_tab_mycountry"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tab);
        // Empties the log in each step, so that the comparison holds the sounds of this one tap,
        // beginning with its click.
        sound->take();
        tapNode(war->getNode(step.button));
        frame(2);
        // The first tab's requests hold the busy overlay until answered.
        EXPECT_TRUE(untilReplied(server.requestCount()));
        frame(2);
        EXPECT_TRUE(untilReplied(server.requestCount()));
        EXPECT_EQ(war->GetCurrentTab(), step.tab);
        EXPECT_EQ(sound->take(), step.music);
        EXPECT_EQ(hub->GetPreSubMenuType(), step.previous);
        // A tab's first request holds the busy overlay over the frame until its reply.
        ASSERT_TRUE(untilReplied(server.requestCount()));
    }
    EXPECT_NE(dynamic_cast<CMyCountryInfo*>(war->GetTabScreen()), nullptr);
}

TEST_F(CWarDefaultViewTest, EachTabGetsItsScreenAndSprites)
{
    Frame* war = openFrame();
    ASSERT_NE(war, nullptr);
    war->ChangeTo(Frame::E_COUNTRYWAR);
    EXPECT_NE(dynamic_cast<CWarInfoView*>(war->GetTabScreen()), nullptr);
    EXPECT_TRUE(shown(war, "sprite_countrywar_disable"));
    EXPECT_TRUE(shown(war, "sprite_country_enable"));
    EXPECT_FALSE(war->GetTabButton(1)->isEnabled());
    war->ChangeTo(Frame::E_WARRANK);
    EXPECT_NE(dynamic_cast<CWarRankInfoView*>(war->GetTabScreen()), nullptr);
    EXPECT_TRUE(shown(war, "sprite_rank_disable"));
    EXPECT_TRUE(shown(war, "sprite_countrywar_enable"));
    // Two changes have been made by now, and a single child shows that each old screen was taken
    // out of the content node.
    EXPECT_EQ(war->getNode("node_content")->getChildrenCount(), 1u);
}

// The frame's own callback starts track 7 whichever tab is shown, while the callback of the
// my-country screen starts track 0.
TEST_F(CWarDefaultViewTest, AFightsResultStartsTheWarMusicOnEveryTab)
{
    Frame* war = openFrame();
    ASSERT_NE(war, nullptr);
    for (int tab : {0, 1, 2}) {
        SCOPED_TRACE(tab);
        war->ChangeTo(tab);
        // Changing to the war tab or away from it plays music too, so the log is emptied after the
        // change and before the callback.
        sound->take();
        war->onMenuCallBack(nullptr);
        EXPECT_EQ(sound->take(), (std::vector<std::string>{"stop effects", "stop music", "music 7 looping"}));
    }
}

// Country 4 is compared with menu text 14 and country 0 with CountryTitle(0). Country 9 has no
// title of its own, so the button keeps the one from its file.
TEST_F(CWarDefaultViewTest, TheFirstTabIsTitledWithThePlayersCountry)
{
    for (int country : {0, 4, 9}) {
        SCOPED_TRACE(country);
        // Set before the frame is opened, since the button gets its title while the frame is being
        // built.
        profile()->m_countrytype = country;
        Frame* war = openFrame();
        ASSERT_NE(war, nullptr);
        const std::string expected = country == 4 ? uifile::MenuString(14, 16) : Frame::CountryTitle(country);
        gx::extension::GXControlButton* button = war->GetTabButton(0);
        // The button holds a title for each state, so all four are read. A state left out would
        // show the wrong text as soon as the tab is pressed or disabled.
        for (auto state : {gx::extension::GXControlStateNormal, gx::extension::GXControlStateHighlighted,
                           gx::extension::GXControlStateDisabled, gx::extension::GXControlStateSelected}) {
            gx::GXString* title = button->getTitleForState(state);
            ASSERT_NE(title, nullptr);
            if (country == 9)
                EXPECT_STREQ(title->getCString(), "My country") << "the file's title";
            else
                EXPECT_EQ(title->getCString(), expected);
        }
        // Leaves the frame, so that the next country gets a newly built one instead of the frame
        // already titled.
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
    // Fixes the name itself, which the loop compares only with other lookups.
    EXPECT_EQ(Frame::CountryTitle(4), "Earth");
}

}  // namespace
}  // namespace arenatest
