// The war tab's tutorial steps on configurations of their own: the first
// war-state reply makes the tab the tutorial's delegate; a tip step plays
// the war's video under the video layer, step 33 masks the frame's nodes
// or ends the tutorial when the frame lacks them, and later replies ask
// for no step.
#include "Classes/gameobj/CProfileData.h"
#include "Classes/launch/CVideoPlayingScene.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "Classes/scene/sublayer/countrywar/CWarDefaultView.h"
#include "Classes/scene/sublayer/countrywar/CWarInfoView.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "Commom_ios/platform/native/VideoPlayerHelper.h"
#include "tests/Classes/scene/countrywar/WarTabFixture.h"
#include "tests/Classes/scene/UserGuideManager/TestGuide.h"

#include <gtest/gtest.h>

#include <string>

namespace arenatest {
namespace {

class WarTabGuideTest : public WarTabTest {
protected:
    void SetUp() override
    {
        WarTabTest::SetUp();
        m_guide.install();
        profile()->m_level = 1;
    }
    void TearDown() override
    {
        WarTabTest::TearDown();
        m_guide.remove();
    }
    // One level-1 step of the country war (menu 24) with the given action.
    void useStep(int stepNo, const std::string& action) { m_guide.step(stepNo, 0, 24, action); }
    static std::string mask(const char* border, const char* button)
    {
        return guidetest::TestGuide::mask(border, button);
    }
    // The frame first, then the step, then the war tab: the frame's first
    // tab would take a step that is due when it enters.
    CWarInfoView* openWithStep(int stepNo, const std::string& action, const char* file)
    {
        if (!openFrame())
            return nullptr;
        answerWar({file});
        useStep(stepNo, action);
        const size_t before = server.requestCount();
        tapNode(warFrame()->GetTabButton(CWarDefaultView::E_COUNTRYWAR));
        EXPECT_TRUE(untilReplied(before + 1));
        frame(2);
        return tab();
    }

private:
    guidetest::TestGuide m_guide;
};

TEST_F(WarTabGuideTest, ATipStepPlaysTheWarsVideoUnderTheVideoLayer)
{
    CWarInfoView* war = openWithStep(33, "<actionType>1</actionType><text>Attack the enemy.</text>",
                                     "warinfo_running.xml");
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(CUserGuideManager::s_instance->GetDelegate(), static_cast<GuideStepDelegate*>(war));
    EXPECT_EQ(onHub<CDialogShowGuideTips>().size(), 1u);
    const std::vector<CVideoPlayingScene*> videos = onHub<CVideoPlayingScene>();
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_FALSE(videos[0]->getNeedReplace());
    EXPECT_EQ(g_iPlayVideoState, 1) << "TOKARA6.mp4 plays";
    EXPECT_FALSE(war->IsFirstLoad());
    // The one-second video ends; later replies ask for no step.
    seconds(5.5f);
    ASSERT_TRUE(untilReplied(server.requestCount()));
    EXPECT_TRUE(onHub<CVideoPlayingScene>().empty());
    EXPECT_EQ(onHub<CDialogShowGuideTips>().size(), 1u);
}

TEST_F(WarTabGuideTest, StepThirtyThreeMasksTheFramesNodes)
{
    ASSERT_NE(openWithStep(33, mask("ctrl_tab_warrank", "ctrl_tab_warrank"), "warinfo_closed.xml"), nullptr);
    EXPECT_EQ(onHub<CMaskModalLayer>().size(), 1u);
    EXPECT_TRUE(CUserGuideManager::s_instance->IsEnabled());
}

TEST_F(WarTabGuideTest, StepThirtyThreeEndsTheTutorialWithoutItsBorder)
{
    ASSERT_NE(openWithStep(33, mask("node_absent", "ctrl_tab_warrank"), "warinfo_closed.xml"), nullptr);
    EXPECT_TRUE(onHub<CMaskModalLayer>().empty());
    EXPECT_FALSE(CUserGuideManager::s_instance->IsEnabled());
}

TEST_F(WarTabGuideTest, StepThirtyThreeEndsTheTutorialWithoutItsButton)
{
    ASSERT_NE(openWithStep(33, mask("ctrl_tab_warrank", "node_absent"), "warinfo_closed.xml"), nullptr);
    EXPECT_TRUE(onHub<CMaskModalLayer>().empty());
    EXPECT_FALSE(CUserGuideManager::s_instance->IsEnabled());
}

TEST_F(WarTabGuideTest, StepThirtyThreeLooksOnlyInTheFrame)
{
    ASSERT_NE(openWithStep(33, mask("btn_attack", "btn_attack"), "warinfo_closed.xml"), nullptr);
    EXPECT_TRUE(onHub<CMaskModalLayer>().empty());
    EXPECT_FALSE(CUserGuideManager::s_instance->IsEnabled());
}

TEST_F(WarTabGuideTest, OtherStepsShowNothing)
{
    for (int stepNo : {32, 34}) {
        SCOPED_TRACE(stepNo);
        ASSERT_NE(openWithStep(stepNo, mask("ctrl_tab_warrank", "ctrl_tab_warrank"), "warinfo_closed.xml"), nullptr);
        EXPECT_TRUE(onHub<CMaskModalLayer>().empty());
        EXPECT_TRUE(CUserGuideManager::s_instance->IsEnabled());
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        ASSERT_TRUE(untilReplied(server.requestCount()));
    }
}

}  // namespace
}  // namespace arenatest
