#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXLAYERGRADIENT_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXLAYERGRADIENT_H

#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"

namespace gx {

// A colour layer shaded from a start colour (the layer's colour) to an end
// colour along a vector; the default (0, -1) runs from the top to the bottom.
// Compressed interpolation makes the corners furthest back and furthest
// along the vector take exactly the start and the end colour.
class GXLayerGradient : public GXLayerColor {
public:
    GXLayerGradient();

    // Opaque black to opaque black.
    static GXLayerGradient* create();
    static GXLayerGradient* create(const gxColor4B& start, const gxColor4B& end);
    static GXLayerGradient* create(const gxColor4B& start, const gxColor4B& end, const GXPoint& vector);

    bool init() override;
    using GXLayerColor::initWithColor;
    virtual bool initWithColor(const gxColor4B& start, const gxColor4B& end);
    virtual bool initWithColor(const gxColor4B& start, const gxColor4B& end, const GXPoint& vector);

    virtual const gxColor3B& getStartColor();
    virtual void setStartColor(const gxColor3B& color);
    virtual const gxColor3B& getEndColor();
    virtual void setEndColor(const gxColor3B& color);
    virtual unsigned char getStartOpacity();
    virtual void setStartOpacity(unsigned char opacity);
    virtual unsigned char getEndOpacity();
    virtual void setEndOpacity(unsigned char opacity);
    virtual const GXPoint& getVector();
    virtual void setVector(const GXPoint& vector);
    virtual void setCompressedInterpolation(bool compressed);
    virtual bool isCompressedInterpolation();

    // A vector of length 0 leaves the layer uniform in its start colour.
    void updateColor() override;

private:
    gxColor3B m_endColor;
    unsigned char m_cStartOpacity;
    unsigned char m_cEndOpacity;
    GXPoint m_AlongVector;
    bool m_bCompressedInterpolation;
};

}  // namespace gx

#endif
