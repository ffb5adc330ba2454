#ifndef GX_BASE_NODES_GXNODERGBA_H
#define GX_BASE_NODES_GXNODERGBA_H

#include "gx/base_nodes/GXNode.h"

namespace gx {

// A node with a colour and an opacity that can cascade to its children:
// the displayed value is the own value scaled by the parent's displayed one.
class GXNodeRGBA : public GXNode, public GXRGBAProtocol {
public:
    GXNodeRGBA();

    static GXNodeRGBA* create();
    bool init() override;

    unsigned char getOpacity() override;
    unsigned char getDisplayedOpacity() override;
    void setOpacity(unsigned char opacity) override;
    void updateDisplayedOpacity(unsigned char parentOpacity) override;
    bool isCascadeOpacityEnabled() override;
    // Only stores the flag.
    void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) override;

    const gxColor3B& getColor() override;
    const gxColor3B& getDisplayedColor() override;
    void setColor(const gxColor3B& color) override;
    void updateDisplayedColor(const gxColor3B& parentColor) override;
    bool isCascadeColorEnabled() override;
    // Only stores the flag.
    void setCascadeColorEnabled(bool cascadeColorEnabled) override;

    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }

protected:
    unsigned char m_cDisplayedOpacity;
    unsigned char m_cRealOpacity;
    gxColor3B m_tDisplayedColor;
    gxColor3B m_tRealColor;
    bool m_bCascadeColorEnabled;
    bool m_bCascadeOpacityEnabled;
};

}  // namespace gx

#endif
