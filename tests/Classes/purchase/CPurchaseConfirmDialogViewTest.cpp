// The purchase count dialog in the hub: what it shows for each item, how
// far the count goes, what it reports, and its icon drawn centred.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/purchase/CPurchaseConfirmDialogView.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GXBReader/GXBICache.h"
#include "extensions/GXBReader/GXData.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/ScreenFixture.h"

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using gxtest::RGBA;

// One reported purchase. The comparison covers all three fields, so a whole list of reports can be
// checked in one expectation.
struct Bought {
    BUY_TYPE type;
    int id;
    int count;
    bool operator==(const Bought& other) const
    {
        return type == other.type && id == other.id && count == other.count;
    }
};

// A store cell: records what the dialog reports, and whether it was still open.
class Buyer : public CPurchaseConfirmDelegate {
public:
    void onBtnBuy(BUY_TYPE type, int id, int count) override
    {
        bought.push_back({type, id, count});
        // The parent is read during the call because the dialog closes straight afterwards.
        // Without a dialog set the flag stays false.
        openDuringCall = dialog && dialog->getParent() != nullptr;
    }
    std::vector<Bought> bought;
    CPurchaseConfirmDialogView* dialog = nullptr;
    bool openDuringCall = false;
};

// An item with the given prices per unit. A price of 0 means that the currency is not asked for,
// and two zeros make an item without a price.
ConsumeInfo consumable(uint32_t id, uint32_t gold, uint32_t silver)
{
    ConsumeInfo info;
    info.m_id = id;
    info.m_namestr = "Energy pill";
    info.m_needgold = gold;
    info.m_needsilver = silver;
    return info;
}

Struct_Giftinfo giftPack(uint32_t id, uint32_t gold, uint32_t silver)
{
    Struct_Giftinfo info;
    info.m_id = id;
    info.m_giftname = "Ninja box";
    info.m_price_gold = gold;
    info.m_price_silver = silver;
    return info;
}

// Opens the dialog in a real hub and works it by taps at the places where its nodes are drawn. The
// helpers look nodes up by their outlet names in the dialog opened last.
class PurchaseDialogTest : public screentest::ScreenTest {
protected:
    void SetUp() override
    {
        // Read from the bundle: the hub's files, and the dialog's own file
        // under its full path. In the byte cache before the count of live objects.
        for (const char* file : {"animations/morvikaloading.ccbi", "MainMenu.ccbi", "animations/TipDlgView.ccbi",
                                 "dlg_ui/TimeOutDialogView.ccbi", "dlg_ui/NoTouchTimeOutDialogView.ccbi",
                                 "sub_ui/LoadingView.ccbi", "sub_ui/DefaultMainMenu.ccbi"})
            cacheBundleFile(file, file);
        cacheBundleFile(kDialogFile, bundleDialogPath().c_str());
        ScreenTest::SetUp();
        makeHub();
    }
    static constexpr const char* kDialogFile = "store/PurchaseConfirmDialogView.ccbi";
    static std::string bundleDialogPath() { return std::string(VELMORA_BUNDLE_DIR) + kDialogFile; }
    static void cacheBundleFile(const char* file, const char* name)
    {
        // The cache outlives a test, so a file is read from disk once and later calls for the same
        // name return here.
        if (GXBICache::Instance()->GetData(name))
            return;
        std::ifstream in(std::string(VELMORA_BUNDLE_DIR) + file, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto* data = new gx::extension::GXData(bytes.data(), bytes.size());
        GXBICache::Instance()->AddData(name, data);
        // Gives back the reference from new, leaving the data to the cache.
        data->release();
    }
    // Sets the balances directly in the player model. Call it before opening a dialog, as the
    // tests do, because the highest count depends on them.
    void hold(int gold, int silver)
    {
        CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_gold = gold;
        CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_silver = silver;
    }
    // Made the way the store cell makes it, then in the hub.
    CPurchaseConfirmDialogView* open(BUY_TYPE type, const ConsumeInfo& consume, Buyer* buyer = nullptr)
    {
        CPurchaseConfirmDialogView* d = new CPurchaseConfirmDialogView();
        d->SetDelegate(buyer);
        d->SetConsume(consume);
        d->SetBuyType(type);
        return show(d, buyer);
    }
    // Like open, but with the gift pack in place of the consumable. The item and the buy type are
    // both set before show runs init, which fills the dialog from them.
    CPurchaseConfirmDialogView* openGiftPack(const Struct_Giftinfo& pack, Buyer* buyer = nullptr)
    {
        CPurchaseConfirmDialogView* d = new CPurchaseConfirmDialogView();
        d->SetDelegate(buyer);
        d->SetGiftPack(pack);
        d->SetBuyType(BUY_TYPE_GIFTPACK);
        return show(d, buyer);
    }
    CPurchaseConfirmDialogView* show(CPurchaseConfirmDialogView* d, Buyer* buyer)
    {
        // The buyer needs the dialog to see whether it is still open when the report comes.
        if (buyer)
            buyer->dialog = d;
        EXPECT_TRUE(d->init());
        hub->AddDialog(d, 3);
        // From here the hub's dialog layer keeps the dialog alive. The fixture's pointer does not
        // own it and moves on to the next dialog opened.
        d->release();
        dialog = d;
        return d;
    }
    // Half the content size is the middle in the node's own coordinates, which is then turned into
    // the world position a touch needs. A missing node fails the test and gives a point off the
    // screen, so the tap that follows hits nothing and the test can go on.
    gx::GXPoint centreOf(const char* name)
    {
        gx::GXNode* node = dialog->GetNode(name);
        EXPECT_NE(node, nullptr) << name;
        if (!node)
            return gx::GXPoint(-100, -100);
        const gx::GXSize size = node->getContentSize();
        return node->convertToWorldSpace(gx::GXPoint(size.width / 2, size.height / 2));
    }
    void tapNode(const char* name)
    {
        const gx::GXPoint p = centreOf(name);
        tap(p.x, p.y);
    }
    // A missing node, or one that is no label, gives a marker text, so the comparison fails with a
    // readable message instead of a crash.
    std::string text(const char* name)
    {
        auto* label = dynamic_cast<gx::GXLabelTTF*>(dialog->GetNode(name));
        return label ? label->getString() : "<no label>";
    }
    // The field is absent for gift packs and for an unset buy type, hence the check.
    std::string count() { return dialog->GetCountField() ? dialog->GetCountField()->getString() : "<no field>"; }
    // Tells whether the sprite shows the named frame. A frame that is not in the cache counts as
    // not shown, so an unloaded sheet fails the test too.
    bool shows(const char* name, const char* frame)
    {
        auto* sprite = dynamic_cast<gx::GXSprite*>(dialog->GetNode(name));
        gx::GXSpriteFrame* wanted = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        return sprite && wanted && sprite->isFrameDisplayed(wanted);
    }
    bool isOpen() const { return dialog->getParent() != nullptr; }

    CPurchaseConfirmDialogView* dialog = nullptr;
};

TEST_F(PurchaseDialogTest, GoldCountsUpToWhatTheGoldPays)
{
    hold(95, 0);
    // The item has both prices, and gold wins: the cost and the icon are in gold, and the 7 silver
    // plays no part. Of 95 gold, 4 units of 20 can be paid and 15 is left over.
    open(BUY_TYPE_CONSUME, consumable(1, 20, 7));
    EXPECT_TRUE(dialog->GetNode("node_showcount")->isVisible());
    EXPECT_TRUE(shows("sprite_buytype", "shop_consume"));
    EXPECT_TRUE(shows("sprite_iconframe", "com_gold_icon"));
    EXPECT_EQ(text("label_buyname"), "Energy pill");
    EXPECT_EQ(dialog->GetMaxCount(), 4);
    EXPECT_EQ(count(), "1");
    EXPECT_EQ(text("label_cost"), "20");
    ASSERT_NE(dialog->GetCountField(), nullptr);
    EXPECT_EQ(dialog->GetCountField()->getParent(), dialog->GetNode("node_showcount"));
    EXPECT_EQ(dialog->GetCountField()->getZOrder(), 1);
    EXPECT_EQ(dialog->GetCountField()->getMaxCharCount(), 10);
    // Each direction ends with one tap too many, which must leave both the count and the cost as
    // they are: 4 and 80 at the top, 1 and 20 at the bottom.
    const struct { const char* button; const char* count; const char* cost; } steps[] = {
        {"ctrl_inc", "2", "40"}, {"ctrl_inc", "3", "60"}, {"ctrl_inc", "4", "80"}, {"ctrl_inc", "4", "80"},
        {"ctrl_dec", "3", "60"}, {"ctrl_dec", "2", "40"}, {"ctrl_dec", "1", "20"}, {"ctrl_dec", "1", "20"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " to " + step.count);
        tapNode(step.button);
        EXPECT_EQ(count(), step.count);
        EXPECT_EQ(text("label_cost"), step.cost);
    }
}

TEST_F(PurchaseDialogTest, ASilverPriceShowsTheSilverIconAndItsCost)
{
    hold(0, 1200);
    // A gold price of 0 makes silver the currency. 1200 pays for 2 units of 500, so the second tap
    // below changes nothing.
    open(BUY_TYPE_CONSUME, consumable(2, 0, 500));
    EXPECT_EQ(text("label_cost"), "500");
    EXPECT_TRUE(shows("sprite_iconframe", "com_silver_icon"));
    EXPECT_EQ(dialog->GetMaxCount(), 2);
    tapNode("ctrl_inc");
    tapNode("ctrl_inc");
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(text("label_cost"), "1000");
}

TEST_F(PurchaseDialogTest, WhatCannotBePaidForKeepsTheCountAtOne)
{
    // Each case gives a maximum of 0 for another reason: 10 of 20 gold and 499 of 500 silver fall
    // short of one unit, a debt must not turn into a negative count, and a missing price must not
    // be divided by.
    const struct { const char* name; int gold; int silver; uint32_t goldPrice; uint32_t silverPrice; const char* cost; } cases[] = {
        {"gold short of one unit", 10, 5000, 20, 0, "20"},
        {"silver short of one unit", 5000, 499, 0, 500, "500"},
        {"a debt", -100, 0, 20, 0, "20"},
        {"no price at all", 5000, 5000, 0, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold(c.gold, c.silver);
        Buyer buyer;
        open(BUY_TYPE_CONSUME, consumable(1, c.goldPrice, c.silverPrice), &buyer);
        EXPECT_EQ(dialog->GetMaxCount(), 0);
        tapNode("ctrl_inc");
        EXPECT_EQ(count(), "1");
        EXPECT_EQ(text("label_cost"), c.cost);
        // A maximum of 0 limits the increase button but does not block the purchase: one unit is
        // still reported.
        tapNode("ctrl_purchase");
        EXPECT_EQ(buyer.bought, (std::vector<Bought>{{BUY_TYPE_CONSUME, 1, 1}})) << "the server decides";
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(PurchaseDialogTest, ConfirmReportsTheCountThenCloses)
{
    hold(95, 0);
    Buyer buyer;
    open(BUY_TYPE_CONSUME, consumable(1, 20, 0), &buyer);
    tapNode("ctrl_inc");
    tapNode("ctrl_inc");
    tapNode("ctrl_purchase");
    // The count starts at 1 and two taps raise it to 3, which the gold still covers at 60 of 95.
    EXPECT_EQ(buyer.bought, (std::vector<Bought>{{BUY_TYPE_CONSUME, 1, 3}}));
    EXPECT_TRUE(buyer.openDuringCall) << "reported before it closes";
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(hub->GetDialogLayer()->getChildrenCount(), 0u);
}

TEST_F(PurchaseDialogTest, AGiftPackConfirmsOneWithItsCountHidden)
{
    // The gold would pay for 10 packs, so it is the kind of item and not the balance that keeps
    // the count at one.
    hold(500, 0);
    Buyer buyer;
    openGiftPack(giftPack(9, 50, 0), &buyer);
    EXPECT_FALSE(dialog->GetNode("node_showcount")->isVisible());
    EXPECT_EQ(dialog->GetCountField(), nullptr);
    EXPECT_TRUE(shows("sprite_buytype", "shop_gift"));
    EXPECT_TRUE(shows("sprite_iconframe", "com_gold_icon"));
    EXPECT_EQ(text("label_buyname"), "Ninja box");
    EXPECT_EQ(text("label_cost"), "50");
    tapNode("ctrl_inc");
    EXPECT_EQ(text("label_cost"), "50") << "a hidden button takes no tap";
    // Calls the handler past the hidden button. It has to cope with the missing count field and
    // leave the cost alone.
    dialog->onBtnInc(nullptr, 0);
    EXPECT_EQ(text("label_cost"), "50") << "nor does its handler count";
    tapNode("ctrl_purchase");
    EXPECT_EQ(buyer.bought, (std::vector<Bought>{{BUY_TYPE_GIFTPACK, 9, 1}}));
    EXPECT_FALSE(isOpen());
}

TEST_F(PurchaseDialogTest, CancelCloseAndAMissingDelegateOnlyClose)
{
    hold(95, 0);
    // The last case presses purchase with no delegate set: the dialog has no one to report to and
    // must still close.
    const struct { const char* button; bool withBuyer; } cases[] = {
        {"ctrl_cancel", true}, {"ctrl_close", true}, {"ctrl_purchase", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Buyer buyer;
        open(BUY_TYPE_CONSUME, consumable(1, 20, 0), c.withBuyer ? &buyer : nullptr);
        tapNode(c.button);
        EXPECT_TRUE(buyer.bought.empty());
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(PurchaseDialogTest, AnUnsetBuyTypeShowsAndReportsNothing)
{
    hold(95, 0);
    Buyer buyer;
    // The item is filled in, yet without a buy type neither its name nor its price may appear, and
    // purchase closes without a report.
    open(BUY_TYPE_NONE, consumable(1, 20, 0), &buyer);
    EXPECT_EQ(text("label_cost"), "-");
    EXPECT_EQ(text("label_buyname"), "-");
    EXPECT_EQ(dialog->GetCountField(), nullptr);
    tapNode("ctrl_purchase");
    EXPECT_TRUE(buyer.bought.empty());
    EXPECT_FALSE(isOpen());
}

TEST_F(PurchaseDialogTest, ACountFieldOfOtherTextReadsWithoutOverflow)
{
    hold(95, 0);
    // Text that is no number reads as 0: increase makes it 1, while decrease finds nothing to take
    // away and leaves the text, so 0 is reported. 9999999999 reads as 2147483647, the largest int.
    // Decrease makes that 2147483646, and its cost, 20 times as much, needs more than 32 bits.
    // Increase finds it above the maximum of 4 and changes nothing, so the text stays and the
    // limit is reported.
    const struct { const char* typed; const char* button; const char* count; const char* cost; int reported; } cases[] = {
        {"abc", "ctrl_inc", "1", "20", 1},
        {"abc", "ctrl_dec", "abc", "20", 0},
        {"9999999999", "ctrl_dec", "2147483646", "42949672920", 2147483646},
        {"9999999999", "ctrl_inc", "9999999999", "20", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " then " + c.button);
        Buyer buyer;
        open(BUY_TYPE_CONSUME, consumable(1, 20, 0), &buyer);
        // Sets the text directly, so the label keeps the cost of one unit until a button works it
        // out again.
        dialog->GetCountField()->setString(c.typed);
        tapNode(c.button);
        EXPECT_EQ(count(), c.count);
        EXPECT_EQ(text("label_cost"), c.cost);
        tapNode("ctrl_purchase");
        EXPECT_EQ(buyer.bought, (std::vector<Bought>{{BUY_TYPE_CONSUME, 1, c.reported}}));
    }
}

TEST_F(PurchaseDialogTest, HoldingIncreaseRepeatsEveryFifteenHundredthsUntilTheMaximum)
{
    hold(95, 0);
    open(BUY_TYPE_CONSUME, consumable(1, 20, 0));
    const gx::GXPoint inc = centreOf("ctrl_inc");
    press(1, inc.x, inc.y);
    std::vector<int> changedAt;
    std::string last = count();
    // At 60 frames a second 0.15 s is 9 frames, so the changes are due near frames 9, 18 and 27.
    // The 120 frames leave time for many more repeats, which shows that the maximum stops them.
    for (int i = 1; i <= 120; ++i) {
        frame();
        if (count() != last) {
            changedAt.push_back(i);
            last = count();
        }
    }
    // The finger leaves at a corner away from the button, so the repeat must also end when the
    // touch is lifted outside it.
    lift(1, 1, 1);
    ASSERT_EQ(changedAt.size(), 3u) << "2, 3 and 4, then the maximum holds";
    for (size_t i = 0; i < changedAt.size(); ++i)
        EXPECT_NEAR(changedAt[i], 9 * static_cast<int>(i + 1), 1) << "0.15 s apart";
    EXPECT_EQ(count(), "4");
    EXPECT_EQ(text("label_cost"), "80");
    frame(30);
    EXPECT_EQ(count(), "4") << "released, it repeats no more";
}

TEST_F(PurchaseDialogTest, TheIconIsDrawnCentredInItsSlot)
{
    hold(95, 0);
    // The two kinds use different ids and colours, so an icon looked up in the wrong table would
    // not give the expected centre.
    const struct { const char* name; bool gift; uint32_t id; RGBA centre; } cases[] = {
        {"consumable", false, 1, RGBA{255, 0, 0, 255}},
        {"gift pack", true, 9, RGBA{0, 0, 255, 255}},
    };
    const RGBA slot{128, 128, 128, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.gift)
            openGiftPack(giftPack(c.id, 50, 0));
        else
            open(BUY_TYPE_CONSUME, consumable(c.id, 20, 0));
        ASSERT_EQ(dialog->GetNode("sprite_icon")->getChildrenCount(), 1u);
        const std::vector<RGBA> image = draw();
        // The 16-point slot spans 4 to 19 both ways around (12, 52); the icon 8 to 15 and 48 to 55.
        for (int x : {8, 12, 15})
            EXPECT_EQ(at(image, x, 52), c.centre) << x;
        for (int y : {48, 55})
            EXPECT_EQ(at(image, 12, y), c.centre) << y;
        // These points lie in the slot on either side of the icon, and 7 and 16 touch its edges.
        // An icon off by a single point would cover one of them and bare the opposite edge.
        for (int x : {5, 7, 16, 18})
            EXPECT_EQ(at(image, x, 52), slot) << x;
        for (int y : {45, 47, 56, 58})
            EXPECT_EQ(at(image, 12, y), slot) << y;
        // Removed here without a button, so that the next case is drawn without this dialog.
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(PurchaseDialogTest, NoIconWithoutItsRowSheetOrFrame)
{
    hold(95, 0);
    // Each id breaks the lookup at another step: 77 has no row, 3 has no sheet, and the sheet of 2
    // lacks the frame.
    const struct { const char* name; uint32_t id; } cases[] = {
        {"sheet without the frame", 2}, {"no sheet", 3}, {"no row", 77},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(BUY_TYPE_CONSUME, consumable(c.id, 20, 0));
        EXPECT_EQ(dialog->GetNode("sprite_icon")->getChildrenCount(), 0u);
        // A missing icon must not stop the rest of the dialog from being filled.
        EXPECT_EQ(text("label_cost"), "20");
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(PurchaseDialogTest, ItsOwnSheetGoesWithIt)
{
    hold(95, 0);
    open(BUY_TYPE_CONSUME, consumable(1, 20, 0));
    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    // Shows that opening loaded the frame. Otherwise the check at the end would pass without
    // proving anything.
    EXPECT_NE(frames->spriteFrameByName("icon_slot"), nullptr);
    dialog->removeFromParentAndCleanup(true);
    // Removal alone may leave the dialog waiting in the release pool. Its frames are looked up
    // after the pool is emptied.
    drainPool();
    EXPECT_EQ(frames->spriteFrameByName("icon_slot"), nullptr);
}

// Records the outlets and handlers a UI file names.
class Names : public gx::GXObject,
              public gx::extension::GXBSelectorResolver,
              public gx::extension::GXBMemberVariableAssigner {
public:
    void onAny(gx::GXObject*, unsigned int) {}
    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject*, const char* name) override
    {
        menuHandlers.insert(name);
        return nullptr;
    }
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject*, const char* name) override
    {
        handlers.insert(name);
        // Hands back a handler that does nothing, so the control has something to be connected to
        // while its name is recorded.
        return static_cast<gx::extension::SEL_GXControlHandler>(&Names::onAny);
    }
    bool onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode*) override
    {
        outlets.insert(name);
        return true;
    }
    std::set<std::string> outlets;
    std::set<std::string> handlers;
    std::set<std::string> menuHandlers;
};

TEST_F(PurchaseDialogTest, TheBundlesFileHasEveryOutletAndHandler)
{
    Names names;
    uifile::Read read = uifile::ReadFile(bundleDialogPath().c_str(), &names, &names, &names, uifile::ScreenSize());
    ASSERT_NE(read.root, nullptr);
    // Whole sets are compared, so an extra name in the file fails the test just as a missing one
    // does.
    EXPECT_EQ(names.outlets, (std::set<std::string>{"ctrl_cancel", "ctrl_close", "ctrl_count", "ctrl_dec", "ctrl_inc",
                                                    "ctrl_purchase", "label_buyname", "label_cost", "node_showcount",
                                                    "sprite_buytype", "sprite_icon", "sprite_iconframe"}));
    EXPECT_EQ(names.handlers,
              (std::set<std::string>{"BtnCancel", "BtnClose", "BtnDec", "BtnInc", "BtnPurchase"}));
    EXPECT_TRUE(names.menuHandlers.empty());
    EXPECT_EQ(read.sheets, (std::set<std::string>{"ccbResources/normal_dlg_bk.plist", "store/purchase_res.plist"}));
    // The file was read without a dialog that would clear up after itself, so the test removes the
    // frames of its sheets.
    uifile::RemoveFrames(read.sheets, uifile::IsDialogResident);
}

}  // namespace
