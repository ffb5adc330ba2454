// The collection book: its tabs, the grid's counts, the owned and not-owned
// looks, taps on entries and the entries' reuse across tabs.
#include "Classes/equipment/CPlayerArmor.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CardNetData.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CGameBookCardView.h"
#include "Classes/scene/sublayer/CGameBookListView.h"
#include "Classes/scene/sublayer/CGameCardEquipment.h"
#include "Classes/scene/sublayer/CNinjasuDetailView.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"
#include "tests/gxaudio/PlayingSources.h"
#include "tests/support/Singletons.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hubtest {
namespace {

// Drives the collection book on a running hub through real taps and checks its grid, looks,
// dialogs and cell reuse. Tests put owned cards or another table pack in place first, then
// openBook switches the hub to the book, and pressTab, entry and frameOf lead from a tab to a
// cell's view and its frame sprite. The table hands its cells out again after a tab press or a
// reload, so a pointer from entry has to be fetched anew. The sound manager is made for each test
// because a tab press plays an effect.
class GameBookListViewTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        CSoundMgr::s_instance = new CSoundMgr();
    }
    void TearDown() override
    {
        // The base goes first, the reverse of SetUp, so the sound manager outlives the hub.
        HubTest::TearDown();
        gxtest::dropInstance(CSoundMgr::s_instance);
    }
    CGameBookListView* openBook()
    {
        hub->ChangeToSub(E_GAMEBOOKLISTVIEW);
        // The 32 frames let the switch run to its end. If another screen is still current, the
        // cast below gives null, which the tests assert against.
        frame(32);
        return dynamic_cast<CGameBookListView*>(hub->GetCurrentSubMenu());
    }
    // T picks the kind of card and dataId the table row it stands for. The guid tells cards apart,
    // so give each one its own. The card passes to the player data and is not freed here.
    template <typename T>
    void own(int dataId, int guid)
    {
        auto* card = new T();
        CardNetData data;
        data.m_dataid = dataId;
        data.m_guid = guid;
        card->InitFromNetData(data);
        CPlayerDataMgr::s_instance->AddObj(card);
    }
    // Null when the table has no cell for the index, be it past the last entry or scrolled away,
    // so scroll first for late entries.
    static CGameBookCardView* entry(CGameBookListView* book, int index)
    {
        gx::extension::GXTableViewCell* cell = book->GetTable()->cellAtIndex(static_cast<unsigned int>(index));
        return cell ? dynamic_cast<CGameBookCardView*>(cell->getChildByTag(CGameBookCardView::kTag)) : nullptr;
    }
    static gx::GXSprite* frameOf(CGameBookCardView* view)
    {
        return dynamic_cast<gx::GXSprite*>(view->getNode("sprite_iconframe"));
    }
    static bool shows(gx::GXSprite* sprite, const char* frame)
    {
        gx::GXSpriteFrame* f = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        return sprite && f && sprite->isFrameDisplayed(f);
    }
    // The fatal check leaves only this helper; the test itself carries on after it.
    void tapOn(gx::GXNode* node)
    {
        ASSERT_NE(node, nullptr);
        const gx::GXPoint at = centreOf(node);
        tap(at.x, at.y);
        frame(1);
    }
    // Meant for tabs 0, 1 and 4, the kinds that have a button. The current tab's button is
    // disabled, so callers press another one.
    void pressTab(CGameBookListView* book, int kind)
    {
        const gx::GXPoint at = centreOf(book->GetTabButton(kind));
        tap(at.x, at.y);
        frame(1);
    }
    // The tables of another pack of the book's, in place of the loaded ones.
    void loadPack(const char* name)
    {
        std::filesystem::copy_file(std::string(VELMORA_SCENE_TABLES) + name, m_pack.file("tables.bin"));
        gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
        std::vector<std::string> paths = files->getSearchPaths();
        // The copy's folder goes in front, so its tables.bin is found before the one used until
        // now.
        paths.insert(paths.begin(), m_pack.path());
        files->setSearchPaths(paths);
        // A remembered lookup could still lead to the old file, so the cache is emptied before the
        // tables load again.
        files->purgeCachedEntries();
        // A new manager keeps rows of the old pack from mixing with the new ones. Call this before
        // openBook, so the book is built from the new tables.
        delete DatabaseMgr::s_instance;
        DatabaseMgr::s_instance = new DatabaseMgr();
        DatabaseMgr::s_instance->LoadClientTables(0);
    }

    // A member, so the copied pack lasts until the fixture is destroyed, after TearDown.
    gxtest::TempDir m_pack;
};

TEST_F(GameBookListViewTest, TheBookOpensOnNinjasAndATabPressSwitchesWithASound)
{
    CGameBookListView* book = openBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetCurrentTab(), 0);
    EXPECT_FALSE(book->GetTabButton(0)->isEnabled());
    EXPECT_TRUE(book->GetTabButton(1)->isEnabled());
    EXPECT_TRUE(book->GetTabButton(4)->isEnabled());
    for (int kind : {2, 3, 5})
        EXPECT_EQ(book->GetTabButton(kind), nullptr);
    ASSERT_EQ(gxtest::playingSources(), 0);
    pressTab(book, 1);
    EXPECT_GE(gxtest::playingSources(), 1) << "effect 1";
    EXPECT_EQ(book->GetCurrentTab(), 1);
    EXPECT_TRUE(book->GetTabButton(0)->isEnabled());
    EXPECT_FALSE(book->GetTabButton(1)->isEnabled());
    EXPECT_TRUE(book->GetTabButton(4)->isEnabled());
    pressTab(book, 4);
    EXPECT_EQ(book->GetCurrentTab(), 4);
    EXPECT_FALSE(book->GetTabButton(4)->isEnabled());
    EXPECT_TRUE(book->GetTabButton(1)->isEnabled());
}

TEST_F(GameBookListViewTest, TheGridCountsEntriesFromTheBookAndRowsFromTheInfoTablesLessOne)
{
    CGameBookListView* book = openBook();
    ASSERT_NE(book, nullptr);
    GXMyTableView* table = book->GetTable();
    EXPECT_EQ(book->numberOfCellsInTableView(table), 9);
    EXPECT_EQ(book->numberOfRowsInTableView(table), 3);
    EXPECT_EQ(book->numberOfColumsInTableView(table), 4);
    // This offset shows the end of the list. Entry 8 is the ninth; at four a row it opens the
    // third row, so its column is 0.
    table->setContentOffset(gx::GXPoint(0, 0));
    frame(1);
    gx::extension::GXTableViewCell* last = table->cellAtIndex(8);
    gx::extension::GXTableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(table->cellAtIndex(9), nullptr);
    // Scrolling to the end may have taken entry 0 off the screen, and then there is no cell to
    // compare.
    if (first) {
        EXPECT_EQ(last->getPosition().x, first->getPosition().x) << "the last row's one entry sits at the left";
    }
    EXPECT_EQ(last->getPosition().x, 0.0f);
    pressTab(book, 1);
    EXPECT_EQ(book->numberOfCellsInTableView(table), 12);
    // 20 over 4 columns makes 5 rows, although the 12 entries alone would fill 3.
    EXPECT_EQ(book->numberOfRowsInTableView(table), 5) << "21 pieces of gear less one";
    pressTab(book, 4);
    EXPECT_EQ(book->numberOfCellsInTableView(table), 6);
    EXPECT_EQ(book->numberOfRowsInTableView(table), 2);
}

TEST_F(GameBookListViewTest, MoreEntriesThanTheInfoTablesRowsAreAllReachable)
{
    loadPack("morebook.bin");
    CGameBookListView* book = openBook();
    ASSERT_NE(book, nullptr);
    pressTab(book, 1);
    GXMyTableView* table = book->GetTable();
    EXPECT_EQ(book->numberOfCellsInTableView(table), 30);
    // 30 entries at four a row need 8 rows, the last with two. Index 29 sits in that row and would
    // be out of reach if the count came from the smaller info table.
    EXPECT_EQ(book->numberOfRowsInTableView(table), 8);
    table->setContentOffset(gx::GXPoint(0, 0));
    frame(1);
    EXPECT_NE(table->cellAtIndex(29), nullptr) << "the last entry scrolls into view";
}

TEST_F(GameBookListViewTest, RowsAreCountedSigned)
{
    // Four entries make a row and a part row counts as one: 5 gives 2 and 30 gives 8. For -1,
    // signed division gives 0 with a remainder of -1, which fits the one row expected; read as
    // unsigned it would be a huge count.
    const struct {
        int count;
        int rows;
    } cases[] = {{-1, 1}, {0, 0}, {1, 1}, {4, 1}, {5, 2}, {20, 5}, {30, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(CGameBookListView::RowsFor(c.count), c.rows) << c.count;
}

TEST_F(GameBookListViewTest, OwnedEntriesShowTheirQualitysFrameAndTheOthersFadeInYellow)
{
    own<CPlayerNinja>(3, 1);  // entry 2's second ninja
    own<CPlayerArmor>(2, 2);  // gear entry 2, an armour of quality 3
    CGameBookListView* book = openBook();
    ASSERT_NE(book, nullptr);
    CGameBookCardView* missing = entry(book, 0);
    CGameBookCardView* pair = entry(book, 1);
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(textOf(pair->getNode("label_framename")), "Ninja 2");
    // This local hides the fixture's frame(n) for the rest of the body; pressTab below runs the
    // frame instead.
    gx::GXSprite* frame = frameOf(missing);
    EXPECT_TRUE(shows(frame, "small_icon_frame_01"));
    EXPECT_EQ(frame->getColor().r, 255);
    EXPECT_EQ(frame->getColor().g, 255);
    EXPECT_EQ(frame->getColor().b, 0);
    EXPECT_EQ(frame->getOpacity(), 150);
    ASSERT_EQ(frame->getChildrenCount(), 1u);
    auto* icon = static_cast<gx::GXSprite*>(frame->getChildren()->objectAtIndex(0));
    EXPECT_EQ(icon->getColor().b, 0);
    EXPECT_EQ(icon->getOpacity(), 50);
    frame = frameOf(pair);
    EXPECT_TRUE(shows(frame, "small_icon_frame_02")) << "owned under its second data id";
    EXPECT_EQ(frame->getColor().b, 255);
    EXPECT_EQ(frame->getOpacity(), 255);

    pressTab(book, 1);
    CGameBookCardView* armour = entry(book, 1);
    ASSERT_NE(armour, nullptr);
    EXPECT_EQ(textOf(armour->getNode("label_framename")), "Padded Vest");
    frame = frameOf(armour);
    EXPECT_TRUE(shows(frame, "small_icon_frame_03"));
    EXPECT_EQ(frame->getColor().r, 255);
    EXPECT_EQ(frame->getColor().b, 255);
    EXPECT_EQ(frame->getOpacity(), 255);
    EXPECT_TRUE(shows(frameOf(entry(book, 0)), "small_icon_frame_01"));
}

TEST_F(GameBookListViewTest, ANotOwnedFrameDrawsYellowAt150)
{
    CGameBookListView* book = openBook();
    ASSERT_NE(book, nullptr);
    pressTab(book, 1);
    CGameBookCardView* view = entry(book, 0);
    ASSERT_NE(view, nullptr);
    // Only the frame on black: the rest of the screen and the entry hidden.
    for (gx::GXNode* node = view; node && node != scene; node = node->getParent()) {
        // The loop climbs from the entry to the scene and hides the siblings at each step, which
        // leaves only the chain of parents visible.
        gx::GXArray* siblings = node->getParent() ? node->getParent()->getChildren() : nullptr;
        for (unsigned int i = 0; siblings && i < siblings->count(); ++i) {
            auto* sibling = static_cast<gx::GXNode*>(siblings->objectAtIndex(i));
            if (sibling != node)
                sibling->setVisible(false);
        }
    }
    gx::GXSprite* frame = frameOf(view);
    for (gx::GXNode* node = frame; node != view; node = node->getParent()) {
        gx::GXArray* siblings = node->getParent()->getChildren();
        for (unsigned int i = 0; siblings && i < siblings->count(); ++i) {
            auto* sibling = static_cast<gx::GXNode*>(siblings->objectAtIndex(i));
            if (sibling != node)
                sibling->setVisible(false);
        }
    }
    // The icon is a child drawn over the frame, so it could cover the pixel read below.
    frame->removeAllChildrenWithCleanup(true);
    const std::vector<gxtest::RGBA> image = draw();
    // The frame's centre, inside its border.
    const gx::GXSize size = frame->getContentSize();
    const gx::GXPoint world = frame->convertToWorldSpace(gx::GXPoint(size.width / 2, size.height / 2));
    // World points span 768 by 1024 and the image kSize by kSize: a point at x 384 lands on column
    // kSize / 2. Rows follow world y, without a flip.
    const int px = static_cast<int>(world.x * kSize / 768);
    const int py = static_cast<int>(world.y * kSize / 1024);
    const gxtest::RGBA pixel = image[static_cast<size_t>(py * kSize + px)];
    // Full red and green at opacity 150 over black give 255 * 150 / 255 = 150 where the frame's
    // picture is white; blue stays 0. The margin of 2 takes up rounding.
    EXPECT_NEAR(pixel.r, 150, 2);
    EXPECT_NEAR(pixel.g, 150, 2);
    EXPECT_NEAR(pixel.b, 0, 2);
}

TEST_F(GameBookListViewTest, ATapOnTheFrameOpensTheTabsDialogAndBesideItNothing)
{
    CGameBookListView* book = openBook();
    ASSERT_NE(book, nullptr);
    CGameBookCardView* view = entry(book, 0);
    ASSERT_NE(view, nullptr);
    // The name label belongs to the entry yet lies outside the frame, so this tap hits the entry
    // but must open nothing.
    const gx::GXPoint beside = centreOf(view->getNode("label_framename"));
    tap(beside.x, beside.y);
    frame(1);
    EXPECT_TRUE(hub->GetDialogLayer()->getChildrenCount() == 0) << "beside the frame";
    const struct {
        int tab;
        int index;
        bool ninja;
        bool opens;
    } cases[] = {{0, 0, true, true}, {1, 0, false, true}, {1, 11, false, false}, {4, 2, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab * 100 + c.index);
        if (book->GetCurrentTab() != c.tab)
            pressTab(book, c.tab);
        // Entry 8 is the first of the third row; from there on the list is scrolled to its end so
        // that the cell exists.
        if (c.index >= 8) {
            book->GetTable()->setContentOffset(gx::GXPoint(0, 0));
            frame(1);
        }
        view = entry(book, c.index);
        ASSERT_NE(view, nullptr);
        const gx::GXPoint on = centreOf(view->getNode("sprite_iconframe"));
        tap(on.x, on.y);
        frame(1);
        EXPECT_EQ(dialogs<CNinjasuDetailView>().size(), c.opens && c.ninja ? 1u : 0u);
        EXPECT_EQ(dialogs<CGameCardEquipment>().size(), c.opens && !c.ninja ? 1u : 0u);
        if (c.opens && !c.ninja) {
            // Tab 1 expects view type 0 and tab 4 view type 1.
            EXPECT_EQ(dialogs<CGameCardEquipment>()[0]->GetViewType(), c.tab == 1 ? 0 : 1);
        }
        // Leaves the next case an empty layer, as its counts take in whatever is open.
        hub->ClearDialogLayer();
    }
}

TEST_F(GameBookListViewTest, AnEntryReusedOnAnotherTabReadsItsFileOnEveryLaterReuse)
{
    CGameBookListView* book = openBook();
    ASSERT_NE(book, nullptr);
    CGameBookCardView* view = entry(book, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsReload());
    EXPECT_EQ(view->GetReadCount(), 1);
    book->GetTable()->reloadData();
    frame(1);
    ASSERT_EQ(entry(book, 0), view) << "the most recently recycled entry comes first";
    EXPECT_EQ(view->GetReadCount(), 1) << "a ninja entry refilled for ninjas keeps its nodes";
    EXPECT_FALSE(view->IsReload());
    pressTab(book, 4);
    ASSERT_EQ(entry(book, 0), view) << "the most recently recycled entry comes first";
    // The entry changed kind, and this mark stays set from then on: the reload below reads the
    // file again although the tab is the same.
    EXPECT_TRUE(view->IsReload());
    EXPECT_EQ(view->GetKind(), 4);
    // Kept as the baseline, so the check after the reload asks only for an increase and not for an
    // exact number of reads.
    const int reads = view->GetReadCount();
    EXPECT_GE(reads, 2);
    EXPECT_EQ(textOf(view->getNode("label_framename")), "Jutsu 1");
    book->GetTable()->reloadData();
    frame(1);
    EXPECT_GT(view->GetReadCount(), reads) << "read again on a reuse for the same tab";
    EXPECT_TRUE(view->IsReload());
}

TEST_F(GameBookListViewTest, TheBookWalkOpensAndClosesBothDialogs)
{
    CGameBookListView* book = openBook();
    ASSERT_NE(book, nullptr);
    pressTab(book, 1);
    tapOn(entry(book, 0)->getNode("sprite_iconframe"));
    ASSERT_EQ(dialogs<CGameCardEquipment>().size(), 1u);
    tapOn(dialogs<CGameCardEquipment>()[0]->GetNode("ctrl_close"));
    EXPECT_EQ(hub->GetDialogLayer()->getChildrenCount(), 0u);
    pressTab(book, 0);
    tapOn(entry(book, 1)->getNode("sprite_iconframe"));
    ASSERT_EQ(dialogs<CNinjasuDetailView>().size(), 1u);
    EXPECT_EQ(textOf(dialogs<CNinjasuDetailView>()[0]->GetNode("label_name")), "Ninja 2");
    tapOn(dialogs<CNinjasuDetailView>()[0]->GetNode("ctrl_down_close"));
    EXPECT_EQ(hub->GetDialogLayer()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace hubtest
