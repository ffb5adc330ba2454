/*
 * Shows a text as a sprite by having it rendered into a texture. The create functions and the
 * shorter initialisers supply defaults and end in the six-argument initWithString, which stores
 * the definition fields first and then passes the text to setString. A changed text, or a changed
 * property while there is text, leads to updateTexture: it takes the settings in pixels from
 * prepareTextDefinition, renders m_string with them and gives the sprite the new texture and its
 * size.
 */
#include "gx/label_nodes/GXLabelTTF.h"

#include "gx/GXDirector.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/support/GXUTF8.h"

namespace gx {

namespace {

// Assigning a null pointer to a std::string, or comparing the two, is undefined, so incoming texts
// and font names pass through here first.
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

}  // namespace

// The name string exists from construction on, since initWithString, setFontName and getFontName
// dereference the pointer without a test.
GXLabelTTF::GXLabelTTF() : m_pFontName(new std::string()) {}

GXLabelTTF::~GXLabelTTF()
{
    delete m_pFontName;
}

GXLabelTTF* GXLabelTTF::create()
{
    GXLabelTTF* label = new GXLabelTTF();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

GXLabelTTF* GXLabelTTF::create(const char* string, const char* fontName, float fontSize)
{
    return create(string, fontName, fontSize, GXSizeZero, kGXTextAlignmentCenter, kGXVerticalTextAlignmentTop);
}

GXLabelTTF* GXLabelTTF::create(const char* string, const char* fontName, float fontSize, const GXSize& dimensions,
                               GXTextAlignment hAlignment)
{
    return create(string, fontName, fontSize, dimensions, hAlignment, kGXVerticalTextAlignmentTop);
}

GXLabelTTF* GXLabelTTF::create(const char* string, const char* fontName, float fontSize, const GXSize& dimensions,
                               GXTextAlignment hAlignment, GXVerticalTextAlignment vAlignment)
{
    GXLabelTTF* label = new GXLabelTTF();
    if (!label->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool GXLabelTTF::init()
{
    return initWithString("", "Helvetica", 12, GXSizeZero, kGXTextAlignmentLeft, kGXVerticalTextAlignmentTop);
}

bool GXLabelTTF::initWithString(const char* string, const char* fontName, float fontSize)
{
    return initWithString(string, fontName, fontSize, GXSizeZero, kGXTextAlignmentLeft, kGXVerticalTextAlignmentTop);
}

bool GXLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const GXSize& dimensions,
                                GXTextAlignment hAlignment)
{
    return initWithString(string, fontName, fontSize, dimensions, hAlignment, kGXVerticalTextAlignmentTop);
}

bool GXLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const GXSize& dimensions,
                                GXTextAlignment hAlignment, GXVerticalTextAlignment vAlignment)
{
    if (!GXSprite::init())
        return false;
    setShaderProgram(GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTextureColor));
    // Written directly, not through the setters, and before the text: setString renders at once,
    // and on a new label the reverse order would use a font size of 0 and an empty name.
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    *m_pFontName = orEmpty(fontName);
    m_fFontSize = fontSize;
    // On a new label an empty text equals the stored one, so setString returns early and no
    // texture is rendered.
    setString(string);
    return true;
}

void GXLabelTTF::setString(const char* label)
{
    const char* text = orEmpty(label);
    // Compares contents, so the pointer from getString also stops here, before m_string is
    // assigned from its own buffer. Going from a text to an empty one does go on, which takes the
    // old picture away.
    if (m_string == text)
        return;
    m_string = text;
    gx_utf8_report_label_text(text);
    updateTexture();
}

const char* GXLabelTTF::getString()
{
    // Points into m_string: it holds only until the text next changes.
    return m_string.c_str();
}

void GXLabelTTF::setHorizontalAlignment(GXTextAlignment alignment)
{
    if (alignment == m_hAlignment)
        return;
    m_hAlignment = alignment;
    // Without text there is no picture to redo; the stored value is read when setString next
    // renders. The other property setters follow the same rule.
    if (!m_string.empty())
        updateTexture();
}

void GXLabelTTF::setVerticalAlignment(GXVerticalTextAlignment verticalAlignment)
{
    if (verticalAlignment == m_vAlignment)
        return;
    m_vAlignment = verticalAlignment;
    if (!m_string.empty())
        updateTexture();
}

void GXLabelTTF::setDimensions(const GXSize& dimensions)
{
    if (dimensions.width == m_tDimensions.width && dimensions.height == m_tDimensions.height)
        return;
    m_tDimensions = dimensions;
    if (!m_string.empty())
        updateTexture();
}

void GXLabelTTF::setFontSize(float fontSize)
{
    // Compared in points, before any truncation: at a scale factor of 1, going from 12.2 to 12.7
    // renders again although both are handed on as 12.
    if (fontSize == m_fFontSize)
        return;
    m_fFontSize = fontSize;
    if (!m_string.empty())
        updateTexture();
}

void GXLabelTTF::setFontName(const char* fontName)
{
    const char* name = orEmpty(fontName);
    if (*m_pFontName == name)
        return;
    *m_pFontName = name;
    if (!m_string.empty())
        updateTexture();
}

bool GXLabelTTF::updateTexture()
{
    GXTexture2D* texture = new GXTexture2D();
    gxFontDefinition definition = prepareTextDefinition(true);
    // A failed rendering (an empty text among them) leaves the texture
    // empty: no size, nothing shown.
    const bool rendered = texture->initWithString(m_string.c_str(), &definition);
    setTexture(texture);
    // Gives up the reference from new. The lines below still use the texture, which the sprite now
    // holds.
    texture->release();
    GXRect rect;
    rect.size = texture->getContentSize();
    // Without this the sprite would keep the rectangle of the previous text and crop or overrun
    // the new texture.
    setTextureRect(rect);
    return rendered;
}

gxFontDefinition GXLabelTTF::prepareTextDefinition(bool adjustForResolution) const
{
    // Scales the font size, box, stroke size and shadow offset; blur, opacity and colours pass
    // unscaled. At a factor of 2, 12 points in a 100 by 50 box become 24 in 200 by 100.
    const float factor = adjustForResolution ? GXDirector::sharedDirector()->getContentScaleFactor() : 1.0f;
    gxFontDefinition definition;
    definition.m_fontName = *m_pFontName;
    // The fraction is cut off after scaling: 12.5 points give 12 at a factor of 1, but 25 at 2.
    definition.m_fontSize = static_cast<int>(m_fFontSize * factor);
    definition.m_alignment = m_hAlignment;
    definition.m_vertAlignment = m_vAlignment;
    // A side of 0 stays 0 at whatever factor, so it remains without a limit.
    definition.m_dimensions = GXSize(m_tDimensions.width * factor, m_tDimensions.height * factor);
    definition.m_fontFillColor[0] = m_textFillColor.r;
    definition.m_fontFillColor[1] = m_textFillColor.g;
    definition.m_fontFillColor[2] = m_textFillColor.b;
    definition.m_stroke.m_strokeEnabled = m_strokeEnabled;
    if (m_strokeEnabled) {
        definition.m_stroke.m_strokeColor[0] = m_strokeColor.r;
        definition.m_stroke.m_strokeColor[1] = m_strokeColor.g;
        definition.m_stroke.m_strokeColor[2] = m_strokeColor.b;
        definition.m_stroke.m_strokeSize = m_strokeSize * factor;
    }
    definition.m_shadow.m_shadowEnabled = m_shadowEnabled;
    if (m_shadowEnabled) {
        definition.m_shadow.m_shadowBlur = m_shadowBlur;
        definition.m_shadow.m_shadowOpacity = m_shadowOpacity;
        definition.m_shadow.m_shadowOffset = GXSize(m_shadowOffset.width * factor, m_shadowOffset.height * factor);
    }
    return definition;
}

}  // namespace gx
