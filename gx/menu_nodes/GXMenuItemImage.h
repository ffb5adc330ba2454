#ifndef GX_MENU_NODES_GXMENUITEMIMAGE_H
#define GX_MENU_NODES_GXMENUITEMIMAGE_H

#include "gx/menu_nodes/GXMenuItemSprite.h"

namespace gx {

class GXSpriteFrame;

// A sprite item whose images are sprites made from image files or sprite
// frames. A null name, or an image that cannot be loaded, gives no image.
class GXMenuItemImage : public GXMenuItemSprite {
public:
    GXMenuItemImage() = default;

    // Autoreleased; null when initialisation fails. Without names the
    // images are set later.
    static GXMenuItemImage* create();
    static GXMenuItemImage* create(const char* normalImage, const char* selectedImage);
    static GXMenuItemImage* create(const char* normalImage, const char* selectedImage, const char* disabledImage);
    static GXMenuItemImage* create(const char* normalImage, const char* selectedImage, GXObject* target,
                                   ObjectSelector selector);
    static GXMenuItemImage* create(const char* normalImage, const char* selectedImage, const char* disabledImage,
                                   GXObject* target, ObjectSelector selector);

    bool init() override;
    bool initWithNormalImage(const char* normalImage, const char* selectedImage, const char* disabledImage,
                             GXObject* target, ObjectSelector selector);

    void setNormalSpriteFrame(GXSpriteFrame* frame);
    void setSelectedSpriteFrame(GXSpriteFrame* frame);
    void setDisabledSpriteFrame(GXSpriteFrame* frame);
};

}  // namespace gx

#endif
