// The store cell's three fills, its recruit countdown, its touch regions
// and press highlights, on the sample bundle's layouts.
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/home/CItemView.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/launch/CLoadScene.h"
#include "Classes/purchase/CPurchaseConfirmDialogView.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/utils/GameClock.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/home/StoreScreenFixture.h"

#include <gtest/gtest.h>

namespace storetest {
namespace {

// Adds to the store screen fixture a way to build one cell without opening the store, and two
// checks on what a sprite looks like. Tests that only read a fill call cell() and look at its
// labels. Those that need time to pass must put the cell on the scene first.
class ItemFillTest : public StoreScreenTest {
protected:
    // The grey program is registered only when the shared shader cache has none under that key,
    // and this must happen before a cell is filled, since grey() recognises a greyed button by
    // that very program.
    void SetUp() override
    {
        StoreScreenTest::SetUp();
        if (!gx::GXShaderCache::sharedShaderCache()->programForKey("greysprite"))
            CLoadScene::registerGreyProgram();
    }
    // A nine-slice sprite draws with the program of its pieces.
    static bool grey(gx::GXNode* node)
    {
        if (auto* nine = dynamic_cast<gx::extension::GXScale9Sprite*>(node))
            node = nine->getImage();
        // The program is looked up at each call and must exist, so a sprite without a program
        // never counts as grey by matching null with null. A missing node also gives false, so a
        // false result alone does not prove that the button is there.
        gx::GXGLProgram* program = gx::GXShaderCache::sharedShaderCache()->programForKey("greysprite");
        return node && program && node->getShaderProgram() == program;
    }
    // False for a missing node or one that is not a plain sprite. The frame is looked up by name,
    // so its sheet has to be in the shared frame cache already.
    static bool shows(gx::GXNode* sprite, const char* frame)
    {
        auto* shown = dynamic_cast<gx::GXSprite*>(sprite);
        return shown && shown->isFrameDisplayed(gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
    }
    // A cell of its own for a row and tab, on the screen's row size.
    CItemView* cell(int tab, int row)
    {
        // Tab and row go in before init(), because init() does the first fill from them: the tests
        // read labels from the returned cell without calling InitUI(). After autorelease() the
        // caller holds no reference, so a cell that must outlive the current pool needs a parent.
        auto* item = new CItemView();
        item->SetParentSize(gx::GXSize(720, 160));
        item->SetTab(tab);
        item->SetRowID(row);
        item->init();
        item->autorelease();
        return item;
    }
};

TEST_F(ItemFillTest, RecruitLinesSkipEmptyColumnsAndKeepEachColumnsPrefix)
{
    loadCatalogue("shoplist.xml");
    // On tab 0 the row id is the recruit kind. Kind 1 fills two of the four labels and must leave
    // the other two empty instead of showing a bare prefix.
    const struct { int kind; std::vector<std::string> lines; } cases[] = {
        {1, {"Ninjas: One ninja", "Quality: Quality 1 to 3", "", ""}},
        {2, {"Ninjas: One ninja", "Quality: 2 to 4", "Bonus: Better odds", "Note: Free once a day"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CItemView* item = cell(0, c.kind);
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(textOf(item->getNode(("label_cardview" + std::to_string(i + 1)).c_str())), c.lines[i]) << i;
    }
}

TEST_F(ItemFillTest, TheRemindTextByKindAndRestTime)
{
    // The rest time is 1000003600 minus now. Below one hour the text has minutes and seconds; from
    // 3600 s on it has days, hours and minutes, and the seconds are dropped: 90061 = 86400 + 3600
    // + 60 + 1 reads as 1d 1h 1m.
    loadCatalogue("shoplist.xml");
    // Kind 2 cools down until 1000003600.
    const struct { int kind; int64_t now; const char* remind; bool counting; } cases[] = {
        {1, kNow, "Free recruit now", false},
        {3, kNow, "Free: 0 left today", false},  // count at the limit: free text with 0
        {2, 1000000001, "Free in 59m 59s", true},  // 3599 s
        {2, 1000000000, "Free in 0d 1h 0m", true},  // 3600 s
        {2, 1000003600 - 90061, "Free in 1d 1h 1m", true},
        {2, 1000003600, "Free recruit now", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remind);
        // The clock is set before the cell is built, since the fill works out the rest time from
        // it.
        GameClock::SetNow(c.now);
        CItemView* item = cell(0, c.kind);
        EXPECT_EQ(textOf(item->getNode("label_remind")), c.remind);
        EXPECT_EQ(item->IsCountingDown(), c.counting);
        // The free state is 0 only while the countdown runs. Kind 3, with 0 left today, still
        // reports 1.
        EXPECT_EQ(item->GetFreeState(), c.counting ? 0 : 1);
    }
    EXPECT_EQ(CItemView::RestTimeText(0), "Free in 0m 0s");
    // The largest 32-bit value must not overflow: 24855 days are 2147472000 s, and the remaining
    // 11647 s give 3 h, 14 min and 7 s, of which the seconds are not shown.
    EXPECT_EQ(CItemView::RestTimeText(2147483647), "Free in 24855d 3h 14m");
}

TEST_F(ItemFillTest, TheCountdownReachesTheFreeTextAndARefillForAnotherTabStopsIt)
{
    loadCatalogue("shoplist.xml");
    GameClock::SetNow(1000003598);  // 2 s left
    CItemView* item = cell(0, 2);
    EXPECT_EQ(textOf(item->getNode("label_remind")), "Free in 0m 2s");
    // Time reaches the countdown only once the cell is on the running scene.
    scene->addChild(item);
    // The extra 0.2 s puts the checks between two ticks instead of on one: 1.2 s after the start
    // one second is left, and after 2.2 s none.
    seconds(1.2f);
    EXPECT_EQ(textOf(item->getNode("label_remind")), "Free in 0m 1s");
    seconds(1);
    EXPECT_EQ(item->GetFreeState(), 1) << "at 0 the offer is free";
    seconds(1);
    EXPECT_EQ(textOf(item->getNode("label_remind")), "Free recruit now");

    // The clock goes back to 3599 s of rest, and the refill has to start a new countdown in the
    // same cell, although the first one has run out.
    GameClock::SetNow(1000000001);
    item->InitUI();
    ASSERT_TRUE(item->IsCountingDown());
    gx::GXNode* oldRemind = item->getNode("label_remind");
    // The row stays 2 while the tab changes, so the refill swaps the layout and shows the second
    // pack. The countdown must end here, as its label no longer exists.
    item->SetTab(1);
    item->InitUI();
    EXPECT_FALSE(item->IsCountingDown());
    EXPECT_EQ(item->getNode("label_remind"), nullptr) << "the gift-pack layout";
    EXPECT_NE(item->getNode("label_name"), nullptr);
    (void)oldRemind;
    // Three seconds leave room for several ticks, so a countdown that had survived the refill
    // would show up.
    seconds(3);
    EXPECT_EQ(textOf(item->getNode("label_name")), "Pack 2") << "nothing writes into the new layout but its fill";
    item->removeFromParentAndCleanup(true);
}

// The countdown has to ask the manager for the current offer as it ticks, because the offer object
// can be replaced or taken away between two ticks.
TEST_F(ItemFillTest, ACountdownFollowsTheOfferAReplyPutInItsPlace)
{
    loadCatalogue("shoplist.xml");
    GameClock::SetNow(1000000001);
    CItemView* item = cell(0, 2);
    scene->addChild(item);
    Struct_NinjaRecruit renewed;
    // A recruit time of 10 lies long before the clock's 1000000001, so the rest time is over at
    // once and the next tick must turn the cell free.
    renewed.recruit_time = 10;
    CPlayerNinjaRecruitMgr::s_instance->SetPlayerNinjaRecruitByID(2, new CPlayerNinjaRecruit(renewed));
    seconds(1.05f);
    EXPECT_EQ(item->GetFreeState(), 1) << "the new offer has no rest time: free";
    CPlayerNinjaRecruitMgr::s_instance->SetPlayerNinjaRecruitByID(2, nullptr);
    seconds(1);
    EXPECT_FALSE(item->IsCountingDown()) << "no offer: the countdown stops";
    item->removeFromParentAndCleanup(true);
}

TEST_F(ItemFillTest, WithoutTheCatalogueARecruitShowsOnlyItsLinesAndAPackNothing)
{
    // The catalogue is deliberately not loaded. The recruit's lines appear all the same, so they
    // do not depend on it, while the price and remind labels keep their dash.
    CItemView* recruit = cell(0, 1);
    EXPECT_EQ(textOf(recruit->getNode("label_cardview1")), "Ninjas: One ninja");
    EXPECT_EQ(textOf(recruit->getNode("label_goldval")), "-");
    EXPECT_EQ(textOf(recruit->getNode("label_remind")), "-");
    CItemView* pack = cell(1, 1);
    EXPECT_EQ(textOf(pack->getNode("label_name")), "-");
    // The buy handlers are called directly, without a touch. With no offer or pack behind the cell
    // they must return before sending a request or opening a dialog.
    recruit->onBtnBuy();
    pack->onBtnBuy();
    EXPECT_TRUE(untilReplied(0));
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(dialog<CCommonDialogView>(), nullptr);
    EXPECT_EQ(dialog<CPurchaseConfirmDialogView>(), nullptr);
}

TEST_F(ItemFillTest, APackShowsItsGoldPriceBeforeItsSilverOne)
{
    loadCatalogue("shoplist.xml");
    const struct { int row; const char* coin; const char* price; } cases[] = {
        {1, "com_gold_icon", "120"}, {2, "com_silver_icon", "900"}, {3, "com_gold_icon", "60"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        CItemView* pack = cell(1, c.row);
        EXPECT_TRUE(shows(pack->getNode("sprite_goldicon"), c.coin));
        EXPECT_EQ(textOf(pack->getNode("label_goldval")), c.price);
        // Exactly one child means that the fill added the icon once.
        EXPECT_EQ(pack->getNode("sprite_packagetype")->getChildrenCount(), 1u) << "its icon";
    }
}

TEST_F(ItemFillTest, AConsumablesPriceHeldCountAndGreyedButtons)
{
    loadCatalogue("shoplist.xml");
    // The two grey flags are independent: buy is grey when the item is not on sale, use is grey
    // when none are held. Row 2 is priced but not held, so only its use button is grey.
    const struct {
        int row;
        bool onSale;
        const char* coin;
        const char* price;
        const char* held;
        bool buyGrey;
        bool useGrey;
    } cases[] = {
        {1, false, nullptr, nullptr, "0", true, true},
        {2, true, "com_gold_icon", "20", "0", false, true},
        {4, true, "com_gold_icon", "25", "2", false, false},
        {5, true, "com_silver_icon", "800", "1", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        CItemView* item = cell(2, c.row);
        EXPECT_EQ(item->getNode("node_price")->isVisible(), c.onSale);
        EXPECT_EQ(item->getNode("label_notsell")->isVisible(), !c.onSale);
        // An item that is not on sale has null for coin and price in the table, so these are
        // compared only for the others.
        if (c.onSale) {
            EXPECT_TRUE(shows(item->getNode("sprite_iconframe"), c.coin));
            EXPECT_EQ(textOf(item->getNode("label_priceval")), c.price);
        }
        EXPECT_EQ(textOf(item->getNode("label_havecount")), c.held);
        EXPECT_EQ(grey(item->getNode("sprite_btn_buyit")), c.buyGrey);
        EXPECT_EQ(grey(item->getNode("sprite_btn_useit")), c.useGrey);
    }
    // A row refilled from an unpriced item to a priced one is no longer grey.
    CItemView* item = cell(2, 1);
    item->SetRowID(2);
    item->InitUI();
    EXPECT_FALSE(grey(item->getNode("sprite_btn_buyit")));
}

TEST_F(ItemFillTest, PositionsOutsideTheCatalogueFillNothing)
{
    loadCatalogue("shoplist.xml");
    // Row ids start at 1, so 0 and -1 lie before the list and 16 lies past the consumables. The
    // largest int catches a lookup that overflows when it calculates with the row.
    for (int row : {0, -1, 16, 2147483647}) {
        SCOPED_TRACE(row);
        CItemView* item = cell(2, row);
        EXPECT_EQ(textOf(item->getNode("label_name")), "-");
        item->onBtnUseIt();
        item->onBtnBuy();
        // The packs need a higher number than the consumables to be past their end, hence 22 in
        // place of 16.
        CItemView* pack = cell(1, row == 16 ? 22 : row);
        EXPECT_EQ(textOf(pack->getNode("label_name")), "-");
        pack->onBtnBuy();
    }
    EXPECT_TRUE(untilReplied(0));
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(dialog<CPurchaseConfirmDialogView>(), nullptr);
}

// The store's rows on the screen: each button's press highlight by pixel,
// taps on grey buttons doing nothing.
TEST_F(ItemFillTest, PressHighlightsByTabAndRegionAndTapsOnGreyButtonsDoNothing)
{
    // Rows count from 0 here, while row ids start at 1: row 1 on tab 2 is the item with row id 2.
    // The recruit comes last, so its request goes out after all the other taps.
    const struct {
        int tab;
        int row;
        const char* button;
        bool highlighted;
        const char* frame;
    } cases[] = {
        {1, 0, "sprite_btn_buyit", true, "shop_10"},
        {2, 0, "sprite_btn_useit", false, nullptr},          // held 0
        {2, 0, "sprite_btn_buyit", false, nullptr},          // no gold price
        {2, 1, "sprite_btn_buyit", true, "com_btn_red_02"},   // a gold price
        {2, 2, "sprite_btn_useit", false, nullptr},          // held 0
        {0, 0, "sprite_btn_getit", true, "shop_10"},
    };
    answer("/qx_w_recruit", 1900, "recruit_free.xml");
    openStore(1);
    auto* store = dynamic_cast<CStoreItemsView*>(hub->GetCurrentSubMenu());
    ASSERT_NE(store, nullptr);
    // Drops what opening the store sent, so that the count at the end covers the taps alone.
    server.clearRequests();
    const char* const tabs[] = {"ctrl_ninja", "ctrl_weapon", "ctrl_armors"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + " " + c.button);
        if (store->GetTab() != c.tab)
            store->onBtnClick(store->getNode(tabs[c.tab]), 0);
        // Fetched after the tab switch, so that the press meets the cell as filled for this tab.
        CItemView* item = cellAt(c.row);
        ASSERT_NE(item, nullptr);
        gx::GXNode* button = item->getNode(c.button);
        ASSERT_NE(button, nullptr);
        const gx::GXPoint at = centreOf(button);
        // The picture must be taken before the press, as it is what the highlighted pixel is
        // compared with.
        const std::vector<gxtest::RGBA> before = draw();
        press(1, at.x, at.y);
        // A grey button is still found as the pressed node; only its highlight is held back.
        EXPECT_EQ(item->GetPressedNode(), button);
        gx::GXNode* highlight = button->getChildByTag(CItemView::kPressTag);
        EXPECT_EQ(highlight != nullptr, c.highlighted);
        if (highlight) {
            const std::vector<gxtest::RGBA> pressed = draw();
            // Scales from the 768 by 1024 layout to the square picture of kSize pixels a side: x =
            // 384 lands on column kSize / 2. The picture is stored row by row, hence py * kSize +
            // px.
            const int px = static_cast<int>(at.x * kSize / 768), py = static_cast<int>(at.y * kSize / 1024);
            const gxtest::RGBA a = before[static_cast<size_t>(py * kSize + px)];
            const gxtest::RGBA b = pressed[static_cast<size_t>(py * kSize + px)];
            EXPECT_TRUE(a.r != b.r || a.g != b.g || a.b != b.b) << "the highlight shows";
            if (std::string(c.frame) == "com_btn_red_02") {
                EXPECT_GT(b.r, b.g) << "red";
            } else {
                EXPECT_GT(b.r, b.b) << "yellow";
                EXPECT_GT(b.g, b.b) << "yellow";
            }
        }
        lift(1, at.x, at.y);
        EXPECT_EQ(item->GetPressedNode(), nullptr);
        EXPECT_EQ(button->getChildByTag(CItemView::kPressTag), nullptr) << "gone on release";
        // A tap on a live button may open a dialog, which would cover the store and take the next
        // case's touch.
        hub->ClearDialogLayer();
        frame(2);
    }
    // Waits for the recruit's reply before the requests are counted.
    EXPECT_TRUE(untilReplied(1));
    // Only the recruit (a free kind 1) sent anything; the grey buttons nothing.
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/qx_w_recruit");
}

}  // namespace
}  // namespace storetest
