#ifndef GX_MENU_NODES_GXMENUITEMFONT_H
#define GX_MENU_NODES_GXMENUITEMFONT_H

#include "gx/menu_nodes/GXMenuItemLabel.h"

#include <string>

namespace gx {

// A label item showing a centred system-font label. New items take the
// class-wide font size and name (32, "Marker Felt" until changed).
class GXMenuItemFont : public GXMenuItemLabel {
public:
    GXMenuItemFont() = default;

    static void setFontSize(unsigned int size);
    static unsigned int fontSize();
    static void setFontName(const char* name);
    static const char* fontName();

    // Autoreleased; null when initialisation fails.
    static GXMenuItemFont* create(const char* value);
    static GXMenuItemFont* create(const char* value, GXObject* target, ObjectSelector selector);
    bool initWithString(const char* value, GXObject* target, ObjectSelector selector);

    // This item's own font: a new label with the current text.
    void setFontSizeObj(unsigned int size);
    unsigned int fontSizeObj() const { return m_uFontSize; }
    void setFontNameObj(const char* name);
    const char* fontNameObj() const { return m_strFontName.c_str(); }

protected:
    void recreateLabel();

    unsigned int m_uFontSize = 0;
    std::string m_strFontName;
};

}  // namespace gx

#endif
