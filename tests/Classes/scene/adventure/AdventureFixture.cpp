/*
 * Runs the adventure screens in a hub against the fake server. SetUp creates the chapter, round
 * and trade singletons and registers default replies, which a test may replace before it opens a
 * screen. openStepScreen then waits for the screen and its reply, and pixelOf samples a drawn
 * image.
 */
#include "tests/Classes/scene/adventure/AdventureFixture.h"

#include "Classes/gameobj/CChapterMgr.h"
#include "Classes/gameobj/CPlayingRoundMgr.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CRunLevelView.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>

namespace adventuretest {

void AdventureTest::SetUp()
{
    OnlineHubTest::SetUp();
    CChapterMgr::s_instance = new CChapterMgr();
    CChapterMgr::s_instance->InitRoundInfo();
    CPlayingRoundMgr::s_instance = new CPlayingRoundMgr();
    CTradeMgr::s_instance = new CTradeMgr();
    answer("/qx_r_adventure", 1400, "progress.xml");
    answer("/qx_r_mainpage", 1301, "mainpage.xml");
}

void AdventureTest::TearDown()
{
    // The hub and its screens go first, while the singletons they may use still exist.
    OnlineHubTest::TearDown();
    gxtest::dropInstance(CTradeMgr::s_instance);
    gxtest::dropInstance(CPlayingRoundMgr::s_instance);
    gxtest::dropInstance(CChapterMgr::s_instance);
}

CRunLevelView* AdventureTest::openStepScreen(CRunLevelView* screen)
{
    // Counted before the change, so that the screen's own request is the one waited for.
    const size_t before = server.requestCount();
    if (screen)
        hub->ChangeToSub(screen, E_GAMEROUND);
    else
        hub->ChangeToSub(E_GAMEROUND);
    auto shown = [&]() -> CRunLevelView* { return dynamic_cast<CRunLevelView*>(hub->GetCurrentSubMenu()); };
    EXPECT_TRUE(until([&] { return shown() != nullptr && server.requestCount() > before; }));
    EXPECT_TRUE(untilReplied(before + 1));
    seconds(1);
    return shown();
}

gxtest::RGBA AdventureTest::pixelOf(const std::vector<gxtest::RGBA>& image, gx::GXNode* node, float x, float y)
{
    // Design points (768 x 1024) to the square test window.
    const gx::GXPoint world = node->convertToWorldSpace(gx::GXPoint(x, y));
    // Each axis has its own scale: (384, 512), the middle of the design, maps to (kSize / 2, kSize
    // / 2).
    const int px = static_cast<int>(world.x * kSize / 768);
    const int py = static_cast<int>(world.y * kSize / 1024);
    return image[static_cast<size_t>(py * kSize + px)];
}

}  // namespace adventuretest
