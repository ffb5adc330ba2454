// The duel list's tutorial steps on configurations of their own: the tip of
// step 24, the mask on the first row of step 25 with the table holding
// still (and the tutorial's end without a first row), step 27 letting the
// table move again, the hub's nodes of step 28, and no result dialog after
// a duel won while a step is due.
#include "Classes/fight/CDialogFightResultView.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "Classes/scene/sublayer/CFightListView.h"
#include "Classes/scene/sublayer/CFightPreView.h"
#include "tests/Classes/scene/pvp/PvpFixture.h"
#include "tests/Classes/scene/UserGuideManager/TestGuide.h"

#include <gtest/gtest.h>

#include <string>

namespace pvptest {
namespace {

class DuelGuideTest : public PvpTest {
protected:
    void SetUp() override
    {
        PvpTest::SetUp();
        profile()->m_level = 1;
        m_guide.install();
    }
    void TearDown() override
    {
        PvpTest::TearDown();
        m_guide.remove();
    }
    // One level-1 step of the duel list (menu 6) with the given action.
    void useStep(int stepNo, const std::string& action) { m_guide.step(stepNo, 0, 6, action); }
    CFightListView* openDuel(const char* page)
    {
        answer("/qx_r_pk", 1701, page);
        return open<CFightListView>(E_FIGHTLISTEVIEW);
    }
    static std::string mask(const char* border, const char* button)
    {
        return guidetest::TestGuide::mask(border, button);
    }

private:
    guidetest::TestGuide m_guide;
};

TEST_F(DuelGuideTest, StepTwentyFourShowsItsTip)
{
    useStep(24, "<actionType>1</actionType><text>Pick an opponent.</text>");
    openDuel("pvp/page3.xml");
    EXPECT_EQ(onHub<CDialogShowGuideTips>().size(), 1u);
    EXPECT_EQ(CUserGuideManager::s_instance->GetDelegate(), dynamic_cast<GuideStepDelegate*>(hub->GetCurrentSubMenu()));
}

TEST_F(DuelGuideTest, StepTwentyFiveMasksTheFirstRowAndHoldsTheTable)
{
    useStep(25, mask("sprite_btn_fight", "sprite_btn_fight"));
    CFightListView* list = openDuel("pvp/page3.xml");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(onHub<CMaskModalLayer>().size(), 1u);
    EXPECT_FALSE(list->GetTable()->isTouchMove());
    EXPECT_TRUE(CUserGuideManager::s_instance->IsEnabled());
}

TEST_F(DuelGuideTest, StepTwentyFiveWithoutAFirstRowEndsTheTutorial)
{
    useStep(25, mask("sprite_btn_fight", "sprite_btn_fight"));
    openDuel("pvp/page_empty.xml");
    EXPECT_TRUE(onHub<CMaskModalLayer>().empty());
    EXPECT_FALSE(CUserGuideManager::s_instance->IsEnabled()) << "no first row: the tutorial ends";
}

TEST_F(DuelGuideTest, StepTwentySevenLetsTheTableMoveAgain)
{
    useStep(27, "<actionType>1</actionType><text>Well done.</text>");
    answer("/qx_r_pk", 1701, "pvp/page3.xml");
    auto* list = new CFightListView();
    list->retain();
    hub->ChangeToSub(list, E_FIGHTLISTEVIEW);
    EXPECT_TRUE(until([&] { return list->GetTable() != nullptr; }));
    list->GetTable()->setTouchMove(false);
    EXPECT_TRUE(untilReplied(1));
    seconds(1);
    EXPECT_TRUE(list->GetTable()->isTouchMove());
    list->release();
}

TEST_F(DuelGuideTest, StepTwentyEightMasksTheHubsNodes)
{
    useStep(28, mask("btn_maingroup", "btn_maingroup"));
    openDuel("pvp/page3.xml");
    EXPECT_EQ(onHub<CMaskModalLayer>().size(), 1u) << "the hub's node";
}

TEST_F(DuelGuideTest, OtherMaskStepsLookOnTheScreenOnly)
{
    useStep(30, mask("btn_maingroup", "btn_maingroup"));
    openDuel("pvp/page3.xml");
    EXPECT_TRUE(onHub<CMaskModalLayer>().empty()) << "step 30 looks on the screen only";
    EXPECT_FALSE(CUserGuideManager::s_instance->IsEnabled());
}

TEST_F(DuelGuideTest, ADuelWonWhileAStepIsDueShowsTheReplayButNoResultDialog)
{
    useStep(40, mask("nowhere", "nowhere"));
    openDuel("pvp/page3.xml");
    // The step stays due on the dialog: its nodes are missing, so nothing shows.
    useStep(40, mask("nowhere", "nowhere"));
    CFightData rival;
    rival.m_id = 7002;
    rival.m_nick = "Mio";
    profile()->m_fightcount = 3;
    answer("/qx_w_pvp", 2701, "pvp/duel_won.xml");
    CFightPreView::Open(rival);
    ASSERT_EQ(dialogs<CFightPreView>().size(), 1u);
    const size_t before = server.requestCount();
    tapAt(dialogs<CFightPreView>()[0]->GetNode("ctrl_fight"));
    EXPECT_TRUE(untilReplied(before + 1));
    frame(2);
    EXPECT_EQ(onHub<CRoundFightView>().size(), 1u);
    EXPECT_TRUE(dialogs<CDialogFightResultView>().empty());
    EXPECT_TRUE(dialogs<CFightPreView>().empty());
}

}  // namespace
}  // namespace pvptest
