#ifndef GX_BASE_NODES_GXATLASNODE_H
#define GX_BASE_NODES_GXATLASNODE_H

#include "gx/base_nodes/GXNodeRGBA.h"
#include "gx/base_nodes/GXTextureProtocol.h"

namespace gx {

class GXTexture2D;
class GXTextureAtlas;

// The base of nodes drawing many equal-sized items of one texture in one
// call, tinted by one colour uniform. Subclasses write the quads in
// updateAtlasValues and say how many to draw.
class GXAtlasNode : public GXNodeRGBA, public GXTextureProtocol {
public:
    GXAtlasNode() = default;
    ~GXAtlasNode() override;

    // Autoreleased; null when the image cannot be loaded or the atlas made.
    static GXAtlasNode* create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                               unsigned int itemsToRender);

    bool initWithTileFile(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                          unsigned int itemsToRender);
    // False for a null texture or an atlas that cannot be made. An item
    // width or height of 0 gives no items along that side.
    bool initWithTexture(GXTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);

    virtual GXTextureAtlas* getTextureAtlas() { return m_pTextureAtlas; }
    virtual void setTextureAtlas(GXTextureAtlas* textureAtlas);
    gxBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(gxBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    virtual unsigned int getQuadsToDraw() { return m_uQuadsToDraw; }
    // Clamped to the atlas's capacity (0 without an atlas), with a message.
    virtual void setQuadsToDraw(unsigned int quadsToDraw);
    // Subclasses fill the atlas here.
    virtual void updateAtlasValues() {}
    GXTexture2D* getTexture() override;
    void setTexture(GXTexture2D* texture) override;

    void draw() override;
    void setOpacity(unsigned char opacity) override;
    // The colour as set, before premultiplication by opacity.
    const gxColor3B& getColor() override;
    void setColor(const gxColor3B& color) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }

    // Measure the texture in pixels when counting items; read by the next
    // initWithTexture.
    void setIgnoreContentScaleFactor(bool ignore) { m_bIgnoreContentScaleFactor = ignore; }

    unsigned int getItemsPerRow() const { return m_uItemsPerRow; }
    unsigned int getItemsPerColumn() const { return m_uItemsPerColumn; }
    unsigned int getItemWidth() const { return m_uItemWidth; }
    unsigned int getItemHeight() const { return m_uItemHeight; }

protected:
    unsigned int m_uItemsPerRow = 0;
    unsigned int m_uItemsPerColumn = 0;
    unsigned int m_uItemWidth = 0;
    unsigned int m_uItemHeight = 0;
    gxColor3B m_tColorUnmodified = gxWHITE;
    GXTextureAtlas* m_pTextureAtlas = nullptr;  // owned
    bool m_bIsOpacityModifyRGB = false;
    gxBlendFunc m_tBlendFunc = {};
    unsigned int m_uQuadsToDraw = 0;
    int m_nUniformColor = 0;
    bool m_bIgnoreContentScaleFactor = false;
};

}  // namespace gx

#endif
