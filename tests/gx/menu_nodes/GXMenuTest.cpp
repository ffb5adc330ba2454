/*
 * Plays finger touches into menus in a 64 × 64 window and checks what their items were told. A
 * test builds a menu, puts it into the running scene with show, then sends began, moved, ended or
 * cancelled. The items and the layer beneath write to one shared log, so the order of its entries
 * tells who got a touch and what followed. A menu has to be shown before touches can reach it; the
 * layout tests need no touches, so they leave that out and read item positions directly.
 */
#include "gx/menu_nodes/GXMenu.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "gx/touch_dispatcher/GXTouchHandler.h"
#include "tests/gx/menu_nodes/MenuTest.h"

#include <functional>

namespace {

using namespace gx;
using menutest::Log;
using menutest::NotingItem;

// The base name must be qualified, because within this namespace plain MenuTest already means the
// class being declared.
class MenuTest : public menutest::MenuTest {
protected:
    // A running menu at the window's centre with items A and B of 10 × 10
    // points centred at (22, 32) and (42, 32).
    GXMenu* twoItems()
    {
        // Item positions are relative to the menu's origin. A covers x 17 to 27 and B covers 37 to
        // 47, both y 27 to 37, so x 28 to 36 is a gap that belongs to neither.
        a = NotingItem::create("A", &log);
        b = NotingItem::create("B", &log);
        a->setPosition(GXPoint(-10, 0));
        b->setPosition(GXPoint(10, 0));
        GXMenu* menu = GXMenu::create(a, b, nullptr);
        show(menu);
        return menu;
    }

    // Null until twoItems runs. These pointers hold no reference, so they are good only while the
    // menu keeps the items.
    NotingItem* a = nullptr;
    NotingItem* b = nullptr;
};

TEST_F(MenuTest, AnEmptyMenuFillsTheWindowFromItsCentreAndClaimsNothing)
{
    GXMenu* menu = GXMenu::create();
    ASSERT_NE(menu, nullptr);
    show(menu);
    // The menu spans the window, yet its position is the centre and the anchor point is ignored,
    // so a child at (0, 0) appears at (32, 32). The touch tests rely on this offset.
    EXPECT_TRUE(menu->getContentSize().equals(GXSize(kSize, kSize)));
    EXPECT_TRUE(menu->getPosition().equals(GXPoint(32, 32)));
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->isCascadeColorEnabled());
    EXPECT_TRUE(menu->isCascadeOpacityEnabled());
    EXPECT_FALSE(menu->isOpacityModifyRGB());

    // The dispatcher has a handler for the menu because show put it into a running scene. Priority
    // -128 comes before the layer's 0, so the menu is asked first.
    GXTouchHandler* handler = m_director->getTouchDispatcher()->findHandler(menu);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getPriority(), -128);
    // The cast tells the handler's kind: a targeted handler offers touches one at a time, and
    // swallowing keeps a claimed touch from the layer.
    GXTargetedTouchHandler* targeted = dynamic_cast<GXTargetedTouchHandler*>(handler);
    ASSERT_NE(targeted, nullptr);
    EXPECT_TRUE(targeted->isSwallowsTouches());

    // The touch lands inside the menu's bounds but on no item, so it has to pass through to the
    // layer.
    began(32, 32);
    ended(32, 32);
    EXPECT_EQ(log, Log{"layer began"});
}

TEST_F(MenuTest, ItemsOfACreationListGetTheirIndexAsZOrder)
{
    GXArray* items = GXArray::create();
    for (const char* name : {"A", "B", "C"})
        items->addObject(NotingItem::create(name, &log));
    GXMenu* menu = GXMenu::createWithArray(items);
    ASSERT_EQ(menu->getChildrenCount(), 3u);
    // Z orders count up from 0, so A, B and C get 0, 1 and 2 and the children stay in list order.
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<GXNode*>(menu->getChildren()->objectAtIndex(i))->getZOrder(), static_cast<int>(i));
    EXPECT_EQ(GXMenu::createWithItem(NotingItem::create("D", &log))->getChildrenCount(), 1u);
}

TEST_F(MenuTest, ATouchOnAnItemThatCannotBeTakenGoesToTheLayerBelow)
{
    struct Case {
        const char* name;
        std::function<void(GXMenu*, NotingItem*, GXNode*)> prepare;
        // Whether the menu takes the touch. If it does not, the layer's entry must be the whole
        // log.
        bool claimed;
    } const cases[] = {
        {"a visible, enabled item", [](GXMenu*, NotingItem*, GXNode*) {}, true},
        {"a hidden item", [](GXMenu*, NotingItem* item, GXNode*) { item->setVisible(false); }, false},
        {"a disabled item", [](GXMenu*, NotingItem* item, GXNode*) { item->setEnabled(false); }, false},
        {"a hidden ancestor", [](GXMenu*, NotingItem*, GXNode* holder) { holder->setVisible(false); }, false},
        {"a hidden menu", [](GXMenu* menu, NotingItem*, GXNode*) { menu->setVisible(false); }, false},
        {"a disabled menu", [](GXMenu* menu, NotingItem*, GXNode*) { menu->setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        NotingItem* item = NotingItem::create("A", &log);
        GXMenu* menu = GXMenu::createWithItem(item);
        GXNode* holder = GXNode::create();
        // The menu hangs below an extra node so that one case can hide an ancestor while the menu
        // and the item themselves stay visible.
        holder->addChild(menu);
        show(holder);
        // The state changes after the menu is already registered for touches, so the menu has to
        // look at it when the touch begins.
        c.prepare(menu, item, holder);
        began(32, 32);
        ended(32, 32);
        EXPECT_EQ(log, c.claimed ? Log({"A selected", "A unselected", "A activated"}) : Log({"layer began"}));
        // A menu left in the scene would still lie under (32, 32) and could claim the next case's
        // touch.
        holder->removeFromParentAndCleanup(true);
    }
}

TEST_F(MenuTest, EdgesCountAndTheFirstOfOverlappingItemsWins)
{
    NotingItem* first = NotingItem::create("first", &log);
    NotingItem* second = NotingItem::create("second", &log);
    // The first item covers x 27 to 37 and the second 31 to 41, so they share 31 to 37.
    second->setPosition(GXPoint(4, 0));
    show(GXMenu::create(first, second, nullptr));
    began(36, 32);  // inside both
    ended(36, 32);
    // Only the last entry is compared, since it names the item that was activated.
    EXPECT_EQ(log.back(), "first activated");
    log.clear();
    began(27, 37);  // the top-left corner of the first item
    ended(27, 37);
    EXPECT_EQ(log.back(), "first activated");
}

TEST_F(MenuTest, ATouchFollowsTheFingerAndActivatesWhereItEnds)
{
    twoItems();
    began(22, 32);
    // x 24 is still inside A, so this move must log nothing; the next one crosses to B and logs
    // A's deselection before B's selection.
    moved(24, 32);
    moved(42, 32);
    ended(42, 32);
    EXPECT_EQ(log, Log({"A selected", "A unselected", "B selected", "B unselected", "B activated"}));

    log.clear();
    began(22, 32);
    // (2, 2) lies outside both items, so the move deselects A and the end finds nothing to
    // activate.
    moved(2, 2);
    ended(2, 2);
    EXPECT_EQ(log, Log({"A selected", "A unselected"})) << "ending outside activates nothing";

    log.clear();
    began(42, 32);
    // A cancelled touch deselects the item it is on, but unlike an ended one it does not activate
    // it, even though the finger is still over B.
    cancelled(42, 32);
    EXPECT_EQ(log, Log({"B selected", "B unselected"}));
}

TEST_F(MenuTest, OneTouchAtATimeAndAClaimedTouchEndsOnItsItemEvenWhenDisabled)
{
    GXMenu* menu = twoItems();
    began(22, 32, 1);
    // The menu is tracking finger 1 and turns finger 2 down although it is on B, so the layer
    // claims it.
    began(42, 32, 2);
    EXPECT_EQ(log, Log({"A selected", "layer began"})) << "the second finger goes on";
    EXPECT_EQ(menu->getState(), kGXMenuStateTrackingTouch);
    // Being disabled blocks new touches, as the case table above shows, but a touch already
    // claimed still runs to its end and returns the menu to waiting.
    menu->setEnabled(false);
    ended(22, 32, 1);
    EXPECT_EQ(log.back(), "A activated");
    EXPECT_EQ(menu->getState(), kGXMenuStateWaiting);
    // Lifts the second finger too, so that no touch is left open when the test ends. The layer
    // logs only beginnings, so this adds no entry.
    ended(42, 32, 2);
}

// Each way of taking a child out must also clear the menu's selected item. Otherwise the next move
// or end would use an item that no longer exists.
TEST_F(MenuTest, RemovingTheHeldItemMidTouchActivatesNothing)
{
    struct Case {
        const char* name;
        std::function<void(GXMenu*, NotingItem*)> remove;
    } const cases[] = {
        {"removeChild", [](GXMenu* menu, NotingItem* item) { menu->removeChild(item, true); }},
        {"removeFromParent", [](GXMenu*, NotingItem* item) { item->removeFromParentAndCleanup(true); }},
        {"removeAllChildren", [](GXMenu* menu, NotingItem*) { menu->removeAllChildrenWithCleanup(true); }},
        {"removeChildByTag", [](GXMenu* menu, NotingItem*) { menu->removeChildByTag(5, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        NotingItem* item = NotingItem::create("A", &log);
        // removeChildByTag looks for this tag; the other cases ignore it.
        item->setTag(5);
        GXMenu* menu = GXMenu::createWithItem(item);
        show(menu);
        began(32, 32);
        c.remove(menu, item);
        // Draining the pool drops the reference left from create, so the moves below would touch
        // freed memory if the menu still pointed at the item.
        GXPoolManager::sharedPoolManager()->pop();  // the item is gone now
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
        moved(33, 32);
        ended(33, 32);
        // The removed item is not even told that it was deselected.
        EXPECT_EQ(log, Log{"A selected"});
        menu->removeFromParentAndCleanup(true);
    }
}

// The handler runs while the menu is still dealing with the end of the touch, so the menu and the
// item must both survive until that call returns.
TEST_F(MenuTest, AHandlerMayRemoveItsItemOrItsWholeMenu)
{
    menutest::Target target;
    struct Case {
        const char* name;
        bool removesMenu;
        std::function<void(GXObject*)> hook;
    } const cases[] = {
        {"the item", false, [](GXObject* sender) { static_cast<GXNode*>(sender)->removeFromParentAndCleanup(true); }},
        {"the menu", true,
         [](GXObject* sender) { static_cast<GXNode*>(sender)->getParent()->removeFromParentAndCleanup(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One target serves both cases, so the hook is replaced and the noted tags are cleared on
        // each round.
        target.hook = c.hook;
        target.tags.clear();
        GXMenuItem* item = GXMenuItem::create(&target, static_cast<ObjectSelector>(&menutest::Target::tapped));
        // The plain item is given a size here, since a touch has to land inside it; NotingItem
        // does this in its own create.
        item->setContentSize(GXSize(10, 10));
        item->setTag(3);
        GXMenu* menu = GXMenu::createWithItem(item);
        show(menu);
        // Only the scene holds them from here on.
        GXPoolManager::sharedPoolManager()->pop();
        began(32, 32);
        ended(32, 32);
        // Exactly one tag means the handler ran once, removal or not.
        EXPECT_EQ(target.tags, std::vector<int>{3});
        // In the other case the hook has taken the menu out of the scene, which held it, so the
        // pointer must not be used again.
        if (!c.removesMenu) {
            EXPECT_EQ(menu->getChildrenCount(), 0u);
            menu->removeFromParentAndCleanup(true);
        }
        GXPoolManager::sharedPoolManager()->pop();
    }
}

TEST_F(MenuTest, LeavingTheSceneLetsTheHeldItemGo)
{
    GXMenu* menu = twoItems();
    began(22, 32);
    // The scene's reference goes with the removal, so the test takes its own to be able to
    // question the menu afterwards.
    menu->retain();
    // Cleanup is off, so the deselection comes from leaving the scene and not from cleaning up.
    menu->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, Log({"A selected", "A unselected"}));
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getState(), kGXMenuStateWaiting);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    // The finger lifts over A, but the log must stay at its two entries.
    ended(22, 32);
    EXPECT_EQ(log.size(), 2u) << "no longer registered, nothing activates";
    menu->release();
}

// Lower priorities are asked first. Moving the handler from -128 to 5 puts it behind the layer at
// 0, while the menu's own touch priority keeps its value.
TEST_F(MenuTest, HandlerPriorityChangesOnlyTheRegistration)
{
    GXMenu* menu = twoItems();
    menu->setHandlerPriority(5);
    EXPECT_EQ(m_director->getTouchDispatcher()->findHandler(menu)->getPriority(), 5);
    EXPECT_EQ(menu->getTouchPriority(), -128);
    began(22, 32);
    ended(22, 32);
    EXPECT_EQ(log, Log{"layer began"}) << "the layer at 0 now comes first";
}

TEST_F(MenuTest, OneLineLayoutsCentreOnTheOrigin)
{
    GXMenu* menu = GXMenu::create();
    NotingItem* items[3];
    const float sizes[3] = {40, 40, 40};
    for (int i = 0; i < 3; ++i) {
        items[i] = NotingItem::create("item", &log);
        items[i]->setContentSize(GXSize(sizes[i], sizes[i]));
        menu->addChild(items[i]);
    }
    // Three heights of 40 and two gaps of 5 make 130, so the column runs from 65 down to -65. The
    // first centre is 65 - 20 = 45, and each further one is 45 lower.
    menu->alignItemsVerticallyWithPadding(5);
    EXPECT_EQ(items[0]->getPosition().y, 45);
    EXPECT_EQ(items[1]->getPosition().y, 0);
    EXPECT_EQ(items[2]->getPosition().y, -45);
    EXPECT_EQ(items[0]->getPosition().x, 0);

    items[0]->setContentSize(GXSize(10, 10));
    items[1]->setContentSize(GXSize(20, 20));
    items[2]->setContentSize(GXSize(30, 30));
    // The default gap is 5 as well: 10 + 20 + 30 + 2 × 5 = 70, from -35. The centres are -35 + 5 =
    // -30, -20 + 10 = -10 and 5 + 15 = 20. The y set by the vertical layout goes back to 0.
    menu->alignItemsHorizontally();
    EXPECT_EQ(items[0]->getPosition().x, -30);
    EXPECT_EQ(items[1]->getPosition().x, -10);
    EXPECT_EQ(items[2]->getPosition().x, 20);
    EXPECT_EQ(items[2]->getPosition().y, 0);

    // Scale counts in the layout: 10 + 40 + 30 + 2 × 5 = 90, so the column starts at 45. The
    // second item begins at 30 and centres at 10, the third begins at -15 and centres at -30.
    items[1]->setScale(2);  // 40 high as laid out
    menu->alignItemsVertically();
    EXPECT_EQ(items[0]->getPosition().y, 45 - 5);
    EXPECT_EQ(items[1]->getPosition().y, 10);
    EXPECT_EQ(items[2]->getPosition().y, -30);
}

// Builds the list that the grid layouts take: one GXInteger for each row or column, in order. The
// array is not retained, so it must be used before the pool is drained.
GXArray* counts(std::initializer_list<int> values)
{
    GXArray* array = GXArray::create();
    for (int value : values)
        array->addObject(GXInteger::create(value));
    return array;
}

TEST_F(MenuTest, GridLayoutsPlaceRowsAndColumnsAcrossTheWindow)
{
    GXMenu* menu = GXMenu::create();
    NotingItem* items[3];
    for (NotingItem*& item : items) {
        item = NotingItem::create("item", &log);
        menu->addChild(item);
    }
    // Two items in the first row and one in the second. A row of n items splits the width of 64
    // into n + 1 parts, and 32 is taken off because positions count from the menu's centre. The
    // single item lands at 64 / 2 - 32 = 0.
    menu->alignItemsInColumnsWithArray(counts({2, 1}));
    const float third = 64.0f / 3;
    EXPECT_FLOAT_EQ(items[0]->getPosition().x, third - 32);
    EXPECT_FLOAT_EQ(items[1]->getPosition().x, 2 * third - 32);
    // Two rows of 10 and a gap of 5 make 25, whose half is cut to 12. The first row centres at 12
    // - 5 = 7, and the next starts 15 lower and centres at -8.
    EXPECT_EQ(items[0]->getPosition().y, 12 - 5);
    EXPECT_EQ(items[1]->getPosition().y, 12 - 5);
    EXPECT_EQ(items[2]->getPosition().x, 0);
    EXPECT_EQ(items[2]->getPosition().y, 12 - 15 - 5);

    menu->alignItemsInRowsWithArray(counts({2, 1}));
    // Columns 10 wide: -10 + 2 × (10 + 10) = 30 across, from -15.
    EXPECT_EQ(items[0]->getPosition().x, -10);
    // The first column starts at its height, 10 + 5 + 10 = 25, and steps down by 20 to 5. The
    // second holds one item and starts at 10. Half the window, 32, is taken off each.
    EXPECT_EQ(items[0]->getPosition().y, 25 - 32);
    EXPECT_EQ(items[1]->getPosition().x, -10);
    EXPECT_EQ(items[1]->getPosition().y, 5 - 32);
    EXPECT_EQ(items[2]->getPosition().x, 5);
    EXPECT_EQ(items[2]->getPosition().y, 10 - 32);
}

TEST_F(MenuTest, GridCountsThatDoNotCoverTheItemsAreRefused)
{
    GXMenu* menu = GXMenu::create();
    for (int i = 0; i < 3; ++i) {
        NotingItem* item = NotingItem::create("item", &log);
        // A position that no layout gave, so any item moved before the counts were refused would
        // show.
        item->setPosition(GXPoint(7, 7));
        menu->addChild(item);
    }
    GXArray* notNumbers = GXArray::create();
    notNumbers->addObject(GXArray::create());
    struct Case {
        const char* name;
        // The arrays stay valid through the loop because this test never drains the pool.
        GXArray* counts;
    } const cases[] = {
        {"too few", counts({2})},    {"too many", counts({2, 2})}, {"a zero", counts({2, 0, 1})},
        {"negative", counts({4, -1})}, {"no counts", counts({})},    {"null", nullptr},
        {"not numbers", notNumbers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both layouts have the same signature, so one loop can call them through a member
        // pointer.
        for (auto layout : {&GXMenu::alignItemsInColumnsWithArray, &GXMenu::alignItemsInRowsWithArray}) {
            testing::internal::CaptureStdout();
            (menu->*layout)(c.counts);
            const std::string line = testing::internal::GetCapturedStdout();
            // A refusal prints exactly one line: it starts with the prefix, and its first line
            // break is its last character.
            EXPECT_EQ(line.rfind("GX: ", 0), 0u) << line;
            EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
            for (unsigned int i = 0; i < 3; ++i)
                EXPECT_TRUE(static_cast<GXNode*>(menu->getChildren()->objectAtIndex(i))->getPosition().equals(GXPoint(7, 7)));
        }
    }
}

}  // namespace
