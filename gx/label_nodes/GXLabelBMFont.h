#ifndef GX_LABEL_NODES_GXLABELBMFONT_H
#define GX_LABEL_NODES_GXLABELBMFONT_H

#include "gx/base_nodes/GXLabelProtocol.h"
#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/textures/GXTexture2D.h"

#include <string>

namespace gx {

class GXBMFontConfiguration;

// A text drawn with the glyphs of a bitmap font: one sprite per shown
// character, tagged and ordered by its index in the laid-out text, all drawn
// from the font's page in one call. Sprites are kept and reused by index;
// those a shorter text does not use are hidden. Lines can break at a width
// limit and be aligned inside the label. Its colour and opacity reach every
// glyph, while the label tells its children it does not cascade, so that a
// glyph's own setters keep their values.
class GXLabelBMFont : public GXSpriteBatchNode, public GXLabelProtocol, public GXRGBAProtocol {
public:
    GXLabelBMFont();
    ~GXLabelBMFont() override;

    // Empties the process-wide cache of parsed fonts.
    static void purgeCachedData();

    // Each autoreleased; null when initialisation fails (a font file that
    // cannot be loaded).
    static GXLabelBMFont* create();
    static GXLabelBMFont* create(const char* str, const char* fntFile);
    static GXLabelBMFont* create(const char* str, const char* fntFile, float width, GXTextAlignment alignment);
    static GXLabelBMFont* create(const char* str, const char* fntFile, float width, GXTextAlignment alignment,
                                 const GXPoint& imageOffset);

    // No font, no text.
    bool init() override;
    // A width of 0 or less means no limit. The image offset, in points, moves
    // every glyph's texture rectangle. A null text counts as "".
    bool initWithString(const char* str, const char* fntFile, float width = -1,
                        GXTextAlignment alignment = kGXTextAlignmentLeft, const GXPoint& imageOffset = GXPointZero);

    void setString(const char* newString) override;
    // With update, the text becomes the one getString answers and is broken
    // and aligned; without, it is only laid out as it is.
    virtual void setString(const char* newString, bool update);
    const char* getString() override;
    virtual void setCString(const char* label);
    // Breaks the text at the width limit and aligns its lines.
    virtual void updateLabel();
    virtual void setAlignment(GXTextAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);

    bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
    void setOpacityModifyRGB(bool isOpacityModifyRGB) override;
    unsigned char getOpacity() override { return m_cRealOpacity; }
    unsigned char getDisplayedOpacity() override { return m_cDisplayedOpacity; }
    void setOpacity(unsigned char opacity) override;
    void updateDisplayedOpacity(unsigned char parentOpacity) override;
    // False whatever the flag: see the class comment.
    bool isCascadeOpacityEnabled() override { return false; }
    void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) override { m_bCascadeOpacityEnabled = cascadeOpacityEnabled; }
    const gxColor3B& getColor() override { return m_tRealColor; }
    const gxColor3B& getDisplayedColor() override { return m_tDisplayedColor; }
    void setColor(const gxColor3B& color) override;
    void updateDisplayedColor(const gxColor3B& parentColor) override;
    bool isCascadeColorEnabled() override { return false; }
    void setCascadeColorEnabled(bool cascadeColorEnabled) override { m_bCascadeColorEnabled = cascadeColorEnabled; }

    // 16-bit units, one per character.
    virtual void setString(unsigned short* newString, bool update);

    // The width limit is tested on scaled positions: each lays the text out again.
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    // Only a different point lays the text out again.
    void setAnchorPoint(const GXPoint& point) override;

    // A null name, the current one or a file that cannot be loaded changes
    // nothing. The laid-out text is placed again with the new font, neither
    // broken nor aligned again.
    void setFntFile(const char* fntFile);
    const char* getFntFile() const { return m_sFntFile.c_str(); }

    // In pixels; 0 for a pair without an amount.
    int kerningAmountForFirst(unsigned short first, unsigned short second) const;

    GXBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }

protected:
    // Places a sprite for each character of the display text and sets the
    // content size.
    void createFontChars();
    // Line breaking: the display text from the initial one.
    void breakLines();
    void alignLines();

    unsigned short* m_sString = nullptr;         // owned: the laid-out text
    std::string m_sFntFile;
    unsigned short* m_sInitialString = nullptr;  // owned: the text as last set
    std::string m_sInitialStringUTF8;
    GXTextAlignment m_pAlignment = kGXTextAlignmentLeft;
    float m_fWidth = -1;
    GXBMFontConfiguration* m_pConfiguration = nullptr;  // retained
    bool m_bLineBreakWithoutSpaces = false;
    GXPoint m_tImageOffset;
    unsigned char m_cDisplayedOpacity = 255;
    unsigned char m_cRealOpacity = 255;
    gxColor3B m_tDisplayedColor = gxWHITE;
    gxColor3B m_tRealColor = gxWHITE;
    bool m_bCascadeColorEnabled = true;
    bool m_bCascadeOpacityEnabled = true;
    bool m_bIsOpacityModifyRGB = false;
};

}  // namespace gx

#endif
