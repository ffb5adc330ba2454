/*
 * Builds GXMenuItemImage nodes and sets the sprite frames for their normal, selected and disabled
 * states. The name picks a setter first, and one shared block then applies it; other properties go
 * to GXMenuItemLoader.
 */
#include "extensions/GXBReader/GXMenuItemImageLoader.h"

#include "extensions/GXBReader/GXBPropertyChecks.h"
#include "gx/menu_nodes/GXMenuItemImage.h"

namespace gx {
namespace extension {

GXMenuItemImageLoader* GXMenuItemImageLoader::create()
{
    GXMenuItemImageLoader* loader = new GXMenuItemImageLoader();
    loader->autorelease();
    return loader;
}

GXNode* GXMenuItemImageLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXMenuItemImage::create();
}

void GXMenuItemImageLoader::onHandlePropTypeSpriteFrame(GXNode* node, GXNode* parent, const char* propertyName,
                                                        GXSpriteFrame* spriteFrame, GXBReader* reader)
{
    GXMenuItemImage* item = dynamic_cast<GXMenuItemImage*>(node);
    // Stays null for an unknown name, which sends the call to the base handler.
    void (GXMenuItemImage::*setter)(GXSpriteFrame*) = nullptr;
    if (propertyIs(propertyName, "normalSpriteFrame")) {
        setter = &GXMenuItemImage::setNormalSpriteFrame;
    } else if (propertyIs(propertyName, "selectedSpriteFrame")) {
        setter = &GXMenuItemImage::setSelectedSpriteFrame;
    } else if (propertyIs(propertyName, "disabledSpriteFrame")) {
        setter = &GXMenuItemImage::setDisabledSpriteFrame;
    }
    if (item && setter) {
        // Kept apart from the outer test, so a known name with a null frame ends here and is not
        // logged as unexpected.
        if (spriteFrame) {
            (item->*setter)(spriteFrame);
        }
    } else {
        GXMenuItemLoader::onHandlePropTypeSpriteFrame(node, parent, propertyName, spriteFrame, reader);
    }
}

}  // namespace extension
}  // namespace gx
