#ifndef TESTS_GX_SHADERS_CACHE_SHADERCACHEFIXTURE_H
#define TESTS_GX_SHADERS_CACHE_SHADERCACHEFIXTURE_H

#include "gx/shaders/GXGLProgram.h"
#include "tests/support/GLTestContext.h"

namespace gxtest {

// A cleared target, identity matrices, blending off and a fresh shader cache
// that is purged again afterwards.
class ShaderCacheTest : public GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Covers the whole target with a quad; the texture coordinates run from
    // (t0, t0) at the bottom left to (t1, t1) at the top right.
    void drawQuad(gx::GXGLProgram* program, const RGBA& colour, float t0 = 0.0f, float t1 = 1.0f);
    // A 1 x 1 RGBA texture of the texel, bound on unit 0.
    void bindTexel(const RGBA& texel);

private:
    GLuint m_texture = 0;
};

}  // namespace gxtest

#endif
