/*
 * Gathers quads that share program, texture, blend function and colour, and sends them to GL in
 * one indexed triangle draw. push multiplies the current matrices once, writes transformed corners
 * and indices into buffers kept between draws, and leaves the GL calls to drawPending. Waiting
 * quads go out when that state differs, when the buffers are full, when push runs outside a batch,
 * or on flush. push does not test the program, so accepts or acceptsWithColour has to be asked
 * first.
 */
#include "gx/shaders/GXQuadQueue.h"

#include "gx/GXDirector.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/gxGLStateCache.h"

#include <algorithm>
#include <cstddef>

namespace gx {

namespace {

// 16-bit indices reach 65536 corners.
constexpr size_t kMaxQueuedQuads = 16384;

// The corner order within a quad: tl, bl, tr, br.
const gxV3F_C4B_T2F& corner(const gxV3F_C4B_T2F_Quad& quad, int i)
{
    switch (i) {
    case 0:
        return quad.tl;
    case 1:
        return quad.bl;
    case 2:
        return quad.tr;
    default:
        return quad.br;
    }
}

const GLfloat kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

bool GXQuadQueue::s_pending = false;

GXQuadQueue* GXQuadQueue::sharedQueue()
{
    static GXQuadQueue queue;
    return &queue;
}

void GXQuadQueue::setEnabled(bool enabled)
{
    flush();
    m_enabled = enabled;
}

bool GXQuadQueue::accepts(const GXGLProgram* program) const
{
    return m_enabled && program && program->drawsWithMVPOnly();
}

bool GXQuadQueue::acceptsWithColour(const GXGLProgram* program) const
{
    return m_enabled && program && program->queuedColourUniform() != -1;
}

void GXQuadQueue::push(GXGLProgram* program, GLuint texture, gxBlendFunc blend, const gxV3F_C4B_T2F_Quad* quads,
                       unsigned int count, Corners corners, const GLfloat* colour)
{
    // A null colour matches only a run queued without one; otherwise all four components must be
    // equal.
    const bool sameColour =
        colour ? m_hasColour && std::equal(m_colour, m_colour + 4, colour) : !m_hasColour;
    if (s_pending && (program != m_program || texture != m_texture || blend.src != m_blend.src ||
                      blend.dst != m_blend.dst || !sameColour))
        drawPending();

    // What the vertex stage would compute: the product of projection and
    // model-view, in the same order, applied to (x, y, z, 1).
    mxMat4 projection, modelView, mvp;
    mxGLGetMatrix(KM_GL_PROJECTION, &projection);
    mxGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    mxMat4Multiply(&mvp, &projection, &modelView);
    const float* m = mvp.mat;

    // With strip, the second queued quad starts at corner 4 and gets indices 4, 5, 6, 6, 5, 7.
    static const GLushort strip[6] = {0, 1, 2, 2, 1, 3};
    static const GLushort atlas[6] = {0, 1, 2, 3, 2, 1};
    const GLushort* order = corners == Corners::Strip ? strip : atlas;
    while (count > 0) {
        // Drawing empties a full queue, so run is at least 1. From an empty queue, 20000 quads are
        // split into 16384 and 3616.
        if (m_quads == kMaxQueuedQuads)
            drawPending();
        // Stored again on each pass, because a draw just above clears s_pending.
        m_program = program;
        m_texture = texture;
        m_blend = blend;
        m_hasColour = colour != nullptr;
        if (colour)
            std::copy(colour, colour + 4, m_colour);
        s_pending = true;

        // Written in place: the buffers only grow, and a run reuses them.
        const unsigned int run = std::min<unsigned int>(count, static_cast<unsigned int>(kMaxQueuedQuads - m_quads));
        // Both vectors grow together, so one test serves. The pointers are taken afterwards
        // because resize can move the storage.
        if (m_vertices.size() < (m_quads + run) * 4) {
            m_vertices.resize((m_quads + run) * 4);
            m_indices.resize((m_quads + run) * 6);
        }
        Vertex* out = m_vertices.data() + m_quads * 4;
        GLushort* index = m_indices.data() + m_quads * 6;
        for (unsigned int q = 0; q < run; ++q, ++quads) {
            // The last quad that fits has first = 16383 * 4 = 65532, and its corner 3 is 65535,
            // the largest GLushort.
            const GLushort first = static_cast<GLushort>((m_quads + q) * 4);
            for (int c = 0; c < 4; ++c, ++out) {
                const gxV3F_C4B_T2F& in = corner(*quads, c);
                const float x = in.vertices.x;
                const float y = in.vertices.y;
                const float z = in.vertices.z;
                // The matrix is stored by columns and w is taken as 1, so m[12] to m[15] are added
                // unscaled.
                for (int i = 0; i < 4; ++i)
                    out->position[i] = m[i] * x + m[4 + i] * y + m[8 + i] * z + m[12 + i];
                out->color = in.colors;
                out->texCoords = in.texCoords;
            }
            for (int i = 0; i < 6; ++i)
                *index++ = static_cast<GLushort>(first + order[i]);
        }
        m_quads += run;
        count -= run;
    }
    if (m_batchDepth == 0)
        drawPending();
}

void GXQuadQueue::endBatch()
{
    // Nested batches flush only at the outermost end, and an end without a begin leaves the depth
    // at 0.
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        flush();
}

void GXQuadQueue::drawPending()
{
    // Cleared first: the state-cache calls below flush the queue themselves.
    s_pending = false;
    // Reached with nothing queued when push gets a count of 0 outside a batch.
    if (m_quads == 0)
        return;

    m_program->use();
    // Positions are already in clip space; any other matrix would transform them a second time.
    m_program->setUniformLocationWithMatrix4fv(m_program->getUniformLocation(kGXUniformMVPMatrix), kIdentity, 1);
    if (m_hasColour)
        m_program->setUniformLocationWith4fv(m_program->queuedColourUniform(), m_colour, 1);
    gxGLBlendFunc(m_blend.src, m_blend.dst);
    gxGLBindTexture2D(m_texture);
    gxGLEnableVertexAttribs(m_texture ? kGXVertexAttribFlag_PosColorTex
                                      : kGXVertexAttribFlag_Position | kGXVertexAttribFlag_Color);

    // Streamed from memory: no buffer may be left bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const GLsizei stride = sizeof(Vertex);
    const char* base = reinterpret_cast<const char*>(m_vertices.data());
    // Four components, so that the w computed on the CPU still drives the perspective division.
    glVertexAttribPointer(kGXVertexAttrib_Position, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(Vertex, position));
    glVertexAttribPointer(kGXVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(Vertex, color));
    if (m_texture) {
        glVertexAttribPointer(kGXVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                              base + offsetof(Vertex, texCoords));
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_quads * 6), GL_UNSIGNED_SHORT, m_indices.data());
    ++g_uNumberOfDraws;
    m_quads = 0;
}

}  // namespace gx
