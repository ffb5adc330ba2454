// The store cell: the purchase count dialog it opens and the purchase it
// sends for what the player confirms there.
#include "Classes/home/CItemView.h"
#include "Classes/purchase/CPurchaseConfirmDialogView.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/purchase/StoreFixture.h"

#include <string>

namespace gxtest {
namespace {

// Checks the store cell from both ends: a test calls the cell or its dialog directly, then looks
// at the hub's dialog layer, the loading overlay and the request body the server recorded. The
// cell and the hub each hold a reference to an open dialog, so either may go first, and the retain
// counts show who still holds it. The fixture owns one reference to the cell from SetUp to
// TearDown.
class ItemViewTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        cell = new CItemView();
    }
    void TearDown() override
    {
        // A test that closes the cell itself sets the pointer to null, which keeps it from being
        // released twice here.
        if (cell)
            cell->release();
        StoreTest::TearDown();
    }
    // Null unless the layer holds exactly one child, so a stray second dialog fails the caller's
    // check just as a missing one does.
    CPurchaseConfirmDialogView* shownDialog() const
    {
        gx::GXNode* layer = hub()->GetDialogLayer();
        if (!layer || layer->getChildrenCount() != 1)
            return nullptr;
        return dynamic_cast<CPurchaseConfirmDialogView*>(layer->getChildren()->objectAtIndex(0));
    }

    CItemView* cell = nullptr;
};

TEST_F(ItemViewTest, EachItemOpensTheCountDialogAndItsConfirmSendsThePurchase)
{
    ConsumeInfo consume;
    consume.m_id = 3;
    consume.m_needsilver = 100;  // bought by count whatever prices it
    Struct_Giftinfo pack;
    pack.m_id = 6;
    pack.m_price_gold = 50;
    const struct { const char* name; bool gift; std::string fields; } cases[] = {
        {"consumable", false, "Uid=10042&Cmd=1700&Goodsid=3&Count=1&"},
        {"gift pack", true, "Uid=10042&Cmd=1701&Packageid=6&Count=1&"},
    };
    // A running total: the server's log is not cleared between the cases, so the second case waits
    // for the second request.
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.gift)
            cell->ShowPurchaseConfirm(pack);
        else
            cell->ShowPurchaseConfirm(consume);
        CPurchaseConfirmDialogView* dialog = shownDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog, cell->GetPurchaseConfirm());
        EXPECT_EQ(dialog->getZOrder(), 3);
        EXPECT_EQ(dialog->retainCount(), 2u) << "the hub's and the cell's";
        // Confirming with the count left as it opened sends Count=1 for both kinds.
        dialog->onBtnPurchase(nullptr, 0);
        EXPECT_EQ(hub()->GetDialogLayer()->getChildrenCount(), 0u);
        EXPECT_TRUE(hub()->IsLoadingShown());
        ASSERT_TRUE(waitForServer(++sent));
        const RecordedRequest request = m_server.requests().back();
        EXPECT_EQ(request.path, "/qx_w_shopbuy");
        EXPECT_EQ(normalisedBody(request.body), c.fields + kCommon);
        EXPECT_FALSE(hub()->IsLoadingShown()) << "the reply closes the overlay";
    }
}

TEST_F(ItemViewTest, OnlyAGiftPackOrACountOfAtLeastOneIsSent)
{
    // The count matters for consumables only: a pack asked for with 5 still goes out as Count=1.
    // Empty fields mark the cases in which nothing may be sent.
    const struct { const char* name; BUY_TYPE type; int count; std::string fields; } cases[] = {
        {"gift pack, any count", BUY_TYPE_GIFTPACK, 5, "Uid=10042&Cmd=1701&Packageid=6&Count=1&"},
        {"consumables by count", BUY_TYPE_CONSUME, 2, "Uid=10042&Cmd=1700&Goodsid=6&Count=2&"},
        {"no consumable", BUY_TYPE_CONSUME, 0, ""},
        {"a negative count", BUY_TYPE_CONSUME, -3, ""},
        {"no buy type", BUY_TYPE_NONE, 1, ""},
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell->onBtnBuy(c.type, 6, c.count);
        if (c.fields.empty()) {
            EXPECT_FALSE(hub()->IsLoadingShown());
            // Without settling first, an unchanged count could simply mean that a request was
            // still on its way.
            EXPECT_TRUE(settle());
            EXPECT_EQ(m_server.requestCount(), sent);
            continue;
        }
        EXPECT_TRUE(hub()->IsLoadingShown());
        ASSERT_TRUE(waitForServer(++sent));
        EXPECT_EQ(normalisedBody(m_server.requests().back().body), c.fields + kCommon);
    }
}

TEST_F(ItemViewTest, ADialogLeftOpenByAClosedCellReportsToNoOne)
{
    ConsumeInfo consume;
    consume.m_id = 3;
    cell->ShowPurchaseConfirm(consume);
    CPurchaseConfirmDialogView* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    // The cell gives up its reference as it goes, so the count drops from 2 to 1, and the dialog
    // lives on under the hub alone.
    cell->release();
    cell = nullptr;
    EXPECT_EQ(dialog->retainCount(), 1u);
    dialog->onBtnPurchase(nullptr, 0);
    EXPECT_EQ(hub()->GetDialogLayer()->getChildrenCount(), 0u);
    EXPECT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), 0u);
    EXPECT_FALSE(hub()->IsLoadingShown());
}

TEST_F(ItemViewTest, ASecondDialogReplacesTheCellsReference)
{
    ConsumeInfo consume;
    consume.m_id = 3;
    cell->ShowPurchaseConfirm(consume);
    CPurchaseConfirmDialogView* first = cell->GetPurchaseConfirm();
    // This reference keeps the first dialog alive once it has left both the layer and the cell;
    // the calls on it below depend on that.
    first->retain();
    first->onBtnClose(nullptr, 0);
    cell->ShowPurchaseConfirm(consume);
    EXPECT_NE(cell->GetPurchaseConfirm(), first);
    EXPECT_EQ(first->retainCount(), 1u) << "only this test holds the first";
    first->onBtnPurchase(nullptr, 0);
    EXPECT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), 0u) << "the first reports to no one";
    first->release();
}

}  // namespace
}  // namespace gxtest
