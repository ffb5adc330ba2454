// The tutorial through the real hub, the home stand-in and the placeholders,
// with real taps on the bundle's UI files: the bundle's configuration (a tip
// on home, a mask on the bar's team button, a tip on the team screen, a mask
// on its back button), and small ones of the tests' own.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "Classes/scene/sublayer/CMyGroupCardView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "Classes/scene/sublayer/CPlaceholderView.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"
#include "tests/Classes/scene/sublayer/TestScreen.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>

namespace hubtest {
namespace {

// A configuration of the tests' own: home's two tips, both waiting for a check.
constexpr const char* kTwoHomeTips = R"(<Config><Steps>
<step><condition><stepNo>1</stepNo><type>1</type><menu>0</menu></condition><action><actionType>1</actionType><text>one</text></action></step>
<step><condition><stepNo>2</stepNo><type>1</type><menu>0</menu></condition><action><actionType>1</actionType><text>two</text></action></step>
</Steps></Config>)";
// Home's tip, then a mask on a node nobody has.
constexpr const char* kMissingNode = R"(<Config><Steps>
<step><condition><stepNo>1</stepNo><type>1</type><menu>0</menu></condition><action><actionType>1</actionType><text>one</text></action></step>
<step><condition><stepNo>2</stepNo><type>0</type><menu>0</menu></condition><action><actionType>0</actionType><borderName>btn_nothing</borderName><maskButton>btn_nothing</maskButton></action></step>
<step><condition><stepNo>3</stepNo><type>1</type><menu>3</menu></condition><action><actionType>1</actionType><text>three</text></action></step>
</Steps></Config>)";

// The team screen's tip, then a mask step on the second row's picture.
constexpr const char* kTeamRowStep = R"(<Config><Steps>
<step><condition><level>1</level><stepNo>1</stepNo><type>1</type><menu>3</menu></condition><action><actionType>1</actionType><text>team</text></action></step>
<step><condition><level>1</level><stepNo>13</stepNo><type>0</type><menu>3</menu></condition><action><actionType>0</actionType><borderName>node_ninjabox</borderName><maskButton>node_ninjabox</maskButton></action></step>
</Steps></Config>)";
// The team screen's tip, then a mask step on a node its first row lacks.
constexpr const char* kTeamRowMissing = R"(<Config><Steps>
<step><condition><level>1</level><stepNo>1</stepNo><type>1</type><menu>3</menu></condition><action><actionType>1</actionType><text>team</text></action></step>
<step><condition><level>1</level><stepNo>17</stepNo><type>0</type><menu>3</menu></condition><action><actionType>0</actionType><borderName>sprite_nothing</borderName><maskButton>sprite_nothing</maskButton></action></step>
</Steps></Config>)";

// Adds the tutorial manager to the hub fixture. The hub and its screens reach it through the
// singleton, the tests through guide, and both are the same object. Tips and masks are looked up
// on the hub itself, not on the screen that asked for them.
class HubGuideTest : public HubTest {
protected:
    void SetUp() override
    {
        // The manager must exist before HubTest::SetUp, which makes the hub: home registers with
        // it while it is being built.
        guide = new CUserGuideManager();
        CUserGuideManager::s_instance = guide;
        // Swallows what building the hub prints, so that it does not clutter the test output.
        testing::internal::CaptureStdout();
        HubTest::SetUp();
        testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        // The hub goes before the manager, because a screen that is destroyed takes itself off as
        // the manager's delegate.
        HubTest::TearDown();
        // The frame cache is shared by the whole process, so a sheet left in it would make
        // arrowLoaded true in the next test.
        gx::GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(CUserGuideManager::kSheet);
        delete guide;
        CUserGuideManager::s_instance = nullptr;
    }
    // A new hub (a new login) on a configuration of the tests' own, first in the search paths.
    void reopenWith(const char* xml, int level = 1)
    {
        std::filesystem::create_directories(configDir.file("home"));
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the hub reads it. A second call overwrites the first configuration.
        std::ofstream(configDir.file("home/userguideConfig.xml"), std::ios::binary) << xml;
        gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
        std::vector<std::string> paths = files->getSearchPaths();
        // Placed in front, so the test's file is found before the bundle's file of the same name.
        paths.insert(paths.begin(), configDir.path());
        files->setSearchPaths(paths);
        // A path found earlier for this name may be cached; without the purge the bundle's
        // configuration could still be the one that opens.
        files->purgeCachedEntries();
        reopen(level);
    }
    void reopen(int level)
    {
        // The old hub is destroyed completely, pool included, before the next is made, so its home
        // screen can't clear a delegate that the new one has set.
        scene->removeAllChildrenWithCleanup(true);
        drainPool();
        // Set before makeHub, as the tutorial check made while the hub is built already depends on
        // the level.
        profile()->m_level = level;
        testing::internal::CaptureStdout();
        makeHub();
        testing::internal::GetCapturedStdout();
        frame(2);
    }
    // Hides the base fixture's onHub, which returns a list. This one gives the first child of the
    // class at the tutorial's z-order, or null, so nodes of that class at another depth don't
    // count.
    template <typename T>
    T* onHub() const
    {
        gx::GXArray* children = hub->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* node = dynamic_cast<T*>(children->objectAtIndex(i));
            if (node && node->getZOrder() == CUserGuideManager::kHubZ)
                return node;
        }
        return nullptr;
    }
    std::string tipText() const
    {
        CDialogShowGuideTips* tip = onHub<CDialogShowGuideTips>();
        return tip ? tip->GetDescription() : "(none)";
    }
    // A tap only a tip sees: the top bar's middle.
    void tapAnywhere()
    {
        tap(384, 1000);
        frame(2);
    }
    // A tap in the lower-left of a node, inside the mask's hit box.
    void tapInside(gx::GXNode* node)
    {
        const gx::GXSize size = node->getContentSize();
        // Three tenths in from the node's corner: a node of 100 by 50 is tapped at (30, 15) in its
        // own coordinates.
        const gx::GXPoint at = node->convertToWorldSpace(gx::GXPoint(size.width * 0.3f, size.height * 0.3f));
        tap(at.x, at.y);
        // Long enough for the door, in case the tap opens another screen.
        frame(32);
    }
    bool arrowLoaded() const
    {
        // Asks the shared cache, so a sheet loaded by an earlier hub counts as well.
        return gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("ug_arrow") != nullptr;
    }

    CUserGuideManager* guide = nullptr;
    gxtest::TempDir configDir;
};

TEST_F(HubGuideTest, TheBundlesStepsLeadFromHomeToTheTeamScreensFirstRowAndTheLastTapEndsThem)
{
    frame(2);
    auto* home = dynamic_cast<CDefaultMainMenu*>(hub->GetCurrentSubMenu());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(guide->GetDelegate(), home) << "the home screen takes part when it is built";
    EXPECT_EQ(tipText(), "Welcome, ninja. Your village needs a team.");
    EXPECT_TRUE(arrowLoaded()) << "a level 1 player's hub loads the arrow";

    tapAnywhere();
    EXPECT_EQ(onHub<CDialogShowGuideTips>(), nullptr);
    CMaskModalLayer* mask = onHub<CMaskModalLayer>();
    ASSERT_NE(mask, nullptr) << "the mask step after it runs at once";
    EXPECT_EQ(guide->GetCurStep(), 2);

    // A tap on home's content outside the hole reaches nothing.
    tap(384, 600);
    frame(32);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU);
    // The same mask object is still there: the tap neither closed it nor made a new one.
    EXPECT_EQ(onHub<CMaskModalLayer>(), mask);

    // One tap does two things: it ends the mask step and goes on to the real button beneath the
    // hole.
    tapInside(hubNode("btn_maingroup"));
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr);
    ASSERT_EQ(hub->GetCurrentSubMenuType(), E_GAMEGROUPVIEW) << "the tap reached the team button";
    auto* team = dynamic_cast<CMyGroupView*>(hub->GetCurrentSubMenu());
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(guide->GetDelegate(), team);
    EXPECT_EQ(tipText(), "These are the ninjas who fight for you.") << "offered once its screen opens";
    EXPECT_EQ(guide->GetCurStep(), 3);

    tapAnywhere();
    ASSERT_NE(onHub<CMaskModalLayer>(), nullptr) << "the picture of the team screen's first row, at once";
    EXPECT_EQ(guide->GetCurStep(), 4);

    // Gives null while the table has no cell for row 0, so it is checked before the row is taken
    // from it.
    gx::extension::GXTableViewCell* first = team->GetTable()->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    auto* row = dynamic_cast<CMyGroupCardView*>(first->getChildByTag(CMyGroupView::kRowTag));
    ASSERT_NE(row, nullptr);
    tapInside(row->getNode("node_ninjabox"));
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr);
    tapInside(team->getNode("ctrl_back"));
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU);
    EXPECT_TRUE(guide->GetLevelSteps().at(1)->m_done);
    EXPECT_FALSE(arrowLoaded()) << "the end unloads the sheet";
    EXPECT_EQ(tipText(), "(none)") << "the new home screen is offered nothing";
    EXPECT_EQ(guide->CheckUserGuide(), nullptr);

    // Another login: a new hub offers it again to a player still at level 1.
    reopen(1);
    EXPECT_EQ(tipText(), "Welcome, ninja. Your village needs a team.");
}

TEST_F(HubGuideTest, LevelTwoAtTheFirstCheckIsNeverOfferedLevelTwoReachedDuringItKeepsGoing)
{
    // The sheet stays from the first hub until the tutorial ends.
    gx::GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(CUserGuideManager::kSheet);
    // SetUp already made a level 1 hub, which loaded the sheet. It had to be removed first, or the
    // arrow check below would find that one.
    reopen(2);
    EXPECT_EQ(tipText(), "(none)");
    EXPECT_FALSE(arrowLoaded());
    tapBar("btn_maingroup");
    ASSERT_EQ(hub->GetCurrentSubMenuType(), E_GAMEGROUPVIEW);
    EXPECT_EQ(tipText(), "(none)");
    EXPECT_EQ(guide->GetCurLevelSteps(), nullptr);

    reopen(1);
    EXPECT_EQ(tipText(), "Welcome, ninja. Your village needs a team.");
    // The steps were chosen at level 1 when the hub was opened, so the tutorial keeps to them and
    // does not look at the level again for each step.
    profile()->m_level = 2;
    tapAnywhere();
    EXPECT_NE(onHub<CMaskModalLayer>(), nullptr);
    tapInside(hubNode("btn_maingroup"));
    EXPECT_EQ(tipText(), "These are the ninjas who fight for you.");
}

TEST_F(HubGuideTest, ATipStepOfTypeOneWaitsUntilItsScreenChecksAgain)
{
    reopenWith(kTwoHomeTips);
    EXPECT_EQ(tipText(), "one");
    tapAnywhere();
    EXPECT_EQ(tipText(), "(none)") << "type 1 is not run at once";
    // Closing the first tip moves the counter on to 2 although nothing is shown yet: step 2 is due
    // and waits for a check from home.
    EXPECT_EQ(guide->GetCurStep(), 2);
    tapBar("btn_maingroup");
    EXPECT_EQ(tipText(), "(none)") << "not the team screen's step";
    tapBar("btn_mainpage");
    ASSERT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU);
    EXPECT_EQ(tipText(), "two") << "the new home screen checks when it is built";
}

TEST_F(HubGuideTest, AStepNamingANodeNeitherTheScreenNorTheHubHasCancels)
{
    // Step 2 is of type 0, so it runs as soon as the first tip closes and looks for btn_nothing
    // then.
    reopenWith(kMissingNode);
    EXPECT_EQ(tipText(), "one");
    testing::internal::CaptureStdout();
    tapAnywhere();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr);
    EXPECT_FALSE(guide->IsEnabled());
    // The log has to name the failing step, so that a faulty configuration can be traced.
    EXPECT_NE(log.find("step 2"), std::string::npos) << log;
    // Step 3 is a tip for this very screen, so it would show here if the tutorial were still
    // running.
    tapBar("btn_maingroup");
    EXPECT_EQ(tipText(), "(none)") << "cancelled until the next hub";
}

TEST_F(HubGuideTest, AHomeScreenThatLeftWhileItWasTheDelegateIsNeverCalled)
{
    // The manager holds home as its delegate from SetUp on; this is the pointer that must not be
    // left dangling.
    ASSERT_NE(guide->GetDelegate(), nullptr);
    // A screen that does not take part replaces home; home is destroyed.
    hub->ChangeToSub(new TestScreen(), E_BACKPACKVIEW);
    frame(32);
    // Home may still be referenced by the pool after the door has run; only the drain is sure to
    // destroy it.
    drainPool();
    ASSERT_EQ(hub->GetCurrentSubMenuType(), E_BACKPACKVIEW);
    EXPECT_EQ(guide->GetDelegate(), nullptr) << "home cleared itself";
    // The tip belongs to the hub and so outlived home. Closing it moves on to step 2, a mask step
    // that would run at once if there were a delegate.
    tapAnywhere();
    EXPECT_EQ(onHub<CDialogShowGuideTips>(), nullptr);
    EXPECT_EQ(guide->GetCurStep(), 2);
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr) << "nobody runs the mask step";
}

TEST_F(HubGuideTest, AnotherScreenThatOpensTakesTheDelegateOver)
{
    EXPECT_EQ(tipText(), "Welcome, ninja. Your village needs a team.");
    // The tip from home stays open through the change, so when it closes the manager deals with
    // the new screen instead of home.
    hub->ChangeToSub(E_UPGRADEVIEW);
    frame(32);
    auto* upgrade = dynamic_cast<CPlaceholderView*>(hub->GetCurrentSubMenu());
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(guide->GetDelegate(), upgrade);
    tapAnywhere();
    // Step 2 belongs to home, menu 0, while the upgrade screen is showing, so the manager lets go
    // of it and no mask appears.
    EXPECT_EQ(guide->GetDelegate(), nullptr) << "the next step is another screen's";
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr);
}

TEST_F(HubGuideTest, TheTeamScreensMaskStepsTargetTheirRowAndAMissingNodeCancels)
{
    const struct {
        const char* config;
        bool masked;
    } cases[] = {{kTeamRowStep, true}, {kTeamRowMissing, false}};
    // Both configurations open with the team tip and go on with a mask step, numbered 13 or 17.
    // The numbers need not be consecutive: the step listed next follows step 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.masked);
        reopenWith(c.config);
        // Set after the new hub exists but before the team screen is built, because step 13 aims
        // at the second row.
        profile()->m_maxmembersize = 2;
        hub->ChangeToSub(E_GAMEGROUPVIEW);
        frame(32);
        ASSERT_NE(dynamic_cast<CMyGroupView*>(hub->GetCurrentSubMenu()), nullptr);
        EXPECT_EQ(tipText(), "team") << "a tip step runs while the list is not built yet";
        tapAnywhere();
        // Mask and tutorial go together: with the node found the mask is up and the steps go on,
        // otherwise there is no mask and the tutorial is off.
        EXPECT_EQ(onHub<CMaskModalLayer>() != nullptr, c.masked);
        EXPECT_EQ(guide->IsEnabled(), c.masked) << "a missing node ends the tutorial";
    }
}

}  // namespace
}  // namespace hubtest
