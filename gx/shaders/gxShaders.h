#ifndef GX_SHADERS_GXSHADERS_H
#define GX_SHADERS_GXSHADERS_H

#include <GLES2/gl2.h>

// Sources of the built-in programs. GXGLProgram puts the precision line and
// the built-in uniform declarations in front of each.

namespace gx {

extern const GLchar* const gxPositionTextureColor_vert;
extern const GLchar* const gxPositionTextureColor_frag;
extern const GLchar* const gxPositionTextureColorAlphaTest_frag;
extern const GLchar* const gxPositionColor_vert;
extern const GLchar* const gxPositionColor_frag;
extern const GLchar* const gxPositionTexture_vert;
extern const GLchar* const gxPositionTexture_frag;
extern const GLchar* const gxPositionTexture_uColor_vert;
extern const GLchar* const gxPositionTexture_uColor_frag;
extern const GLchar* const gxPositionTextureA8Color_vert;
extern const GLchar* const gxPositionTextureA8Color_frag;
extern const GLchar* const gxPosition_uColor_vert;
extern const GLchar* const gxPosition_uColor_frag;
extern const GLchar* const gxPositionColorLengthTexture_vert;
extern const GLchar* const gxPositionColorLengthTexture_frag;

}  // namespace gx

#endif
