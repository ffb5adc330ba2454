/*
 * Draws a quad with each of the built-in shader programs and compares pixels read back with values
 * worked out by hand, so a shader that links but computes the wrong colour is caught. A table
 * drives the main test: the program comes from the shared cache, the case's texel and uniforms are
 * set, and the fixture's quad is drawn over a cleared target. Further tests draw after a cache
 * reload and with a program whose fragment shader does not compile.
 */
#include "gx/shaders/GXShaderCache.h"
#include "tests/gx/shaders/cache/ShaderCacheFixture.h"

namespace {

using namespace gx;
using gxtest::RGBA;

struct DrawCase {
    const char* name;
    const char* key;
    RGBA texel;
    RGBA vertexColour;
    // Called once the program is current, because glUniform calls write to the current program.
    void (*setUniforms)(GXGLProgram* program);
    RGBA centre;  // at the middle of the target
    RGBA corner;  // at its bottom-left pixel
    // Texture coordinates at the bottom-left and top-right corners. A 1 x 1 texture looks the same
    // at any coordinate, so only the circle case needs another range.
    float t0 = 0.0f, t1 = 1.0f;
};

void noUniforms(GXGLProgram*) {}

// A texel alpha of 128 is 128 / 255 = 0.502, below 0.75, so the texel is dropped. When nothing is
// sent the uniform keeps the 0 that GL gives it at link time, and alpha 0 is still dropped.
void alphaThreshold(GXGLProgram* program)
{
    program->setUniformLocationWith1f(program->getUniformLocationForName(kGXUniformAlphaTestValue), 0.75f);
}

// With a texel of 200, 200, 200 this gives 200 * 0.5 = 100, 200 * 1 = 200 and 200 * 0 = 0.
void halfRedGreen(GXGLProgram* program)
{
    program->setUniformLocationWith4f(program->getUniformLocationForName(kGXUniformColor_s), 0.5f, 1.0f, 0.0f, 1.0f);
}

// Point size matters only when points are drawn, so for the quad just the colour counts.
void blueOnePixel(GXGLProgram* program)
{
    program->setUniformLocationWith4f(program->getUniformLocationForName(kGXUniformColor_s), 0.0f, 0.0f, 1.0f, 1.0f);
    program->setUniformLocationWith1f(program->getUniformLocationForName(kGXUniformPointSize_s), 1.0f);
}

const RGBA kClear = {0, 0, 0, 0};

// Products are taken on values scaled to 0..1: in the first row green is 100 * 128 / 255 = 50.2,
// read back as 50. In the circle row the coordinates run from -2 to 2: pixel 32 of 64 has its
// centre at -2 + 4 * 32.5 / 64 = 0.03, inside the unit circle, while pixel 0 lies at -1.97 on both
// axes, outside it. White at alpha 128 comes out as 128 in each channel because the colour is
// multiplied by the alpha.
const DrawCase kCases[] = {
    {"texture times colour", kGXShader_PositionTextureColor, {200, 100, 50, 255}, {255, 128, 255, 255}, noUniforms,
     {200, 50, 50, 255}, {200, 50, 50, 255}},
    {"alpha test keeps opaque texels", kGXShader_PositionTextureColorAlphaTest, {40, 80, 120, 255},
     {255, 255, 255, 255}, noUniforms, {40, 80, 120, 255}, {40, 80, 120, 255}},
    {"alpha test drops texels of alpha 0 by default", kGXShader_PositionTextureColorAlphaTest, {40, 80, 120, 0},
     {255, 255, 255, 255}, noUniforms, kClear, kClear},
    {"alpha test drops texels at or below the threshold", kGXShader_PositionTextureColorAlphaTest,
     {40, 80, 120, 128}, {255, 255, 255, 255}, alphaThreshold, kClear, kClear},
    {"vertex colour", kGXShader_PositionColor, {255, 255, 255, 255}, {0, 255, 0, 255}, noUniforms,
     {0, 255, 0, 255}, {0, 255, 0, 255}},
    {"texture alone", kGXShader_PositionTexture, {10, 200, 30, 255}, {0, 0, 0, 0}, noUniforms,
     {10, 200, 30, 255}, {10, 200, 30, 255}},
    {"texture times the colour uniform", kGXShader_PositionTexture_uColor, {200, 200, 200, 255}, {0, 0, 0, 0},
     halfRedGreen, {100, 200, 0, 255}, {100, 200, 0, 255}},
    {"texture gives only coverage", kGXShader_PositionTextureA8Color, {10, 20, 30, 128}, {255, 0, 0, 255},
     noUniforms, {255, 0, 0, 128}, {255, 0, 0, 128}},
    {"colour uniform", kGXShader_Position_uColor, {255, 255, 255, 255}, {255, 0, 0, 255}, blueOnePixel,
     {0, 0, 255, 255}, {0, 0, 255, 255}},
    {"premultiplied colour inside the unit circle", kGXShader_PositionLengthTexureColor, {255, 255, 255, 255},
     {255, 255, 255, 128}, noUniforms, {128, 128, 128, 128}, kClear, -2.0f, 2.0f},
};

class BuiltinShaderDrawTest : public gxtest::ShaderCacheTest {};

TEST_F(BuiltinShaderDrawTest, EveryBuiltinDrawsItsExpectedPixels)
{
    for (const DrawCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Dropped texels write nothing, so without a clear the last case's pixels would be taken
        // for this one's.
        glClear(GL_COLOR_BUFFER_BIT);
        GXGLProgram* program = GXShaderCache::sharedShaderCache()->programForKey(c.key);
        ASSERT_NE(program, nullptr);
        bindTexel(c.texel);
        program->use();
        c.setUniforms(program);
        drawQuad(program, c.vertexColour, c.t0, c.t1);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // The tolerance of 2 leaves room for rounding in products such as 50.2.
        EXPECT_TRUE(gxtest::near(pixel(32, 32), c.centre, 2)) << pixel(32, 32);
        EXPECT_TRUE(gxtest::near(pixel(0, 0), c.corner, 2)) << pixel(0, 0);
    }
}

TEST_F(BuiltinShaderDrawTest, ReloadedCircleProgramDrawsTheCircleAgain)
{
    GXShaderCache* cache = GXShaderCache::sharedShaderCache();
    GXGLProgram* circle = cache->programForKey(kGXShader_PositionLengthTexureColor);
    // The GL name is noted before the reload, since the object stays the same and only the GL
    // program inside it changes.
    const GLuint before = circle->getProgram();
    cache->reloadDefaultShaders();
    ASSERT_EQ(cache->programForKey(kGXShader_PositionLengthTexureColor), circle);
    EXPECT_NE(circle->getProgram(), before);

    // No texel is bound: the circle comes from the vertex colour and the coordinates alone. The
    // clear in SetUp supplies the zeros expected at the corners.
    drawQuad(circle, {255, 255, 255, 255}, -2.0f, 2.0f);
    EXPECT_TRUE(gxtest::near(pixel(32, 32), {255, 255, 255, 255})) << pixel(32, 32);
    EXPECT_TRUE(gxtest::near(pixel(0, 0), {0, 0, 0, 0})) << pixel(0, 0);
    EXPECT_TRUE(gxtest::near(pixel(63, 63), {0, 0, 0, 0})) << pixel(63, 63);
}

// The value cache is emptied by the reload: a colour equal to the one sent
// before the reload still reaches the new GL program.
TEST_F(BuiltinShaderDrawTest, ReloadedProgramTakesTheSameUniformValueAgain)
{
    GXShaderCache* cache = GXShaderCache::sharedShaderCache();
    GXGLProgram* program = cache->programForKey(kGXShader_Position_uColor);
    program->use();
    blueOnePixel(program);
    cache->reloadDefaultShaders();
    // The reload gave the object a new GL program, which must be made current before uniforms are
    // sent to it.
    program->use();
    blueOnePixel(program);
    // The vertex colour is zero, so the blue can come only from the uniform.
    drawQuad(program, {0, 0, 0, 0});
    EXPECT_TRUE(gxtest::near(pixel(32, 32), {0, 0, 255, 255})) << pixel(32, 32);
}

TEST_F(BuiltinShaderDrawTest, ProgramThatFailsToCompileIsLoggedAndDrawsNothing)
{
    GXGLProgram* broken = new GXGLProgram();
    testing::internal::CaptureStdout();
    broken->initWithVertexShaderByteArray("attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n",
                                          "void main() { gl_FragColor = undeclared; }\n");
    broken->addAttribute(kGXAttributeNamePosition, kGXVertexAttrib_Position);
    broken->link();
    broken->updateUniforms();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("GX: ERROR: fragment shader failed to compile"), std::string::npos) << log;

    GLint linked = GL_TRUE;
    glGetProgramiv(broken->getProgram(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_FALSE);

    // Stored and fetched like any program, it is never made current, so the
    // program that was current before does not draw in its place.
    GXShaderCache* cache = GXShaderCache::sharedShaderCache();
    cache->addProgram(broken, "BrokenProgram");
    // The cache holds its own reference, so the program lives on after the test gives up the one
    // it got from new.
    broken->release();
    // If using the broken program merely did nothing, this one would stay current and paint the
    // quad white.
    cache->programForKey(kGXShader_PositionColor)->use();
    drawQuad(cache->programForKey("BrokenProgram"), {255, 255, 255, 255});
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    glGetError();  // a draw without a program is an error on some drivers
    EXPECT_EQ(pixel(32, 32), (RGBA{0, 0, 0, 0}));

    // The built-in programs are unaffected.
    drawQuad(cache->programForKey(kGXShader_PositionColor), {0, 255, 0, 255});
    EXPECT_EQ(pixel(32, 32), (RGBA{0, 255, 0, 255}));
}

}  // namespace
