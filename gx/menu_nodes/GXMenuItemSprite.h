#ifndef GX_MENU_NODES_GXMENUITEMSPRITE_H
#define GX_MENU_NODES_GXMENUITEMSPRITE_H

#include "gx/menu_nodes/GXMenuItem.h"

namespace gx {

// An item showing one of three image nodes: the normal one, the selected one
// while pressed, the disabled one while disabled. Any may be missing; the
// normal image then stands in.
class GXMenuItemSprite : public GXMenuItem {
public:
    GXMenuItemSprite() = default;

    // Autoreleased; null when initialisation fails.
    static GXMenuItemSprite* create(GXNode* normalSprite, GXNode* selectedSprite, GXNode* disabledSprite = nullptr);
    static GXMenuItemSprite* create(GXNode* normalSprite, GXNode* selectedSprite, GXObject* target,
                                    ObjectSelector selector);
    static GXMenuItemSprite* create(GXNode* normalSprite, GXNode* selectedSprite, GXNode* disabledSprite,
                                    GXObject* target, ObjectSelector selector);
    bool initWithNormalSprite(GXNode* normalSprite, GXNode* selectedSprite, GXNode* disabledSprite, GXObject* target,
                              ObjectSelector selector);

    GXNode* getNormalImage() const { return m_pNormalImage; }
    // Also gives the item the image's size.
    void setNormalImage(GXNode* image);
    GXNode* getSelectedImage() const { return m_pSelectedImage; }
    // The normal image given as the selected or disabled one changes nothing.
    void setSelectedImage(GXNode* image);
    GXNode* getDisabledImage() const { return m_pDisabledImage; }
    void setDisabledImage(GXNode* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    virtual void updateImagesVisibility();
    // The image becomes the child of that tag, anchored at its corner, in
    // place of the one in the slot, which is removed with cleanup.
    void replaceImage(GXNode** slot, GXNode* image, int tag);

    GXNode* m_pNormalImage = nullptr;    // a child
    GXNode* m_pSelectedImage = nullptr;  // a child
    GXNode* m_pDisabledImage = nullptr;  // a child
};

}  // namespace gx

#endif
