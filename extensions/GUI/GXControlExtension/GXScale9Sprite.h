#ifndef EXTENSIONS_GUI_GXCONTROLEXTENSION_GXSCALE9SPRITE_H
#define EXTENSIONS_GUI_GXCONTROLEXTENSION_GXSCALE9SPRITE_H

#include "gx/base_nodes/GXNodeRGBA.h"
#include "gx/cocoa/GXGeometry.h"

namespace gx {

class GXSprite;
class GXSpriteBatchNode;
class GXSpriteFrame;

namespace extension {

// One image rectangle stretched to any size while its corners keep theirs:
// cap insets cut it into a 3 x 3 grid; the corners are drawn unscaled, the
// edges stretch along one axis and the centre along both. The nine pieces
// share one batch node, drawn in one call. The colour, opacity and
// opacity-modifies-RGB are the sprite's own and are given to the pieces.
class GXScale9Sprite : public GXNodeRGBA {
public:
    GXScale9Sprite();
    ~GXScale9Sprite() override;

    // Each autoreleased. An image that cannot be loaded gives an empty
    // sprite; only the frame-name forms fail (null) for a name the frame
    // cache does not hold, and the frame forms for a null frame.
    static GXScale9Sprite* create();
    static GXScale9Sprite* create(const char* file, GXRect rect, GXRect capInsets);
    static GXScale9Sprite* create(const char* file, GXRect rect);
    static GXScale9Sprite* create(GXRect capInsets, const char* file);
    static GXScale9Sprite* create(const char* file);
    static GXScale9Sprite* createWithSpriteFrame(GXSpriteFrame* spriteFrame, GXRect capInsets);
    static GXScale9Sprite* createWithSpriteFrame(GXSpriteFrame* spriteFrame);
    static GXScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName, GXRect capInsets);
    static GXScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName);

    // Size of the image rectangle at the last rebuild.
    virtual GXSize getOriginalSize() { return m_originalSize; }
    virtual GXSize getPreferredSize() { return m_preferredSize; }
    // Sets the content size, then keeps the size.
    virtual void setPreferredSize(GXSize size);
    // As given to the last rebuild; the zero rect means thirds.
    virtual GXRect getCapInsets() { return m_capInsets; }
    // Rebuilds with the insets, keeping the content size.
    virtual void setCapInsets(GXRect capInsets);
    virtual float getInsetLeft() { return m_insetLeft; }
    virtual void setInsetLeft(float insetLeft);
    virtual float getInsetTop() { return m_insetTop; }
    virtual void setInsetTop(float insetTop);
    virtual float getInsetRight() { return m_insetRight; }
    virtual void setInsetRight(float insetRight);
    virtual float getInsetBottom() { return m_insetBottom; }
    virtual void setInsetBottom(float insetBottom);

    // No image: an empty sprite.
    bool init() override;
    // A null batch node builds nothing; otherwise the pieces are built and
    // the anchor point is the centre. Always true.
    virtual bool initWithBatchNode(GXSpriteBatchNode* batchNode, GXRect rect, bool rotated, GXRect capInsets);
    virtual bool initWithBatchNode(GXSpriteBatchNode* batchNode, GXRect rect, GXRect capInsets);
    virtual bool initWithFile(const char* file, GXRect rect, GXRect capInsets);
    virtual bool initWithFile(const char* file, GXRect rect);
    virtual bool initWithFile(GXRect capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    virtual bool initWithSpriteFrame(GXSpriteFrame* spriteFrame, GXRect capInsets);
    virtual bool initWithSpriteFrame(GXSpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName, GXRect capInsets);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);

    // Replaces the pieces and the sprite's children with the nine pieces of
    // the rectangle (the zero rect: the whole texture) of the batch node's
    // texture, which must be there. Insets outside the rectangle are
    // clamped into it.
    virtual bool updateWithBatchNode(GXSpriteBatchNode* batchNode, GXRect rect, bool rotated, GXRect capInsets);
    // The frame's image with thirds, the four inset values back to 0; a null
    // frame changes nothing.
    virtual void setSpriteFrame(GXSpriteFrame* spriteFrame);

    // A new size marks the pieces for layout at the next visit; the size
    // they already have does not.
    void setContentSize(const GXSize& size) override;
    void setShaderProgram(GXGLProgram* program) override;
    // Lays the pieces out first when the size changed since the last one.
    void visit() override;

    unsigned char getOpacity() override { return m_cOpacity; }
    void setOpacity(unsigned char opacity) override;
    const gxColor3B& getColor() override { return m_tColorUnmodified; }
    void setColor(const gxColor3B& color) override;
    void setOpacityModifyRGB(bool opacityModifyRGB) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

    // A new sprite on the same image with other insets; this one is not
    // changed. Null for an empty sprite.
    GXScale9Sprite* resizableSpriteWithCapInsets(GXRect capInsets);

    // The batch node holding the pieces; null for an empty sprite.
    GXSpriteBatchNode* getImage() { return m_pScale9Image; }
    GXRect getInternalCapInsets() const { return m_capInsetsInternal; }
    bool isSpriteFrameRotated() const { return m_bSpriteFrameRotated; }

protected:
    void updateCapInset();
    void updatePositions();

    GXSize m_originalSize;
    GXSize m_preferredSize;
    GXRect m_capInsets;
    float m_insetLeft;
    float m_insetTop;
    float m_insetRight;
    float m_insetBottom;
    bool m_bSpritesGenerated;
    GXRect m_spriteRect;
    bool m_bSpriteFrameRotated;
    GXRect m_capInsetsInternal;
    bool m_positionsAreDirty;
    GXSpriteBatchNode* m_pScale9Image;  // retained
    GXSprite* m_pTopLeft;               // each piece retained
    GXSprite* m_pTop;
    GXSprite* m_pTopRight;
    GXSprite* m_pLeft;
    GXSprite* m_pCentre;
    GXSprite* m_pRight;
    GXSprite* m_pBottomLeft;
    GXSprite* m_pBottom;
    GXSprite* m_pBottomRight;
    bool m_bOpacityModifyRGB;
    unsigned char m_cOpacity;
    gxColor3B m_tColorUnmodified;

private:
    void releasePieces();
    template <typename Apply>
    void forEachPiece(Apply apply);
};

}  // namespace extension
}  // namespace gx

#endif
