// The store cell's actions through taps on its buttons, and the shop
// replies from the fake game server: recruits, purchases, uses and what
// each reply changes in the player model, the catalogue and the screen.
#include "Classes/fight/CDialogShowBox.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/home/CDialogBuyItem.h"
#include "Classes/home/CDialogShowBox_Store.h"
#include "Classes/home/CItemView.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/purchase/CPurchaseConfirmDialogView.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/dlg/CCommonDialogView.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/utils/GameClock.h"
#include "tests/Classes/home/StoreScreenFixture.h"

#include <gtest/gtest.h>

namespace storetest {
namespace {

// Two kinds of cell are used here. cellAt finds a cell of the open store and counts rows from 0,
// while makeCell builds a separate one whose row counts from 1, so cellAt(1) and row 2 are the
// same item.
class ItemActionsTest : public StoreScreenTest {
protected:
    // The store on a tab, the server's requests forgotten.
    CStoreItemsView* open(int tab)
    {
        // Opening the store may itself talk to the server. Clearing afterwards makes every count
        // in a test start at 0 with the cell's own action.
        CStoreItemsView* store = openStore(tab);
        server.clearRequests();
        return store;
    }
    CProfileData* me() { return profile(); }
    // Takes a position counted from 1, as in the request's Goodsid, and reads the index one below:
    // position 4 is index 3. The record is a copy, so a test has to ask again after a reply.
    ConsumeInfo consume(int position)
    {
        ConsumeInfo info;
        CTradeMgr::s_instance->GetConsum(position - 1, info);
        return info;
    }
    // Copies the recruit record as it is now. The kind serves directly as the id, without the
    // shift that items need.
    Struct_NinjaRecruit offer(int kind)
    {
        Struct_NinjaRecruit recruit;
        CPlayerNinjaRecruitMgr::s_instance->GetNinjaRecruitByID(kind)->GetNinjaRecruit(recruit);
        return recruit;
    }
    // Until the server has seen `count` requests since the last clear and every reply is in.
    bool sent(size_t count) { return untilReplied(count); }
    // Joins the last request's three recruit fields into one string, so that one comparison covers
    // them all. A protection request has no value for Free and ends in a bare "Free="; no request
    // at all gives an empty string.
    std::string lastBody(const char* path)
    {
        const std::vector<gxtest::RecordedRequest> found = requestsTo(path);
        return found.empty() ? "" : "Cmd=" + found.back().field("Cmd") + "&Type=" + found.back().field("Type") +
                                        "&Free=" + found.back().field("Free");
    }
    // A cell of its own on the scene, which keeps it until the test ends.
    CItemView* makeCell(int tab, int row)
    {
        // The parent size, tab and row are set before init, so that the cell is built for its row.
        // The scene then holds the cell, and the reference from new is given up.
        auto* item = new CItemView();
        item->SetParentSize(gx::GXSize(720, 160));
        item->SetTab(tab);
        item->SetRowID(row);
        item->init();
        scene->addChild(item, -1);
        item->release();
        return item;
    }
    void closeBoxes()
    {
        for (CDialogShowBox* box : onHub<CDialogShowBox>())
            box->removeFromParentAndCleanup(true);
        seconds(0.5f);
    }
};

TEST_F(ItemActionsTest, RecruitsAreFreePaidOrProtectedByKindAndCoolDown)
{
    answer("/qx_w_recruit", 1900, "recruit_free.xml");
    answer("/qx_r_recruit", 2900, "protect.xml");
    // Kind 1 is free, kind 2 cools down until 1000003600, kind 3 has used its two.
    const struct {
        const char* name;
        int64_t now;
        int row;
        const char* path;      // the request sent, or none
        const char* fields;    // Cmd, Type, Free
        const char* question;  // the confirm dialog's text, or none
    } cases[] = {
        {"kind 1 free", kNow, 0, "/qx_w_recruit", "Cmd=1900&Type=1&Free=1", nullptr},
        {"kind 1 cooling down: the protection", 86399, 0, "/qx_r_recruit", "Cmd=2900&Type=1&Free=", nullptr},
        {"kind 2 cooling down: paid", kNow, 1, nullptr, nullptr, "Recruit for 280 gold?"},
        {"kind 2 free", 1000003600, 1, "/qx_w_recruit", "Cmd=1900&Type=2&Free=1", nullptr},
        {"kind 3 at its limit: paid", kNow, 2, nullptr, nullptr, "Recruit for 2500 gold?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(0);
        // The clock is moved once the store is open and before the press, since the press decides
        // by the time then.
        GameClock::SetNow(c.now);
        cellAt(c.row)->onBtnBuy();
        if (c.path) {
            ASSERT_TRUE(sent(1));
            EXPECT_EQ(lastBody(c.path), c.fields);
        } else {
            // A paid recruit only asks at this point; nothing may go out before the player agrees.
            EXPECT_TRUE(sent(0));
            EXPECT_EQ(server.requestCount(), 0u);
        }
        auto* question = dialog<CCommonDialogView>();
        // This row both sends a request and ends in a question: the price of 100 gold and the
        // count of 3 come with the protection's reply.
        if (std::string(c.name).find("protection") != std::string::npos) {
            ASSERT_NE(question, nullptr) << "the protection's reply asks";
            EXPECT_EQ(textOf(question->GetNode("labelDescription")), "Recruit for 100 gold?");
            EXPECT_TRUE(question->GetNode("layer_protect")->isVisible());
            EXPECT_EQ(textOf(question->GetNode("label_lastcount")), "3");
        } else if (c.question) {
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(textOf(question->GetNode("labelDescription")), c.question);
        } else {
            EXPECT_EQ(question, nullptr);
        }
        // Each row leaves the hub as it found it: dialogs and boxes gone, the clock back, the
        // default menu in place and the catalogue marked as not loaded, so the next store is
        // opened from the start.
        hub->ClearDialogLayer();
        closeBoxes();
        GameClock::SetNow(kNow);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        CTradeMgr::s_instance->SetStatus(CTradeMgr::kStatusNotLoaded);
    }
}

TEST_F(ItemActionsTest, APaidRecruitNeedsTheGoldAndTakesTheReplysCost)
{
    answer("/qx_w_recruit", 1900, "recruit_paid.xml");
    open(0);
    CItemView* kind2 = cellAt(1);
    // Kind 2 costs 280 gold, so 279 is one too few. The negative balance guards the comparison:
    // read as an unsigned 32-bit number, -300 would be 4294966996 and look like plenty.
    for (int gold : {279, -300}) {
        SCOPED_TRACE(gold);
        me()->m_gold = gold;
        // The step after the question is called directly, so the gold is checked again here and
        // not only when the dialog opens.
        kind2->onBtnContinueRecruit();
        EXPECT_TRUE(sent(0));
        EXPECT_EQ(server.requestCount(), 0u);
        EXPECT_EQ(tipTexts().back(), "error 8");
    }
    // Enough for the price of 280. What is taken is the cost in the reply, though: 300 less 120
    // leaves 180.
    me()->m_gold = 300;
    kind2->onBtnContinueRecruit();
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(lastBody("/qx_w_recruit"), "Cmd=1900&Type=2&Free=0");
    EXPECT_EQ(me()->m_gold, 180) << "the reply's cost of 120";
    EXPECT_EQ(offer(2).last_recruit_time, 1000000000) << "a paid recruit leaves the cool-down";
    ASSERT_EQ(onHub<CDialogShowBox>().size(), 1u);
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(ItemActionsTest, AFreeRecruitRestartsTheCoolDownFromTheGameClockAndCountsOneMore)
{
    answer("/qx_w_recruit", 1900, "recruit_free.xml");
    open(0);
    const int gold = me()->m_gold;
    // A time chosen by the test: finding exactly this number in the offer shows that the cool-down
    // starts from the game clock.
    GameClock::SetNow(1234567890);
    // Kind 3 has used up its free recruits, so this press only opens the question. Clearing the
    // dialogs drops it, and the single request awaited below is the one for kind 1.
    cellAt(2)->onBtnBuy();  // kind 3: used up, paid
    hub->ClearDialogLayer();
    cellAt(0)->onBtnBuy();
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(offer(1).last_recruit_time, 1234567890);
    EXPECT_EQ(offer(1).cur_recruit_count, 1);
    // A free recruit leaves the gold alone, although its reply passes through the same handling as
    // a paid one.
    EXPECT_EQ(me()->m_gold, gold);
    CPlayerNinja* recruited = CPlayerDataMgr::s_instance->GetObjByID<CPlayerNinja>(5003);
    ASSERT_NE(recruited, nullptr) << "the award's ninja";
    const std::vector<CDialogShowBox*> boxes = onHub<CDialogShowBox>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getZOrder(), 6);
    EXPECT_EQ(textOf(boxes[0]->GetNode("label_cardname")), recruited->GetName());
    EXPECT_EQ(textOf(cellAt(0)->getNode("label_remind")), "Free in 1d 0h 0m") << "refreshed: a day's cool-down";
}

TEST_F(ItemActionsTest, ARecruitReplyWithoutItsResultChangesNoOfferNorGoldButGivesItsAward)
{
    // The reply has an award but no recruit result. The two parts are applied separately: the
    // offer and the gold stay, while the award's 300 silver arrives.
    answer("/qx_w_recruit", 1900, "recruit_norecruit.xml");
    open(0);
    const int gold = me()->m_gold;
    const int silver = me()->m_silver;
    cellAt(0)->onBtnBuy();
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(offer(1).last_recruit_time, 0);
    EXPECT_EQ(offer(1).cur_recruit_count, 0);
    EXPECT_EQ(me()->m_gold, gold);
    EXPECT_EQ(me()->m_silver, silver + 300);
}

TEST_F(ItemActionsTest, ARefusedRecruitShowsItsMessageAndAProtectionReplyOtherThanZeroNothing)
{
    answer("/qx_w_recruit", 1900, "recruit_refused.xml");
    answer("/qx_r_recruit", 2900, "protect_code4.xml");
    open(0);
    cellAt(0)->onBtnBuy();
    ASSERT_TRUE(sent(1));
    // The refusal's own text is shown here, not a text made from its error number.
    EXPECT_EQ(tipTexts().back(), "The recruit hall is closed");
    EXPECT_TRUE(onHub<CDialogShowBox>().empty());
    for (const char* file : {"protect_code4.xml", "protect_norecruit.xml"}) {
        SCOPED_TRACE(file);
        answer("/qx_r_recruit", 2900, file);
        server.clearRequests();
        // The protection request is started directly, so the clock need not be moved into the
        // cool-down.
        cellAt(0)->StartRequestForRecruitProtect();
        // The loading overlay goes up with the request and has to come down even when the reply
        // opens nothing.
        EXPECT_TRUE(hub->IsLoadingShown());
        ASSERT_TRUE(sent(1));
        EXPECT_EQ(dialog<CCommonDialogView>(), nullptr);
        EXPECT_FALSE(hub->IsLoadingShown());
    }
}


TEST_F(ItemActionsTest, BuyingByPriceAndMoneyOpensTheConfirmationTheTopUpOrTheBuyOrUseDialog)
{
    // The rows count from 0 and the balances sit on both sides of each price: the first pack costs
    // 120 gold, so 119 is too little. Where a pack has both prices, gold decides, and 99999 silver
    // does not help against 59 gold. Too little silver leads to two places: for a pack to the
    // buy-or-use dialog offering silver, for an item to the question about selling cards.
    const struct {
        const char* name;
        int tab;
        int row;
        int gold, silver;
        const char* opened;  // "confirm", "top up", "no silver", "buy dialog" or "nothing"
    } cases[] = {
        {"a pack for gold", 1, 0, 880, 0, "confirm"},
        {"a pack for gold, too little", 1, 0, 119, 0, "top up"},
        {"a pack for silver", 1, 1, 0, 900, "confirm"},
        {"a pack for silver, too little", 1, 1, 0, 899, "buy dialog"},
        {"a pack of both prices takes gold", 1, 2, 59, 99999, "top up"},
        {"an unpriced pack", 1, 20, 99999, 99999, "nothing"},
        {"an item for gold", 2, 1, 20, 0, "confirm"},
        {"an item for gold, too little", 2, 1, 19, 0, "top up"},
        {"an item for silver", 2, 4, 0, 800, "confirm"},
        {"an item for silver, too little", 2, 4, 0, 799, "no silver"},
        {"a pack for gold, gold below 0", 1, 0, -880, 0, "top up"},
        {"a pack for silver, silver below 0", 1, 1, 0, -900, "buy dialog"},
        {"an item for gold, gold below 0", 2, 1, -20, 0, "top up"},
        {"an item for silver, silver below 0", 2, 4, 0, -800, "no silver"},
        {"an unpriced item", 2, 0, 99999, 99999, "nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStoreItemsView* store = open(c.tab);
        ASSERT_NE(store, nullptr);
        // The balances are set after opening, so that they are the ones the press compares with
        // the price.
        me()->m_gold = c.gold;
        me()->m_silver = c.silver;
        CItemView* item = nullptr;
        // The first three rows are taken from the store on screen. For those further down a
        // separate cell is built, with the row raised by one because its count starts at 1.
        if (c.row < 3) {
            item = cellAt(c.row);
        } else {
            item = makeCell(c.tab, c.row + 1);
        }
        ASSERT_NE(item, nullptr);
        item->onBtnBuy();
        const std::string opened = c.opened;
        auto* confirm = dialog<CPurchaseConfirmDialogView>();
        auto* question = dialog<CCommonDialogView>();
        auto* buy = dialog<CDialogBuyItem>();
        EXPECT_EQ(confirm != nullptr, opened == "confirm");
        EXPECT_EQ(buy != nullptr, opened == "buy dialog");
        EXPECT_EQ(question != nullptr, opened == "top up" || opened == "no silver");
        if (question) {
            EXPECT_EQ(textOf(question->GetNode("labelDescription")),
                      opened == "top up" ? "Not enough gold. Top up now?" : "Not enough silver. Sell cards for more?");
        }
        if (buy) {
            // Type 2 is the silver kind, so a pack that is too dear in silver leads to the item
            // that brings some.
            EXPECT_EQ(buy->GetType(), 2) << "the silver item";
        }
        if (confirm) {
            // The cell remembers its open confirmation. It has to forget it once the dialog layer
            // is cleared, or it would hold a pointer to a dialog that is gone.
            EXPECT_EQ(confirm, item->GetPurchaseConfirm());
        }
        hub->ClearDialogLayer();
        EXPECT_EQ(item->GetPurchaseConfirm(), nullptr) << "a closed dialog is let go";
        EXPECT_TRUE(untilReplied(0));
        EXPECT_EQ(server.requestCount(), 0u) << "nothing is sent before the confirmation";
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(ItemActionsTest, AConfirmedPurchaseIsSentOnceAndItsReplyAppliedToTheRightRow)
{
    answer("/qx_w_shopbuy", 1700, "shopbuy_other.xml");
    answer("/qx_w_shopbuy", 1701, "shopbuy_pack_card.xml");
    open(2);
    CItemView* silverChest = cellAt(1);
    // Position 4 is watched although position 2 is bought: the reply names another row, and the
    // update must follow the reply.
    const int held4 = static_cast<int>(consume(4).m_bagnum);
    // Opens the confirmation directly with the record of position 2, and the purchase button then
    // sends that position.
    silverChest->ShowPurchaseConfirm(consume(2));
    dialog<CPurchaseConfirmDialogView>()->onBtnPurchase(nullptr, 0);
    EXPECT_TRUE(hub->IsLoadingShown());
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(requestsTo("/qx_w_shopbuy")[0].field("Goodsid"), "2");
    // The reply's cost of 25 is taken, not the 20 of the catalogue.
    EXPECT_EQ(me()->m_gold, 880 - 25);
    EXPECT_EQ(static_cast<int>(consume(4).m_bagnum), held4 + 2) << "the reply's row, not the cell's";
    EXPECT_EQ(consume(2).m_bagnum, 0u);
    EXPECT_EQ(tipTexts().back(), "Bought!");
    // The header must show the new balance without the store being opened again: 880 less 25.
    EXPECT_EQ(textOf(hub->GetCurrentSubMenu()->getNode("label_goldval")), "855") << "the header refreshed";
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(ItemActionsTest, ACardPackShowsItsCardAndAPackWithoutBagIdsTheTip)
{
    for (const char* file : {"shopbuy_pack_card.xml", "shopbuy_pack_nobag.xml", "shopbuy_refused.xml"}) {
        SCOPED_TRACE(file);
        answer("/qx_w_shopbuy", 1701, file);
        open(1);
        // Remembered because tips stay in the list from one round to the next, and each reply must
        // add one tip or none.
        const size_t tips = tipTexts().size();
        // This form names the goods and the count itself and skips the confirmation. The count of
        // 5 is there to be ignored, since a pack goes out with a count of 1.
        cellAt(0)->onBtnBuy(BUY_TYPE_GIFTPACK, 1, 5);
        ASSERT_TRUE(sent(1));
        EXPECT_EQ(requestsTo("/qx_w_shopbuy")[0].field("Count"), "1") << "a pack is bought once";
        const std::vector<CDialogShowBox_Store*> popups = onHub<CDialogShowBox_Store>();
        const std::string name = file;
        if (name == "shopbuy_pack_card.xml") {
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups[0]->getZOrder(), 6);
            EXPECT_EQ(popups[0]->GetData().m_guid, 5001);
            EXPECT_EQ(popups[0]->GetData().m_dataid, 2);
            EXPECT_EQ(popups[0]->GetData().m_type, 1) << "a ninja";
            // A pack that gives a card shows the pop-up instead of a tip; the other two replies
            // show exactly one tip and no pop-up.
            EXPECT_EQ(tipTexts().size(), tips);
        } else {
            EXPECT_TRUE(popups.empty());
            ASSERT_EQ(tipTexts().size(), tips + 1);
            EXPECT_EQ(tipTexts().back(), name == "shopbuy_refused.xml" ? "Sold out today" : "Bought!");
        }
        closeBoxes();
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(ItemActionsTest, UsingAnItemActsByItsKind)
{
    answer("/qx_w_propuse", 1800, "propuse.xml");
    answer("/qx_w_propuse", 1801, "propuse_ninja.xml");
    // The position counts from 1 and is also the request's Goodsid. Command 1800 is a plain use
    // and 1801 a use that gives a card. Energy at 110 is at its maximum, so nothing is sent and
    // the item is not wasted; at 8 the same item goes out. Two kinds send nothing and open another
    // screen instead.
    const struct {
        const char* name;
        int position;
        int energy;        // the player's energy before
        const char* cmd;   // the use request's Cmd, or none
        const char* tip;   // the tip shown as it is sent, or none
        int screen;        // the hub's screen type after, -1 the store
    } cases[] = {
        {"energy below its maximum", 4, 8, "1800", "Energy +60.", -1},
        {"energy at its maximum", 4, 110, nullptr, nullptr, -1},
        {"PK points", 5, 8, "1800", "PK points +5.", -1},
        {"plain, its value cut to a whole number", 15, 8, "1800", "Item used: +7.", -1},
        {"a keepsake does nothing", 12, 8, nullptr, nullptr, -1},
        {"rebirth opens reincarnation", 10, 8, nullptr, nullptr, 31},
        {"a soul gives a card", 11, 8, "1801", nullptr, -1},
        {"another soul gives a card", 13, 8, "1801", nullptr, -1},
        {"a star stone opens strengthening", 7, 8, nullptr, nullptr, 30},
        {"none held: nothing", 3, 8, nullptr, nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(2);
        me()->m_bodyvalue = c.energy;
        me()->m_fightcount = 0;
        const size_t tips = tipTexts().size();
        CItemView* item = makeCell(2, c.position);
        item->onBtnUseIt();
        // No frame has run since the press, so a tip found here was shown with the request and did
        // not wait for the reply.
        if (c.tip) {
            ASSERT_EQ(tipTexts().size(), tips + 1) << "shown as it is sent";
            EXPECT_EQ(tipTexts().back(), c.tip);
        } else {
            EXPECT_EQ(tipTexts().size(), tips);
        }
        if (c.cmd) {
            ASSERT_TRUE(sent(1));
            EXPECT_EQ(server.requests()[0].field("Cmd"), c.cmd);
            EXPECT_EQ(server.requests()[0].field("Goodsid"), std::to_string(c.position));
        } else {
            EXPECT_TRUE(sent(0));
            EXPECT_EQ(server.requestCount(), 0u);
        }
        // Gives the reply's effects and a change of screen the time to finish before the hub is
        // asked what it shows.
        seconds(1);
        if (c.screen == 30) {
            // The strengthening screen has to open with the very stone that was used selected, and
            // to lead back to the store.
            auto* strength = dynamic_cast<CStrengthView*>(hub->GetCurrentSubMenu());
            ASSERT_NE(strength, nullptr);
            EXPECT_EQ(strength->GetSelectedStone(), 7) << "a value of 1.0: the small stone";
            EXPECT_EQ(strength->GetBackMenu(), E_STOREITEMSVIEW);
        } else if (c.screen == 31) {
            EXPECT_EQ(hub->GetCurrentSubMenuType(), E_REINCARNATIONVIEW);
        }
        closeBoxes();
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(ItemActionsTest, TheUseRepliesSetTheHeldCountAndACardReplyItsCardGroup)
{
    // All rows use the item at position 11, and the counts left differ, from 9 down to 6, so each
    // row proves that its own reply was applied. A reply without a camp leaves -1, and an
    // incomplete one leaves the type, data id and guid at 0.
    const struct {
        const char* reply;
        int type;
        int dataId;
        int guid;
        int camp;
        unsigned left;
    } cases[] = {
        {"propuse_skill.xml", 4, 3, 6001, -1, 9},
        {"propuse_ninja.xml", 1, 11, 6002, 2, 8},
        {"propuse_equip.xml", 2, 4, 6003, -1, 7},
        {"propuse_incomplete.xml", 0, 0, 0, -1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        answer("/qx_w_propuse", 1801, c.reply);
        open(2);
        CItemView* item = makeCell(2, 11);
        item->onBtnUseIt();
        ASSERT_TRUE(sent(1));
        EXPECT_EQ(consume(11).m_bagnum, c.left);
        EXPECT_EQ(textOf(item->getNode("label_havecount")), std::to_string(c.left)) << "refreshed";
        const std::vector<CDialogShowBox_Store*> popups = onHub<CDialogShowBox_Store>();
        // Even the incomplete reply opens a pop-up. It then holds an empty card, and nothing is
        // looked up in the player model for guid 0.
        ASSERT_EQ(popups.size(), 1u) << "the pop-up, a card or none";
        const CardNetData& card = popups[0]->GetData();
        EXPECT_EQ(card.m_type, c.type);
        EXPECT_EQ(card.m_dataid, c.dataId);
        EXPECT_EQ(card.m_guid, c.guid);
        EXPECT_EQ(card.m_camp, c.camp);
        EXPECT_EQ(card.m_level, 1);
        if (c.guid) {
            EXPECT_NE(CPlayerDataMgr::s_instance->GetObjectByID(c.guid), nullptr) << "added to the player";
        }
        closeBoxes();
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
    // A refusal with code 6 comes under the same command: it gives a tip and no pop-up.
    answer("/qx_w_propuse", 1801, "propuse_code6.xml");
    open(2);
    CItemView* item = makeCell(2, 13);
    item->onBtnUseIt();
    ASSERT_TRUE(sent(1));
    EXPECT_EQ(tipTexts().back(), "error 6");
    EXPECT_TRUE(onHub<CDialogShowBox_Store>().empty());
}

TEST_F(ItemActionsTest, EveryRequestSurvivesA500AndATruncatedReply)
{
    // Each kind of request goes through two rounds: first a reply cut short, which must change
    // nothing, then a failure followed by a retry that is answered properly. The rows count from
    // 1, as makeCell takes them.
    const struct { const char* path; int cmd; int tab; int row; const char* good; } cases[] = {
        {"/qx_w_recruit", 1900, 0, 1, "recruit_free.xml"},
        {"/qx_r_recruit", 2900, 0, 1, "protect.xml"},
        {"/qx_w_shopbuy", 1701, 1, 1, "shopbuy_pack_card.xml"},
        {"/qx_w_shopbuy", 1700, 2, 2, "shopbuy_other.xml"},
        {"/qx_w_propuse", 1800, 2, 4, "propuse.xml"},
        {"/qx_w_propuse", 1801, 2, 11, "propuse_ninja.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.cmd));
        open(c.tab);
        // The protection is only asked for while kind 1 is cooling down, so its row needs the
        // early time; the other rows run at the usual one.
        GameClock::SetNow(c.cmd == 2900 ? 86399 : kNow);
        const int gold = me()->m_gold;
        // Position 4 is the item whose held count the good purchase and use replies change.
        const ConsumeInfo before = consume(4);
        // A cut reply: nothing changes, the overlay goes, the screen still works.
        answer(c.path, c.cmd, "../truncated.xml");
        CItemView* item = makeCell(c.tab, c.row);
        // Does the row's action in the shortest way. Purchases use the form with goods and count,
        // so no confirmation stands between the press and the request.
        auto act = [&] {
            if (c.cmd == 1700)
                item->onBtnBuy(BUY_TYPE_CONSUME, 2, 1);
            else if (c.cmd == 1701)
                item->onBtnBuy(BUY_TYPE_GIFTPACK, 1, 1);
            else if (c.cmd == 1800 || c.cmd == 1801)
                item->onBtnUseIt();
            else
                item->onBtnBuy();
        };
        act();
        ASSERT_TRUE(sent(1));
        EXPECT_FALSE(hub->IsLoadingShown());
        EXPECT_EQ(me()->m_gold, gold);
        EXPECT_EQ(consume(4).m_bagnum, before.m_bagnum);
        EXPECT_TRUE(onHub<CDialogShowBox>().empty());
        EXPECT_EQ(dialog<CCommonDialogView>(), nullptr);
        // A 500, then the retry answered.
        answer(c.path, c.cmd, c.good, 0, 1);
        // Starts the count again for the second round, which must end at exactly 2: the failed
        // request and its retry.
        server.clearRequests();
        act();
        ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg() && hub->GetTimeOutDlg()->getParent(); }));
        EXPECT_EQ(me()->m_gold, gold) << "a failure changes nothing";
        hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
        ASSERT_TRUE(untilReplied(2));
        seconds(0.5f);
        EXPECT_EQ(server.requestCount(), 2u) << "sent again once";
        EXPECT_FALSE(hub->IsLoadingShown()) << "the overlay gone after the retry";
        // The kinds of reply leave different traces: a recruit or a card opens a box, the
        // protection opens a question, and a plain purchase or use changes the held count. Any one
        // of them shows that the retry's reply came through.
        const bool applied = !onHub<CDialogShowBox>().empty() || dialog<CCommonDialogView>() != nullptr ||
                             consume(4).m_bagnum != before.m_bagnum;
        EXPECT_TRUE(applied) << "the retry's reply is applied once";
        hub->ClearDialogLayer();
        closeBoxes();
        GameClock::SetNow(kNow);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(ItemActionsTest, ACellDestroyedWithItsRequestInFlightHearsNothing)
{
    answer("/qx_w_propuse", 1800, "propuse.xml", 300);
    open(2);
    // Built by hand and kept off the scene, unlike makeCell's, so the release below drops the last
    // reference and destroys the cell.
    auto* item = new CItemView();
    item->SetParentSize(gx::GXSize(720, 160));
    item->SetTab(2);
    item->SetRowID(4);
    item->init();
    item->onBtnUseIt();
    // The cell may only go once the server has the request; otherwise no reply would be on its
    // way.
    ASSERT_TRUE(until([&] { return server.requestCount() >= 1; }));
    item->release();
    ASSERT_TRUE(untilReplied(1));
    seconds(0.5f);
    // The count is still the 2 from before the use, since it is the cell that applies a use reply.
    EXPECT_EQ(consume(4).m_bagnum, 2u) << "the reply reached no cell";
}

TEST_F(ItemActionsTest, AConfirmDialogOutlivingItsCellCallsNobody)
{
    open(0);
    // More than the 2500 that kind 3 asks for. A confirmation that reached the cell would
    // therefore send a recruit and not stop at the gold check.
    me()->m_gold = 5000;
    auto* item = new CItemView();
    item->SetParentSize(gx::GXSize(720, 160));
    item->SetTab(0);
    item->SetRowID(3);
    item->init();
    item->onBtnBuy();  // kind 3 used up: the paid question
    auto* question = dialog<CCommonDialogView>();
    ASSERT_NE(question, nullptr);
    // The cell goes while its question is still open, leaving the dialog with a target that no
    // longer exists.
    item->release();
    // Confirming now has to end quietly: no call into the destroyed cell and no request.
    question->onConfirmBtnClick(nullptr, 0);
    EXPECT_TRUE(untilReplied(0));
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace storetest
