// The buy-or-use dialog on the sample bundle: the item each kind offers,
// what it shows, its timers, and its buy or use against the fake game
// server with exactly one callback per end.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CDialogBuyItem.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "tests/Classes/home/StoreScreenFixture.h"

#include <gtest/gtest.h>

namespace storetest {
namespace {

// Counts the dialog's callbacks.
class Caller : public gx::GXObject {
public:
    // Both callbacks only count, so a dialog that ended twice shows up as a total of 2 instead of
    // passing unnoticed.
    void confirmed() { ++confirms; }
    void cancelled() { ++cancels; }
    int confirms = 0;
    int cancels = 0;
};

// The held count and the price with their captions and currency.
const char* const kHeldAndPrice[] = {"label_held_caption", "label_item_count", "label_price_caption",
                                     "sprite_store_goldicon", "label_item_price"};

// Every dialog shown here reports to the same Caller for both of its ends, confirm and cancel. The
// two counts run on over one test unless the test resets them, so a loop checks either a running
// total or counts it has set to 0 itself.
class BuyItemTest : public StoreScreenTest {
protected:
    void SetUp() override
    {
        StoreScreenTest::SetUp();
        caller = new Caller();
    }
    void TearDown() override
    {
        // Pairs with the new in SetUp. It is the fixture's own reference that goes here, before
        // the base fixture is torn down.
        caller->release();
        StoreScreenTest::TearDown();
    }
    // Opens the dialog through the trade manager, as the game's screens do, then finds it again by
    // its type. The result is null when no such dialog is up, so callers assert on it before use.
    CDialogBuyItem* show(int kind)
    {
        using Handler = void (gx::GXObject::*)();
        // The cast turns a Caller method into a handler of the base class. That is valid only
        // because Caller derives from GXObject and because the target passed beside each handler
        // is a Caller.
        CTradeMgr::s_instance->ShowBuyDialog(kind, caller, static_cast<Handler>(&Caller::confirmed), caller,
                                             static_cast<Handler>(&Caller::cancelled));
        frame(1);
        return dialog<CDialogBuyItem>();
    }
    // A name that finds no node counts as hidden, so a lookup of an absent row gives false and not
    // a null access.
    static bool shown(CDialogBuyItem* d, const char* name)
    {
        gx::GXNode* node = d->GetNode(name);
        return node && node->isVisible();
    }
    std::string text(CDialogBuyItem* d, const char* name) { return textOf(d->GetNode(name)); }
    // Closed means that no dialog of this type can be found any more; the old pointer is not
    // touched, as the dialog may be gone.
    bool closed() const { return dialog<CDialogBuyItem>() == nullptr; }
    Caller* caller = nullptr;
};

TEST_F(BuyItemTest, EachKindOffersItsItemOrTheBigOneWhenHeldOrAffordable)
{
    // The position counts from 1 within its list: list 0 holds the single items and list 1 the
    // gift packs. The silver rows sit on both sides of a limit: 5000 silver affords the big item
    // at position 2, and 4999 falls back to the small one at position 1. The second PK row has
    // plenty of money and still gets the small item, because for that kind only holding the big
    // one counts.
    const struct {
        const char* name;
        const char* catalogue;
        int kind;
        int gold, silver;
        int list, position;
        const char* item;
        const char* count;
        bool use;
        const char* area;  // the block shown under the item
    } cases[] = {
        {"energy: the big one held", "shoplist.xml", 0, 880, 25600, 0, 4, "Energy Flask", "2", true,
         "node_energy_desc_container"},
        {"PK: the small one held", "shoplist.xml", 1, 880, 25600, 0, 5, "PK Scroll", "1", true, "node_pk_desc_container"},
        {"silver: the big one affordable", "shoplist_prices.xml", 2, 0, 5000, 0, 2, "Silver Chest", "0", false,
         "label_desc"},
        {"silver: the big one too dear", "shoplist_prices.xml", 2, 0, 4999, 0, 1, "Silver Pouch", "0", false,
         "label_desc"},
        {"PK: the big one is not held, money does not count", "shoplist_prices.xml", 1, 99999, 99999, 0, 5, "PK Scroll",
         "1", true, "node_pk_desc_container"},
        {"gift pack 1", "shoplist.xml", 3, 880, 25600, 1, 1, "Ninja pack", "0", false, "label_desc"},
        {"gift pack 19", "shoplist.xml", 8, 880, 25600, 1, 19, "Pack 19", "0", false, "label_desc"},
        {"gift pack 20", "shoplist.xml", 9, 880, 25600, 1, 20, "Pack 20", "0", false, "label_desc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadCatalogue(c.catalogue);
        // The balances are set before the dialog opens, because the choice between the big and the
        // small item depends on them.
        profile()->m_gold = c.gold;
        profile()->m_silver = c.silver;
        CDialogBuyItem* d = show(c.kind);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getZOrder(), 3);
        EXPECT_EQ(d->GetList(), c.list);
        EXPECT_EQ(d->GetPosition(), c.position);
        EXPECT_EQ(text(d, "label_title"), c.item);
        EXPECT_EQ(text(d, "label_item_name"), c.item);
        EXPECT_EQ(text(d, "label_item_count"), c.count);
        // Use and buy exclude each other: a held item is used, anything else is bought.
        EXPECT_EQ(shown(d, "label_use"), c.use);
        EXPECT_EQ(shown(d, "label_buy"), !c.use);
        // Exactly one of the three blocks may be visible, so each is compared with the expected
        // name and the two others have to be hidden.
        for (const char* area : {"node_energy_desc_container", "node_pk_desc_container", "label_desc"})
            EXPECT_EQ(shown(d, area), std::string(area) == c.area) << area;
        EXPECT_EQ(d->GetNode("sprite_item_icon")->getChildrenCount(), 1u) << "its icon";
        for (const char* row : kHeldAndPrice)
            EXPECT_TRUE(shown(d, row)) << row;
        // Closing by hand counts as a cancel. It also clears the way for the next round, whose
        // lookup by type must find the new dialog.
        d->onClose(nullptr, 0);
        EXPECT_TRUE(closed());
    }
    // One cancel for each of the eight rows: a dialog that reported twice, or not at all, would
    // break the sum.
    EXPECT_EQ(caller->cancels, 8);
    EXPECT_EQ(caller->confirms, 0);
}

TEST_F(BuyItemTest, TheDescriptionNamesTheKindAndTheItemAndThePriceItsCurrency)
{
    loadCatalogue("shoplist.xml");
    // The last column tells which balance the dialog picked. With 880 gold and 25600 silver, a
    // label of 880 means the price was taken as gold, although the player holds far more silver.
    const struct { int kind; const char* desc; const char* price; const char* mine; } cases[] = {
        {2, "Buy a silver item: Silver Chest", "20", "880"},  // the big one, for gold
        {4, "Buy a gift pack: Pack 3", "60", "880"},           // pack 3: gold first
        {5, "Buy a gift pack: Pack 4", "40", "880"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        profile()->m_gold = 880;
        profile()->m_silver = 25600;
        CDialogBuyItem* d = show(c.kind);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(text(d, "label_desc"), c.desc);
        EXPECT_EQ(text(d, "label_item_price"), c.price);
        EXPECT_EQ(text(d, "label_my_gold"), c.mine);
        d->onClose(nullptr, 0);
    }
}

TEST_F(BuyItemTest, WithoutAnOfferTheLabelsAreEmptyAndBuyOnlyCloses)
{
    // Three ways to have nothing to offer: a kind outside 0 to 9, a catalogue that is not loaded,
    // and a valid kind whose position lies beyond the end of the list.
    const struct { const char* name; const char* catalogue; int kind; } cases[] = {
        {"a kind below 0", "shoplist.xml", -1},
        {"a kind above 9", "shoplist.xml", 10},
        {"the catalogue not loaded", nullptr, 0},
        {"past a short list", "shoplist_empty.xml", 9},
    };
    // The caller is not reset between the rows, so this total grows along with it: 1 after the
    // first dialog, 4 after the last.
    int cancels = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null catalogue stands for the state before loading. Only the status is changed for it,
        // so the rows of the load before may still be there and the dialog has to go by the
        // status.
        if (c.catalogue)
            loadCatalogue(c.catalogue);
        else
            CTradeMgr::s_instance->SetStatus(CTradeMgr::kStatusNotLoaded);
        CDialogBuyItem* d = show(c.kind);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->HasOffer());
        for (const char* label : {"label_item_name", "label_item_count", "label_item_price", "label_desc"})
            EXPECT_EQ(text(d, label), "") << label;
        EXPECT_TRUE(shown(d, "label_buy"));
        for (const char* row : kHeldAndPrice)
            EXPECT_FALSE(shown(d, row)) << "no caption without its number: " << row;
        // Without an offer the buy button is still there, but pressing it ends the dialog as a
        // cancel and sends nothing.
        d->onBuy(nullptr, 0);
        EXPECT_TRUE(closed());
        EXPECT_EQ(caller->cancels, ++cancels);
        // Puts the status back after the row that cleared it, so that row does not leak into the
        // next one.
        CTradeMgr::s_instance->SetStatus(CTradeMgr::kStatusLoaded);
    }
    // Waits for traffic under way to finish before the count is read, so a request sent by mistake
    // would be seen.
    EXPECT_TRUE(untilReplied(0));
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(BuyItemTest, TheTimersShowEnergyAndPkPointsEverySecond)
{
    loadCatalogue("shoplist.xml");
    CDialogBuyItem* energy = show(0);
    ASSERT_NE(energy, nullptr);
    // The maximum is read from the player model, so the expected text follows the model's own
    // figure.
    const std::string max = std::to_string(CPlayerDataMgr::s_instance->GetMaxBodyValue());
    // The value changes behind the open dialog's back. The label must not follow at once, since
    // only the timer writes it again.
    profile()->m_bodyvalue = 7;
    EXPECT_NE(text(energy, "label_current_energy"), "7/" + max);
    // A little over one second, so that the first tick has surely passed; the next wait then takes
    // in the second tick, which must pick up the 9.
    seconds(1.1f);
    EXPECT_EQ(text(energy, "label_current_energy"), "7/" + max);
    EXPECT_EQ(text(energy, "label_next_energy_recover"), CPlayerDataMgr::s_instance->GetEnergyRestTimeText());
    profile()->m_bodyvalue = 9;
    seconds(1);
    EXPECT_EQ(text(energy, "label_current_energy"), "9/" + max);
    energy->onClose(nullptr, 0);

    CDialogBuyItem* pack = show(3);
    const std::string before = text(pack, "label_current_pk");
    seconds(2);
    EXPECT_EQ(text(pack, "label_current_pk"), before) << "packs have no timers";
    pack->onClose(nullptr, 0);
}

TEST_F(BuyItemTest, BuyingAConsumableEndsOnlyAfterItsOneAutomaticUse)
{
    // The two replies belong to one press of the button: the purchase under command 1700, then the
    // use of what was bought under 1800.
    answer("/qx_w_shopbuy", 1700, "shopbuy_attributes.xml");
    answer("/qx_w_propuse", 1800, "propuse.xml");
    loadCatalogue("shoplist.xml");
    profile()->m_gold = 880;
    CDialogBuyItem* d = show(2);  // the big silver item for 20 gold
    ASSERT_EQ(d->GetPosition(), 2);
    d->onBuy(nullptr, 0);
    EXPECT_TRUE(hub->IsLoadingShown());
    // Both requests have to be answered before the end is checked. After the first reply alone the
    // dialog is still at work and has called nobody.
    ASSERT_TRUE(untilReplied(2));
    EXPECT_EQ(serverLog(), (std::vector<std::string>{"/qx_w_shopbuy 1700", "/qx_w_propuse 1800"}));
    EXPECT_EQ(requestsTo("/qx_w_shopbuy")[0].field("Goodsid"), "2");
    EXPECT_EQ(requestsTo("/qx_w_shopbuy")[0].field("Count"), "1");
    EXPECT_EQ(requestsTo("/qx_w_propuse")[0].field("Goodsid"), "2");
    // 880 less the 20 the item costs.
    EXPECT_EQ(profile()->m_gold, 860);
    EXPECT_EQ(caller->confirms, 1);
    EXPECT_EQ(caller->cancels, 0);
    EXPECT_TRUE(closed());
    EXPECT_FALSE(hub->IsLoadingShown());
    ConsumeInfo held;
    // The trade manager's index starts at 0, so index 1 is the item at position 2 that was just
    // bought and used.
    CTradeMgr::s_instance->GetConsum(1, held);
    EXPECT_EQ(held.m_bagnum, 1u) << "the use reply's count";
}

TEST_F(BuyItemTest, ABuyOrUseEndsOnceByItsReply)
{
    // Rows with a path go through the server, rows without one are decided in the dialog. Kind 4
    // is the pack shown at 60 gold, so 59 is one too few. When it is bought, 880 falls to 760: the
    // 120 taken comes from the reply and not from the price shown. The held item's use reply
    // likewise brings silver, from 100 to 220.
    const struct {
        const char* name;
        const char* catalogue;
        int kind;
        int gold, silver;
        const char* path;
        int cmd;
        const char* reply;   // null: nothing is sent
        int confirms, cancels;
        const char* tip;     // the last tip, or null for none
        int goldAfter, silverAfter;
    } cases[] = {
        {"a held item used", "shoplist.xml", 0, 880, 100, "/qx_w_propuse", 1800, "propuse.xml", 1, 0, nullptr, 880, 220},
        {"its use refused", "shoplist.xml", 0, 880, 100, "/qx_w_propuse", 1800, "propuse_refused.xml", 0, 1, "error 18", 880, 100},
        {"bought without what it cost", "shoplist.xml", 2, 880, 100, "/qx_w_shopbuy", 1700, "shopbuy_noshopbuy.xml", 0, 1,
         "The purchase could not be completed.", 880, 100},
        {"a purchase refused", "shoplist.xml", 2, 880, 100, "/qx_w_shopbuy", 1700, "shopbuy_refused.xml", 0, 1, "error 17", 880, 100},
        {"a reply without a code", "shoplist.xml", 2, 880, 100, "/qx_w_shopbuy", 1700, "nocode.xml", 0, 1, "error 99001", 880, 100},
        {"spent more gold than held", "shoplist.xml", 2, 880, 100, "/qx_w_shopbuy", 1700, "shopbuy_spent_more.xml", 0, 0, nullptr, 880, 0},
        {"a pack bought", "shoplist.xml", 4, 880, 100, "/qx_w_shopbuy", 1701, "shopbuy_pack_card.xml", 1, 0, "Bought!", 760, 100},
        {"a pack refused", "shoplist.xml", 4, 880, 100, "/qx_w_shopbuy", 1701, "shopbuy_refused.xml", 0, 1, "Sold out today", 880, 100},
        {"a pack too dear for the gold", "shoplist.xml", 4, 59, 100, nullptr, 0, nullptr, 0, 1, "Not enough gold.", 59, 100},
        {"a pack too dear for the silver", "shoplist_prices.xml", 4, 880, 1999, nullptr, 0, nullptr, 0, 1, "Not enough silver.", 880, 1999},
        // A reply may leave a balance below 0: never enough, however it is read.
        {"a pack for gold with gold below 0", "shoplist.xml", 4, -880, 100, nullptr, 0, nullptr, 0, 1, "Not enough gold.", -880, 100},
        {"a pack for silver with silver below 0", "shoplist_prices.xml", 4, 880, -1999, nullptr, 0, nullptr, 0, 1, "Not enough silver.", 880, -1999},
        {"a pack of no price", "shoplist_prices.xml", 3, 880, 100, nullptr, 0, nullptr, 0, 1, nullptr, 880, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path)
            answer(c.path, c.cmd, c.reply);
        // A purchase that succeeds goes on to an automatic use, and this refusal answers it. Rows
        // that test a use themselves have their own reply put back just below, because the later
        // answer for a command replaces the earlier one.
        answer("/qx_w_propuse", 1800, "propuse_refused.xml");
        if (c.cmd == 1800)
            answer(c.path, c.cmd, c.reply);
        loadCatalogue(c.catalogue);
        profile()->m_gold = c.gold;
        profile()->m_silver = c.silver;
        caller->confirms = caller->cancels = 0;
        server.clearRequests();
        // The tips pile up over the rows, so a row without a tip is checked by the count staying
        // the same.
        const size_t tips = tipTexts().size();
        CDialogBuyItem* d = show(c.kind);
        ASSERT_NE(d, nullptr);
        d->onBuy(nullptr, 0);
        if (c.path) {
            // Most rows close after their first reply, while a purchase that goes on to the
            // automatic use sends a second request. Either event ends this wait, and the next line
            // waits for the replies to whatever was sent.
            ASSERT_TRUE(until([&] { return closed() || server.requestCount() >= 2; }));
            ASSERT_TRUE(untilReplied(server.requestCount()));
            EXPECT_EQ(requestsTo(c.path).size(), 1u);
        }
        // This row's expected counts in the table are not read; its outcome is written out here.
        // The purchase itself goes through, so the one cancel and the tip come from the refused
        // use that follows.
        if (std::string(c.name) == "spent more gold than held") {
            // The bought item's automatic use was refused.
            EXPECT_EQ(caller->cancels, 1);
            EXPECT_EQ(tipTexts().back(), "error 18");
        } else {
            EXPECT_EQ(caller->confirms, c.confirms);
            EXPECT_EQ(caller->cancels, c.cancels);
            if (c.tip) {
                ASSERT_GT(tipTexts().size(), tips);
                EXPECT_EQ(tipTexts().back(), c.tip);
            } else {
                EXPECT_EQ(tipTexts().size(), tips);
            }
        }
        // For a row without a path no frame has run since the button was pressed, so the dialog
        // must already have ended inside onBuy.
        EXPECT_TRUE(closed());
        EXPECT_FALSE(hub->IsLoadingShown());
        EXPECT_EQ(profile()->m_gold, c.goldAfter);
        EXPECT_EQ(profile()->m_silver, c.silverAfter);
        if (!c.path) {
            EXPECT_EQ(server.requestCount(), 0u);
        }
    }
}

TEST_F(BuyItemTest, AConsumableOfPrice0IsBoughtWhateverTheGold)
{
    answer("/qx_w_shopbuy", 1700, "shopbuy_refused.xml");
    loadCatalogue("shoplist_prices.xml");
    ConsumeInfo big;
    // Index 3 is position 4, the big energy item. GetConsum fills a local record, so the changed
    // held count has to be written back with SetConsum before the dialog looks at it.
    CTradeMgr::s_instance->GetConsum(3, big);
    big.m_bagnum = 0;
    CTradeMgr::s_instance->SetConsum(3, big);
    profile()->m_gold = 0;
    profile()->m_silver = 0;
    CDialogBuyItem* d = show(0);
    // With the big item not held, the offer falls to position 3 even though the player has no
    // money at all.
    ASSERT_EQ(d->GetPosition(), 3) << "the small one: the big one is not held";
    // Unlike a gift pack of no price, which is cancelled without a request, an item of price 0
    // goes to the server and the reply decides.
    d->onBuy(nullptr, 0);
    ASSERT_TRUE(untilReplied(1));
    EXPECT_EQ(requestsTo("/qx_w_shopbuy").size(), 1u);
    EXPECT_EQ(caller->cancels, 1);
    EXPECT_EQ(tipTexts().back(), "error 17");
}

TEST_F(BuyItemTest, AFailedTransferLeavesTheDialogOpenForTheRetry)
{
    // The last two arguments are the delay and the number of failures before the reply: here no
    // delay and one failure.
    answer("/qx_w_propuse", 1800, "propuse.xml", 0, 1);
    loadCatalogue("shoplist.xml");
    CDialogBuyItem* d = show(0);
    d->onBuy(nullptr, 0);
    // The time-out dialog may exist without being on screen, so its parent is checked as well.
    ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg() && hub->GetTimeOutDlg()->getParent(); }));
    EXPECT_FALSE(closed());
    // A failed transfer is not an end: neither callback may run while the player can still retry.
    EXPECT_EQ(caller->confirms + caller->cancels, 0);
    hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
    ASSERT_TRUE(until([&] { return closed(); }));
    EXPECT_EQ(caller->confirms, 1);
    // The failed request and its retry, with a single confirm between them.
    EXPECT_EQ(requestsTo("/qx_w_propuse").size(), 2u);
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(BuyItemTest, ADialogClosedWithItsRequestInFlightHearsNothing)
{
    // The delay keeps the reply back long enough for the dialog to be closed in between.
    answer("/qx_w_propuse", 1800, "propuse.xml", 300);
    loadCatalogue("shoplist.xml");
    CDialogBuyItem* d = show(0);
    d->onBuy(nullptr, 0);
    // The close must fall between the request's arrival and its reply; closing earlier would not
    // test a late reply.
    ASSERT_TRUE(until([&] { return server.requestCount() >= 1; }));
    d->onClose(nullptr, 0);
    EXPECT_EQ(caller->cancels, 1);
    frame(2);
    // Lets the late reply arrive with the dialog gone. The cancel from closing has to stay the
    // only callback.
    ASSERT_TRUE(untilReplied(1));
    EXPECT_EQ(caller->confirms, 0) << "the reply reached no one";
    EXPECT_EQ(caller->cancels, 1);
}

}  // namespace
}  // namespace storetest
