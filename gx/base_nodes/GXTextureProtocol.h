#ifndef GX_BASE_NODES_GXTEXTUREPROTOCOL_H
#define GX_BASE_NODES_GXTEXTUREPROTOCOL_H

#include "gx/gxTypes.h"

namespace gx {

class GXTexture2D;

// Nodes whose drawing blends with a blend function of their own.
class GXBlendProtocol {
public:
    virtual ~GXBlendProtocol() = default;
    virtual void setBlendFunc(gxBlendFunc blendFunc) = 0;
    virtual gxBlendFunc getBlendFunc() = 0;
};

// Nodes that draw one texture.
class GXTextureProtocol : public GXBlendProtocol {
public:
    virtual GXTexture2D* getTexture() = 0;
    virtual void setTexture(GXTexture2D* texture) = 0;
};

}  // namespace gx

#endif
