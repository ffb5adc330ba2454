/*
 * Builds plain sprites from UI-file records. Its handlers take the frame, flip, colour, opacity
 * and blend function when the node is a sprite and the name matches, and leave the rest to
 * GXNodeLoader. The properties are independent of one another here, so no handler relies on
 * another having run.
 */
#include "extensions/GXBReader/GXSpriteLoader.h"

#include "extensions/GXBReader/GXBPropertyChecks.h"
#include "gx/sprite_nodes/GXSprite.h"

namespace gx {
namespace extension {

GXSpriteLoader* GXSpriteLoader::create()
{
    GXSpriteLoader* loader = new GXSpriteLoader();
    loader->autorelease();
    return loader;
}

GXNode* GXSpriteLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXSprite::create();
}

void GXSpriteLoader::onHandlePropTypeSpriteFrame(GXNode* node, GXNode* parent, const char* propertyName,
                                                 GXSpriteFrame* spriteFrame, GXBReader* reader)
{
    GXSprite* sprite = dynamic_cast<GXSprite*>(node);
    if (sprite && propertyIs(propertyName, "displayFrame")) {
        // A null frame ends here and is not offered to the base loader; the sprite keeps its
        // current frame.
        if (spriteFrame) {
            sprite->setDisplayFrame(spriteFrame);
        }
    } else {
        GXNodeLoader::onHandlePropTypeSpriteFrame(node, parent, propertyName, spriteFrame, reader);
    }
}

void GXSpriteLoader::onHandlePropTypeFlip(GXNode* node, GXNode* parent, const char* propertyName,
                                          const std::array<bool, 2>& flip, GXBReader* reader)
{
    GXSprite* sprite = dynamic_cast<GXSprite*>(node);
    if (sprite && propertyIs(propertyName, "flip")) {
        // The first flag is X and the second Y: {true, false} flips X only. Both are set each
        // time, so a false also clears an earlier flip.
        sprite->setFlipX(flip[0]);
        sprite->setFlipY(flip[1]);
    } else {
        GXNodeLoader::onHandlePropTypeFlip(node, parent, propertyName, flip, reader);
    }
}

void GXSpriteLoader::onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName, gxColor3B color,
                                            GXBReader* reader)
{
    GXSprite* sprite = dynamic_cast<GXSprite*>(node);
    if (sprite && propertyIs(propertyName, "color")) {
        sprite->setColor(color);
    } else {
        GXNodeLoader::onHandlePropTypeColor3(node, parent, propertyName, color, reader);
    }
}

void GXSpriteLoader::onHandlePropTypeByte(GXNode* node, GXNode* parent, const char* propertyName,
                                          unsigned char byte, GXBReader* reader)
{
    GXSprite* sprite = dynamic_cast<GXSprite*>(node);
    // The byte's own range, 0 to 255, is the whole opacity range, so it is passed on unchecked.
    if (sprite && propertyIs(propertyName, "opacity")) {
        sprite->setOpacity(byte);
    } else {
        GXNodeLoader::onHandlePropTypeByte(node, parent, propertyName, byte, reader);
    }
}

void GXSpriteLoader::onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName,
                                               gxBlendFunc blendFunc, GXBReader* reader)
{
    GXSprite* sprite = dynamic_cast<GXSprite*>(node);
    if (sprite && propertyIs(propertyName, "blendFunc")) {
        // Applied to the sprite directly, whereas the scale-9 loader drops the property of the
        // same name.
        sprite->setBlendFunc(blendFunc);
    } else {
        GXNodeLoader::onHandlePropTypeBlendFunc(node, parent, propertyName, blendFunc, reader);
    }
}

}  // namespace extension
}  // namespace gx
