/*
 * Passes a GL state request on only when it differs from the value remembered from the last one.
 * The functions that change state flush GXQuadQueue before they compare, because quads queued
 * earlier must be drawn under the state that held until now. Even a request that changes nothing
 * therefore empties the queue. The remembered values are right only while nothing else calls GL
 * for the same state; gxGLInvalidateStateCache forgets them.
 */
#include "gx/shaders/gxGLStateCache.h"

#include "gx/gxmath/mxGLMatrix.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXQuadQueue.h"

namespace gx {

namespace {

// Zero is a real request (no program, no texture), so unknown is marked by all ones. The first
// request after a reset differs from it and reaches GL.
constexpr GLuint kNone = 0xFFFFFFFF;
constexpr int kMaxTextureUnits = 16;

struct StateCache {
    GLuint program = kNone;
    GLenum blendSource = kNone;
    GLenum blendDestination = kNone;
    GLuint boundTextures[kMaxTextureUnits] = {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone,
                                              kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
    bool positionEnabled = false;
    bool colorEnabled = false;
    bool texCoordsEnabled = false;
};

StateCache s_cache;
// Kept outside StateCache, so assigning a fresh StateCache leaves it alone. It starts at 0 because
// GL starts with no vertex-array object bound.
GLuint s_boundVAO = 0;
GXGLVertexArrayFunctions s_vertexArrayFunctions;

void setAttribArray(bool wanted, bool* enabled, GLuint index)
{
    if (wanted == *enabled)
        return;
    if (wanted)
        glEnableVertexAttribArray(index);
    else
        glDisableVertexAttribArray(index);
    *enabled = wanted;
}

}  // namespace

void gxGLSetVertexArrayFunctions(const GXGLVertexArrayFunctions& functions)
{
    s_vertexArrayFunctions = functions;
}

const GXGLVertexArrayFunctions& gxGLVertexArrayFunctions()
{
    return s_vertexArrayFunctions;
}

void gxGLInvalidateStateCache()
{
    GXQuadQueue::flush();
    mxGLFreeAll();
    s_cache = StateCache();
}

void gxGLDeleteProgram(GLuint program)
{
    GXQuadQueue::flush();
    // GL may give a deleted name to a later program. If the old name stayed cached, gxGLUseProgram
    // would skip the new program as already in use.
    if (program == s_cache.program)
        s_cache.program = kNone;
    glDeleteProgram(program);
}

void gxGLUseProgram(GLuint program)
{
    GXQuadQueue::flush();
    if (program == s_cache.program)
        return;
    s_cache.program = program;
    glUseProgram(program);
}

void gxGLBlendFunc(GLenum sfactor, GLenum dfactor)
{
    GXQuadQueue::flush();
    if (sfactor == s_cache.blendSource && dfactor == s_cache.blendDestination)
        return;
    s_cache.blendSource = sfactor;
    s_cache.blendDestination = dfactor;
    // Source times one plus destination times zero is the source itself, so the blending stage can
    // be left out.
    if (sfactor == GL_ONE && dfactor == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(sfactor, dfactor);
    }
}

void gxGLBindTexture2D(GLuint textureId)
{
    GXQuadQueue::flush();
    if (textureId == s_cache.boundTextures[0])
        return;
    s_cache.boundTextures[0] = textureId;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureId);
}

void gxGLDeleteTexture(GLuint textureId)
{
    GXQuadQueue::flush();
    // Same reason as in gxGLDeleteProgram: a reused name must not look bound.
    if (textureId == s_cache.boundTextures[0])
        s_cache.boundTextures[0] = kNone;
    glDeleteTextures(1, &textureId);
}

void gxGLBindVAO(GLuint vaoId)
{
    GXQuadQueue::flush();
    if (vaoId == s_boundVAO)
        return;
    s_boundVAO = vaoId;
    if (s_vertexArrayFunctions.bindVertexArray)
        s_vertexArrayFunctions.bindVertexArray(vaoId);
}

void gxGLEnable(gxGLServerState)
{
}

void gxGLEnableVertexAttribs(unsigned int flags)
{
    GXQuadQueue::flush();
    // Attribute-array switches belong to the bound vertex-array object, and the three cached flags
    // describe object 0, so it has to be bound before they are compared.
    gxGLBindVAO(0);
    setAttribArray((flags & kGXVertexAttribFlag_Position) != 0, &s_cache.positionEnabled, kGXVertexAttrib_Position);
    setAttribArray((flags & kGXVertexAttribFlag_Color) != 0, &s_cache.colorEnabled, kGXVertexAttrib_Color);
    setAttribArray((flags & kGXVertexAttribFlag_TexCoords) != 0, &s_cache.texCoordsEnabled, kGXVertexAttrib_TexCoords);
}

void gxSetProjectionMatrixDirty()
{
}

}  // namespace gx
