/*
 * Holds the text, font, layout settings and colours of a bitmap-font label and lays it out again
 * when they require it. The text as set is kept as UTF-8 in m_sInitialStringUTF8 and as UTF-16 in
 * m_sInitialString, while m_sString is the working copy. setString with update true stores the
 * source and calls updateLabel; that calls setString with update false, which refills m_sString
 * and runs createFontChars, and then breaks and aligns the lines. Colour and opacity are combined
 * with the parent's and pushed to the children.
 */
#include "gx/label_nodes/GXLabelBMFont.h"

#include "gx/base_nodes/gxRGBACascade.h"
#include "gx/cocoa/GXArray.h"
#include "gx/label_nodes/GXBMFontConfiguration.h"
#include "gx/support/GXUTF8.h"
#include "gx/textures/GXTextureCache.h"

#include <cstring>

namespace gx {

namespace {

// Null gives an empty, zero-terminated array. The caller owns the result and frees it with
// delete[].
unsigned short* copyUnits(const unsigned short* units)
{
    const int length = units ? gx_wcslen(units) : 0;
    unsigned short* copy = new unsigned short[length + 1];
    if (length > 0)
        std::memcpy(copy, units, sizeof(unsigned short) * static_cast<size_t>(length));
    copy[length] = 0;
    return copy;
}

}  // namespace

GXLabelBMFont::GXLabelBMFont() = default;

GXLabelBMFont::~GXLabelBMFont()
{
    delete[] m_sString;
    delete[] m_sInitialString;
    if (m_pConfiguration)
        m_pConfiguration->release();
}

void GXLabelBMFont::purgeCachedData()
{
    FNTConfigRemoveCache();
}

GXLabelBMFont* GXLabelBMFont::create()
{
    GXLabelBMFont* label = new GXLabelBMFont();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

GXLabelBMFont* GXLabelBMFont::create(const char* str, const char* fntFile)
{
    // A width of -1 means no line breaking, as updateLabel breaks lines only for widths above 0.
    return create(str, fntFile, -1, kGXTextAlignmentLeft, GXPointZero);
}

GXLabelBMFont* GXLabelBMFont::create(const char* str, const char* fntFile, float width, GXTextAlignment alignment)
{
    return create(str, fntFile, width, alignment, GXPointZero);
}

GXLabelBMFont* GXLabelBMFont::create(const char* str, const char* fntFile, float width, GXTextAlignment alignment,
                                     const GXPoint& imageOffset)
{
    GXLabelBMFont* label = new GXLabelBMFont();
    if (!label->initWithString(str, fntFile, width, alignment, imageOffset)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool GXLabelBMFont::init()
{
    // Without a font file the label starts with an empty texture and no configuration; setFntFile
    // can supply both later.
    return initWithString(nullptr, nullptr, -1, kGXTextAlignmentLeft, GXPointZero);
}

bool GXLabelBMFont::initWithString(const char* str, const char* fntFile, float width, GXTextAlignment alignment,
                                   const GXPoint& imageOffset)
{
    GXTexture2D* texture = nullptr;
    if (fntFile) {
        GXBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
        if (!configuration)
            return false;
        // Retained before the old one is released, as the cache may return the very configuration
        // the label already holds.
        configuration->retain();
        if (m_pConfiguration)
            m_pConfiguration->release();
        m_pConfiguration = configuration;
        m_sFntFile = fntFile;
        texture = GXTextureCache::sharedTextureCache()->addImage(m_pConfiguration->getAtlasName().c_str());
    } else {
        texture = new GXTexture2D();
        texture->autorelease();
    }
    const char* text = str ? str : "";
    // Well-formed UTF-8 never has fewer bytes than UTF-16 units ("é" has 2 bytes and 1 unit), so
    // the byte count is enough capacity for one glyph per unit.
    if (!GXSpriteBatchNode::initWithTexture(texture, static_cast<unsigned int>(std::strlen(text))))
        return false;

    // Width, alignment and image offset must be in place before the setString at the end, whose
    // layout depends on them.
    m_fWidth = width;
    m_pAlignment = alignment;
    m_cDisplayedOpacity = m_cRealOpacity = 255;
    m_tDisplayedColor = m_tRealColor = gxWHITE;
    m_bCascadeOpacityEnabled = m_bCascadeColorEnabled = true;
    m_obContentSize = GXSizeZero;
    // Follows the page: with premultiplied alpha, a fading glyph has to have its colour scaled
    // along with its opacity.
    m_bIsOpacityModifyRGB = getTexture()->hasPremultipliedAlpha();
    // Nothing to lay out yet.
    GXNode::setAnchorPoint(GXPoint(0.5f, 0.5f));
    m_tImageOffset = imageOffset;
    setString(text, true);
    return true;
}

// Text

void GXLabelBMFont::setString(const char* newString)
{
    setString(newString, true);
}

void GXLabelBMFont::setCString(const char* label)
{
    setString(label);
}

void GXLabelBMFont::setString(const char* newString, bool update)
{
    const char* text = newString ? newString : "";
    if (update) {
        // Compared before the assignment, so that setting the same text again does not report it
        // again.
        if (m_sInitialStringUTF8 != text)
            gx_utf8_report_label_text(text);
        m_sInitialStringUTF8 = text;
    }
    // Only the laid-out text is repaired; getString still returns the bytes as they were given.
    unsigned short* units = gx_utf8_to_utf16(gx_utf8_repaired(text).c_str());
    setString(units, update);
    // The overload above made its own copy, so this buffer can go.
    delete[] units;
}

void GXLabelBMFont::setString(unsigned short* newString, bool update)
{
    unsigned short*& kept = update ? m_sInitialString : m_sString;
    unsigned short* old = kept;
    // Copied before the old array is freed, so newString may be the very array being replaced.
    kept = copyUnits(newString);
    delete[] old;
    if (update) {
        // updateLabel lays the new text out from scratch.
        updateLabel();
        // updateLabel has already come back through this method with update false, so the steps
        // below are done.
        return;
    }
    // Children are hidden and not removed, so sprites left over from a longer text do not stay on
    // screen.
    for (unsigned int i = 0; i < getChildrenCount(); ++i)
        static_cast<GXNode*>(m_pChildren->objectAtIndex(i))->setVisible(false);
    createFontChars();
}

const char* GXLabelBMFont::getString()
{
    return m_sInitialStringUTF8.c_str();
}

// The text is laid out afresh before it is broken and aligned, so that
// aligning never moves glyphs already moved.
void GXLabelBMFont::updateLabel()
{
    // Starts again from the source text, because m_sString may still reflect the previous layout.
    setString(m_sInitialString, false);
    if (m_fWidth > 0)
        breakLines();
    if (m_pAlignment != kGXTextAlignmentLeft)
        alignLines();
}

void GXLabelBMFont::setAlignment(GXTextAlignment alignment)
{
    m_pAlignment = alignment;
    updateLabel();
}

void GXLabelBMFont::setWidth(float width)
{
    m_fWidth = width;
    updateLabel();
}

void GXLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    m_bLineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

void GXLabelBMFont::setScale(float scale)
{
    GXSpriteBatchNode::setScale(scale);
    updateLabel();
}

void GXLabelBMFont::setScaleX(float scaleX)
{
    GXSpriteBatchNode::setScaleX(scaleX);
    updateLabel();
}

void GXLabelBMFont::setScaleY(float scaleY)
{
    GXSpriteBatchNode::setScaleY(scaleY);
    updateLabel();
}

void GXLabelBMFont::setAnchorPoint(const GXPoint& point)
{
    // An unchanged anchor point skips a full layout.
    if (point.equals(m_obAnchorPoint))
        return;
    GXSpriteBatchNode::setAnchorPoint(point);
    updateLabel();
}

// Font

void GXLabelBMFont::setFntFile(const char* fntFile)
{
    if (!fntFile || m_sFntFile == fntFile)
        return;
    GXBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
    if (!configuration)
        return;
    // The page is loaded before any member changes, so a failure leaves the label with its old
    // name, configuration and texture.
    GXTexture2D* page = GXTextureCache::sharedTextureCache()->addImage(configuration->getAtlasName().c_str());
    if (!page)
        return;
    m_sFntFile = fntFile;
    // The label needs a reference of its own, since purgeCachedData can empty the cache while the
    // label is in use.
    configuration->retain();
    if (m_pConfiguration)
        m_pConfiguration->release();
    m_pConfiguration = configuration;
    setTexture(page);
    createFontChars();
}

int GXLabelBMFont::kerningAmountForFirst(unsigned short first, unsigned short second) const
{
    return m_pConfiguration ? m_pConfiguration->kerningAmount(first, second) : 0;
}

// Colour and opacity

void GXLabelBMFont::setOpacityModifyRGB(bool isOpacityModifyRGB)
{
    m_bIsOpacityModifyRGB = isOpacityModifyRGB;
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        // Children without the colour protocol are passed over.
        if (GXRGBAProtocol* coloured = dynamic_cast<GXRGBAProtocol*>(m_pChildren->objectAtIndex(i)))
            coloured->setOpacityModifyRGB(isOpacityModifyRGB);
    }
}

void GXLabelBMFont::setOpacity(unsigned char opacity)
{
    // The displayed value is set here for a label that does not cascade; otherwise the call below
    // works it out again with the parent's opacity.
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    if (m_bCascadeOpacityEnabled)
        updateDisplayedOpacity(gxCascadedParentOpacity(m_pParent));
}

void GXLabelBMFont::updateDisplayedOpacity(unsigned char parentOpacity)
{
    // Worked out from the real opacity and not the displayed one, so repeated updates do not fade
    // the label further each time.
    m_cDisplayedOpacity = gxCascadedValue(m_cRealOpacity, parentOpacity);
    gxPushDisplayedOpacity(m_pChildren, m_cDisplayedOpacity);
}

void GXLabelBMFont::setColor(const gxColor3B& color)
{
    m_tDisplayedColor = m_tRealColor = color;
    if (m_bCascadeColorEnabled)
        updateDisplayedColor(gxCascadedParentColor(m_pParent));
}

void GXLabelBMFont::updateDisplayedColor(const gxColor3B& parentColor)
{
    // Starts from the real colour for the same reason: the parent's tint is applied once, however
    // often this runs.
    m_tDisplayedColor = gxCascadedColor(m_tRealColor, parentColor);
    gxPushDisplayedColor(m_pChildren, m_tDisplayedColor);
}

}  // namespace gx
