/*
 * Turns touches into item activations and lays items out around the menu's origin. A touch is
 * claimed only in the waiting state and only over a usable item; from then on the menu tracks the
 * item under the finger until the touch ends or is cancelled. The selected item is a plain pointer
 * without a reference of its own, so the removal methods clear it first. The layouts measure the
 * children in one pass and place them in a second.
 */
#include "gx/menu_nodes/GXMenu.h"

#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/menu_nodes/GXMenuItem.h"
#include "gx/platform/GXCommon.h"
#include "gx/touch_dispatcher/GXTouch.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"

#include <cmath>
#include <vector>

namespace gx {

namespace {

constexpr float kDefaultPadding = 5;

// The larger of a kept extent and a size, the size truncated; a NaN size
// is passed over.
unsigned int widest(unsigned int kept, float size)
{
    // A negative size also ends here, since the kept value is at least 0, so the cast below gets
    // no negative number.
    if (std::isnan(size) || static_cast<float>(kept) >= size)
        return kept;
    // Converting a float beyond the target's range is undefined in C++, hence the cap. Otherwise
    // 33.7 becomes 33.
    return size >= 4294967295.0f ? 0xFFFFFFFFu : static_cast<unsigned int>(size);
}

// A size plus a spacing as a whole number; 0 for a NaN.
int wholeExtent(float size, int spacing)
{
    // The fraction is dropped after the addition: 20.7 plus 5 gives 25.
    const float extent = size + static_cast<float>(spacing);
    if (std::isnan(extent))
        return 0;
    if (extent >= 2147483647.0f)
        return 2147483647;
    // The lowest int is written as a subtraction because 2147483648 itself does not fit an int.
    return extent <= -2147483648.0f ? -2147483647 - 1 : static_cast<int>(extent);
}

// The counts of a grid layout when each is at least 1 and they add up to
// the children; else a log line and false.
bool gridCounts(GXArray* array, unsigned int children, const char* layout, std::vector<unsigned int>* counts)
{
    // Wider than the counts, so that large ones cannot wrap round to a matching total.
    unsigned long long total = 0;
    // A null array counts as empty and so fits only a menu without children.
    const unsigned int entries = array ? array->count() : 0;
    for (unsigned int i = 0; i < entries; ++i) {
        // The cast gives null for an entry of another type, which is then refused like a count
        // below 1.
        GXInteger* count = dynamic_cast<GXInteger*>(array->objectAtIndex(i));
        if (!count || count->getValue() < 1) {
            GXLog("%s: count %u is not a number of at least 1; the items stay where they are", layout, i);
            return false;
        }
        counts->push_back(static_cast<unsigned int>(count->getValue()));
        total += static_cast<unsigned int>(count->getValue());
    }
    // The layouts step through the counts by child index without a bounds check and rely on this
    // equality.
    if (total != children) {
        GXLog("%s: the counts add up to %llu, the menu holds %u items; the items stay where they are", layout, total,
              children);
        return false;
    }
    return true;
}

}  // namespace

GXMenu* GXMenu::create()
{
    return createWithArray(nullptr);
}

// The argument list must end with a null pointer, which is what stops the loop in
// createWithItems().
GXMenu* GXMenu::create(GXMenuItem* item, ...)
{
    va_list args;
    va_start(args, item);
    GXMenu* menu = createWithItems(item, args);
    va_end(args);
    return menu;
}

GXMenu* GXMenu::createWithItem(GXMenuItem* item)
{
    GXArray* items = GXArray::create();
    // A null item gives an empty menu.
    if (item)
        items->addObject(item);
    return createWithArray(items);
}

GXMenu* GXMenu::createWithItems(GXMenuItem* item, va_list args)
{
    GXArray* items = GXArray::create();
    // The first null ends the list, so a null first item gives an empty menu and the arguments are
    // not read.
    for (GXMenuItem* next = item; next; next = va_arg(args, GXMenuItem*))
        items->addObject(next);
    return createWithArray(items);
}

GXMenu* GXMenu::createWithArray(GXArray* arrayOfItems)
{
    GXMenu* menu = new GXMenu();
    if (!menu->initWithArray(arrayOfItems)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool GXMenu::init()
{
    return initWithArray(nullptr);
}

bool GXMenu::initWithArray(GXArray* arrayOfItems)
{
    if (!GXLayerRGBA::init())
        return false;
    setTouchPriority(kGXMenuHandlerPriority);
    // One-by-one delivery matches the targeted registration below and the single-touch handlers.
    setTouchMode(kGXTouchesOneByOne);
    setTouchEnabled(true);
    m_bEnabled = true;

    // The origin at the window's centre: items at (0, 0) show there.
    const GXSize size = GXDirector::sharedDirector()->getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(GXPoint(0.5f, 0.5f));
    setContentSize(size);
    setPosition(GXPoint(size.width / 2, size.height / 2));

    // The index becomes the z-order, so later items draw over earlier ones. The cast is unchecked:
    // the array must hold nodes.
    for (unsigned int i = 0; arrayOfItems && i < arrayOfItems->count(); ++i)
        addChild(static_cast<GXNode*>(arrayOfItems->objectAtIndex(i)), static_cast<int>(i));

    m_pSelectedItem = nullptr;
    m_eState = kGXMenuStateWaiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Children

void GXMenu::removeChild(GXNode* child, bool cleanup)
{
    // Cleared before the base call, which may free the item. The tracking state stays, and
    // gxTouchEnded() copes with the null.
    if (child && child == m_pSelectedItem)
        m_pSelectedItem = nullptr;
    GXLayerRGBA::removeChild(child, cleanup);
}

void GXMenu::removeAllChildrenWithCleanup(bool cleanup)
{
    m_pSelectedItem = nullptr;
    GXLayerRGBA::removeAllChildrenWithCleanup(cleanup);
}

void GXMenu::onExit()
{
    // Leaving in mid-touch drops the highlight and returns to waiting; a state left at tracking
    // would make gxTouchBegan() refuse new touches.
    if (m_eState == kGXMenuStateTrackingTouch) {
        if (m_pSelectedItem) {
            m_pSelectedItem->unselected();
            m_pSelectedItem = nullptr;
        }
        m_eState = kGXMenuStateWaiting;
    }
    GXLayerRGBA::onExit();
}

// Touches

void GXMenu::registerWithTouchDispatcher()
{
    // The last argument makes the menu swallow the touches it claims, keeping them from handlers
    // of lower priority.
    GXDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

void GXMenu::setHandlerPriority(int newPriority)
{
    GXDirector::sharedDirector()->getTouchDispatcher()->setPriority(newPriority, this);
}

bool GXMenu::gxTouchBegan(GXTouch* touch, GXEvent*)
{
    // A second finger is refused while the first is being tracked.
    if (m_eState != kGXMenuStateWaiting || !m_bVisible || !m_bEnabled)
        return false;
    // A node's own flag says nothing about its parents, so a menu inside a hidden layer is found
    // out only by walking up.
    for (GXNode* ancestor = m_pParent; ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible())
            return false;
    }
    m_pSelectedItem = itemForTouch(touch);
    if (!m_pSelectedItem)
        return false;
    // From here the touch is the menu's, even if the finger leaves the item.
    m_eState = kGXMenuStateTrackingTouch;
    m_pSelectedItem->selected();
    return true;
}

// A touch claimed before the menu was disabled still ends on its item.
void GXMenu::gxTouchMoved(GXTouch* touch, GXEvent*)
{
    // Null when the finger is over no usable item. The highlight then goes out, and lifting the
    // finger there activates nothing; sliding onto an item, even another one, selects it.
    GXMenuItem* current = itemForTouch(touch);
    if (current == m_pSelectedItem)
        return;
    if (m_pSelectedItem)
        m_pSelectedItem->unselected();
    m_pSelectedItem = current;
    if (m_pSelectedItem)
        m_pSelectedItem->selected();
}

void GXMenu::gxTouchEnded(GXTouch*, GXEvent*)
{
    // A local copy, because the handler may remove the item and thereby clear the member.
    GXMenuItem* item = m_pSelectedItem;
    if (!item) {
        m_eState = kGXMenuStateWaiting;
        return;
    }
    // The item's handler may remove the item or the whole menu (a screen
    // closed from its own button): both live until this touch is done.
    item->retain();
    retain();
    item->unselected();
    item->activate();
    // Set only after the handler has returned, so a touch arriving during activation is refused.
    m_eState = kGXMenuStateWaiting;
    item->release();
    // Must stay last: it may delete this menu, after which no member may be touched.
    release();
}

void GXMenu::gxTouchCancelled(GXTouch*, GXEvent*)
{
    // The highlight is taken back without activating the item.
    if (m_pSelectedItem)
        m_pSelectedItem->unselected();
    m_eState = kGXMenuStateWaiting;
}

GXMenuItem* GXMenu::itemForTouch(GXTouch* touch)
{
    const GXPoint location = touch->getLocation();
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        // Children of other types are passed over. Where items overlap, the first in child order
        // wins.
        GXMenuItem* item = dynamic_cast<GXMenuItem*>(m_pChildren->objectAtIndex(i));
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        const GXPoint local = item->convertToNodeSpace(location);
        GXRect area = item->rect();
        // The point is already in the item's own space, so the area has to start at 0 as well. For
        // an item at (100, 50) sized 80 by 30, a local point (10, 10) must be tested against 0 to
        // 80 and 0 to 30.
        area.origin = GXPointZero;
        if (area.containsPoint(local))
            return item;
    }
    return nullptr;
}

// Layouts

void GXMenu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void GXMenu::alignItemsVerticallyWithPadding(float padding)
{
    // Each child adds one padding but there is one gap fewer than children, so the sum starts one
    // padding short. Two items 40 high with padding 5 give -5 + 45 + 45 = 85.
    float height = -padding;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        GXNode* child = static_cast<GXNode*>(m_pChildren->objectAtIndex(i));
        height += child->getContentSize().height * child->getScaleY() + padding;
    }
    float y = height / 2.0f;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        GXNode* child = static_cast<GXNode*>(m_pChildren->objectAtIndex(i));
        const float childHeight = child->getContentSize().height * child->getScaleY();
        // Here y is the item's upper edge. In the example above it starts at 42.5, and the items
        // land at 22.5 and -22.5, even about the origin.
        child->setPosition(GXPoint(0, y - childHeight / 2.0f));
        y -= childHeight + padding;
    }
}

void GXMenu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void GXMenu::alignItemsHorizontallyWithPadding(float padding)
{
    // Same bookkeeping as in the vertical layout: widths 100 and 60 with padding 5 total 165.
    // Placing starts at -82.5 and puts the items at -32.5 and 52.5.
    float width = -padding;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        GXNode* child = static_cast<GXNode*>(m_pChildren->objectAtIndex(i));
        width += child->getContentSize().width * child->getScaleX() + padding;
    }
    float x = -width / 2.0f;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        GXNode* child = static_cast<GXNode*>(m_pChildren->objectAtIndex(i));
        const float childWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(GXPoint(x + childWidth / 2.0f, 0));
        x += childWidth + padding;
    }
}

// The spacings differ between the measuring and the placing passes; the
// layouts of existing screens depend on them as they are.
void GXMenu::alignItemsInColumnsWithArray(GXArray* rows)
{
    std::vector<unsigned int> counts;
    if (!gridCounts(rows, getChildrenCount(), "alignItemsInColumns", &counts))
        return;

    // Measures the stack of rows, where a row is as high as its tallest item. Counts 2 and 1 with
    // heights 30, 40 and 20 give -5 + 45 + 25 = 65, and the top edge y becomes 32 by whole-number
    // division.
    int height = -5;
    unsigned int row = 0, rowHeight = 0, columnsOccupied = 0;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        GXNode* child = static_cast<GXNode*>(m_pChildren->objectAtIndex(i));
        rowHeight = widest(rowHeight, child->getContentSize().height);
        if (++columnsOccupied >= counts[row]) {
            height += static_cast<int>(rowHeight) + 5;
            columnsOccupied = 0;
            rowHeight = 0;
            ++row;
        }
    }

    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    // columnsOccupied needs no reset: the counts add up to the children, so the last row has just
    // set it to 0.
    row = 0;
    rowHeight = 0;
    unsigned int rowColumns = 0;
    float w = 0, x = 0;
    float y = static_cast<float>(height / 2);
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        GXNode* child = static_cast<GXNode*>(m_pChildren->objectAtIndex(i));
        // Zero marks the start of a row. Its n items sit at multiples of the window width divided
        // by n + 1: two items in a width of 480 get x = 160 and 320, which is -80 and 80 from the
        // centre.
        if (rowColumns == 0) {
            rowColumns = counts[row];
            w = winSize.width / static_cast<float>(rowColumns + 1);
            x = w;
        }
        rowHeight = widest(rowHeight, child->getContentSize().height);
        // Items hang from the row's upper edge, so those of different heights line up at the top.
        child->setPosition(GXPoint(x - winSize.width / 2, y - child->getContentSize().height / 2));
        x += w;
        if (++columnsOccupied >= rowColumns) {
            y -= static_cast<float>(rowHeight + 5);
            columnsOccupied = 0;
            rowColumns = 0;
            rowHeight = 0;
            ++row;
        }
    }
}

void GXMenu::alignItemsInRowsWithArray(GXArray* columns)
{
    std::vector<unsigned int> counts;
    if (!gridCounts(columns, getChildrenCount(), "alignItemsInRows", &counts))
        return;

    std::vector<unsigned int> columnWidths;
    std::vector<int> columnHeights;
    int width = -10, columnHeight = -5;
    unsigned int column = 0, columnWidth = 0, rowsOccupied = 0;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        GXNode* child = static_cast<GXNode*>(m_pChildren->objectAtIndex(i));
        columnWidth = widest(columnWidth, child->getContentSize().width);
        columnHeight += wholeExtent(child->getContentSize().height, 5);
        if (++rowsOccupied >= counts[column]) {
            // Kept for the second pass, which needs a column's full width and height before it
            // places the first item.
            columnWidths.push_back(columnWidth);
            columnHeights.push_back(columnHeight);
            width += static_cast<int>(columnWidth) + 10;
            rowsOccupied = 0;
            columnWidth = 0;
            columnHeight = -5;
            ++column;
        }
    }

    const GXSize winSize = GXDirector::sharedDirector()->getWinSize();
    column = 0;
    columnWidth = 0;
    unsigned int columnRows = 0;
    // Two columns 100 wide measure -10 + 110 + 110 = 210, so x starts at -105.
    float x = static_cast<float>(-width / 2);
    float y = 0;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        GXNode* child = static_cast<GXNode*>(m_pChildren->objectAtIndex(i));
        if (columnRows == 0) {
            columnRows = counts[column];
            y = static_cast<float>(columnHeights[column]);
        }
        columnWidth = widest(columnWidth, child->getContentSize().width);
        child->setPosition(GXPoint(x + static_cast<float>(columnWidths[column] / 2), y - winSize.height / 2));
        y -= child->getContentSize().height + 10;
        if (++rowsOccupied >= columnRows) {
            // Advances by the width plus 5: in that example the second column starts at 0, and the
            // column middles are at -55 and 50.
            x += static_cast<float>(columnWidth + 5);
            rowsOccupied = 0;
            columnRows = 0;
            columnWidth = 0;
            ++column;
        }
    }
}

}  // namespace gx
