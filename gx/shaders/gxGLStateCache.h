#ifndef GX_SHADERS_GXGLSTATECACHE_H
#define GX_SHADERS_GXGLSTATECACHE_H

#include <GLES2/gl2.h>

// The GL state the engine last set, so that a request for the state already
// in force makes no GL call. Every GL state change of the engine goes through
// these functions; main thread only.

namespace gx {

// Server-state mask that nodes hand to gxGLEnable.
typedef int gxGLServerState;
constexpr gxGLServerState GX_GL_ALL = 0;

// Vertex attribute flags of gxGLEnableVertexAttribs.
enum {
    kGXVertexAttribFlag_None = 0,
    kGXVertexAttribFlag_Position = 1 << 0,
    kGXVertexAttribFlag_Color = 1 << 1,
    kGXVertexAttribFlag_TexCoords = 1 << 2,
    kGXVertexAttribFlag_PosColorTex = kGXVertexAttribFlag_Position | kGXVertexAttribFlag_Color |
                                      kGXVertexAttribFlag_TexCoords,
};

// Vertex-array-object entry points of GL_OES_vertex_array_object. The
// platform layer looks them up and installs them; without them VAO binds are
// remembered but reach no GL.
struct GXGLVertexArrayFunctions {
    void (*bindVertexArray)(GLuint array) = nullptr;
    void (*genVertexArrays)(GLsizei n, GLuint* arrays) = nullptr;
    void (*deleteVertexArrays)(GLsizei n, const GLuint* arrays) = nullptr;
};
void gxGLSetVertexArrayFunctions(const GXGLVertexArrayFunctions& functions);
const GXGLVertexArrayFunctions& gxGLVertexArrayFunctions();

// Frees the matrix stacks and forgets every cached state except the bound
// vertex-array object; makes no GL call.
void gxGLInvalidateStateCache();
void gxGLDeleteProgram(GLuint program);
void gxGLUseProgram(GLuint program);
// (GL_ONE, GL_ZERO) switches blending off; any other pair switches it on.
void gxGLBlendFunc(GLenum sfactor, GLenum dfactor);
// Binds on texture unit 0.
void gxGLBindTexture2D(GLuint textureId);
void gxGLDeleteTexture(GLuint textureId);
void gxGLBindVAO(GLuint vaoId);
// Blending is switched by gxGLBlendFunc alone, so this does nothing.
void gxGLEnable(gxGLServerState flags);
// Unbinds any vertex-array object, then enables or disables the position,
// colour and texture-coordinate arrays as the flags say.
void gxGLEnableVertexAttribs(unsigned int flags);
void gxSetProjectionMatrixDirty();

}  // namespace gx

#endif
