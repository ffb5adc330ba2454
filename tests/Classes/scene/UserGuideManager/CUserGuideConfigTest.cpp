// Reading "home/userguideConfig.xml" through the search paths: the steps
// and the log lines, for files of every shape.
#include "tests/Classes/scene/UserGuideManager/GuideFixture.h"

#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/support/NestedXml.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using guidetest::GuideTest;

// Adds two helpers to the guide fixture: load() reads the configuration and returns what was
// printed meanwhile, and steps() gives the list filed under level 1.
class GuideConfigTest : public GuideTest {
protected:
    // Loads and returns the log it wrote.
    std::string load()
    {
        // Only one capture may be open at a time, so each one is closed by GetCapturedStdout
        // before load() returns.
        testing::internal::CaptureStdout();
        guide->InitConfig();
        return testing::internal::GetCapturedStdout();
    }
    // A missing level gives a shared empty list, so callers can ask for the size without a check.
    // It therefore cannot tell a missing level from an empty one; tests that care count the key
    // themselves. Fetch the list again after each load, since a reload replaces it.
    const std::vector<GuideStep*>& steps()
    {
        static const std::vector<GuideStep*> none;
        const auto found = guide->GetLevelSteps().find(1);
        return found == guide->GetLevelSteps().end() ? none : found->second->m_steps;
    }
};

// Compares the whole log, which also fixes the order: each step writes its condition line and then
// its action line, and nothing else is printed.
TEST_F(GuideConfigTest, AFullFileGivesEveryFieldAndOneLogLinePerConditionAndAction)
{
    useConfig("full.xml");
    const std::string log = load();
    ASSERT_EQ(guide->GetLevelSteps().size(), 1u) << "every step under level 1";
    ASSERT_EQ(steps().size(), 2u);
    const GuideStep& tip = *steps()[0];
    EXPECT_EQ(tip.m_level, 1);
    EXPECT_EQ(tip.m_stepNo, 1);
    EXPECT_EQ(tip.m_type, 1);
    EXPECT_EQ(tip.m_menu, 0);
    EXPECT_EQ(tip.m_actionType, 1);
    EXPECT_EQ(tip.m_text, "Hello & welcome");
    EXPECT_EQ(tip.m_borderName, "");
    const GuideStep& mask = *steps()[1];
    EXPECT_EQ(mask.m_level, 3) << "kept, though the step is filed under level 1";
    EXPECT_EQ(mask.m_stepNo, 2);
    EXPECT_EQ(mask.m_type, 0);
    EXPECT_EQ(mask.m_menu, 3);
    EXPECT_EQ(mask.m_actionType, 0);
    EXPECT_EQ(mask.m_modalType, 1);
    EXPECT_EQ(mask.m_borderName, "node_border");
    EXPECT_EQ(mask.m_maskButton, "btn_go");
    EXPECT_EQ(log,
              "GX: guide step 1: type 1, menu 0\n"
              "GX: guide action 1: border \"\", button \"\"\n"
              "GX: guide step 2: type 0, menu 3\n"
              "GX: guide action 0: border \"node_border\", button \"btn_go\"\n");
    EXPECT_FALSE(guide->GetLevelSteps().at(1)->m_done);
    EXPECT_TRUE(guide->IsEnabled());
}

// Loads the same file for four players. Level 1 logs without any setting, levels 2 and 30 stay
// silent, and level 30 logs again once the variable is "debug". The number of steps is 2 each
// time, so the level affects the log and not the reading.
TEST_F(GuideConfigTest, APlayerPastTheTutorialGetsTheStepLinesOnlyAtTheDebugLevel)
{
    useConfig("full.xml");
    const struct {
        int level;
        const char* logLevel;  // null: unset
        bool said;
    } cases[] = {{1, nullptr, true}, {2, nullptr, false}, {30, nullptr, false}, {30, "debug", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.logLevel ? " debug" : ""));
        setLevel(c.level);
        // Set or cleared in each case, so neither the outer environment nor the case before
        // decides the result.
        if (c.logLevel)
            setenv("VELMORA_LOG", c.logLevel, 1);
        else
            unsetenv("VELMORA_LOG");
        const std::string log = load();
        EXPECT_EQ(steps().size(), 2u) << "the steps are read all the same";
        EXPECT_EQ(log.find("GX: guide step 1: type 1, menu 0\n") != std::string::npos, c.said) << log;
    }
    // The variable belongs to the process and would otherwise change the log of later tests.
    unsetenv("VELMORA_LOG");
}

TEST_F(GuideConfigTest, SparseStepsKeepZerosAndEmptyTexts)
{
    useConfig("sparse.xml");
    const std::string log = load();
    ASSERT_EQ(steps().size(), 3u);
    EXPECT_EQ(steps()[0]->m_stepNo, 0);
    EXPECT_EQ(steps()[0]->m_menu, 0);
    EXPECT_EQ(steps()[0]->m_modalType, 2);
    EXPECT_EQ(steps()[0]->m_text, "t");
    EXPECT_EQ(steps()[1]->m_stepNo, 7);
    EXPECT_EQ(steps()[1]->m_actionType, 0);
    EXPECT_EQ(steps()[1]->m_maskButton, "");
    EXPECT_EQ(steps()[2]->m_type, 0);
    EXPECT_EQ(steps()[2]->m_text, "");
    // Three steps but only two lines: the first step logs just its action, the second just its
    // condition, and the third nothing.
    EXPECT_EQ(log,
              "GX: guide action 1: border \"b\", button \"m\"\n"
              "GX: guide step 7: type 1, menu 5\n");
}

// A single step with gaps: number 4, menu 3 and the border name are read, while the absent level,
// type, action type, button and text come out as 0 or empty.
TEST_F(GuideConfigTest, MissingChildrenReadZeroAndEmpty)
{
    useConfig("missing_children.xml");
    load();
    ASSERT_EQ(steps().size(), 1u);
    EXPECT_EQ(steps()[0]->m_stepNo, 4);
    EXPECT_EQ(steps()[0]->m_menu, 3);
    EXPECT_EQ(steps()[0]->m_level, 0);
    EXPECT_EQ(steps()[0]->m_type, 0);
    EXPECT_EQ(steps()[0]->m_borderName, "only_border");
    EXPECT_EQ(steps()[0]->m_maskButton, "");
    EXPECT_EQ(steps()[0]->m_text, "");
    EXPECT_EQ(steps()[0]->m_actionType, 0);
}

// Once a first step is found, its following siblings are taken whatever their name, in file order.
// A differently named element with no step at all gives nothing, as the "no step" case of the next
// test shows.
TEST_F(GuideConfigTest, EveryElementAfterTheFirstStepCounts)
{
    useConfig("extra_sibling.xml");
    load();
    ASSERT_EQ(steps().size(), 3u);
    EXPECT_EQ(steps()[0]->m_stepNo, 1);
    EXPECT_EQ(steps()[1]->m_stepNo, 2) << "a sibling of another name is a step";
    EXPECT_EQ(steps()[2]->m_stepNo, 3);
}

// Each kind of unusable input has the same result: no log, an empty list under level 1 and no
// guide to show. The "no file" case comes first, before writeConfig has put a file in place.
TEST_F(GuideConfigTest, NoFileNoStepsOrNoXmlGiveAnEmptyList)
{
    const struct {
        const char* what;
        const char* xml;  // null: no file
    } cases[] = {
        {"no file", nullptr},
        {"empty file", ""},
        {"not XML", "<<<"},
        {"cut short", "<Config><Steps><step><condition><stepNo>1"},
        {"another root", "<Other><Steps><step/></Steps></Other>"},
        {"no Steps", "<Config><step/></Config>"},
        {"no step", "<Config><Steps><note/></Steps></Config>"},
    };
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    const std::vector<std::string> paths = files->getSearchPaths();
    for (const auto& c : cases) {
        if (c.xml) {
            writeConfig(c.xml);
        } else {
            // Nowhere, not even the bundle's sample.
            files->setSearchPaths({configDir.path()});
            files->purgeCachedEntries();
        }
        EXPECT_EQ(load(), "") << c.what;
        // Restored before the ASSERT below, which leaves the test on failure, and so that the next
        // case searches the usual folders again.
        files->setSearchPaths(paths);
        files->purgeCachedEntries();
        // The level 1 entry must exist even when nothing was read; steps() alone would hide its
        // absence behind the shared empty list.
        ASSERT_EQ(guide->GetLevelSteps().count(1), 1u) << c.what;
        EXPECT_TRUE(steps().empty()) << c.what;
        EXPECT_EQ(guide->CheckUserGuide(), nullptr) << c.what;
    }
    useConfig("no_steps.xml");
    load();
    EXPECT_TRUE(steps().empty());
}

TEST_F(GuideConfigTest, AFileNestedTooDeepGivesAnEmptyListAndOneLine)
{
    // The text holds a complete, well-formed step, yet it is not kept: too much nesting drops the
    // whole file instead of the part read so far. The single log line names the file.
    writeConfig(gxtest::NestedXml(50000, "<Config><Steps><step><condition><stepNo>1</stepNo></condition></step>",
                                  "</Steps></Config>"));
    EXPECT_EQ(load(), gxtest::TooDeepLine("home/userguideConfig.xml"));
    ASSERT_EQ(guide->GetLevelSteps().count(1), 1u);
    EXPECT_TRUE(steps().empty());
}

// Values beyond the int range stop at its ends instead of wrapping round. The type would be 10 if
// its leading zero made 12 octal.
TEST_F(GuideConfigTest, NumbersAreDecimalAndClampedToTheIntRange)
{
    useConfig("huge_numbers.xml");
    load();
    ASSERT_EQ(steps().size(), 1u);
    EXPECT_EQ(steps()[0]->m_level, INT_MAX);
    EXPECT_EQ(steps()[0]->m_stepNo, INT_MIN);
    EXPECT_EQ(steps()[0]->m_type, 12) << "a leading zero is not octal";
    EXPECT_EQ(steps()[0]->m_menu, 3);
    EXPECT_EQ(steps()[0]->m_actionType, 0);
    EXPECT_EQ(steps()[0]->m_modalType, 7);
}

TEST_F(GuideConfigTest, ReloadingReplacesTheListAndStartsAfresh)
{
    useConfig("full.xml");
    load();
    openHub();
    // The open hub and the cancelling change the manager's state first, so the checks after the
    // second load show a real reset: enabled again, step 1, no current level list and no delegate.
    guide->CancelUserGuide();
    useConfig("extra_sibling.xml");
    load();
    EXPECT_TRUE(guide->IsEnabled());
    EXPECT_EQ(guide->GetCurStep(), 1);
    EXPECT_EQ(guide->GetCurLevelSteps(), nullptr);
    EXPECT_EQ(guide->GetDelegate(), nullptr);
    // Three and not five: the two steps of the first file are gone.
    EXPECT_EQ(steps().size(), 3u);
}

// Separates reading the file from loading the sheet. At level 2 the steps are there but the arrow
// frame is not; at level 1 LoadNeededResource brings it in.
TEST_F(GuideConfigTest, TheHubLoadsTheFileAndTheSheetOnlyAtLevelOne)
{
    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    useConfig("full.xml");
    setLevel(2);
    openHubQuietly();
    EXPECT_EQ(steps().size(), 2u) << "the hub's init reads the file";
    EXPECT_EQ(frames->spriteFrameByName("ug_arrow"), nullptr);

    setLevel(1);
    guide->LoadNeededResource();
    EXPECT_NE(frames->spriteFrameByName("ug_arrow"), nullptr);
    // Takes the frames out again, otherwise the last check would find them from the load above.
    // The level is still 1 there, so cancelling is the only thing that can keep the sheet away.
    frames->removeSpriteFramesFromFile(CUserGuideManager::kSheet);

    guide->CancelUserGuide();
    guide->LoadNeededResource();
    EXPECT_EQ(frames->spriteFrameByName("ug_arrow"), nullptr) << "not while cancelled";
}

TEST_F(GuideConfigTest, TheBundleSampleLeadsHomeThenTheTeamScreen)
{
    // Only the bundle's copy in the search paths.
    std::remove(configDir.file("home/userguideConfig.xml").c_str());
    // A cached path to the file just removed would otherwise keep the lookup from reaching the
    // bundle.
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    load();
    ASSERT_EQ(steps().size(), 4u);
    EXPECT_EQ(steps()[0]->m_actionType, 1);
    EXPECT_EQ(steps()[0]->m_type, 1);
    EXPECT_EQ(steps()[0]->m_menu, guidetest::kHome);
    EXPECT_EQ(steps()[1]->m_borderName, "btn_maingroup");
    EXPECT_EQ(steps()[1]->m_modalType, 1);
    EXPECT_EQ(steps()[2]->m_menu, guidetest::kTeam);
    // The step number is read from the file and is not the position: the fourth entry carries 17.
    EXPECT_EQ(steps()[3]->m_stepNo, 17) << "the team screen's mask on its first row";
    EXPECT_EQ(steps()[3]->m_borderName, "node_ninjabox");
    EXPECT_EQ(steps()[3]->m_modalType, 0);
}

}  // namespace
