/*
 * Builds and binds the GL buffers for drawing quads as indexed triangles. gxSetupQuadBuffers
 * creates and fills them once, and gxUseQuadBuffers selects them before a draw, through the vertex
 * array object or, where there is none, by binding everything again. Both rely on
 * gxBindQuadBuffers for the vertex layout.
 */
#include "gx/textures/gxQuadBuffers.h"

#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/gxGLStateCache.h"

namespace gx {

void gxFillQuadIndices(GLushort* indices, unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i) {
        // Quad 1 starts at vertex 4 and gets 4, 5, 6 and 7, 6, 5: two triangles sharing an edge.
        // At 16384 quads the last index is 65535, the most a GLushort holds.
        const GLushort v = static_cast<GLushort>(i * 4);
        GLushort* index = indices + i * kGXIndicesPerQuad;
        index[0] = v;
        index[1] = static_cast<GLushort>(v + 1);
        index[2] = static_cast<GLushort>(v + 2);
        index[3] = static_cast<GLushort>(v + 3);
        index[4] = static_cast<GLushort>(v + 2);
        index[5] = static_cast<GLushort>(v + 1);
    }
}

void gxSetupQuadBuffers(GLuint* vao, GLuint buffers[2], const gxV3F_C4B_T2F_Quad* quads, const GLushort* indices,
                        unsigned int count, GLint positionSize)
{
    *vao = 0;
    // Without vertex array support the name stays 0, which gxUseQuadBuffers takes as the sign to
    // bind by hand.
    if (gxGLVertexArrayFunctions().genVertexArrays)
        gxGLVertexArrayFunctions().genVertexArrays(1, vao);
    gxGLBindVAO(*vao);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(gxV3F_C4B_T2F_Quad) * count), quads,
                 GL_DYNAMIC_DRAW);
    // Leaves buffers[1] bound, so the next glBufferData fills the index buffer.
    gxBindQuadBuffers(buffers, positionSize);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GLushort) * kGXIndicesPerQuad * count),
                 indices, GL_STATIC_DRAW);
    // The vertex array goes first: it records the index buffer binding, and unbinding that buffer
    // while it is still bound would erase the record.
    gxGLBindVAO(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void gxBindQuadBuffers(const GLuint buffers[2], GLint positionSize)
{
    // Must precede the pointer calls, since each attribute captures the array buffer bound at that
    // moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    const GLsizei stride = sizeof(gxV3F_C4B_T2F);
    glVertexAttribPointer(kGXVertexAttrib_Position, positionSize, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(gxV3F_C4B_T2F, vertices)));
    glVertexAttribPointer(kGXVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(gxV3F_C4B_T2F, colors)));
    glVertexAttribPointer(kGXVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(gxV3F_C4B_T2F, texCoords)));
    glEnableVertexAttribArray(kGXVertexAttrib_Position);
    glEnableVertexAttribArray(kGXVertexAttrib_Color);
    glEnableVertexAttribArray(kGXVertexAttrib_TexCoords);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
}

void gxUseQuadBuffers(GLuint vao, const GLuint buffers[2], GLint positionSize)
{
    if (vao != 0) {
        gxGLBindVAO(vao);
    } else {
        gxGLBindVAO(0);
        gxBindQuadBuffers(buffers, positionSize);
    }
}

}  // namespace gx
