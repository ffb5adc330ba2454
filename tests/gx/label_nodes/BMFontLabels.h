/*
 * Provides a label for tests that exposes its laid-out text as a plain string and its child
 * sprites by tag.
 */
#ifndef TESTS_GX_LABEL_NODES_BMFONTLABELS_H
#define TESTS_GX_LABEL_NODES_BMFONTLABELS_H

#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/sprite_nodes/GXSprite.h"

#include <string>

namespace labeltest {

// A bitmap-font label that shows the text it lays out, after line breaking,
// with line feeds as '|'.
class InspectedLabel : public gx::GXLabelBMFont {
public:
    static InspectedLabel* create(const char* text, const char* fntFile, float width = -1,
                                  gx::GXTextAlignment alignment = gx::kGXTextAlignmentLeft)
    {
        InspectedLabel* label = new InspectedLabel();
        if (!label->initWithString(text, fntFile, width, alignment)) {
            // The label is not in the autorelease pool yet, so a failed initialisation must delete
            // it here.
            delete label;
            return nullptr;
        }
        label->autorelease();
        return label;
    }

    std::string displayed() const
    {
        std::string text;
        // A null or empty unit string gives an empty text. Each 16-bit unit is narrowed to one
        // char, so codes up to 127 come through unchanged.
        for (const unsigned short* unit = m_sString; unit && *unit; ++unit)
            text += *unit == '\n' ? '|' : static_cast<char>(*unit);
        return text;
    }

    gx::GXSprite* glyph(int tag) { return static_cast<gx::GXSprite*>(getChildByTag(tag)); }
};

}  // namespace labeltest

#endif
