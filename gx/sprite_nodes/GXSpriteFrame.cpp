/*
 * Builds sprite frames and keeps their pixel and point measures in step. The factories all end in
 * initWithTexture, which takes pixels and derives the points from them; the two that are given a
 * rect in points convert it first and then go the same way. A frame either holds a texture or
 * knows a file name that getTexture resolves through the texture cache, so it can exist before its
 * image is loaded.
 */
#include "gx/sprite_nodes/GXSpriteFrame.h"

#include "gx/sprite_nodes/gxContentScale.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"

namespace gx {

GXSpriteFrame::~GXSpriteFrame()
{
    if (m_pobTexture)
        m_pobTexture->release();
}

GXSpriteFrame* GXSpriteFrame::create(const char* filename, const GXRect& rect)
{
    const GXRect pixels = gxRectPointsToPixels(rect);
    // The converted size doubles as the untrimmed size, since the longer overload expects each of
    // its measures in pixels.
    return create(filename, pixels, false, GXPointZero, pixels.size);
}

GXSpriteFrame* GXSpriteFrame::create(const char* filename, const GXRect& rect, bool rotated, const GXPoint& offset,
                                     const GXSize& originalSize)
{
    GXSpriteFrame* frame = new GXSpriteFrame();
    frame->initWithTextureFilename(filename, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

GXSpriteFrame* GXSpriteFrame::createWithTexture(GXTexture2D* texture, const GXRect& rect)
{
    const GXRect pixels = gxRectPointsToPixels(rect);
    return createWithTexture(texture, pixels, false, GXPointZero, pixels.size);
}

GXSpriteFrame* GXSpriteFrame::createWithTexture(GXTexture2D* texture, const GXRect& rect, bool rotated,
                                                const GXPoint& offset, const GXSize& originalSize)
{
    GXSpriteFrame* frame = new GXSpriteFrame();
    frame->initWithTexture(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

bool GXSpriteFrame::initWithTexture(GXTexture2D* texture, const GXRect& rect, bool rotated, const GXPoint& offset,
                                    const GXSize& originalSize)
{
    // Goes through the setter so that a second init on the same frame releases the texture it held
    // before.
    setTexture(texture);
    m_obRectInPixels = rect;
    m_obRect = gxRectPixelsToPoints(rect);
    m_obOffsetInPixels = offset;
    m_obOffset = gxPointPixelsToPoints(offset);
    m_obOriginalSizeInPixels = originalSize;
    m_obOriginalSize = gxSizePixelsToPoints(originalSize);
    m_bRotated = rotated;
    return true;
}

bool GXSpriteFrame::initWithTextureFilename(const char* filename, const GXRect& rect, bool rotated,
                                            const GXPoint& offset, const GXSize& originalSize)
{
    // A std::string cannot be built from null; the empty name makes getTexture return null while
    // no texture is set.
    m_strTextureFilename = filename ? filename : "";
    return initWithTexture(nullptr, rect, rotated, offset, originalSize);
}

void GXSpriteFrame::setRect(const GXRect& rect)
{
    m_obRect = rect;
    m_obRectInPixels = gxRectPointsToPixels(rect);
}

void GXSpriteFrame::setRectInPixels(const GXRect& rectInPixels)
{
    m_obRectInPixels = rectInPixels;
    m_obRect = gxRectPixelsToPoints(rectInPixels);
}

void GXSpriteFrame::setOffset(const GXPoint& offset)
{
    m_obOffset = offset;
    m_obOffsetInPixels = gxPointPointsToPixels(offset);
}

void GXSpriteFrame::setOffsetInPixels(const GXPoint& offsetInPixels)
{
    m_obOffsetInPixels = offsetInPixels;
    m_obOffset = gxPointPixelsToPoints(offsetInPixels);
}

GXTexture2D* GXSpriteFrame::getTexture()
{
    if (m_pobTexture)
        return m_pobTexture;
    // Reached while no texture is set; each call asks the cache again, and a later setTexture
    // takes precedence over the file name.
    if (!m_strTextureFilename.empty())
        return GXTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str());
    return nullptr;
}

void GXSpriteFrame::setTexture(GXTexture2D* texture)
{
    if (texture == m_pobTexture)
        return;
    // Retained before the old texture is released, so that whatever the release destroys cannot
    // take the new texture with it.
    if (texture)
        texture->retain();
    if (m_pobTexture)
        m_pobTexture->release();
    m_pobTexture = texture;
}

GXObject* GXSpriteFrame::copyWithZone(GXZone*)
{
    GXSpriteFrame* copy = new GXSpriteFrame();
    copy->initWithTextureFilename(m_strTextureFilename.c_str(), m_obRectInPixels, m_bRotated, m_obOffsetInPixels,
                                  m_obOriginalSizeInPixels);
    // Has to follow the init call, which sets the texture to null; the copy then shares the
    // texture under a reference of its own.
    copy->setTexture(m_pobTexture);
    return copy;
}

}  // namespace gx
