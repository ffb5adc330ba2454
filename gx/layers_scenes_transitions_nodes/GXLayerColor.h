#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXLAYERCOLOR_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXLAYERCOLOR_H

#include "gx/base_nodes/GXTextureProtocol.h"
#include "gx/gxTypes.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerRGBA.h"

namespace gx {

// A solid, optionally translucent rectangle of the layer's content size,
// drawn in one call straight from the corners it keeps. The corner colours
// follow setColor and setOpacity; a parent's cascade changes the displayed
// values only.
class GXLayerColor : public GXLayerRGBA, public GXBlendProtocol {
public:
    GXLayerColor();

    // Transparent black at the window size.
    static GXLayerColor* create();
    // The colour at the window size.
    static GXLayerColor* create(const gxColor4B& color);
    static GXLayerColor* create(const gxColor4B& color, float width, float height);

    bool init() override;
    // Always true; without a director nothing is set.
    virtual bool initWithColor(const gxColor4B& color, float width, float height);
    virtual bool initWithColor(const gxColor4B& color);

    gxBlendFunc getBlendFunc() override;
    void setBlendFunc(gxBlendFunc blendFunc) override;
    const gxVertex2F* getSquareVertices() const { return m_pSquareVertices; }
    const gxColor4F* getSquareColors() const { return m_pSquareColors; }

    void setContentSize(const GXSize& size) override;
    void changeWidthAndHeight(float width, float height);
    void changeWidth(float width);
    void changeHeight(float height);

    void draw() override;
    void setOpacity(unsigned char opacity) override;
    void setColor(const gxColor3B& color) override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }

    // Recomputes the corner colours from the displayed colour and opacity.
    virtual void updateColor();

protected:
    // Corners in triangle-strip order: (0, 0), (w, 0), (0, h), (w, h).
    gxVertex2F m_pSquareVertices[4];
    gxColor4F m_pSquareColors[4];
    gxBlendFunc m_tBlendFunc;
};

}  // namespace gx

#endif
