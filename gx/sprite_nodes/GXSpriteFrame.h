#ifndef GX_SPRITE_NODES_GXSPRITEFRAME_H
#define GX_SPRITE_NODES_GXSPRITEFRAME_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"

#include <string>

namespace gx {

class GXTexture2D;

// One image inside a texture: its region, whether it is stored turned a
// quarter turn clockwise (then the region is height texels wide and width
// texels high, the image's up running to the texture's right), the offset of
// the trimmed image's centre from the untrimmed one's, and the untrimmed
// size. Every measure is kept in pixels and in points.
class GXSpriteFrame : public GXObject {
public:
    GXSpriteFrame() = default;
    ~GXSpriteFrame() override;

    // Rect in points; not rotated, no offset, untrimmed = the rect. Autoreleased.
    static GXSpriteFrame* create(const char* filename, const GXRect& rect);
    // Values in pixels. Autoreleased.
    static GXSpriteFrame* create(const char* filename, const GXRect& rect, bool rotated, const GXPoint& offset,
                                 const GXSize& originalSize);
    static GXSpriteFrame* createWithTexture(GXTexture2D* texture, const GXRect& rect);
    static GXSpriteFrame* createWithTexture(GXTexture2D* texture, const GXRect& rect, bool rotated,
                                            const GXPoint& offset, const GXSize& originalSize);

    // Values in pixels; the texture (may be null) is retained. Always true.
    bool initWithTexture(GXTexture2D* texture, const GXRect& rect, bool rotated, const GXPoint& offset,
                         const GXSize& originalSize);
    // The texture is loaded from the file when first asked for.
    bool initWithTextureFilename(const char* filename, const GXRect& rect, bool rotated, const GXPoint& offset,
                                 const GXSize& originalSize);

    const GXRect& getRect() const { return m_obRect; }
    // Also sets the rect in pixels.
    void setRect(const GXRect& rect);
    const GXRect& getRectInPixels() const { return m_obRectInPixels; }
    // Also sets the rect in points.
    void setRectInPixels(const GXRect& rectInPixels);
    const GXPoint& getOffset() const { return m_obOffset; }
    void setOffset(const GXPoint& offset);
    const GXPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
    void setOffsetInPixels(const GXPoint& offsetInPixels);
    // The two sizes are set apart.
    const GXSize& getOriginalSize() const { return m_obOriginalSize; }
    void setOriginalSize(const GXSize& size) { m_obOriginalSize = size; }
    const GXSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
    void setOriginalSizeInPixels(const GXSize& size) { m_obOriginalSizeInPixels = size; }
    bool isRotated() const { return m_bRotated; }
    void setRotated(bool rotated) { m_bRotated = rotated; }

    // The texture; else the texture cache's texture of the file name (not
    // kept in the frame); else null.
    GXTexture2D* getTexture();
    void setTexture(GXTexture2D* texture);

    // A new frame with one reference owned by the caller.
    GXObject* copyWithZone(GXZone* zone) override;

private:
    GXPoint m_obOffset;
    GXSize m_obOriginalSize;
    GXRect m_obRectInPixels;
    bool m_bRotated = false;
    GXRect m_obRect;
    GXPoint m_obOffsetInPixels;
    GXSize m_obOriginalSizeInPixels;
    GXTexture2D* m_pobTexture = nullptr;  // retained
    std::string m_strTextureFilename;
};

}  // namespace gx

#endif
