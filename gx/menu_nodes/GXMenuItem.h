#ifndef GX_MENU_NODES_GXMENUITEM_H
#define GX_MENU_NODES_GXMENUITEM_H

#include "gx/base_nodes/GXNodeRGBA.h"
#include "gx/support/GXNotificationCenter.h"

namespace gx {

// A touchable entry of a menu. The menu decides which item a touch is on and
// calls selected, unselected and activate; activation calls the target's
// selector with the item and the item's script tap handler. The target is
// not retained: it must outlive the item or clear it.
class GXMenuItem : public GXNodeRGBA {
public:
    GXMenuItem() = default;
    // Gives the script tap handler back to the engine.
    ~GXMenuItem() override;

    // Autoreleased; null when initialisation fails.
    static GXMenuItem* create();
    static GXMenuItem* create(GXObject* target, ObjectSelector selector);
    bool initWithTarget(GXObject* target, ObjectSelector selector);

    // In the parent's coordinates: the content size around the anchor point.
    GXRect rect();

    // Only while enabled: the selector, then the script tap handler when a
    // script engine was installed when the item was made.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    // Replaces the handler held so far.
    virtual void registerScriptTapHandler(int handler);
    virtual void unregisterScriptTapHandler();
    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
    virtual bool isSelected() { return m_bSelected; }

    void setTarget(GXObject* target, ObjectSelector selector);
    int getScriptTapHandler() const { return m_nScriptTapHandler; }

protected:
    bool m_bSelected = false;
    bool m_bEnabled = false;
    GXObject* m_pListener = nullptr;  // not retained
    ObjectSelector m_pfnSelector = nullptr;
    int m_nScriptTapHandler = 0;
};

}  // namespace gx

#endif
