#ifndef GX_LABEL_NODES_GXLABELTTF_H
#define GX_LABEL_NODES_GXLABELTTF_H

#include "gx/base_nodes/GXLabelProtocol.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/textures/GXTexture2D.h"

#include <string>

namespace gx {

// A sprite showing a text rendered by the platform in a system font or a
// font file of the application. Every change that alters the picture renders
// the texture again, in pixels at the content scale factor; sizes are points.
// A null text counts as "".
class GXLabelTTF : public GXSprite, public GXLabelProtocol {
public:
    GXLabelTTF();
    ~GXLabelTTF() override;

    // Each autoreleased; null when initialisation fails. Unlike the
    // three-argument initWithString, the three-argument create centres.
    static GXLabelTTF* create();
    static GXLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static GXLabelTTF* create(const char* string, const char* fontName, float fontSize, const GXSize& dimensions,
                              GXTextAlignment hAlignment);
    static GXLabelTTF* create(const char* string, const char* fontName, float fontSize, const GXSize& dimensions,
                              GXTextAlignment hAlignment, GXVerticalTextAlignment vAlignment);

    // An empty text in 12-point "Helvetica", left and top.
    bool init() override;
    // Left and top, no box.
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize, const GXSize& dimensions,
                        GXTextAlignment hAlignment);
    // False only when the sprite cannot be initialised.
    bool initWithString(const char* string, const char* fontName, float fontSize, const GXSize& dimensions,
                        GXTextAlignment hAlignment, GXVerticalTextAlignment vAlignment);

    // A different text is stored and rendered; an equal one changes nothing.
    void setString(const char* label) override;
    const char* getString() override;

    // Each stores a different value and renders when there is text.
    GXTextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setHorizontalAlignment(GXTextAlignment alignment);
    GXVerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }
    void setVerticalAlignment(GXVerticalTextAlignment verticalAlignment);
    GXSize getDimensions() const { return m_tDimensions; }
    // A size of 0 on a side lets the text take the room it needs there.
    void setDimensions(const GXSize& dimensions);
    float getFontSize() const { return m_fFontSize; }
    void setFontSize(float fontSize);
    const char* getFontName() const { return m_pFontName->c_str(); }
    void setFontName(const char* fontName);

    // What the renderer is handed: with the adjustment, sizes are scaled by
    // the content scale factor into pixels.
    gxFontDefinition prepareTextDefinition(bool adjustForResolution) const;

protected:
    // A new texture of the text with the current definition.
    bool updateTexture();

    GXSize m_tDimensions;
    GXTextAlignment m_hAlignment = kGXTextAlignmentCenter;
    GXVerticalTextAlignment m_vAlignment = kGXVerticalTextAlignmentTop;
    std::string* m_pFontName = nullptr;  // owned
    float m_fFontSize = 0;
    std::string m_string;
    bool m_shadowEnabled = false;
    GXSize m_shadowOffset;
    float m_shadowOpacity = 0;
    float m_shadowBlur = 0;
    bool m_strokeEnabled = false;
    gxColor3B m_strokeColor = {0, 0, 0};
    float m_strokeSize = 0;
    gxColor3B m_textFillColor = gxWHITE;
};

}  // namespace gx

#endif
