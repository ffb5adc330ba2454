/*
 * Builds a menu entry around a character-map label. The label is made first and, only if that
 * works, handed to initWithLabel, which stores the target and selector and makes the label a child
 * that sizes the item. The shorter create passes null for both target and selector.
 */
#include "gx/menu_nodes/GXMenuItemAtlasFont.h"

#include "gx/label_nodes/GXLabelAtlas.h"

namespace gx {

GXMenuItemAtlasFont* GXMenuItemAtlasFont::create(const char* value, const char* charMapFile, int itemWidth,
                                                 int itemHeight, char startCharMap)
{
    return create(value, charMapFile, itemWidth, itemHeight, startCharMap, nullptr, nullptr);
}

GXMenuItemAtlasFont* GXMenuItemAtlasFont::create(const char* value, const char* charMapFile, int itemWidth,
                                                 int itemHeight, char startCharMap, GXObject* target,
                                                 ObjectSelector selector)
{
    GXMenuItemAtlasFont* item = new GXMenuItemAtlasFont();
    if (!item->initWithString(value, charMapFile, itemWidth, itemHeight, startCharMap, target, selector)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

// A label without an atlas cannot be drawn: the item is refused with it.
bool GXMenuItemAtlasFont::initWithString(const char* value, const char* charMapFile, int itemWidth, int itemHeight,
                                         char startCharMap, GXObject* target, ObjectSelector selector)
{
    GXLabelAtlas* label = new GXLabelAtlas();
    // Plain char may be signed; the last cast turns a start character held as -56 into 200.
    if (!label->initWithString(value, charMapFile, static_cast<unsigned int>(itemWidth),
                               static_cast<unsigned int>(itemHeight), static_cast<unsigned char>(startCharMap))) {
        // The label is not in the autorelease pool yet, so it can be deleted directly.
        delete label;
        return false;
    }
    label->autorelease();
    return initWithLabel(label, target, selector);
}

}  // namespace gx
