#ifndef GX_MENU_NODES_GXMENUITEMLABEL_H
#define GX_MENU_NODES_GXMENUITEMLABEL_H

#include "gx/menu_nodes/GXMenuItem.h"

namespace gx {

// Tag of the label item's press animation.
constexpr int kGXZoomActionTag = static_cast<int>(0xC0C05002u);

// An item showing a label (a node answering both the colour and the label
// protocols). Pressed it grows to 1.2 times its resting scale in 0.1 s;
// disabled its label turns grey.
class GXMenuItemLabel : public GXMenuItem {
public:
    GXMenuItemLabel() = default;

    // Autoreleased; null when initialisation fails.
    static GXMenuItemLabel* create(GXNode* label, GXObject* target, ObjectSelector selector);
    static GXMenuItemLabel* create(GXNode* label);
    bool initWithLabel(GXNode* label, GXObject* target, ObjectSelector selector);

    // The label's text; the item takes the label's size.
    void setString(const char* label);

    const gxColor3B& getDisabledColor() const { return m_tDisabledColor; }
    void setDisabledColor(const gxColor3B& color) { m_tDisabledColor = color; }
    GXNode* getLabel() const { return m_pLabel; }
    // The new label becomes a child anchored at its corner and gives the item
    // its size; the old one is removed with cleanup.
    void setLabel(GXNode* label);

    // The enlargement starts from the resting scale captured at the first
    // press, so repeated presses never compound it.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    gxColor3B m_tDisabledColor = {126, 126, 126};
    GXNode* m_pLabel = nullptr;  // a child
    gxColor3B m_tColorBackup = gxWHITE;
    float m_fOriginalScale = 1.0f;
};

}  // namespace gx

#endif
