// The store's requests, its catalogue and the purchase and use results
// applied to the player model.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"
#include "Classes/home/CDialogBuyItem.h"
#include "Classes/network/CNetWork.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/purchase/CTradeMgr.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/purchase/StoreFixture.h"

#include <functional>
#include <memory>

namespace gxtest {
namespace {

// A store screen that receives its purchase replies.
class Receiver : public CQXNetDelegate {
public:
    // Keeps the body of each completed request as a string of its own, in the order of arrival, so
    // a test can look at it after the request is gone.
    void onHttpRequestCompleted(CQXRequest* request) override { bodies.push_back(request->GetResponseData()); }
    std::vector<std::string> bodies;
};

// Runs the store against the fake server and the player model of StoreTest. Replies arrive later
// than the call that asked for them, so a test has to wait for the server before it checks a
// result.
class StoreCatalogueTest : public StoreTest {
protected:
    // Answers "/qx_r_shoplist" with that file from now on.
    void serveCatalogue(const std::string& file, int cmd = 1600)
    {
        // The whole catalogue and the consumables share this path and differ only in their
        // command, 1600 or 1601, so each can be given a file of its own.
        m_server.addRoute(FakeRoute("/qx_r_shoplist", cmd, file));
    }
    // Sends the catalogue request and waits for its reply.
    void load(bool whole = true)
    {
        // The server counts requests over the whole test, so the number to wait for is taken from
        // the count just before sending.
        const size_t before = m_server.requestCount();
        if (whole)
            trade()->LoadShopList();
        else
            trade()->LoadShopListForConsume();
        // A failed ASSERT in a helper leaves only the helper; the test that called load() still
        // goes on.
        ASSERT_TRUE(waitForServer(before + 1));
    }
    ConsumeInfo consume(int index) const
    {
        // The entry starts with default values, and they are what comes back for an index outside
        // the list.
        ConsumeInfo info;
        trade()->GetConsum(index, info);
        return info;
    }
    Struct_Giftinfo gift(int index) const
    {
        Struct_Giftinfo info;
        trade()->GetGift(index, info);
        return info;
    }
};

TEST_F(StoreCatalogueTest, APurchaseOfConsumableThreeCountTwoSendsItsBodyExactly)
{
    Receiver screen;
    // The second argument is an index into the command table and not a command: 4 selects 1700.
    // The first is the goods id and the last the count.
    trade()->Purchase(3, 4, &screen, 2);
    ASSERT_TRUE(waitForServer(1));
    const RecordedRequest sent = m_server.requests().at(0);
    EXPECT_EQ(sent.path, "/qx_w_shopbuy");
    EXPECT_EQ(normalisedBody(sent.body), "Uid=10042&Cmd=1700&Goodsid=3&Count=2&" + kCommon);
    ASSERT_EQ(screen.bodies.size(), 1u) << "the reply goes to the caller";
    EXPECT_EQ(screen.bodies[0], served("shopbuy.xml"));
    EXPECT_EQ(trade()->GetConsumCount(), 0) << "the caller hands the reply back; the store keeps nothing yet";
}

TEST_F(StoreCatalogueTest, EachRequestSendsItsFieldsInOrderToItsPath)
{
    Receiver screen;
    struct Case {
        const char* name;
        std::function<void()> send;
        std::string path;
        std::string ownFields;
        bool overlay;
    };
    // The table index decides both the command and the name of the id field: 4 sends "Goodsid", 2
    // sends "Packageid", and 3 sends no id at all. Only using a consumable and recruiting put up
    // the loading overlay.
    const Case cases[] = {
        {"whole catalogue", [&] { trade()->LoadShopList(); }, "/qx_r_shoplist", "Uid=10042&Cmd=1600&", false},
        {"consumables", [&] { trade()->LoadShopListForConsume(); }, "/qx_r_shoplist", "Uid=10042&Cmd=1601&", false},
        {"gift pack", [&] { trade()->Purchase(6, 2, &screen, 1); }, "/qx_w_shopbuy",
         "Uid=10042&Cmd=1701&Packageid=6&Count=1&", false},
        {"other index: no id field", [&] { trade()->Purchase(6, 3, &screen, 1); }, "/qx_w_shopbuy",
         "Uid=10042&Cmd=1900&Count=1&", false},
        {"use 5", [&] { trade()->UseConsume(3, 5, &screen); }, "/qx_w_propuse", "Uid=10042&Cmd=1800&Goodsid=3&",
         true},
        {"use 6", [&] { trade()->UseConsume(5, 6, &screen); }, "/qx_w_propuse", "Uid=10042&Cmd=1801&Goodsid=5&",
         true},
        {"recruit", [&] { trade()->BuyPray(3, 1, &screen); }, "/qx_w_recruit", "Uid=10042&Cmd=1900&Type=3&Free=1&",
         true},
    };
    size_t sent = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // An overlay left by the case before would hide that this one did not open it, or make a
        // case without one fail.
        hub()->CloseLoadding();
        test.send();
        EXPECT_EQ(hub()->IsLoadingShown(), test.overlay);
        // Waiting after each send makes the last recorded request the one that belongs to this
        // case.
        ASSERT_TRUE(waitForServer(++sent));
        const RecordedRequest request = m_server.requests().back();
        EXPECT_EQ(request.path, test.path);
        EXPECT_EQ(normalisedBody(request.body), test.ownFields + kCommon);
    }
}

TEST_F(StoreCatalogueTest, ATableIndexOutsideTheCmdTableSendsNothing)
{
    Receiver screen;
    // The table has seven entries, so 7 is the first index past its end and -1 the last one before
    // its start.
    for (int index : {-1, 7, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(trade()->GetCMD(index), -1);
        trade()->Purchase(3, index, &screen, 1);
        trade()->UseConsume(3, index, &screen);
        EXPECT_FALSE(hub()->IsLoadingShown()) << "nothing is waited for";
    }
    const int table[] = {1600, 1601, 1701, 1900, 1700, 1800, 1801};
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(trade()->GetCMD(index), table[index]);
    // That nothing was sent cannot be waited for. A valid request is sent instead, and once it has
    // arrived the count must be 1, with none of the refused ones beside it.
    trade()->LoadShopList();
    ASSERT_TRUE(waitForServer(1));
    EXPECT_EQ(m_server.requestCount(), 1u) << "only the catalogue went out";
    EXPECT_TRUE(screen.bodies.empty());
}

TEST_F(StoreCatalogueTest, WithoutANetworkServiceEveryStoreRequestIsFreedAtOnce)
{
    Receiver screen;
    // The service is put back before the checks, so that whatever runs afterwards finds it again.
    CNetWork* network = Singleton<CNetWork>::s_instance;
    Singleton<CNetWork>::s_instance = nullptr;
    // It has to exist before the first request is made, as it records those destroyed from here
    // on. The four calls below make one request each.
    DestroyedRequests destroyed;
    trade()->LoadShopList();
    trade()->Purchase(3, 4, &screen, 1);
    trade()->UseConsume(3, 5, &screen);
    trade()->BuyPray(2, 0, &screen);
    Singleton<CNetWork>::s_instance = network;
    EXPECT_EQ(destroyed.destroyed.size(), 4u) << "nothing will ever complete them";
    EXPECT_EQ(m_server.requestCount(), 0u);
}

TEST_F(StoreCatalogueTest, TheWholeCatalogueFillsBothListsAndTheRecruitOffersOnce)
{
    EXPECT_EQ(trade()->GetStatus(), CTradeMgr::kStatusNotLoaded);
    load();
    // The second load shows that a catalogue replaces the lists: appending would give four packs
    // and six consumables.
    load();
    EXPECT_EQ(trade()->GetStatus(), CTradeMgr::kStatusLoaded);
    ASSERT_EQ(trade()->GetGiftPackCount(), 2) << "two catalogues in a row keep each pack once";
    ASSERT_EQ(trade()->GetConsumCount(), 3);
    // The expected values repeat what the served catalogue holds, so a change to that file has to
    // be made here as well.
    const Struct_Giftinfo first = gift(0);
    EXPECT_EQ(first.m_id, 1u);
    EXPECT_EQ(first.m_giftname, "Starter pack");
    EXPECT_EQ(first.m_icon, "gift_1");
    EXPECT_EQ(first.m_price_gold, 50u);
    EXPECT_EQ(first.m_price_silver, 0u);
    EXPECT_EQ(first.m_giftdesc, "A first gift");
    EXPECT_EQ(first.m_gifttype, 2u);
    EXPECT_FLOAT_EQ(first.m_para1, 1.5f);
    EXPECT_FLOAT_EQ(first.m_para2, 2.0f);
    EXPECT_FLOAT_EQ(first.m_para4, 4.25f);
    EXPECT_EQ(gift(1).m_price_silver, 900u);
    // Indexes start at 0, so the consumable with id 3 is found at index 2.
    const ConsumeInfo energy = consume(2);
    EXPECT_EQ(energy.m_id, 3u);
    EXPECT_EQ(energy.m_namestr, "Energy drink");
    EXPECT_EQ(energy.m_icon, "prop_3");
    EXPECT_EQ(energy.m_needgold, 10u);
    EXPECT_EQ(energy.m_needsilver, 0u);
    EXPECT_EQ(energy.m_consumedesc, "Energy");
    EXPECT_EQ(energy.m_consumetype, 3u);
    EXPECT_EQ(energy.m_bagnum, 2u);
    EXPECT_FLOAT_EQ(energy.m_para1, 35.0f);
    EXPECT_FLOAT_EQ(energy.m_para4, 0.5f);
    EXPECT_FLOAT_EQ(energy.m_para5, 0.0f);
    EXPECT_EQ(consume(1).m_needsilver, 500u);
    EXPECT_NE(CPlayerNinjaRecruitMgr::s_instance->GetNinjaRecruitByID(1), nullptr);
}

TEST_F(StoreCatalogueTest, TheConsumablesAloneLeaveTheStatusAndTheGiftPacks)
{
    // A reply under 1601 fills the consumables and nothing else, so a screen that needs the gift
    // packs cannot rely on it.
    load(false);
    EXPECT_EQ(trade()->GetStatus(), CTradeMgr::kStatusNotLoaded);
    EXPECT_EQ(trade()->GetGiftPackCount(), 0);
    EXPECT_EQ(trade()->GetConsumCount(), 3);
    EXPECT_EQ(CPlayerNinjaRecruitMgr::s_instance->GetNinjaRecruitByID(1), nullptr);
}

TEST_F(StoreCatalogueTest, AFailedWholeCatalogueSetsNotLoadedAndKeepsTheLists)
{
    // The three files stand for a reply that carries an error code, one that is not well formed
    // and one that is cut short.
    const char* failures[] = {"code101.xml", "malformed.xml", "truncated.xml"};
    for (const char* file : failures) {
        SCOPED_TRACE(file);
        // Every round begins with a good catalogue. Without it the second file would start from a
        // status that is already not loaded, and the check below would prove nothing.
        serveCatalogue("shoplist.xml");
        load();
        ASSERT_EQ(trade()->GetStatus(), CTradeMgr::kStatusLoaded);
        serveCatalogue(file);
        load();
        EXPECT_EQ(trade()->GetStatus(), CTradeMgr::kStatusNotLoaded);
        EXPECT_EQ(trade()->GetGiftPackCount(), 2);
        EXPECT_EQ(trade()->GetConsumCount(), 3);
        EXPECT_EQ(consume(2).m_namestr, "Energy drink");
    }
}

TEST_F(StoreCatalogueTest, AFailedConsumablesReplyEmptiesTheConsumablesUntilTheNext)
{
    load();
    // Only the consumables request is given the error here. Unlike a failed whole catalogue, which
    // keeps the old entries, this failure empties its list while the packs and the status stay.
    serveCatalogue("code101.xml", 1601);
    load(false);
    EXPECT_EQ(trade()->GetConsumCount(), 0);
    EXPECT_EQ(trade()->GetGiftPackCount(), 2);
    EXPECT_EQ(trade()->GetStatus(), CTradeMgr::kStatusLoaded);
    serveCatalogue("shoplist.xml", 1601);
    load(false);
    EXPECT_EQ(trade()->GetConsumCount(), 3);
}

TEST_F(StoreCatalogueTest, MissingListsAndOddValuesReadAsEmptyOrZero)
{
    // An accepted reply without any list is a success with empty lists, not a failure, so the
    // status still becomes loaded.
    serveCatalogue("shoplist_empty.xml");
    load();
    EXPECT_EQ(trade()->GetStatus(), CTradeMgr::kStatusLoaded) << "no \"shoplist\": empty lists";
    EXPECT_EQ(trade()->GetGiftPackCount(), 0);
    EXPECT_EQ(trade()->GetConsumCount(), 0);

    serveCatalogue("shoplist_sparse.xml");
    load();
    ASSERT_EQ(trade()->GetGiftPackCount(), 1);
    ASSERT_EQ(trade()->GetConsumCount(), 1);
    const Struct_Giftinfo pack = gift(0);
    EXPECT_EQ(pack.m_id, 4294967295u) << "past the limit stops at it";
    EXPECT_EQ(pack.m_giftname, "");
    EXPECT_EQ(pack.m_icon, "");
    EXPECT_EQ(pack.m_price_gold, 0u) << "not a number";
    EXPECT_FLOAT_EQ(pack.m_para1, 0.0f);
    const ConsumeInfo item = consume(0);
    EXPECT_EQ(item.m_id, 0u) << "negative";
    EXPECT_EQ(item.m_namestr, "");
    EXPECT_EQ(item.m_bagnum, 4294967295u);
}

TEST_F(StoreCatalogueTest, PositionsOutsideTheListsReadNothingAndWriteNothing)
{
    load();
    ConsumeInfo marker;
    // The same mark serves two checks: it must survive a read outside the list, and it must not
    // turn up in the list after a write outside it.
    marker.m_namestr = "untouched";
    Struct_Giftinfo giftMarker;
    giftMarker.m_giftname = "untouched";
    for (int index : {-1, 3, 1000}) {
        SCOPED_TRACE(index);
        ConsumeInfo info = marker;
        trade()->GetConsum(index, info);
        EXPECT_EQ(info.m_namestr, "untouched");
        EXPECT_FALSE(trade()->HasConsum(index));
        trade()->SetConsum(index, marker);
    }
    // There are two packs but three consumables, so here the first index outside is 2.
    for (int index : {-1, 2, 1000}) {
        Struct_Giftinfo pack = giftMarker;
        trade()->GetGift(index, pack);
        EXPECT_EQ(pack.m_giftname, "untouched") << index;
    }
    for (int index = 0; index < 3; ++index)
        EXPECT_NE(consume(index).m_namestr, "untouched");
    EXPECT_FALSE(trade()->HasConsum(0)) << "none held";
    // HasConsum takes an index from 0 while GetConsumItemCount takes a position from 1. Index 1 is
    // therefore position 2, of which four are held.
    EXPECT_TRUE(trade()->HasConsum(1));

    struct Count {
        int position;
        int held;
    };
    // Positions 0 and 4 lie on either side of the valid range 1 to 3 and read as 0, as does any
    // other outside it.
    for (const Count& count : {Count{0, 0}, Count{1, 0}, Count{2, 4}, Count{3, 2}, Count{4, 0}, Count{-5, 0}})
        EXPECT_EQ(trade()->GetConsumItemCount(count.position), count.held) << count.position;
    // The first two writes are outside the range and are dropped. The third changes position 1
    // alone, which the unchanged 4 and 2 beside it show.
    trade()->SetConsumItemCount(0, 9);
    trade()->SetConsumItemCount(4, 9);
    trade()->SetConsumItemCount(1, 7);
    EXPECT_EQ(trade()->GetConsumItemCount(1), 7);
    EXPECT_EQ(trade()->GetConsumItemCount(2), 4);
    EXPECT_EQ(trade()->GetConsumItemCount(3), 2);
    marker.m_id = 3;
    // SetConsum takes an index from 0 and replaces the whole entry, its name included.
    trade()->SetConsum(0, marker);
    EXPECT_EQ(consume(0).m_namestr, "untouched");
}

TEST_F(StoreCatalogueTest, APurchaseOfAConsumableCostsAndAddsToItsCount)
{
    // The catalogue must be loaded first, because it brings the entries whose counts a purchase
    // raises.
    load();
    player()->SetGold(100);
    player()->AddSilver(50);
    const std::string bought = served("shopbuy.xml");  // consumable 3, two of them, 20 gold
    EXPECT_EQ(trade()->UseGiftPackItem(bought), 1);
    EXPECT_EQ(player()->GetPlayerInfoData()->m_gold, 80);
    // Two were held and two are bought, which makes four; the price of 20 takes the gold from 100
    // to 80.
    EXPECT_EQ(trade()->GetConsumItemCount(3), 4);
    Struct_RetObj result;
    trade()->GetRetObj(result);
    EXPECT_EQ(result.m_retType, 1u);
    EXPECT_EQ(result.m_retID, 3u);
    EXPECT_EQ(result.m_retCount, 2u);
    EXPECT_EQ(result.m_costGold, 20u);

    // A consumable the catalogue does not hold changes no count.
    for (const char* id : {"0", "4", "4294967295"}) {
        SCOPED_TRACE(id);
        const std::string reply = std::string("<VELMORA code=\"0\"><retobj><type>1</type><id>") + id +
                                  "</id><count>5</count></retobj></VELMORA>";
        EXPECT_EQ(trade()->UseGiftPackItem(reply), 1);
        // These are the counts after the purchase above, and none of the three replies may move
        // them.
        const int held[] = {0, 4, 4};
        for (int position = 1; position <= 3; ++position)
            EXPECT_EQ(trade()->GetConsumItemCount(position), held[position - 1]);
    }
    // Each of the three replies takes the remembered 20 gold once more: 80 - 3 * 20 = 20.
    EXPECT_EQ(player()->GetPlayerInfoData()->m_gold, 20) << "without \"shopbuy\" the last costs apply again";
}

TEST_F(StoreCatalogueTest, AFailedPurchaseKeepsTheMessageAndChangesNothing)
{
    load();
    player()->SetGold(100);
    EXPECT_EQ(trade()->UseGiftPackItem(served("code101.xml")), 0);
    EXPECT_EQ(trade()->GetErrorMessage(), "not enough energy");
    for (const char* file : {"malformed.xml", "truncated.xml"}) {
        SCOPED_TRACE(file);
        // A reply that cannot be parsed gives 0 both for a purchase and for a use, before any gold
        // or count is touched.
        EXPECT_EQ(trade()->UseGiftPackItem(served(file)), 0);
        EXPECT_EQ(trade()->UseConsumeItem(served(file), 2), 0);
    }
    EXPECT_EQ(trade()->UseGiftPackItem(""), 0);
    EXPECT_EQ(player()->GetPlayerInfoData()->m_gold, 100);
    // The catalogue's own count of 2 is still there, so no part of the refused purchases was
    // added.
    EXPECT_EQ(trade()->GetConsumItemCount(3), 2);
}

TEST_F(StoreCatalogueTest, UsingAConsumableReplacesEnergyAndPkPointsUnlessZero)
{
    load();
    // This points at the live profile: the test sets its starting values through it and sees there
    // what each reply changed.
    CProfileData* profile = player()->GetPlayerInfoData();
    struct Case {
        const char* attributes;
        int energy;
        int pk;
        int silverGained;
        int left;
    };
    // Energy and fight points are replaced, so 12 becomes 35 and not 47, while a 0 leaves them
    // alone. Silver is added, and "left" becomes the new count. An attribute missing from
    // "propuse" reads as 0 and is not carried over: the last case keeps 3 although the one before
    // sent 7.
    const Case cases[] = {
        {"ap=\"35\" sp=\"0\" yinzi=\"120\" left=\"1\"", 35, 3, 120, 1},
        {"ap=\"0\" sp=\"7\" yinzi=\"0\" left=\"0\"", 12, 7, 0, 0},
        {"left=\"5\"", 12, 3, 0, 5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.attributes);
        profile->m_bodyvalue = 12;
        profile->m_fightcount = 3;
        // Silver is not set back between cases, so the gain is measured from the amount just
        // before the reply.
        const int silver = profile->m_silver;
        const std::string reply = std::string("<VELMORA code=\"0\"><propuse ") + test.attributes + "/></VELMORA>";
        EXPECT_EQ(trade()->UseConsumeItem(reply, 2), 1);
        EXPECT_EQ(profile->m_bodyvalue, test.energy);
        EXPECT_EQ(profile->m_fightcount, test.pk);
        EXPECT_EQ(profile->m_silver, silver + test.silverGained);
        // Index 2 in the use call and position 3 here are the same consumable.
        EXPECT_EQ(trade()->GetConsumItemCount(3), test.left);
    }
    // An index outside the list applies the currencies and no count.
    EXPECT_EQ(trade()->UseConsumeItem("<VELMORA code=\"0\"><propuse left=\"9\" ap=\"20\"/></VELMORA>", 3), 1);
    EXPECT_EQ(trade()->UseConsumeItem("<VELMORA code=\"0\"><propuse left=\"9\" ap=\"20\"/></VELMORA>", -1), 1);
    EXPECT_EQ(profile->m_bodyvalue, 20);
    // Both replies carried a 9 for an entry that does not exist, so it must not show up at any
    // position.
    for (int position = 1; position <= 3; ++position)
        EXPECT_NE(trade()->GetConsumItemCount(position), 9);
    // No "propuse": the last values again.
    profile->m_bodyvalue = 1;
    // The remembered values are ap 20 and left 9 from the replies above. They are now applied with
    // a valid index, so energy goes from 1 to 20 and position 1 gets the 9 that was dropped
    // before.
    EXPECT_EQ(trade()->UseConsumeItem("<VELMORA code=\"0\"/>", 0), 1);
    EXPECT_EQ(profile->m_bodyvalue, 20);
    EXPECT_EQ(trade()->GetConsumItemCount(1), 9);
    EXPECT_EQ(trade()->UseConsumeItem("<VELMORA code=\"7\" message=\"none left\"/>", 0), 0);
    EXPECT_EQ(trade()->GetErrorMessage(), "none left");
}

TEST_F(StoreCatalogueTest, AClosedStoreCellIsNeverCalled)
{
    auto screen = std::make_unique<Receiver>();
    m_server.addRoute(FakeRoute("/qx_w_shopbuy", FakeRoute::kAnyCmd, "shopbuy.xml", 200, 200));
    trade()->Purchase(3, 4, screen.get(), 2);
    // The screen is destroyed while its reply is still on the way, so this must stay between the
    // purchase and the wait. Calling it afterwards would use freed memory; the test passes by
    // getting through the wait without that.
    screen.reset();
    ASSERT_TRUE(waitForServer(1));
    EXPECT_EQ(trade()->GetConsumCount(), 0);
}

TEST(CTradeMgrKinds, EachKindNamesItsListAndPosition)
{
    struct Case {
        int kind;
        int list;
        int position;
    };
    // List 0 holds the consumables and list 1 the gift packs, with positions that do not follow
    // the kind's number. Kinds outside 0 to 9 write neither output.
    const Case cases[] = {
        {0, 0, 3}, {1, 0, 5}, {2, 0, 1}, {3, 1, 1}, {4, 1, 3}, {5, 1, 4}, {6, 1, 5}, {7, 1, 6}, {8, 1, 19}, {9, 1, 20},
        {-1, 42, 42}, {10, 42, 42},
    };
    for (const Case& test : cases) {
        // No row has 42 as its list or position, so finding it afterwards means the output was not
        // written.
        int list = 42;
        int position = 42;
        CTradeMgr::GetConsumableItemTypeAndIndex(test.kind, list, position);
        EXPECT_EQ(list, test.list) << test.kind;
        EXPECT_EQ(position, test.position) << test.kind;
    }
}

// Counts the dialog's callbacks.
class DialogCaller : public gx::GXObject {
public:
    void confirmed() { ++confirms; }
    void cancelled() { ++cancels; }
    int confirms = 0;
    int cancels = 0;
};

TEST_F(StoreCatalogueTest, TheBuyDialogOpensInTheHubWithItsKindAndCallbacks)
{
    // The caller is created with one reference, which the test owns and gives back at the end,
    // after both dialogs have called it.
    auto* caller = new DialogCaller();
    using Handler = void (gx::GXObject::*)();
    // Kind 0 is list 0 at position 3, which the dialog must report below. The casts to a GXObject
    // handler are valid because DialogCaller derives from that class, and the handler must then be
    // called on a DialogCaller.
    EXPECT_TRUE(trade()->ShowBuyDialog(0, caller, static_cast<Handler>(&DialogCaller::confirmed), caller,
                                       static_cast<Handler>(&DialogCaller::cancelled)));
    ASSERT_NE(hub()->GetDialogLayer(), nullptr);
    EXPECT_EQ(hub()->GetDialogLayer()->getZOrder(), 3);
    ASSERT_EQ(hub()->GetDialogLayer()->getChildrenCount(), 1u);
    auto* dialog = dynamic_cast<CDialogBuyItem*>(hub()->GetDialogLayer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), 3);
    EXPECT_EQ(dialog->GetList(), CTradeMgr::kListConsumables);
    EXPECT_EQ(dialog->GetPosition(), 3);
    EXPECT_EQ(dialog->retainCount(), 1u) << "the hub holds it alone";
    // Confirming calls the caller and also takes the dialog out of the hub's layer. The hub held
    // the only reference, so the pointer must not be used after this line.
    dialog->Confirm();
    EXPECT_EQ(caller->confirms, 1);
    EXPECT_EQ(hub()->GetDialogLayer()->getChildrenCount(), 0u);

    trade()->ShowBuyDialog(8, caller, static_cast<Handler>(&DialogCaller::confirmed), caller,
                           static_cast<Handler>(&DialogCaller::cancelled));
    // The second dialog is fetched afresh and is again the only child, since the first was
    // removed.
    dialog = dynamic_cast<CDialogBuyItem*>(hub()->GetDialogLayer()->getChildren()->objectAtIndex(0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetList(), CTradeMgr::kListGiftPacks);
    EXPECT_EQ(dialog->GetPosition(), 19);
    dialog->Cancel();
    EXPECT_EQ(caller->cancels, 1);
    // Cancelling runs its own callback alone; the one confirmation counted is still that of the
    // first dialog.
    EXPECT_EQ(caller->confirms, 1);
    caller->release();
}

}  // namespace
}  // namespace gxtest
