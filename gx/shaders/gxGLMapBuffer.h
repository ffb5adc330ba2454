#ifndef GX_SHADERS_GXGLMAPBUFFER_H
#define GX_SHADERS_GXGLMAPBUFFER_H

#include <GLES2/gl2.h>

namespace gx {

// Entry points of GL_OES_mapbuffer. The platform layer looks them up and
// installs them; without them gxGLMapBuffer returns null.
struct GXGLMapBufferFunctions {
    void* (*mapBuffer)(GLenum target, GLenum access) = nullptr;
    GLboolean (*unmapBuffer)(GLenum target) = nullptr;
};
void gxGLSetMapBufferFunctions(const GXGLMapBufferFunctions& functions);

// GL_WRITE_ONLY_OES.
constexpr GLenum kGXGLWriteOnly = 0x88B9;

// Maps the buffer bound to target; null when it cannot be mapped.
void* gxGLMapBuffer(GLenum target, GLenum access);
// False when the contents were lost while mapped (or nothing was mapped).
bool gxGLUnmapBuffer(GLenum target);

}  // namespace gx

#endif
