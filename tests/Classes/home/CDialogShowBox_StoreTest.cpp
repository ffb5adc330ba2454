// The store's card pop-up: one box for the card it was given, what it shows
// by card type, its opening, the screen below hidden and shown again, and
// the store's music restored when it closes in silence.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/home/CDialogShowBox_Store.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/home/StoreScreenFixture.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>

namespace storetest {
namespace {

// Adds the mark fragments manager to the store fixture and puts pop-ups straight on the hub,
// without a purchase. The tests set the card's fields themselves and read the result from the
// pop-up's named nodes.
class StorePopupTest : public StoreScreenTest {
protected:
    void SetUp() override
    {
        StoreScreenTest::SetUp();
        CPlayerMarkFragmentsMgr::s_instance = new CPlayerMarkFragmentsMgr();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the manager goes last, so that whatever the base fixture takes
        // down can still reach it.
        StoreScreenTest::TearDown();
        gxtest::dropInstance(CPlayerMarkFragmentsMgr::s_instance);
    }
    // The card in the player model and its pop-up on the hub, entered.
    CDialogShowBox_Store* popUp(const CardNetData& card)
    {
        // The pop-up receives only the net data and looks the card up in the player model by it,
        // so the card has to be there first. One that is missing gives a box without details.
        CPlayerDataMgr::s_instance->AddObjFromNetCardData(card);
        auto* popup = new CDialogShowBox_Store();
        // The card is set before init, so that the box is built knowing which card it shows.
        popup->SetData(card);
        popup->init();
        hub->addChild(popup, 6);
        // The hub holds the pop-up from here on. The returned pointer is borrowed and good only
        // until the pop-up is removed.
        popup->release();
        frame(2);
        return popup;
    }
    static CardNetData cardOf(int type, int dataId, int guid)
    {
        CardNetData card;
        card.m_type = type;
        card.m_dataid = dataId;
        card.m_guid = guid;
        card.m_level = 0;
        return card;
    }
    static bool shown(CDialogShowBox_Store* popup, const char* name)
    {
        gx::GXNode* node = popup->GetNode(name);
        return node && node->isVisible();
    }
    // Counts the visible ones among the five star sprites; a star whose node is missing counts as
    // not shown.
    int stars(CDialogShowBox_Store* popup)
    {
        int count = 0;
        for (int star = 1; star <= 5; ++star)
            count += shown(popup, ("sprite_star" + std::to_string(star)).c_str()) ? 1 : 0;
        return count;
    }
    // Compares the frame on display with the cached frame of that name; a node that is not a
    // sprite gives false.
    static bool showsFrame(gx::GXNode* node, const char* frame)
    {
        auto* sprite = dynamic_cast<gx::GXSprite*>(node);
        return sprite && sprite->isFrameDisplayed(gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
    }
};

TEST_F(StorePopupTest, EachCardTypeShowsItsKindValuesAndStars)
{
    // Equipment fills only one value row, the attack row. An armour's defence and an accessory's
    // chakra appear in that same row, and the icon beside it is swapped to say which value it is.
    // A star count of -1 means the stars are not checked.
    const struct {
        const char* name;
        CardNetData card;
        const char* kind;
        bool attack, defence, chakra;
        const char* attackIcon;  // null: the file's own
        int stars;
    } cases[] = {
        {"a ninja", cardOf(1, 2, 7001), "Ninja", true, true, true, nullptr, -1},
        {"a weapon, quality 1", cardOf(2, 1, 7002), "Weapon", true, false, false, nullptr, 1},
        {"an armour: its defence", cardOf(2, 2, 7003), "Armour", true, false, false, "com_defense_icon", 2},
        {"an accessory, quality 3: its chakra", cardOf(2, 3, 7004), "Accessory", true, false, false, "com_text_chakra", 3},
        {"an accessory, quality 5", cardOf(2, 6, 7005), "Accessory", true, false, false, "com_text_chakra", 5},
        {"a ninjutsu: its maxima", cardOf(4, 3, 7006), "Ninjutsu", true, true, false, nullptr, -1},
        {"a mark", cardOf(3, 1, 7007), "Mark", false, false, false, nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogShowBox_Store* popup = popUp(c.card);
        EXPECT_EQ(textOf(popup->GetNode("label_cardtype")), c.kind);
        EXPECT_NE(textOf(popup->GetNode("label_cardname")), "-");
        EXPECT_EQ(shown(popup, "label_attackval"), c.attack);
        EXPECT_EQ(shown(popup, "label_defenseval"), c.defence);
        EXPECT_EQ(shown(popup, "label_charalaval"), c.chakra);
        if (c.attackIcon) {
            EXPECT_TRUE(showsFrame(popup->GetNode("sprite_attackicon"), c.attackIcon));
        }
        if (c.stars >= 0) {
            EXPECT_EQ(stars(popup), c.stars);
        }
        // A ninja's attack is written as two numbers joined by two dashes, a ninjutsu's as its
        // maximum alone.
        if (c.card.m_type == 1) {
            EXPECT_NE(textOf(popup->GetNode("label_attackval")).find("--"), std::string::npos) << "a range";
        }
        if (c.card.m_type == 4) {
            EXPECT_EQ(textOf(popup->GetNode("label_attackval")).find("--"), std::string::npos) << "a plain number";
        }
        EXPECT_EQ(popup->GetNode("node_icon")->getChildrenCount(), 1u) << "its picture";
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(StorePopupTest, AFragmentShowsItsMarkWithoutStarsAndAnUnknownCardNoDetails)
{
    // The fragment is in its own manager before the pop-up asks for it; the card passed along has
    // guid 0.
    CPlayerMarkFragmentsMgr::s_instance->AddFragment(1);
    CDialogShowBox_Store* fragment = popUp(cardOf(5, 1, 0));
    EXPECT_EQ(textOf(fragment->GetNode("label_cardtype")), "Mark fragment");
    EXPECT_EQ(stars(fragment), 0);
    EXPECT_FALSE(shown(fragment, "label_attackval"));
    fragment->removeFromParentAndCleanup(true);
    const struct { const char* name; CardNetData card; } cases[] = {
        {"data id 0", cardOf(1, 0, 0)},
        {"type 0", cardOf(0, 2, 7101)},
        {"type 6", cardOf(6, 2, 7102)},
        {"not in the model", cardOf(2, 4, 999999)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand, because popUp would first add the card to the player model, and the last
        // row needs one that is not there.
        auto* popup = new CDialogShowBox_Store();
        popup->SetData(c.card);
        popup->init();
        hub->addChild(popup, 6);
        popup->release();
        EXPECT_EQ(textOf(popup->GetNode("label_cardname")), "") << "the box without details, and without stand-in texts";
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(StorePopupTest, TheFirstTapAfterTheOpeningClosesItAndTheStoreBelowReturns)
{
    CStoreItemsView* store = openStore();
    ASSERT_NE(store, nullptr);
    CDialogShowBox_Store* popup = popUp(cardOf(1, 2, 7201));
    EXPECT_FALSE(store->isVisible()) << "the screen below hidden";
    // The same point is tapped before and after the opening, so only the pop-up's own state can
    // make the difference.
    tap(384, 512);
    frame(1);
    EXPECT_EQ(popup->getParent(), hub) << "a tap during the opening does nothing";
    ASSERT_TRUE(until([&] { return popup->IsReady(); }));
    // The test holds its own reference, as the tap takes the pop-up off the hub and it is still
    // examined afterwards.
    popup->retain();
    tap(384, 512);
    frame(1);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(store->isVisible()) << "shown again";
    // Only the test's reference is left, so nothing else keeps the closed box alive.
    EXPECT_EQ(popup->retainCount(), 1u) << "one box, no chain";
    popup->release();
    // With the box gone, a tap at the same point must leave the store as the current screen.
    tap(384, 512);
    frame(2);
    EXPECT_EQ(hub->GetCurrentSubMenu(), store);
}

TEST_F(StorePopupTest, WithoutAScreenThePopUpHidesNothingAndStillCloses)
{
    // There is no screen below to hide or to show again, and the pop-up has to cope with that at
    // both ends.
    hub->SetCurrentSubMenu(nullptr);
    CDialogShowBox_Store* popup = popUp(cardOf(1, 2, 7301));
    ASSERT_TRUE(until([&] { return popup->IsReady(); }));
    tap(384, 512);
    frame(1);
    // Nothing retains the pop-up here, so its address is looked for among the hub's children and
    // the pop-up itself is not asked.
    EXPECT_EQ(hub->getChildren()->indexOfObject(popup), gx::GX_INVALID_INDEX);
}

}  // namespace
}  // namespace storetest
