/*
 * Builds GXLabelTTF nodes and applies font, text, colour and layout properties to them. A handler
 * acts only when the node is a GXLabelTTF and the name is one it knows; otherwise it hands the
 * value to GXNodeLoader. Font size, alignments and dimensions pass a check before they reach the
 * label. A value that fails its check is dropped on the spot: the label keeps what it had, and the
 * base handler is not called, because the name itself was known.
 */
#include "extensions/GXBReader/GXLabelTTFLoader.h"

#include "extensions/GXBReader/GXBPropertyChecks.h"
#include "gx/label_nodes/GXLabelTTF.h"

namespace gx {
namespace extension {

GXLabelTTFLoader* GXLabelTTFLoader::create()
{
    GXLabelTTFLoader* loader = new GXLabelTTFLoader();
    // The loader leaves here owned by the autorelease pool alone.
    loader->autorelease();
    return loader;
}

GXNode* GXLabelTTFLoader::createGXNode(GXNode*, GXBReader*)
{
    return GXLabelTTF::create();
}

void GXLabelTTFLoader::onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName,
                                              gxColor3B color, GXBReader* reader)
{
    GXLabelTTF* label = dynamic_cast<GXLabelTTF*>(node);
    if (label && propertyIs(propertyName, "color")) {
        label->setColor(color);
    } else {
        GXNodeLoader::onHandlePropTypeColor3(node, parent, propertyName, color, reader);
    }
}

void GXLabelTTFLoader::onHandlePropTypeByte(GXNode* node, GXNode* parent, const char* propertyName,
                                            unsigned char byte, GXBReader* reader)
{
    GXLabelTTF* label = dynamic_cast<GXLabelTTF*>(node);
    if (label && propertyIs(propertyName, "opacity")) {
        label->setOpacity(byte);
    } else {
        GXNodeLoader::onHandlePropTypeByte(node, parent, propertyName, byte, reader);
    }
}

void GXLabelTTFLoader::onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName,
                                                 gxBlendFunc blendFunc, GXBReader* reader)
{
    GXLabelTTF* label = dynamic_cast<GXLabelTTF*>(node);
    if (label && propertyIs(propertyName, "blendFunc")) {
        label->setBlendFunc(blendFunc);
    } else {
        GXNodeLoader::onHandlePropTypeBlendFunc(node, parent, propertyName, blendFunc, reader);
    }
}

void GXLabelTTFLoader::onHandlePropTypeFontTTF(GXNode* node, GXNode* parent, const char* propertyName,
                                               const char* fontTTF, GXBReader* reader)
{
    GXLabelTTF* label = dynamic_cast<GXLabelTTF*>(node);
    // The font comes as its own record type, separate from the "fntFile" of bitmap labels, and its
    // name is passed to the label as read.
    if (label && propertyIs(propertyName, "fontName")) {
        label->setFontName(fontTTF);
    } else {
        GXNodeLoader::onHandlePropTypeFontTTF(node, parent, propertyName, fontTTF, reader);
    }
}

void GXLabelTTFLoader::onHandlePropTypeText(GXNode* node, GXNode* parent, const char* propertyName,
                                            const char* text, GXBReader* reader)
{
    GXLabelTTF* label = dynamic_cast<GXLabelTTF*>(node);
    // An empty text is passed on like any other; nothing here filters it.
    if (label && propertyIs(propertyName, "string")) {
        label->setString(text);
    } else {
        GXNodeLoader::onHandlePropTypeText(node, parent, propertyName, text, reader);
    }
}

void GXLabelTTFLoader::onHandlePropTypeFloatScale(GXNode* node, GXNode* parent, const char* propertyName,
                                                  float floatScale, GXBReader* reader)
{
    GXLabelTTF* label = dynamic_cast<GXLabelTTF*>(node);
    if (label && propertyIs(propertyName, "fontSize")) {
        // The check is nested inside the name match instead of joined to it, so a refused size
        // does not fall into the else branch and get logged as an unknown property.
        if (acceptsTextExtent(propertyName, {floatScale})) {
            label->setFontSize(floatScale);
        }
    } else {
        GXNodeLoader::onHandlePropTypeFloatScale(node, parent, propertyName, floatScale, reader);
    }
}

void GXLabelTTFLoader::onHandlePropTypeIntegerLabeled(GXNode* node, GXNode* parent, const char* propertyName,
                                                      int integerLabeled, GXBReader* reader)
{
    GXLabelTTF* label = dynamic_cast<GXLabelTTF*>(node);
    if (label && propertyIs(propertyName, "horizontalAlignment")) {
        // The integer comes from the record, so it is compared with the first and last enumerator
        // before the cast; both ends are accepted. Without this the label could receive an
        // alignment that no enumerator names.
        if (acceptsRange(propertyName, integerLabeled, kGXTextAlignmentLeft, kGXTextAlignmentRight)) {
            label->setHorizontalAlignment(static_cast<GXTextAlignment>(integerLabeled));
        }
    } else if (label && propertyIs(propertyName, "verticalAlignment")) {
        // Vertical alignment has its own enum, so it needs its own bounds even though the record
        // type is the same.
        if (acceptsRange(propertyName, integerLabeled, kGXVerticalTextAlignmentTop, kGXVerticalTextAlignmentBottom)) {
            label->setVerticalAlignment(static_cast<GXVerticalTextAlignment>(integerLabeled));
        }
    } else {
        GXNodeLoader::onHandlePropTypeIntegerLabeled(node, parent, propertyName, integerLabeled, reader);
    }
}

void GXLabelTTFLoader::onHandlePropTypeSize(GXNode* node, GXNode* parent, const char* propertyName, GXSize size,
                                            GXBReader* reader)
{
    GXLabelTTF* label = dynamic_cast<GXLabelTTF*>(node);
    if (label && propertyIs(propertyName, "dimensions")) {
        // Width and height go through one check, so if either is refused the label keeps both old
        // dimensions.
        if (acceptsTextExtent(propertyName, {size.width, size.height})) {
            label->setDimensions(size);
        }
    } else {
        // "contentSize" takes this path and is set by the base handler.
        GXNodeLoader::onHandlePropTypeSize(node, parent, propertyName, size, reader);
    }
}

}  // namespace extension
}  // namespace gx
