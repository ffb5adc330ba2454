// An upgrade run whose file has no "UpgradeAnim": the timeline counts as
// ended at once, so the run waits only for the reply.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/sublayer/CUpgradeCompleteView.h"
#include "Classes/scene/sublayer/CUpgradeProcessView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "tests/Classes/scene/upgrade/UpgradeFixture.h"

#include <gtest/gtest.h>

namespace upgradetest {
namespace {

using UpgradeProcessViewNoTimelineTest = UpgradeTest;

// Runs one upgrade from the screen to the result sheet with a file that lacks the timeline. The
// tap must leave the run with its animation already done and the loading overlay up, since only
// the reply is outstanding. When the delayed reply comes, the overlay goes, the material leaves
// the model and the target gains its experience.
TEST_F(UpgradeProcessViewNoTimelineTest, WithoutItsTimelineTheRunFinishesOnTheReply)
{
    IGameCardBase* target = addCard(e_obj_ninja, 1, 77, 1);
    IGameCardBase* material = addCard(e_obj_ninja, 1, 501, 1);
    profile()->m_silver = 5000;
    CUpgradeView* screen = openUpgrade(target, e_obj_ninja);
    ASSERT_NE(screen, nullptr);
    tapCell(screen, 0);
    // The 300 ms delay keeps the reply away while the waiting state is checked.
    answer(2500, "strengthen_nolevel.xml", 300);
    // Capture covers the tap alone, because the message is printed while the run starts.
    testing::internal::CaptureStdout();
    tapNode(screen->getNode("ctrl_upgrade"));
    const std::string log = testing::internal::GetCapturedStdout();
    const std::vector<CUpgradeProcessView*> runs = onHub<CUpgradeProcessView>();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0]->IsAnimationDone()) << "ended at once";
    EXPECT_TRUE(hub->IsLoadingShown()) << "waiting for the reply";
    EXPECT_NE(log.find("GX: the upgrade run has no UpgradeAnim timeline"), std::string::npos) << log;
    ASSERT_TRUE(until([&] { return !onHub<CUpgradeCompleteView>().empty(); }));
    EXPECT_FALSE(hub->IsLoadingShown());
    EXPECT_EQ(CPlayerDataMgr::s_instance->GetObjectByID(material->GetGUID(), e_obj_ninja), nullptr);
    EXPECT_EQ(target->GetCurrExp(), 50);
}

}  // namespace
}  // namespace upgradetest
