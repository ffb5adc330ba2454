// The chapter list and its cells: the grid, the stars, badges and ratios,
// the touches and the renewal script.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/launch/CLoadScene.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CLevelView.h"
#include "Classes/scene/sublayer/CListLevelView.h"
#include "Classes/scene/sublayer/CRunLevelView.h"
#include "Classes/script/GameLua.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/script_support/GXScriptSupport.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/Classes/scene/adventure/AdventureFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace adventuretest {
namespace {

// Opens the chapter list through the hub with a chosen progress reply. The cells are first built
// from the progress held before that reply, so tests that look at its contents call reloadData
// first. Cell i shows chapter i + 1.
class ListLevelViewTest : public AdventureTest {
protected:
    // The list installed by the hub, its first reply delivered.
    CListLevelView* openList(const char* progress)
    {
        // The reply is chosen before the change of screen, because opening the list sends the
        // request.
        answer("/qx_r_adventure", 1400, progress);
        const size_t before = server.requestCount();
        hub->ChangeToSub(E_GAMELEVELLIST);
        EXPECT_TRUE(until([&] { return dynamic_cast<CListLevelView*>(hub->GetCurrentSubMenu()) != nullptr; }));
        // The screen can be current before its reply has come, so both are waited for.
        EXPECT_TRUE(untilReplied(before + 1));
        frame();
        return dynamic_cast<CListLevelView*>(hub->GetCurrentSubMenu());
    }
    // The list on records with a renewal level (the normal range ends at
    // 15), the script engine and the game's bindings installed.
    CListLevelView* openRenewalList()
    {
        // The engine goes into a shared manager, so a test that calls this removes it again at its
        // end.
        gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
        gx::GXScriptEngineManager::sharedManager()->setScriptEngine(engine);
        tolua_Game_open(engine->getLuaStack()->getLuaState());
        CListLevelView* list = openList("progress_chapters.xml");
        // Set after the list has opened, so cells already built don't reflect it until the table
        // reloads.
        setSetting(59, 15);
        return list;
    }
    static CLevelView* cellView(CListLevelView* list, unsigned index)
    {
        gx::extension::GXTableViewCell* cell = list->GetTable()->cellAtIndex(index);
        // Null when the table has no such cell at the moment, or the cell holds no chapter view.
        return cell ? dynamic_cast<CLevelView*>(cell->getChildByTag(CLevelView::kTag)) : nullptr;
    }
    static int stars(CLevelView* view)
    {
        // Counts visible stars and not which ones, so it doesn't check their order.
        int shown = 0;
        for (const char* name : {"sprite_star1", "sprite_star2", "sprite_star3", "sprite_star4", "sprite_star5"})
            shown += view->getNode(name)->isVisible() ? 1 : 0;
        return shown;
    }
    static bool showsFrame(gx::GXNode* node, const char* frame)
    {
        // A null node or one that isn't a sprite gives false rather than a crash.
        auto* sprite = dynamic_cast<gx::GXSprite*>(node);
        return sprite && sprite->isFrameDisplayed(gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
    }
};

TEST_F(ListLevelViewTest, TenChaptersMakeThreeRowsOfThree)
{
    CListLevelView* list = openList("progress.xml");
    ASSERT_NE(list, nullptr);
    // Ten chapters divided by three columns give three full rows; the tenth, left over, gets no
    // row of its own.
    EXPECT_EQ(list->numberOfRowsInTableView(list->GetTable()), 3);
    EXPECT_EQ(list->numberOfColumsInTableView(list->GetTable()), 3);
    EXPECT_EQ(list->numberOfCellsInTableView(list->GetTable()), 9);
    for (unsigned i = 0; i < 9; ++i) {
        CLevelView* view = cellView(list, i);
        // The table may hold no cell for an index, so a missing view is passed over.
        if (view) {
            EXPECT_EQ(view->GetLevelID(), static_cast<int>(i) + 1);
        }
    }
    EXPECT_EQ(list->GetTable()->cellAtIndex(9), nullptr) << "chapter 10 has no cell";
}

TEST_F(ListLevelViewTest, StarsBadgesAndRatiosFollowTheRecords)
{
    CListLevelView* list = openList("progress_chapters.xml");
    ASSERT_NE(list, nullptr);
    setSetting(59, 15);
    // Rebuilds the cells with both the reply's records and the new end of the normal range.
    list->GetTable()->reloadData();
    // Five levels share a badge and the stars count within them: hard 7 is the second of 6 to 10,
    // so it shows two stars, and hard 11 starts the next five with one. Hard 16 lies past the
    // range of 15 and shows five stars with the last badge. Round 1000 stands for a finished
    // chapter, whose ratio shows the full count, as in 2/2.
    const struct {
        unsigned index;
        int stars;
        const char* badge;
        const char* ratio;
    } cases[] = {
        {0, 5, "experience_23", "2/2"},  // hard 5, round 1000: complete
        {1, 2, "experience_29", "2/3"},  // hard 7, round 2 of 3
        {2, 5, "experience_30", "6/6"},  // hard 16: a renewal chapter, complete
        {3, 5, "experience_29", "1/0"},  // hard 10
        {4, 1, "experience_30", "1/0"},  // hard 11
        {5, 5, "experience_30", "1/0"},  // hard 15
        {6, 1, "experience_23", "2/0"},  // chapter 7, not recorded: the normal progress
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        CLevelView* view = cellView(list, c.index);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->IsUnLocked());
        EXPECT_EQ(stars(view), c.stars);
        EXPECT_TRUE(showsFrame(view->getNode("sprite_hardlevel"), c.badge));
        EXPECT_EQ(textOf(view->getNode("label_completeratio")), c.ratio);
    }
    // Index 7 is chapter 8, the first one past the progress. It keeps its icon but hides the
    // ratio.
    CLevelView* locked = cellView(list, 7);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->IsUnLocked());
    EXPECT_FALSE(locked->getNode("label_completeratio")->isVisible());
    EXPECT_EQ(locked->getNode("sprite_levelicon")->getChildrenCount(), 1u);
}

TEST_F(ListLevelViewTest, RoundThreeOfASixRoundChapter)
{
    CListLevelView* list = openList("progress_round3.xml");
    ASSERT_NE(list, nullptr);
    list->GetTable()->reloadData();
    // Index 2 is chapter 3, the one in progress. Chapter 1 is complete and keeps its full ratio.
    EXPECT_EQ(textOf(cellView(list, 2)->getNode("label_completeratio")), "3/6");
    EXPECT_EQ(textOf(cellView(list, 0)->getNode("label_completeratio")), "2/2");
}

TEST_F(ListLevelViewTest, AnUnrecordedChapterOpensTheStepScreenOnTheProgress)
{
    CListLevelView* list = openList("progress.xml");
    ASSERT_NE(list, nullptr);
    list->GetTable()->reloadData();
    // Calls the table's handler directly, so the touch point plays no part.
    list->tableCellTouched(list->GetTable(), list->GetTable()->cellAtIndex(2), gx::GXPoint());
    auto* screen = dynamic_cast<CRunLevelView*>(hub->GetPendingSubMenu());
    ASSERT_NE(screen, nullptr);
    // The screen is given no chapter, round or step of its own: -1 in all three leaves it to the
    // progress.
    EXPECT_EQ(screen->GetChapter(), -1);
    EXPECT_EQ(screen->GetRound(), -1);
    EXPECT_EQ(screen->GetSubRound(), -1);
    EXPECT_EQ(screen->GetType(), 1);
    // The list's reply was the first and the step screen's is the second. Waiting for it and
    // running some frames keeps the test from ending in the middle of the change.
    EXPECT_TRUE(untilReplied(2));
    frame(60);
}

TEST_F(ListLevelViewTest, ALockedCellIgnoresTouches)
{
    CListLevelView* list = openList("progress.xml");
    ASSERT_NE(list, nullptr);
    CLevelView* locked = cellView(list, 5);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->IsUnLocked());
    // Compare the unlocked cell above, where the same call leaves a step screen pending.
    list->tableCellTouched(list->GetTable(), list->GetTable()->cellAtIndex(5), gx::GXPoint());
    EXPECT_EQ(hub->GetPendingSubMenu(), nullptr);
}

TEST_F(ListLevelViewTest, ALockedChaptersIconIsDrawnGreyAndAnOpenOnesInItsColours)
{
    // Registered before anything is drawn, since the locked icons need the program.
    CLoadScene::registerGreyProgram();  // as the boot scene does
    CListLevelView* list = openList("progress.xml");
    ASSERT_NE(list, nullptr);
    list->GetTable()->reloadData();
    // One drawing serves all cases; the loop just reads pixels from it.
    const std::vector<gxtest::RGBA> image = draw();
    // The sample badges are discs of a colour apiece, the number above their
    // lower part: chapter 1's (216, 75, 75), 3's (188, 216, 75), 6's
    // (75, 216, 216) and 9's (188, 75, 216); grey is the luminance.
    const struct {
        unsigned index;
        bool open;
        // For the locked chapters this is the grey value three times: chapter 6 gives 0.299 * 75 +
        // 0.587 * 216 + 0.114 * 216, about 173, and chapter 9 about 125.
        int red, green, blue;
    } cases[] = {{0, true, 216, 75, 75}, {2, true, 188, 216, 75}, {5, false, 173, 173, 173}, {8, false, 125, 125, 125}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        CLevelView* view = cellView(list, c.index);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->IsUnLocked(), c.open);
        gx::GXNode* holder = view->getNode("sprite_levelicon");
        ASSERT_NE(holder, nullptr);
        // The icon is the holder's single child, and its size is needed to find the sample point.
        ASSERT_EQ(holder->getChildrenCount(), 1u);
        auto* icon = static_cast<gx::GXNode*>(holder->getChildren()->objectAtIndex(0));
        const gx::GXSize size = icon->getContentSize();
        // Halfway across and 19% up from the bottom, which hits the disc below the number. A
        // tolerance of 3 allows for rounding in the drawing.
        const gxtest::RGBA pixel = pixelOf(image, icon, size.width / 2, size.height * 0.19f);
        EXPECT_NEAR(pixel.r, c.red, 3);
        EXPECT_NEAR(pixel.g, c.green, 3);
        EXPECT_NEAR(pixel.b, c.blue, 3);
    }
}

TEST_F(ListLevelViewTest, ARenewalChapterGoesToItsScriptAndItsRefreshRedrawsTheGrid)
{
    CListLevelView* list = openRenewalList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsRefreshOnReply()) << "the first reply redraws nothing";
    EXPECT_FALSE(cellView(list, 2)->IsUnLocked()) << "built from the progress held before it";
    // Chapter 3 has to be unlocked first, or the touch would be ignored.
    list->GetTable()->reloadData();
    const size_t before = server.requestCount();
    // The new reply is set before the touch, because the script sends its request during it.
    answer("/qx_r_adventure", 1400, "progress_round3.xml");
    list->tableCellTouched(list->GetTable(), list->GetTable()->cellAtIndex(2), gx::GXPoint());
    EXPECT_EQ(hub->GetPendingSubMenu(), nullptr) << "no step screen";
    EXPECT_TRUE(list->IsRefreshOnReply()) << "the script asked for the progress again";
    EXPECT_TRUE(untilReplied(before + 1));
    frame();
    // The test makes no reloadData call after the touch, so the new ratio shows that the list
    // redrew itself.
    EXPECT_EQ(textOf(cellView(list, 2)->getNode("label_completeratio")), "3/6") << "redrawn from the reply";
    // The manager is shared, so the engine would otherwise stay installed for later tests.
    gx::GXScriptEngineManager::sharedManager()->removeScriptEngine();
}

// The number of lines of the text that start with "GX: ".
int logLines(const std::string& output)
{
    // Counts lines that begin with the prefix; one that has it further in doesn't count.
    std::istringstream lines(output);
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        count += line.rfind("GX: ", 0) == 0 ? 1 : 0;
    return count;
}

TEST_F(ListLevelViewTest, AMissingRenewalScriptOrFunctionOnlyLogsOneLine)
{
    CListLevelView* list = openRenewalList();
    ASSERT_NE(list, nullptr);
    list->GetTable()->reloadData();
    // A locked chapter would ignore the touch and log nothing, so this has to hold before the
    // cases mean anything.
    ASSERT_TRUE(cellView(list, 2)->IsUnLocked());

    // Searched first: a writable copy; then the bundle, here an empty folder.
    gxtest::TempDir writable;
    gxtest::TempDir bundle;
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    // Kept to be put back at the end. The paths change just now because the list needed the real
    // ones to load its files.
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->setSearchPaths({bundle.path()});
    files->purgeCachedEntries();
    gx::GXFileUtilsIOS::setWritableRoot(writable.path());
    // The case without a script comes first, as the file the second one writes stays in the
    // folder.
    const struct {
        const char* script;  // the writable copy's text; null: none
        const char* line;
    } cases[] = {{nullptr, "GX: script script/ReNewLevel.lua not found"},
                 {"shown = 1\n", "GX: the renewal script has no ShowReNewDlg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        if (c.script) {
            std::filesystem::create_directories(writable.file("velmora/script"));
            std::ofstream(writable.file("velmora/script/ReNewLevel.lua")) << c.script;
        }
        const size_t before = server.requestCount();
        // Both streams are captured, so the count holds whichever one the message goes to.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        list->tableCellTouched(list->GetTable(), list->GetTable()->cellAtIndex(2), gx::GXPoint());
        frame();
        const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(logLines(output), 1) << output;
        EXPECT_NE(output.find(c.line), std::string::npos) << output;
        EXPECT_EQ(hub->GetPendingSubMenu(), nullptr) << "no step screen";
        EXPECT_FALSE(list->IsRefreshOnReply());
        EXPECT_EQ(server.requestCount(), before) << "nothing is sent";
    }
    // The loop uses EXPECT and no ASSERT, so a failed case still gets here. The roots and paths
    // are put back before the two temporary folders go out of scope, and the purge drops lookups
    // made while they were in use.
    gx::GXFileUtilsIOS::setWritableRoot("");
    files->setSearchPaths(searchPaths);
    files->purgeCachedEntries();
    gx::GXScriptEngineManager::sharedManager()->removeScriptEngine();
}

TEST_F(ListLevelViewTest, BackOpensTheStepScreen)
{
    CListLevelView* list = openList("progress.xml");
    ASSERT_NE(list, nullptr);
    // Called as a plain method with no sender or event, which the back handler doesn't need.
    list->onBtnBack(nullptr, 0);
    EXPECT_NE(dynamic_cast<CRunLevelView*>(hub->GetPendingSubMenu()), nullptr);
    EXPECT_TRUE(untilReplied(2));
    frame(60);
}

}  // namespace
}  // namespace adventuretest
