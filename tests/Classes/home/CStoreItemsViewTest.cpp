// The store screen against the fake game server on the sample bundle: its
// requests per opening, the build in either order of the replies, its
// failures, the tabs, the focus row and the tutorial's first row.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CItemView.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"
#include "tests/Classes/home/StoreScreenFixture.h"
#include "tests/Classes/script/ScriptHost.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>

namespace storetest {
namespace {

using StoreViewTest = StoreScreenTest;

// Opens the store on the hub, with openStore() or by hand through ChangeToSub(), and compares its
// rows, tabs and scroll offset and the server's log with the prepared replies. The list needs both
// the player's data and the catalogue, so some tests hold back or fail one of the replies.
// CTradeMgr outlives the store, and its status decides what the next opening requests. Tests that
// open several stores return to the default menu in between and let a second pass.
gx::extension::GXControlButton* tabButton(CStoreItemsView* store, const char* name)
{
    return dynamic_cast<gx::extension::GXControlButton*>(store->getNode(name));
}

TEST_F(StoreViewTest, AFirstOpeningLoadsTheCatalogueALaterOneOnlyTheItemsAndThePlayer)
{
    CStoreItemsView* store = openStore();
    ASSERT_NE(store, nullptr);
    // The log is compared as a sequence, so the order counts as well as the number. Command 1600
    // is the one missing from the later opening, because CTradeMgr then holds a loaded catalogue.
    EXPECT_EQ(serverLog(), (std::vector<std::string>{"/qx_r_shoplist 1600", "/qx_r_shoplist 1601",
                                                     "/qx_r_mainpage 1301"}));
    EXPECT_FALSE(hub->IsLoadingShown());
    EXPECT_EQ(store->GetRowCount(), 3) << "three recruit kinds";
    ASSERT_EQ(CTradeMgr::s_instance->GetStatus(), CTradeMgr::kStatusLoaded);

    hub->ChangeToSub(E_DEFAULTMENU);
    seconds(1);
    // The default menu sends reads of its own. They have to be answered before the log is cleared,
    // or they could turn up among the requests of the second store.
    ASSERT_TRUE(untilReplied(server.requestCount()));
    server.clearRequests();
    store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(serverLog(), (std::vector<std::string>{"/qx_r_shoplist 1601", "/qx_r_mainpage 1301"}));
}

TEST_F(StoreViewTest, TheListIsBuiltWhenBothTheDataAndTheCatalogueHaveComeInEitherOrder)
{
    for (bool catalogueLast : {true, false}) {
        SCOPED_TRACE(catalogueLast ? "catalogue last" : "player's data last");
        // The catalogue loaded in the first round would otherwise count for the second, which
        // would then send two requests instead of the three waited for below.
        CTradeMgr::s_instance->SetStatus(CTradeMgr::kStatusNotLoaded);
        answer("/qx_r_shoplist", 1600, "shoplist.xml", catalogueLast ? 300 : 0);
        answer("/qx_r_mainpage", 1301, "mainpage.xml", catalogueLast ? 0 : 300);
        // Opened by hand because the test has to look at the store before it is built.
        auto* store = new CStoreItemsView();
        hub->ChangeToSub(store, E_STOREITEMSVIEW);
        const size_t before = server.requestCount();
        ASSERT_TRUE(until([&] { return server.requestCount() >= before + 3 && store->HasUserData() != catalogueLast; }));
        EXPECT_FALSE(store->IsBuilt()) << "one of the two is still missing";
        ASSERT_TRUE(until([&] { return store->IsBuilt(); }));
        EXPECT_EQ(hub->GetCurrentSubMenu(), store) << "its door opened with the build";
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(StoreViewTest, AUserDataReplyWithACodeShowsItsTipAndTheStoreIsStillBuilt)
{
    for (const char* file : {"mainpage_code5.xml", "mainpage_noroot.xml"}) {
        SCOPED_TRACE(file);
        answer("/qx_r_mainpage", 1301, file);
        // Taken anew in each round, as the tips of earlier rounds stay in the list. The reply with
        // code 5 must add exactly one tip, the one without a root none, and neither may stop the
        // build.
        const size_t tips = tipTexts().size();
        CStoreItemsView* store = openStore();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->IsBuilt());
        const std::vector<std::string> shown = tipTexts();
        if (std::string(file) == "mainpage_code5.xml") {
            ASSERT_EQ(shown.size(), tips + 1);
            EXPECT_EQ(shown.back(), "error 5");
        } else {
            EXPECT_EQ(shown.size(), tips);
        }
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        ASSERT_TRUE(untilReplied(server.requestCount())) << "home's own reads are in";
    }
}

TEST_F(StoreViewTest, AFailedUserDataTransferLeavesTheStoreUnbuiltUntilTheRetry)
{
    // The last two arguments are no delay and one failed transfer; the next request to this path
    // gets the normal reply.
    answer("/qx_r_mainpage", 1301, "mainpage.xml", 0, 1);
    auto* store = new CStoreItemsView();
    hub->ChangeToSub(store, E_STOREITEMSVIEW);
    ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg() && hub->GetTimeOutDlg()->getParent(); }));
    // The extra second shows that the store stays unbuilt while the dialog waits, and is not
    // merely a few frames behind it.
    seconds(1);
    EXPECT_FALSE(store->IsBuilt());
    EXPECT_FALSE(store->HasUserData());
    // The retry sends the player's data request once more, which makes two in all, and its reply
    // completes the build of the same store object.
    hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
    ASSERT_TRUE(until([&] { return store->IsBuilt(); }));
    EXPECT_EQ(requestsTo("/qx_r_mainpage").size(), 2u);
    EXPECT_FALSE(hub->IsLoadingShown()) << "the overlay gone after the retry";
    EXPECT_EQ(hub->GetCurrentSubMenu(), store);
}

TEST_F(StoreViewTest, TabsSwitchTheListAndTheVipTabHidesIt)
{
    CStoreItemsView* store = openStore();
    ASSERT_NE(store, nullptr);
    const char* const names[] = {"ctrl_ninja", "ctrl_weapon", "ctrl_armors", "ctrl_vip"};
    // The cases run in one store, each starting on the tab the last one left. The VIP tab is thus
    // entered from tab 2 and from tab 0, and left for tab 0 and for tab 1, and the list has to
    // come back both times.
    const struct { int tab; int rows; bool listShown; } cases[] = {
        {1, 21, true}, {2, 15, true}, {3, 0, false}, {0, 3, true}, {3, 0, false}, {1, 21, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        gx::GXNode* content = store->getNode("node_tablecontent");
        if (c.tab != 3) {
            // A page the VIP script may leave there.
            auto* page = gx::GXLayer::create();
            page->setTag(CStoreItemsView::kPageTag);
            content->addChild(page);
        }
        store->onBtnClick(tabButton(store, names[c.tab]), 0);
        EXPECT_EQ(store->GetTab(), c.tab);
        EXPECT_EQ(store->GetTable()->isVisible(), c.listShown);
        EXPECT_EQ(content->getChildByTag(CStoreItemsView::kPageTag), nullptr) << "the page goes with the switch";
        // The row count is checked only while the list shows; on the VIP tab it is hidden and its
        // rows do not matter.
        if (c.listShown) {
            EXPECT_EQ(store->GetRowCount(), c.rows);
        }
        // The open tab's button is the disabled one, so it cannot be pressed again, and the other
        // three stay enabled.
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(tabButton(store, names[t])->isEnabled(), t != c.tab) << names[t];
    }
}

// The bundle's VIP script, run by the tab: its page under the list area
// with the player's level, gone with the next tab.
TEST_F(StoreViewTest, TheVipTabShowsTheBundlesPageWithThePlayersLevelUntilTheNextTab)
{
    // This host is what lets the tab run its script. The test above goes without one and finds no
    // page on the VIP tab.
    scripttest::ScriptHost script;
    CStoreItemsView* store = openStore();
    ASSERT_NE(store, nullptr);
    gx::GXNode* content = store->getNode("node_tablecontent");
    for (int level : {0, 7, 12}) {
        SCOPED_TRACE(level);
        // The level changes while another tab is open, so each visit has to make its page from the
        // current value and cannot show the one from the visit before.
        CPlayerDataMgr::s_instance->SetVipLevel(level);
        store->onBtnClick(tabButton(store, "ctrl_vip"), 0);
        gx::GXNode* page = content->getChildByTag(CStoreItemsView::kPageTag);
        ASSERT_NE(page, nullptr) << "the script's page";
        EXPECT_FALSE(store->GetTable()->isVisible());
        // The script gives its level label tag 1, and the test relies on that number to find it.
        auto* shown = dynamic_cast<gx::GXLabelTTF*>(page->getChildByTag(1));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(std::string(shown->getString()), std::to_string(level));
        EXPECT_GT(page->getChildrenCount(), 4u) << "its title and rows";
        store->onBtnClick(tabButton(store, "ctrl_weapon"), 0);
        EXPECT_EQ(content->getChildByTag(CStoreItemsView::kPageTag), nullptr);
        EXPECT_TRUE(store->GetTable()->isVisible());
    }
}

TEST_F(StoreViewTest, TheFocusRowComesIntoViewOnTheFirstFillOnly)
{
    // Offsets count in row heights, with 0 at the end of the list and negative values towards its
    // top. Tab 2 has 15 rows and shows 3 at a time, so its top is -(15 - 3) = -12. Focus row 11 at
    // the lower edge leaves rows 12 to 14 below it, which gives -3. Row 40 would lie past the end
    // and is held at 0.
    const struct { int tab; int focus; float rowsDown; } cases[] = {
        {2, 2, -12},   // rows 0 to 2 need no scrolling: the list's top
        {2, 11, -3},   // 15 rows: the focus row at the lower edge
        {2, 14, 0},    // the last row: the end of the list
        {2, 40, 0},    // past the catalogue: the end, never empty space
        {0, -1, 0},    // none, on a list that does not scroll
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        CStoreItemsView* store = openStore(c.tab, c.focus);
        ASSERT_NE(store, nullptr);
        // Taken from the layout, so the expected offsets hold for whatever row height the bundle
        // has.
        const float rowHeight = store->getNode("node_cardcontent")->getContentSize().height;
        EXPECT_FLOAT_EQ(store->GetTable()->getContentOffset().y, c.rowsDown * rowHeight);
        // The first fill uses up the focus row and sets it back to -1, which is why the tab
        // switches below start at the top instead of at row 11.
        EXPECT_EQ(store->GetFocusRow(), -1);
        if (c.focus == 11) {
            store->onBtnClick(store->getNode("ctrl_weapon"), 0);
            store->onBtnClick(store->getNode("ctrl_armors"), 0);
            EXPECT_FLOAT_EQ(store->GetTable()->getContentOffset().y, -12 * rowHeight) << "a tab switch starts at the top";
        }
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(StoreViewTest, ACellReadsItsLayoutAgainOnlyWhenItsTabChanges)
{
    CStoreItemsView* store = openStore(1);
    ASSERT_NE(store, nullptr);
    CItemView* cell = cellAt(0);
    ASSERT_NE(cell, nullptr);
    // The label's address serves as a mark of the layout: reading the file again would put a new
    // node in its place, while a plain refill keeps this one.
    gx::GXNode* name = cell->getNode("label_name");
    ASSERT_NE(name, nullptr);
    store->GetTable()->reloadData();
    EXPECT_EQ(cell->getNode("label_name"), name) << "the same tab: the same layout, filled again";
    store->onBtnClick(store->getNode("ctrl_armors"), 0);
    // Asked for again, since the table may use another cell for row 0 after the switch.
    cell = cellAt(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetTab(), 2);
    EXPECT_NE(cell->getNode("sprite_btn_useit"), nullptr) << "the consumable layout";
    EXPECT_EQ(cell->getNode("sprite_packagetype"), nullptr);
}

TEST_F(StoreViewTest, AnEmptyCatalogueGivesEmptyListsButThreeRecruitRows)
{
    // Both shop replies have to be empty to clear the weapon and armor lists. The three recruit
    // rows do not come from the catalogue and remain.
    answer("/qx_r_shoplist", 1600, "shoplist_empty.xml");
    answer("/qx_r_shoplist", 1601, "shoplist_empty.xml");
    CStoreItemsView* store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetRowCount(), 3);
    store->onBtnClick(store->getNode("ctrl_weapon"), 0);
    EXPECT_EQ(store->GetRowCount(), 0);
    store->onBtnClick(store->getNode("ctrl_armors"), 0);
    EXPECT_EQ(store->GetRowCount(), 0);
}

TEST_F(StoreViewTest, ClosingTheStoreWithItsRequestsInFlightIsClean)
{
    answer("/qx_r_mainpage", 1301, "mainpage.xml", 300);
    answer("/qx_r_shoplist", 1601, "shoplist.xml", 300);
    auto* store = new CStoreItemsView();
    hub->ChangeToSub(store, E_STOREITEMSVIEW);
    // Waits until the requests have reached the server, so that the two delayed replies come in
    // after the store has been closed.
    ASSERT_TRUE(until([&] { return server.requestCount() >= 3; }));
    hub->ChangeToSub(E_DEFAULTMENU);
    ASSERT_TRUE(untilReplied(3));
    seconds(1);
    // The old pointer is compared but not followed, because the store may already be deleted.
    EXPECT_NE(dynamic_cast<CStoreItemsView*>(hub->GetCurrentSubMenu()), store);
}

TEST_F(StoreViewTest, AfterAFightTheStoreStartsItsMusicAgain)
{
    // The test makes its own sound manager and drops it at the end, so that the tests after it do
    // not find it in place.
    CSoundMgr::s_instance = new CSoundMgr();
    CStoreItemsView* store = openStore();
    ASSERT_NE(store, nullptr);
    // Opening the store may already have started the music. Stopping it first makes sure that what
    // plays afterwards was started by onMenuCallBack().
    CSoundMgr::s_instance->StopBackgroundSound();
    ASSERT_FALSE(CSoundMgr::s_instance->IsBackgroundSoundPlaying());
    store->onMenuCallBack(nullptr);
    EXPECT_TRUE(CSoundMgr::s_instance->IsBackgroundSoundPlaying()) << "track 0, looping";
    CSoundMgr::s_instance->StopBackgroundSound();
    gxtest::dropInstance(CSoundMgr::s_instance);
}

}  // namespace
}  // namespace storetest
