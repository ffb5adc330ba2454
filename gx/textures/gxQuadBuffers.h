#ifndef GX_TEXTURES_GXQUADBUFFERS_H
#define GX_TEXTURES_GXQUADBUFFERS_H

#include "gx/gxTypes.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace gx {

// A quad is drawn as two triangles over its four corners.
constexpr size_t kGXIndicesPerQuad = 6;

// Writes the index lists of quads 0 .. count - 1.
void gxFillQuadIndices(GLushort* indices, unsigned int count);

// The GL objects of quads drawn with one indexed call: a vertex array object
// where the GL has them (else *vao is 0), buffers[0] holding count quads for
// frequent updates and buffers[1] their index lists. Corners are drawn with
// positionSize position floats (2 or 3). Leaves nothing bound.
void gxSetupQuadBuffers(GLuint* vao, GLuint buffers[2], const gxV3F_C4B_T2F_Quad* quads, const GLushort* indices,
                        unsigned int count, GLint positionSize);

// Points the attributes at buffers[0] and binds buffers[1] as the index list.
void gxBindQuadBuffers(const GLuint buffers[2], GLint positionSize);

// Before a draw: the vertex array object, or without one the buffers.
void gxUseQuadBuffers(GLuint vao, const GLuint buffers[2], GLint positionSize);

}  // namespace gx

#endif
