#ifndef GX_TEXTURES_GXTEXTURECAPABILITIES_H
#define GX_TEXTURES_GXTEXTURECAPABILITIES_H

namespace gx {

class GXGLProgram;

// What texture creation checks of the GL implementation. Zero and false
// until gathered from a current context, so before that every image is
// refused. Stands in for the engine configuration's typed facts until that
// lands; main thread only.
struct GXTextureCapabilities {
    int maxTextureSize = 0;
    bool supportsPVRTC = false;
    bool supportsNPOT = false;
    bool supportsBGRA8888 = false;
};

const GXTextureCapabilities& gxTextureCapabilities();
void gxSetTextureCapabilities(const GXTextureCapabilities& capabilities);
// Queries the current GL context.
void gxGatherTextureCapabilities();

// The program new textures draw themselves with (position and texture
// coordinates); stands in for the shader cache until that lands. Not
// retained here; null until set.
GXGLProgram* gxDefaultTextureProgram();
void gxSetDefaultTextureProgram(GXGLProgram* program);

}  // namespace gx

#endif
