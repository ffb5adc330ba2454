#ifndef GX_SHADERS_GXQUADQUEUE_H
#define GX_SHADERS_GXQUADQUEUE_H

#include "gx/gxTypes.h"

#include <GLES2/gl2.h>

#include <vector>

namespace gx {

class GXGLProgram;

// Consecutive quads that share program, texture and blend function are
// gathered here, already transformed on the CPU by the model-view-projection
// of the moment they were drawn, and drawn together with one call. Any other
// GL state change goes through the state cache, which flushes the queue
// first, so the draw order stays as if every quad had been drawn at once.
// Main thread only.
class GXQuadQueue {
public:
    // The corner order of the triangles a quad was drawn with; kept so that
    // each quad rasterises exactly as its own draw call would.
    enum class Corners {
        Strip,  // tl, bl, tr, br as one triangle strip (a self-drawn sprite)
        Atlas,  // (tl, bl, tr) and (br, tr, bl), as a texture atlas draws
    };

    // Batches of at most this many quads are drawn through the queue: for
    // so few, a draw call of their own costs more than transforming them.
    static constexpr unsigned int kSmallBatchQuads = 64;

    static GXQuadQueue* sharedQueue();

    // Off draws each quad at once, as it comes; for comparing frames.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Whether quads of that program can be queued: linked, and its only
    // uniforms the model-view-projection matrix and the texture unit.
    bool accepts(const GXGLProgram* program) const;
    // Whether quads of that program can be queued with a colour: linked,
    // and its only uniforms the matrix, the texture unit and the colour.
    bool acceptsWithColour(const GXGLProgram* program) const;

    // Queues count quads drawn by an accepted program with texture (0 for
    // none: the quads then carry no texture coordinates) and blend,
    // transformed by the current projection and model-view. A different
    // program, texture or blend draws what is queued first. Outside a
    // batch the quads are drawn at once. colour, for a program accepted with
    // one, is the value of its colour uniform; a different one draws what is
    // queued first too.
    void push(GXGLProgram* program, GLuint texture, gxBlendFunc blend, const gxV3F_C4B_T2F_Quad* quads,
              unsigned int count, Corners corners, const GLfloat* colour = nullptr);

    // Draws what is queued, if anything.
    static void flush()
    {
        if (s_pending)
            sharedQueue()->drawPending();
    }

    // A batch lasts from the outermost begin to its end, which flushes.
    void beginBatch() { ++m_batchDepth; }
    void endBatch();

    // Quads waiting, for tests.
    unsigned int queuedQuads() const { return m_quads; }

private:
    struct Vertex {
        GLfloat position[4];  // clip space
        gxColor4B color;
        gxTex2F texCoords;
    };

    void drawPending();

    static bool s_pending;
    bool m_enabled = true;
    unsigned int m_batchDepth = 0;
    GXGLProgram* m_program = nullptr;  // not retained: drawn before it can change
    GLuint m_texture = 0;
    gxBlendFunc m_blend = {};
    bool m_hasColour = false;
    GLfloat m_colour[4] = {};
    unsigned int m_quads = 0;        // queued; the buffers may hold more room
    std::vector<Vertex> m_vertices;  // four per quad
    std::vector<GLushort> m_indices;  // six per quad
};

}  // namespace gx

#endif
