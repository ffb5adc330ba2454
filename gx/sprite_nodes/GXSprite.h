#ifndef GX_SPRITE_NODES_GXSPRITE_H
#define GX_SPRITE_NODES_GXSPRITE_H

#include "gx/base_nodes/GXNodeRGBA.h"
#include "gx/base_nodes/GXTextureProtocol.h"

namespace gx {

class GXSpriteBatchNode;
class GXSpriteFrame;
class GXTexture2D;
class GXTextureAtlas;

// Atlas index of a sprite that has no quad in a batch.
constexpr unsigned int kGXSpriteIndexNotInitialized = 0xffffffff;

// A node showing a rectangle of a texture as one quad. Self-drawn, its quad
// is in its own space and drawn by draw(). Inside a sprite batch node its
// quad is in the batch node's space, lives in the batch's atlas, is rebuilt
// by updateTransform only when dirty, and the sprite never draws itself;
// its children must then be sprites too.
class GXSprite : public GXNodeRGBA, public GXTextureProtocol {
public:
    GXSprite();
    ~GXSprite() override;

    // Each autoreleased; null when the initialiser fails (an image that
    // cannot be loaded, a null frame, an unknown frame name).
    static GXSprite* create();
    static GXSprite* create(const char* fileName);
    static GXSprite* create(const char* fileName, const GXRect& rect);
    static GXSprite* createWithTexture(GXTexture2D* texture);
    static GXSprite* createWithTexture(GXTexture2D* texture, const GXRect& rect);
    static GXSprite* createWithSpriteFrame(GXSpriteFrame* spriteFrame);
    static GXSprite* createWithSpriteFrameName(const char* spriteFrameName);

    // No texture, zero rect.
    bool init() override;
    virtual bool initWithTexture(GXTexture2D* texture);
    // Rects in points.
    virtual bool initWithTexture(GXTexture2D* texture, const GXRect& rect);
    virtual bool initWithTexture(GXTexture2D* texture, const GXRect& rect, bool rotated);
    // A null frame leaves an empty sprite and gives false.
    virtual bool initWithSpriteFrame(GXSpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);
    // False when the image cannot be loaded.
    virtual bool initWithFile(const char* fileName);
    virtual bool initWithFile(const char* fileName, const GXRect& rect);

    // Picks the program for the texture; while batched nothing else changes.
    void setTexture(GXTexture2D* texture) override;
    GXTexture2D* getTexture() override { return m_pobTexture; }
    void setBlendFunc(gxBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }
    gxBlendFunc getBlendFunc() override { return m_sBlendFunc; }
    virtual GXSpriteBatchNode* getBatchNode() { return m_pobBatchNode; }
    // Null makes the sprite self-drawn again.
    virtual void setBatchNode(GXSpriteBatchNode* spriteBatchNode);

    virtual void setTextureRect(const GXRect& rect);
    // untrimmedSize becomes the content size.
    virtual void setTextureRect(const GXRect& rect, bool rotated, const GXSize& untrimmedSize);
    virtual void setVertexRect(const GXRect& rect) { m_obRect = rect; }
    virtual void setDisplayFrame(GXSpriteFrame* frame);
    virtual bool isFrameDisplayed(GXSpriteFrame* frame);
    // A new autoreleased frame of what is shown.
    virtual GXSpriteFrame* displayFrame();
    // An unknown animation or an index past its last frame changes nothing.
    virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);

    virtual bool isDirty() { return m_bDirty; }
    // Marking a batched sprite dirty tells its batch node.
    virtual void setDirty(bool dirty);
    virtual void setTextureCoords(const GXRect& rect);
    virtual void updateBlendFunc();
    virtual void setReorderChildDirtyRecursively();
    virtual void setDirtyRecursively(bool value);

    void setVertexZ(float vertexZ) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setPosition(const GXPoint& position) override;
    using GXNode::setPosition;
    void setSkewX(float skewX) override;
    void setSkewY(float skewY) override;
    void setAnchorPoint(const GXPoint& anchorPoint) override;
    void setVisible(bool visible) override;
    void setRotation(float rotation) override;
    void setRotationX(float rotationX) override;
    void setRotationY(float rotationY) override;

    // While batched only sprites on the batch's texture are taken.
    void addChild(GXNode* child, int zOrder, int tag) override;
    using GXNode::addChild;
    void removeChild(GXNode* child, bool cleanup) override;
    using GXNode::removeChild;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(GXNode* child, int zOrder) override;
    void sortAllChildren() override;
    void draw() override;
    // Rebuilds a dirty batched sprite's quad in the batch's space and writes
    // it into the atlas; then its children.
    void updateTransform() override;

    void setOpacity(unsigned char opacity) override;
    void updateDisplayedOpacity(unsigned char parentOpacity) override;
    void setColor(const gxColor3B& color) override;
    void updateDisplayedColor(const gxColor3B& parentColor) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

    void setFlipX(bool flipX);
    void setFlipY(bool flipY);
    bool isFlipX() const { return m_bFlipX; }
    bool isFlipY() const { return m_bFlipY; }
    void updateColor();

    const GXRect& getTextureRect() const { return m_obRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    const GXPoint& getOffsetPosition() const { return m_obOffsetPosition; }
    const gxV3F_C4B_T2F_Quad& getQuad() const { return m_sQuad; }
    unsigned int getAtlasIndex() const { return m_uAtlasIndex; }
    void setAtlasIndex(unsigned int atlasIndex) { m_uAtlasIndex = atlasIndex; }
    GXTextureAtlas* getTextureAtlas() const { return m_pobTextureAtlas; }
    void setTextureAtlas(GXTextureAtlas* textureAtlas) { m_pobTextureAtlas = textureAtlas; }

protected:
    // Batched and not yet marked: mark this sprite and its sprite descendants.
    void markDirtyForBatch();
    // The quad's corners in the sprite's own space, z = 0.
    void setOwnSpaceVertices();

    GXTextureAtlas* m_pobTextureAtlas = nullptr;  // the batch's, not retained
    unsigned int m_uAtlasIndex = kGXSpriteIndexNotInitialized;
    GXSpriteBatchNode* m_pobBatchNode = nullptr;  // not retained
    bool m_bDirty = false;
    bool m_bRecursiveDirty = false;
    bool m_bHasChildren = false;
    bool m_bShouldBeHidden = false;
    GXAffineTransform m_transformToBatch = GXAffineTransformIdentity;
    gxBlendFunc m_sBlendFunc = {};
    GXTexture2D* m_pobTexture = nullptr;  // retained
    GXRect m_obRect;
    bool m_bRectRotated = false;
    GXPoint m_obOffsetPosition;
    GXPoint m_obUnflippedOffsetPositionFromCenter;
    gxV3F_C4B_T2F_Quad m_sQuad = {};
    bool m_bOpacityModifyRGB = false;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
};

}  // namespace gx

#endif
