/*
 * Builds GXLabelBMFont nodes and applies the label's own properties to them. A handler casts the
 * node to GXLabelBMFont and compares the property name; when both fit, the value goes to the
 * label's setter, otherwise the call passes unchanged to the GXNodeLoader handler of the same
 * type. For the five value types handled here the base handler knows no names and just logs the
 * property as unexpected.
 */
#include "extensions/GXBReader/GXLabelBMFontLoader.h"

#include "extensions/GXBReader/GXBPropertyChecks.h"
#include "gx/label_nodes/GXLabelBMFont.h"

namespace gx {
namespace extension {

GXLabelBMFontLoader* GXLabelBMFontLoader::create()
{
    GXLabelBMFontLoader* loader = new GXLabelBMFontLoader();
    // The reference from new passes to the autorelease pool, so a caller that keeps the loader has
    // to retain it.
    loader->autorelease();
    return loader;
}

GXNode* GXLabelBMFontLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXLabelBMFont::create();
}

void GXLabelBMFontLoader::onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName,
                                                 gxColor3B color, GXBReader* reader)
{
    // A node of another class gives null here, and then even "color" ends in the base handler's
    // log.
    GXLabelBMFont* label = dynamic_cast<GXLabelBMFont*>(node);
    if (label && propertyIs(propertyName, "color")) {
        label->setColor(color);
    } else {
        GXNodeLoader::onHandlePropTypeColor3(node, parent, propertyName, color, reader);
    }
}

void GXLabelBMFontLoader::onHandlePropTypeByte(GXNode* node, GXNode* parent, const char* propertyName,
                                               unsigned char byte, GXBReader* reader)
{
    GXLabelBMFont* label = dynamic_cast<GXLabelBMFont*>(node);
    if (label && propertyIs(propertyName, "opacity")) {
        label->setOpacity(byte);
    } else {
        GXNodeLoader::onHandlePropTypeByte(node, parent, propertyName, byte, reader);
    }
}

void GXLabelBMFontLoader::onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName,
                                                    gxBlendFunc blendFunc, GXBReader* reader)
{
    GXLabelBMFont* label = dynamic_cast<GXLabelBMFont*>(node);
    if (label && propertyIs(propertyName, "blendFunc")) {
        label->setBlendFunc(blendFunc);
    } else {
        GXNodeLoader::onHandlePropTypeBlendFunc(node, parent, propertyName, blendFunc, reader);
    }
}

void GXLabelBMFontLoader::onHandlePropTypeFntFile(GXNode* node, GXNode* parent, const char* propertyName,
                                                  const char* fntFile, GXBReader* reader)
{
    GXLabelBMFont* label = dynamic_cast<GXLabelBMFont*>(node);
    if (label && propertyIs(propertyName, "fntFile")) {
        // The pointer belongs to a local string in applyProperty() and is valid only until this
        // call returns.
        label->setFntFile(fntFile);
    } else {
        GXNodeLoader::onHandlePropTypeFntFile(node, parent, propertyName, fntFile, reader);
    }
}

void GXLabelBMFontLoader::onHandlePropTypeText(GXNode* node, GXNode* parent, const char* propertyName,
                                               const char* text, GXBReader* reader)
{
    GXLabelBMFont* label = dynamic_cast<GXLabelBMFont*>(node);
    // The name is "string" but the record type is Text; a record of type String goes to another
    // handler and becomes a custom property.
    if (label && propertyIs(propertyName, "string")) {
        label->setString(text);
    } else {
        GXNodeLoader::onHandlePropTypeText(node, parent, propertyName, text, reader);
    }
}

}  // namespace extension
}  // namespace gx
