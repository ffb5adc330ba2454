#ifndef GX_MENU_NODES_GXMENUITEMTOGGLE_H
#define GX_MENU_NODES_GXMENUITEMTOGGLE_H

#include "gx/menu_nodes/GXMenuItem.h"

namespace gx {

class GXArray;

// Tag of the toggle's shown sub-item.
constexpr int kGXCurrentItemTag = static_cast<int>(0xC0C05001u);

// An item showing one of its sub-items; each activation shows the next one
// before the handler runs, so the handler reads the new index.
class GXMenuItemToggle : public GXMenuItem {
public:
    GXMenuItemToggle() = default;
    ~GXMenuItemToggle() override;

    // Autoreleased; the item may be null (sub-items are added later).
    static GXMenuItemToggle* create(GXMenuItem* item);
    bool initWithItem(GXMenuItem* item);

    void addSubItem(GXMenuItem* item);
    GXArray* getSubItems() const { return m_pSubItems; }
    void setSubItems(GXArray* subItems);
    unsigned int getSelectedIndex() const { return m_uSelectedIndex; }
    // Shows the sub-item at the index, centred; an index past the sub-items
    // is refused with a log line.
    void setSelectedIndex(unsigned int index);
    // Null while no sub-item is shown.
    GXMenuItem* selectedItem();

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    unsigned int m_uSelectedIndex = 0;
    GXArray* m_pSubItems = nullptr;  // retained
};

}  // namespace gx

#endif
