// The upgrade screen's part in the tutorial: a mask on a hub node (step 23),
// on the first grid cell's node (step 20), and the tutorial cancelled when
// that cell (no grid yet) or a node a step names is missing.
#include "Classes/gameobj/CProfileData.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/upgrade/UpgradeFixture.h"
#include "tests/support/Singletons.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace upgradetest {
namespace {

std::string step(int number, int type, int action, const char* border, const char* text = "")
{
    return "<step><condition><level>1</level><stepNo>" + std::to_string(number) + "</stepNo><type>" +
           std::to_string(type) + "</type><menu>5</menu></condition><action><actionType>" + std::to_string(action) +
           "</actionType><modalType>0</modalType><borderName>" + border + "</borderName><maskButton>" + border +
           "</maskButton><text>" + text + "</text></action></step>";
}

class UpgradeViewGuideTest : public UpgradeTest {
protected:
    void SetUp() override
    {
        CUserGuideManager::s_instance = new CUserGuideManager();
        UpgradeTest::SetUp();
    }
    void TearDown() override
    {
        // The tutorial's sheet as before the test, whether its end unloaded it or not.
        gx::GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(CUserGuideManager::kSheet);
        UpgradeTest::TearDown();
        gxtest::dropInstance(CUserGuideManager::s_instance);
    }
    // The tutorial afresh for a level 1 player on the steps, first in the search paths.
    void useSteps(const std::string& steps)
    {
        std::filesystem::create_directories(m_config.file("home"));
        std::ofstream(m_config.file("home/userguideConfig.xml"), std::ios::binary)
            << "<Config><Steps>" + steps + "</Steps></Config>";
        gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
        std::vector<std::string> paths = files->getSearchPaths();
        paths.insert(paths.begin(), m_config.path());
        files->setSearchPaths(paths);
        files->purgeCachedEntries();
        profile()->m_level = 1;
        // Home's tip of the bundle's steps goes with them.
        while (CDialogShowGuideTips* tip = guideLayer<CDialogShowGuideTips>())
            tip->removeFromParentAndCleanup(true);
        CUserGuideManager::s_instance->InitConfig();
        CUserGuideManager::s_instance->LoadNeededResource();
    }
    template <typename T>
    T* guideLayer() const
    {
        for (T* layer : onHub<T>()) {
            if (layer->getZOrder() == CUserGuideManager::kHubZ)
                return layer;
        }
        return nullptr;
    }
    CUpgradeView* open(bool withCandidate)
    {
        IGameCardBase* target = addCard(e_obj_ninja, 2, 1, 1);
        if (withCandidate)
            addCard(e_obj_ninja, 1, 2, 1);
        return openUpgrade(target, e_obj_ninja);
    }

    gxtest::TempDir m_config;
};

TEST_F(UpgradeViewGuideTest, StepTwentyThreeMasksAHubNode)
{
    useSteps(step(23, 0, 0, "btn_mainpage"));
    ASSERT_NE(open(false), nullptr);
    CMaskModalLayer* mask = guideLayer<CMaskModalLayer>();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(CUserGuideManager::s_instance->IsEnabled());
    mask->removeFromParentAndCleanup(true);
}

TEST_F(UpgradeViewGuideTest, StepTwentyMasksTheFirstCellOnceTheGridIsThere)
{
    useSteps(step(19, 1, 1, "", "Feed the card.") + step(20, 0, 0, "sprite_icon"));
    ASSERT_NE(open(true), nullptr);
    CDialogShowGuideTips* tip = guideLayer<CDialogShowGuideTips>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetDescription(), "Feed the card.");
    tapNode(tip->GetNode("btn_continue"));
    frame(2);
    CMaskModalLayer* mask = guideLayer<CMaskModalLayer>();
    ASSERT_NE(mask, nullptr) << "the first cell's picture";
    EXPECT_TRUE(CUserGuideManager::s_instance->IsEnabled());
    mask->removeFromParentAndCleanup(true);
}

TEST_F(UpgradeViewGuideTest, AMissingCellOrNodeCancelsTheTutorial)
{
    const struct {
        std::string steps;
        bool candidate;
    } cases[] = {
        // Offered as the screen opens: the grid is not there yet.
        {step(20, 0, 0, "sprite_icon"), true},
        {step(23, 0, 0, "btn_nothing"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        useSteps(c.steps);
        ASSERT_NE(open(c.candidate), nullptr);
        EXPECT_EQ(guideLayer<CMaskModalLayer>(), nullptr);
        EXPECT_FALSE(CUserGuideManager::s_instance->IsEnabled());
    }
}

}  // namespace
}  // namespace upgradetest
