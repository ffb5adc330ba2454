#ifndef GX_MENU_NODES_GXMENU_H
#define GX_MENU_NODES_GXMENU_H

#include "gx/layers_scenes_transitions_nodes/GXLayerRGBA.h"

#include <cstdarg>

namespace gx {

class GXArray;
class GXMenuItem;

enum tGXMenuState {
    kGXMenuStateWaiting = 0,
    kGXMenuStateTrackingTouch = 1,
};

// Touch priority of every menu: ahead of layers and controls.
constexpr int kGXMenuHandlerPriority = -128;

// A window-sized layer centred on the window that turns touches on its
// items into selection and activation: it claims a touch that begins on a
// visible, enabled item (and swallows it), follows it from item to item and
// activates the item under the finger when it ends. One touch at a time.
class GXMenu : public GXLayerRGBA {
public:
    GXMenu() = default;

    // Each autoreleased; null when initialisation fails. The lists end with null.
    static GXMenu* create();
    static GXMenu* create(GXMenuItem* item, ...);
    static GXMenu* createWithItem(GXMenuItem* item);
    static GXMenu* createWithItems(GXMenuItem* item, va_list args);
    static GXMenu* createWithArray(GXArray* arrayOfItems);

    bool init() override;
    // Items are added with z orders 0, 1, 2...; false only when the layer
    // cannot be initialised.
    bool initWithArray(GXArray* arrayOfItems);

    // Removing the held item forgets it: the touch then activates nothing.
    void removeChild(GXNode* child, bool cleanup) override;
    using GXNode::removeChild;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // A held item is let go before the menu leaves.
    void onExit() override;

    bool gxTouchBegan(GXTouch* touch, GXEvent* event) override;
    void gxTouchMoved(GXTouch* touch, GXEvent* event) override;
    void gxTouchEnded(GXTouch* touch, GXEvent* event) override;
    void gxTouchCancelled(GXTouch* touch, GXEvent* event) override;
    // One by one at the touch priority, swallowing; script handlers play no part.
    void registerWithTouchDispatcher() override;
    // In the dispatcher only; the layer's own priority is kept.
    void setHandlerPriority(int newPriority);

    virtual bool isEnabled() { return m_bEnabled; }
    // A disabled menu claims no new touch.
    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }

    // One line, top to bottom or left to right, centred on the origin, 5
    // points apart unless given.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    // Grids from GXInteger counts: items per row (top row first) or per
    // column (left column first). Counts that are not at least 1 each or
    // do not add up to the number of children are refused with a log line.
    void alignItemsInColumnsWithArray(GXArray* rows);
    void alignItemsInRowsWithArray(GXArray* columns);

    tGXMenuState getState() const { return m_eState; }
    GXMenuItem* getSelectedItem() const { return m_pSelectedItem; }

protected:
    // The first visible, enabled item, in children order, whose rectangle
    // holds the touch; null when none does.
    GXMenuItem* itemForTouch(GXTouch* touch);

    bool m_bEnabled = false;
    tGXMenuState m_eState = kGXMenuStateWaiting;
    GXMenuItem* m_pSelectedItem = nullptr;  // not retained; a child
};

}  // namespace gx

#endif
