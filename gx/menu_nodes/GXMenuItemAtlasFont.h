#ifndef GX_MENU_NODES_GXMENUITEMATLASFONT_H
#define GX_MENU_NODES_GXMENUITEMATLASFONT_H

#include "gx/menu_nodes/GXMenuItemLabel.h"

namespace gx {

// A label item showing a character-map label.
class GXMenuItemAtlasFont : public GXMenuItemLabel {
public:
    GXMenuItemAtlasFont() = default;

    // Autoreleased; null when the label cannot be made (an image that
    // cannot be loaded, cells that do not fit it).
    static GXMenuItemAtlasFont* create(const char* value, const char* charMapFile, int itemWidth, int itemHeight,
                                       char startCharMap);
    static GXMenuItemAtlasFont* create(const char* value, const char* charMapFile, int itemWidth, int itemHeight,
                                       char startCharMap, GXObject* target, ObjectSelector selector);
    bool initWithString(const char* value, const char* charMapFile, int itemWidth, int itemHeight, char startCharMap,
                        GXObject* target, ObjectSelector selector);
};

}  // namespace gx

#endif
