#ifndef GX_LAYERS_SCENES_TRANSITIONS_NODES_GXLAYERRGBA_H
#define GX_LAYERS_SCENES_TRANSITIONS_NODES_GXLAYERRGBA_H

#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

namespace gx {

// A layer with a colour and an opacity that can cascade to its children:
// the displayed value is the own value scaled by the parent's displayed one.
class GXLayerRGBA : public GXLayer, public GXRGBAProtocol {
public:
    GXLayerRGBA();

    static GXLayerRGBA* create();
    // The layer's init, then white, opaque, no cascading.
    bool init() override;

    unsigned char getOpacity() override;
    unsigned char getDisplayedOpacity() override;
    void setOpacity(unsigned char opacity) override;
    void updateDisplayedOpacity(unsigned char parentOpacity) override;
    bool isCascadeOpacityEnabled() override;
    // Only stores the flag: nothing is recomputed until the next set or update.
    void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) override;

    const gxColor3B& getColor() override;
    const gxColor3B& getDisplayedColor() override;
    void setColor(const gxColor3B& color) override;
    void updateDisplayedColor(const gxColor3B& parentColor) override;
    bool isCascadeColorEnabled() override;
    void setCascadeColorEnabled(bool cascadeColorEnabled) override;

    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }

protected:
    unsigned char m_cDisplayedOpacity;
    unsigned char m_cRealOpacity;
    gxColor3B m_tDisplayedColor;
    gxColor3B m_tRealColor;
    bool m_bCascadeOpacityEnabled;
    bool m_bCascadeColorEnabled;
};

}  // namespace gx

#endif
