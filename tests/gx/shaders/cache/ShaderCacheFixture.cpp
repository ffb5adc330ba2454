/*
 * Gives each shader test a known GL state and takes its leftovers away. SetUp and TearDown both
 * purge the shared cache and forget the recorded GL state, so that programs do not pass from one
 * test to the next. In between, bindTexel and drawQuad supply the texture and the geometry that
 * the programs draw with.
 */
#include "tests/gx/shaders/cache/ShaderCacheFixture.h"

#include "gx/gxmath/mxGLMatrix.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"

namespace gxtest {

using namespace gx;

void ShaderCacheTest::SetUp()
{
    GLTest::SetUp();
    // Comes before the matrix setup, since it also frees the matrix stacks.
    gxGLInvalidateStateCache();
    GXShaderCache::purgeSharedShaderCache();
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLLoadIdentity();
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLLoadIdentity();
    gxGLBlendFunc(GL_ONE, GL_ZERO);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void ShaderCacheTest::TearDown()
{
    GXShaderCache::purgeSharedShaderCache();
    if (m_texture)
        gxGLDeleteTexture(m_texture);
    gxGLInvalidateStateCache();
    GLTest::TearDown();
}

void ShaderCacheTest::drawQuad(GXGLProgram* program, const RGBA& colour, float t0, float t1)
{
    const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    const GLfloat texCoords[] = {t0, t0, t1, t0, t0, t1, t1, t1};
    const RGBA colours[] = {colour, colour, colour, colour};
    program->use();
    program->setUniformsForBuiltins();
    gxGLEnableVertexAttribs(kGXVertexAttribFlag_PosColorTex);
    // The arrays are locals in client memory, which GL reads during glDrawArrays, so they need to
    // live only until then.
    glVertexAttribPointer(kGXVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(kGXVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colours);
    glVertexAttribPointer(kGXVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void ShaderCacheTest::bindTexel(const RGBA& texel)
{
    if (!m_texture)
        glGenTextures(1, &m_texture);
    gxGLBindTexture2D(m_texture);
    // The default minifying filter needs mipmaps, without which the texture would be incomplete
    // and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &texel);
}

}  // namespace gxtest
