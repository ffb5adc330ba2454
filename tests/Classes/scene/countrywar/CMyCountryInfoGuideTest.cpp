// The my-country tab in the tutorial.
#include "Classes/fight/CDialogShowBox.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/launch/CVideoPlayingScene.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/countrywar/CMyCountryInfo.h"
#include "Classes/scene/sublayer/countrywar/COfficialPackDialogView.h"
#include "Classes/scene/sublayer/countrywar/CVieCostDlg.h"
#include "Classes/scene/sublayer/countrywar/CWarDefaultView.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/countrywar/MyCountryTabFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace arenatest {
namespace {

// The tab's tutorial on a configuration of the test's own: one step of
// level 1 on the country-war frame (hub screen 24).
class CMyCountryInfoGuideTest : public CMyCountryInfoTest {
protected:
    void SetUp() override
    {
        // Before the hub, as at a login.
        guide = new CUserGuideManager();
        CUserGuideManager::s_instance = guide;
        CMyCountryInfoTest::SetUp();
        // The step written by useStep is bound to level 1, so the player has to be at that level
        // for it to apply.
        profile()->m_level = 1;
    }
    // The base goes first, so the guide outlives whatever the base tears down. Clearing the
    // pointer keeps the next test from reaching a deleted guide.
    void TearDown() override
    {
        CMyCountryInfoTest::TearDown();
        delete guide;
        CUserGuideManager::s_instance = nullptr;
    }
    // Writes a configuration with a single step and makes the guide read it. It has to run before
    // the tab is opened, since the tab meets the step while it loads. In these tests action type 0
    // is a mask over named nodes and 1 is a tip.
    void useStep(int stepNo, int actionType, const char* border, const char* button)
    {
        std::filesystem::create_directories(configDir.file("home"));
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before InitConfig reads it.
        std::ofstream(configDir.file("home/userguideConfig.xml"), std::ios::binary)
            << "<Config><Steps><step><condition><level>1</level><stepNo>" << stepNo
            << "</stepNo><type>1</type><menu>24</menu></condition><action><actionType>" << actionType
            << "</actionType><modalType>0</modalType><borderName>" << border << "</borderName><maskButton>"
            << button << "</maskButton><text>The offices of your country.</text></action></step></Steps></Config>";
        gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
        std::vector<std::string> paths = files->getSearchPaths();
        // Put first, so that this directory's home/userguideConfig.xml is found before a file of
        // the same name further down the search paths.
        paths.insert(paths.begin(), configDir.path());
        files->setSearchPaths(paths);
        // Drops paths that were resolved earlier, which could otherwise still lead to the former
        // configuration.
        files->purgeCachedEntries();
        guide->InitConfig();
    }

    gxtest::TempDir configDir;
    CUserGuideManager* guide = nullptr;
};

TEST_F(CMyCountryInfoGuideTest, AMaskStepPointsAtTheFramesNodes)
{
    useStep(31, 0, "ctrl_tab_countrywar", "ctrl_tab_countrywar");
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    EXPECT_EQ(guide->GetDelegate(), my);
    std::vector<CMaskModalLayer*> masks = onHub<CMaskModalLayer>();
    // Both names are looked up in the frame around the tab, which is why ctrl_tab_countrywar is
    // found.
    ASSERT_EQ(masks.size(), 1u) << "the frame's tab button, not the tab's";
    EXPECT_TRUE(guide->IsEnabled());
}

TEST_F(CMyCountryInfoGuideTest, AMaskStepWithoutTheFramesNodesStopsTheTutorial)
{
    // The tab's own compete button is no node of the frame.
    useStep(31, 0, "ctrl_comp1", "ctrl_tab_countrywar");
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    EXPECT_TRUE(onHub<CMaskModalLayer>().empty());
    // A border name that cannot be found switches the guide off, so the player is not left with a
    // step that has no mask to tap.
    EXPECT_FALSE(guide->IsEnabled());
}

// Step 30 differs from the first test in its number alone. The tab leaves it be: no mask appears,
// yet the tutorial goes on, unlike with step 31 and a missing node.
TEST_F(CMyCountryInfoGuideTest, AnotherMaskStepIsNotTheTabs)
{
    useStep(30, 0, "ctrl_tab_countrywar", "ctrl_tab_countrywar");
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    EXPECT_TRUE(onHub<CMaskModalLayer>().empty());
    EXPECT_TRUE(guide->IsEnabled());
}

TEST_F(CMyCountryInfoGuideTest, ATipStepPlaysTheWarsVideoOverTheHub)
{
    useStep(31, 1, "", "");
    answer(kList, 7100, "mycountry_list.xml");
    hub->ChangeToSub(E_COUNTRYWARDEFAULT);
    // The video comes only after the office list has been answered, so the test polls for it and
    // must catch it while it plays.
    ASSERT_TRUE(until([&] { return !onHub<CVideoPlayingScene>().empty(); })) << "after the office list";
    // A video that needs no replacing lies on top of the running scene, so the tab is still there
    // when it ends.
    EXPECT_FALSE(onHub<CVideoPlayingScene>()[0]->getNeedReplace());
    EXPECT_FALSE(onHub<CDialogShowGuideTips>().empty());
    ASSERT_TRUE(until([&] { return onHub<CVideoPlayingScene>().empty(); })) << "the video ended";
    settle();
    EXPECT_NE(tab(), nullptr) << "the scene stays";
}

}  // namespace
}  // namespace arenatest
