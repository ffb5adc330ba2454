/*
 * Turns image file names and sprite frames into sprites and hands them to the sprite item, which
 * owns the switching between them. The create overloads with names fill in null for what they lack
 * and end in the one taking five arguments; the one without names goes through init and leaves all
 * three images empty.
 */
#include "gx/menu_nodes/GXMenuItemImage.h"

#include "gx/sprite_nodes/GXSprite.h"

namespace gx {

namespace {

// Called once per name, so one file used for both the normal and the selected image still gives
// two separate nodes, as the sprite item needs: it ignores a selected image that is the normal
// node itself.
GXNode* spriteOf(const char* file)
{
    return file ? GXSprite::create(file) : nullptr;
}

}  // namespace

GXMenuItemImage* GXMenuItemImage::create()
{
    GXMenuItemImage* item = new GXMenuItemImage();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

GXMenuItemImage* GXMenuItemImage::create(const char* normalImage, const char* selectedImage)
{
    return create(normalImage, selectedImage, nullptr, nullptr, nullptr);
}

GXMenuItemImage* GXMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage)
{
    return create(normalImage, selectedImage, disabledImage, nullptr, nullptr);
}

GXMenuItemImage* GXMenuItemImage::create(const char* normalImage, const char* selectedImage, GXObject* target,
                                         ObjectSelector selector)
{
    return create(normalImage, selectedImage, nullptr, target, selector);
}

GXMenuItemImage* GXMenuItemImage::create(const char* normalImage, const char* selectedImage,
                                         const char* disabledImage, GXObject* target, ObjectSelector selector)
{
    GXMenuItemImage* item = new GXMenuItemImage();
    if (!item->initWithNormalImage(normalImage, selectedImage, disabledImage, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool GXMenuItemImage::init()
{
    return initWithNormalImage(nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool GXMenuItemImage::initWithNormalImage(const char* normalImage, const char* selectedImage,
                                          const char* disabledImage, GXObject* target, ObjectSelector selector)
{
    return initWithNormalSprite(spriteOf(normalImage), spriteOf(selectedImage), spriteOf(disabledImage), target,
                                selector);
}

// Each call makes a new sprite, which replaces the previous normal one and gives the item its
// size.
void GXMenuItemImage::setNormalSpriteFrame(GXSpriteFrame* frame)
{
    setNormalImage(GXSprite::createWithSpriteFrame(frame));
}

// The item keeps the size of its normal image, whatever the size of this frame.
void GXMenuItemImage::setSelectedSpriteFrame(GXSpriteFrame* frame)
{
    setSelectedImage(GXSprite::createWithSpriteFrame(frame));
}

void GXMenuItemImage::setDisabledSpriteFrame(GXSpriteFrame* frame)
{
    setDisabledImage(GXSprite::createWithSpriteFrame(frame));
}

}  // namespace gx
