/*
 * Builds scale-9 sprites from UI-file records. Handlers match a property name on a node of the
 * right class and pass other properties to GXNodeLoader. Two names, "blendFunc" and "contentSize",
 * are matched only to be dropped, which keeps them from the base loader. Sizes and insets must be
 * finite before they reach the sprite.
 */
#include "extensions/GXBReader/GXScale9SpriteLoader.h"

#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "extensions/GXBReader/GXBPropertyChecks.h"

namespace gx {
namespace extension {

GXScale9SpriteLoader* GXScale9SpriteLoader::create()
{
    GXScale9SpriteLoader* loader = new GXScale9SpriteLoader();
    loader->autorelease();
    return loader;
}

GXNode* GXScale9SpriteLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXScale9Sprite::create();
}

void GXScale9SpriteLoader::onHandlePropTypeSpriteFrame(GXNode* node, GXNode* parent, const char* propertyName,
                                                       GXSpriteFrame* spriteFrame, GXBReader* reader)
{
    GXScale9Sprite* sprite = dynamic_cast<GXScale9Sprite*>(node);
    if (sprite && propertyIs(propertyName, "spriteFrame")) {
        // A null frame is consumed here without going to the base loader, so the sprite keeps the
        // frame it had.
        if (spriteFrame) {
            sprite->setSpriteFrame(spriteFrame);
        }
    } else {
        GXNodeLoader::onHandlePropTypeSpriteFrame(node, parent, propertyName, spriteFrame, reader);
    }
}

void GXScale9SpriteLoader::onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName,
                                                  gxColor3B color, GXBReader* reader)
{
    GXScale9Sprite* sprite = dynamic_cast<GXScale9Sprite*>(node);
    if (sprite && propertyIs(propertyName, "color")) {
        sprite->setColor(color);
    } else {
        GXNodeLoader::onHandlePropTypeColor3(node, parent, propertyName, color, reader);
    }
}

void GXScale9SpriteLoader::onHandlePropTypeByte(GXNode* node, GXNode* parent, const char* propertyName,
                                                unsigned char byte, GXBReader* reader)
{
    GXScale9Sprite* sprite = dynamic_cast<GXScale9Sprite*>(node);
    // An unsigned byte can hold nothing outside 0 to 255, so the opacity needs no range check.
    if (sprite && propertyIs(propertyName, "opacity")) {
        sprite->setOpacity(byte);
    } else {
        GXNodeLoader::onHandlePropTypeByte(node, parent, propertyName, byte, reader);
    }
}

void GXScale9SpriteLoader::onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName,
                                                     gxBlendFunc blendFunc, GXBReader* reader)
{
    GXScale9Sprite* sprite = dynamic_cast<GXScale9Sprite*>(node);
    // The empty branch is needed: without it the name would fall through to the base handler.
    if (sprite && propertyIs(propertyName, "blendFunc")) {
        // The pieces keep their own.
    } else {
        GXNodeLoader::onHandlePropTypeBlendFunc(node, parent, propertyName, blendFunc, reader);
    }
}

void GXScale9SpriteLoader::onHandlePropTypeSize(GXNode* node, GXNode* parent, const char* propertyName, GXSize size,
                                                GXBReader* reader)
{
    GXScale9Sprite* sprite = dynamic_cast<GXScale9Sprite*>(node);
    // With a "contentSize" of 100 x 50 and a "preferedSize" of 120 x 60, only the 120 x 60 is
    // applied, whichever comes first. The spelling "preferedSize" is the key being matched;
    // changing it here would send that property to the base loader.
    if (sprite && propertyIs(propertyName, "contentSize")) {
        // The editor writes the size twice; the preferred one holds.
    } else if (sprite && propertyIs(propertyName, "preferedSize")) {
        if (acceptsFinite(propertyName, {size.width, size.height})) {
            sprite->setPreferredSize(size);
        }
    } else {
        GXNodeLoader::onHandlePropTypeSize(node, parent, propertyName, size, reader);
    }
}

void GXScale9SpriteLoader::onHandlePropTypeFloat(GXNode* node, GXNode* parent, const char* propertyName, float value,
                                                 GXBReader* reader)
{
    GXScale9Sprite* sprite = dynamic_cast<GXScale9Sprite*>(node);
    // Stays null when the name is not an inset, which is how the code below tells its own
    // properties from the base loader's.
    void (GXScale9Sprite::*setter)(float) = nullptr;
    if (propertyIs(propertyName, "insetLeft")) {
        setter = &GXScale9Sprite::setInsetLeft;
    } else if (propertyIs(propertyName, "insetTop")) {
        setter = &GXScale9Sprite::setInsetTop;
    } else if (propertyIs(propertyName, "insetRight")) {
        setter = &GXScale9Sprite::setInsetRight;
    } else if (propertyIs(propertyName, "insetBottom")) {
        setter = &GXScale9Sprite::setInsetBottom;
    }
    // Both are needed: an inset name on a node of another class goes to the base loader, and
    // calling through a null member pointer would be undefined.
    if (sprite && setter) {
        // Each side arrives as its own property, so a refused inset does not hold back the other
        // three.
        if (acceptsFinite(propertyName, {value})) {
            (sprite->*setter)(value);
        }
    } else {
        GXNodeLoader::onHandlePropTypeFloat(node, parent, propertyName, value, reader);
    }
}

}  // namespace extension
}  // namespace gx
