/*
 * Shows the server selection list and checks its grid, its recent servers and what a choice leads
 * to. The selector fills itself from the shared server list, so servers() is called before a
 * selector is made. Some tests only initialise a selector and ask its table methods, while others
 * run it in a scene, tap at fixed coordinates and read back pixels. Choices arrive through a small
 * recording callback, which can also close the selector in the middle of its own touch.
 */
#include "Classes/launch/CServerInfoCell.h"
#include "Classes/launch/CServerSelector.h"
#include "Classes/launch/SelectCallBack.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "tests/Classes/launch/LoginFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace launchtest;
using gx::extension::GXControl;

// Records the choices.
class Choices : public SelectCallBack {
public:
    void OnSelect(const ServerInfoData& server, gx::GXLayer* selector) override
    {
        chosen.push_back(server.m_id);
        // The parent is checked first because a selector that is already detached has nothing to
        // be removed from.
        if (closes && selector->getParent())
            selector->removeFromParentAndCleanup(true);
    }
    std::vector<int> chosen;
    // When set, the selector is removed from inside its own callback, while the code that reported
    // the choice is still running.
    bool closes = false;
};

// Colours of the state sheet, and of the selection marks.
const int kNew[] = {40, 200, 220};
const int kFull[] = {220, 40, 160};
const int kMark[] = {250, 230, 20};
const int kPanel[] = {24, 28, 44};

class CServerSelectorTest : public LaunchTest {
protected:
    // Provides an empty server list before each test, because the selectors and servers() both
    // work on this shared instance.
    void SetUp() override
    {
        LaunchTest::SetUp();
        useBundleDesign();
        Singleton<CServerListMgr>::s_instance = new CServerListMgr();
    }

    // Servers 1.. with the states given; the first `recent` of them recently
    // used, server 1 the most recent.
    static void servers(const std::vector<int>& states, size_t recent)
    {
        // Ids and names start at 1, so the server at index 3 has id 4 and is called "S4". The
        // value of recent must not exceed the number of states, as it is used to index the list.
        CServerListMgr* list = Singleton<CServerListMgr>::s_instance;
        for (size_t i = 0; i < states.size(); ++i) {
            ServerInfoData server;
            server.m_id = static_cast<int>(i + 1);
            server.m_name = "S" + std::to_string(i + 1);
            server.m_state = states[i];
            list->AddData(server);
        }
        // Runs backwards because the server added last counts as the most recent. With recent = 2,
        // server 2 goes in first and server 1 after it.
        for (size_t i = recent; i > 0; --i)
            list->AddCacheData(list->GetServerList()[i - 1]);
    }
    // The selector on a running scene.
    CServerSelector* show(SelectCallBack* callBack = nullptr)
    {
        CServerSelector* selector = new CServerSelector();
        EXPECT_TRUE(selector->init());
        selector->SetCallBack(callBack);
        m_scene = gx::GXScene::create();
        m_scene->addChild(selector, CLoginScene::kSelectorZ);
        // The scene now holds the selector. It lives for as long as it stays there, so a test that
        // looks at it after removal has to retain it.
        selector->release();
        m_director->runWithScene(m_scene);
        refresh(1);
        return selector;
    }
    // Returns the server content inside a grid cell, or null if the table has no cell for that
    // index at the moment or the cell has no such content.
    static CServerInfoCell* content(CServerSelector* selector, unsigned int index)
    {
        gx::extension::GXTableViewCell* cell = selector->GetTableView()->cellAtIndex(index);
        return cell ? dynamic_cast<CServerInfoCell*>(cell->getChildByTag(CServerSelector::kCellContentTag)) : nullptr;
    }
    static void expectColour(const std::vector<unsigned char>& image, int x, int y, const int* rgb)
    {
        // The class name is needed: this overload hides the inherited one, and an unqualified call
        // would look no further than this signature.
        LaunchTest::expectColour(image, x, y, rgb[0], rgb[1], rgb[2]);
    }

    gx::GXScene* m_scene = nullptr;
};

TEST_F(CServerSelectorTest, TheGridHasTwoColumnsAndARowForEveryTwoServers)
{
    struct Case {
        size_t servers;
        int rows;
    };
    // An odd count rounds up to a row that is half filled: 5 servers need 3 rows and 1 server
    // needs 1. The column count stays 2 even with no servers.
    for (const Case& c : {Case{5, 3}, Case{0, 0}, Case{1, 1}, Case{4, 2}}) {
        servers(std::vector<int>(c.servers, 0), 0);
        CServerSelector* selector = new CServerSelector();
        ASSERT_TRUE(selector->init());
        ASSERT_NE(selector->GetTableView(), nullptr);
        EXPECT_EQ(selector->numberOfRowsInTableView(selector->GetTableView()), c.rows) << c.servers;
        EXPECT_EQ(selector->numberOfColumsInTableView(selector->GetTableView()), 2);
        EXPECT_EQ(selector->numberOfCellsInTableView(selector->GetTableView()), static_cast<int>(c.servers));
        EXPECT_EQ(selector->cellSizeForTable(selector->GetTableView()).width, 360);
        EXPECT_EQ(selector->cellTouchedSize(selector->GetTableView()).height, 104);
        EXPECT_EQ(selector->GetTableView()->getParent(), selector->GetNode("node_listcontent"));
        selector->release();
        // Drains the objects left for automatic release before the list is deleted, so that they
        // are gone by the time the next pass sets up its own list.
        gx::GXPoolManager::sharedPoolManager()->pop();
        delete Singleton<CServerListMgr>::s_instance;
        Singleton<CServerListMgr>::s_instance = new CServerListMgr();
    }
}

TEST_F(CServerSelectorTest, UpToTwoRecentServersAreOffered)
{
    // The value 3 tests the limit: the panel has two places, so the third recent server is not
    // offered. With 1, the first place is filled and the second is hidden, disabled and without a
    // name.
    for (size_t recent : {0u, 1u, 2u, 3u}) {
        servers({1, 0, 2, 1}, recent);
        CServerSelector* selector = new CServerSelector();
        ASSERT_TRUE(selector->init());
        for (size_t i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i + 1);
            const bool offered = i < recent;
            EXPECT_EQ(selector->GetNode(("node_normal" + n).c_str())->isVisible(), offered) << recent << " " << n;
            EXPECT_EQ(dynamic_cast<GXControl*>(selector->GetNode(("ctrl_normal" + n).c_str()))->isEnabled(), offered);
            EXPECT_EQ(labelText(selector->GetNode(("label_servername" + n).c_str())),
                      offered ? "S" + std::to_string(i + 1) : "");
            EXPECT_FALSE(selector->GetNode(("sprite_selectstate" + n).c_str())->isVisible());
        }
        selector->release();
        gx::GXPoolManager::sharedPoolManager()->pop();
        delete Singleton<CServerListMgr>::s_instance;
        Singleton<CServerListMgr>::s_instance = new CServerListMgr();
    }
}

TEST_F(CServerSelectorTest, OnlyABusyValueOfOneShowsTheNewServerPicture)
{
    servers({0, 1, 2, 1, 5}, 2);
    show();
    const std::vector<unsigned char> image = pixels();
    // Grid: row 0 at the top (y 536 to 640), cells 360 points wide from x 24,
    // each state picture 40 points into its cell, at half its height.
    expectColour(image, 64, 588, kFull);   // busy 0
    expectColour(image, 424, 588, kNew);   // busy 1
    expectColour(image, 64, 484, kFull);   // busy 2
    expectColour(image, 424, 484, kNew);   // busy 1
    expectColour(image, 64, 380, kFull);   // busy 5
    expectColour(image, 424, 380, kPanel); // no sixth server
    // Recent: server 1 (full) first, then server 2 (new).
    expectColour(image, 62, 792, kFull);
    expectColour(image, 426, 792, kNew);
}

// Chooses a recent server first and a grid server second, so that the second choice has a mark to
// take away.
TEST_F(CServerSelectorTest, AGridTouchChoosesKeepsTheOffsetAndHidesTheRecentMarks)
{
    servers({0, 1, 2, 1, 5, 0, 1, 0, 2}, 2);
    Choices choices;
    CServerSelector* selector = show(&choices);
    tap(202, 792);
    EXPECT_TRUE(selector->GetNode("sprite_selectstate1")->isVisible());
    ASSERT_EQ(choices.chosen, std::vector<int>{1});
    // A recent server is not a grid cell, so no grid index is selected.
    EXPECT_EQ(selector->GetSelectIndex(), -1);

    // Five rows in a view of three and a bit: scrolled by one row.
    GXMyTableView* grid = selector->GetTableView();
    const gx::GXPoint top = grid->getContentOffset();
    // 104 is the height of one row, so the second row takes the place where the first one was.
    grid->setContentOffset(gx::GXPoint(top.x, top.y + 104), false);
    const gx::GXPoint scrolled = grid->getContentOffset();
    refresh(1);
    tap(564, 588);  // the right cell of the second row
    EXPECT_EQ(grid->getContentOffset().y, scrolled.y) << "the grid does not jump";
    EXPECT_FALSE(selector->GetNode("sprite_selectstate1")->isVisible());
    EXPECT_FALSE(selector->GetNode("sprite_selectstate2")->isVisible());
    ASSERT_EQ(choices.chosen.size(), 2u);
    // Second row, right column: 1 * 2 + 1 = 3 counted from 0, which is the server with id 4.
    EXPECT_EQ(selector->GetSelectIndex(), 3);
    EXPECT_EQ(choices.chosen[1], 4);
    EXPECT_EQ(selector->GetSelectServer().m_id, 4);
    // Fetched after the tap, because choosing reloads the table and the content shown before may
    // have been replaced.
    CServerInfoCell* chosen = content(selector, 3);
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->getNode("sprite_selectstate")->isVisible()) << "the reloaded cell shows its mark";
    EXPECT_EQ(chosen->m_serverInfo.m_id, 4);
}

TEST_F(CServerSelectorTest, ClosingChoosesNothing)
{
    servers({0, 1}, 1);
    Choices choices;
    CServerSelector* selector = show(&choices);
    // Keeps the selector alive past its removal, so that it can still be asked for its parent.
    selector->retain();
    tap(652, 952);
    EXPECT_EQ(selector->getParent(), nullptr);
    EXPECT_TRUE(choices.chosen.empty());
    selector->release();
}

TEST_F(CServerSelectorTest, WithoutACallbackAChoiceOnlyMarksTheServer)
{
    servers({0, 1}, 2);
    // No callback is set, so nothing reacts to the choice: the mark moves, the server is
    // remembered and the selector stays open.
    CServerSelector* selector = show();
    tap(566, 792);
    EXPECT_TRUE(selector->GetNode("sprite_selectstate2")->isVisible());
    EXPECT_FALSE(selector->GetNode("sprite_selectstate1")->isVisible());
    EXPECT_EQ(selector->GetSelectServer().m_id, 2);
    EXPECT_EQ(selector->getParent(), m_scene);
    refresh(1);
    // Reads the mark's colour from the screen, to show that it is drawn and not merely flagged
    // visible.
    expectColour(pixels(), 566, 756, kMark);
}

TEST_F(CServerSelectorTest, ARecentButtonWithoutItsServerChangesNothing)
{
    servers({0, 1}, 1);
    Choices choices;
    CServerSelector* selector = show(&choices);
    // The second place is empty with one recent server. The handler is called directly as well,
    // because its button is disabled and the tap alone might not reach it.
    selector->onBtnSelect2(nullptr, 0);
    tap(566, 792);
    EXPECT_TRUE(choices.chosen.empty());
    EXPECT_FALSE(selector->GetNode("sprite_selectstate2")->isVisible());
    // Id 0 means that no server has been chosen, as servers() starts counting at 1.
    EXPECT_EQ(selector->GetSelectServer().m_id, 0);
}

TEST_F(CServerSelectorTest, ASelectorClosedByItsOwnChoiceLivesUntilTheTouchIsDone)
{
    servers({0, 1, 2}, 2);
    Choices choices;
    // Makes the callback remove the selector during the tap, once from the grid and once from a
    // recent button.
    choices.closes = true;
    CServerSelector* selector = show(&choices);
    tap(564, 588);
    ASSERT_EQ(choices.chosen, std::vector<int>{2});
    // The selector has left the scene by the time the tap returns, and getting here at all shows
    // that the touch was finished without trouble.
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
    show(&choices);
    tap(202, 792);
    EXPECT_EQ(choices.chosen.size(), 2u);
    (void)selector;
}

}  // namespace
