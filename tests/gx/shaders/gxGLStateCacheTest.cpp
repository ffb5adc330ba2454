/*
 * Tests the layer that remembers the GL state it last set and skips requests that would change
 * nothing. It covers the current program, the blend function, the texture binding, the enabled
 * vertex attributes and vertex array objects. Some tests expect a repeated request to be skipped;
 * those of deletion and invalidation expect the opposite, that the next request does reach GL. The
 * fixture invalidates the cache before and after each test and keeps one linked program ready for
 * use.
 */
#include "gx/shaders/gxGLStateCache.h"

#include "gx/gxmath/mxGLMatrix.h"
#include "gx/shaders/GXGLProgram.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2ext.h>

// Each test changes GL behind the cache's back: when the cache then makes no
// GL call, the state set behind it stays visible.

namespace {

using namespace gx;

GLint integer(GLenum name)
{
    // Starts at 0 because a query that GL refuses writes nothing.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GLint attribEnabled(GLuint index)
{
    GLint value = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
    return value;
}

// A linked program of plain GL: only a linked program can be made current.
GLuint linkedProgram()
{
    static const char* const vertex = "void main() { gl_Position = vec4(0.0); }\n";
    static const char* const fragment = "void main() { gl_FragColor = vec4(1.0); }\n";
    GLuint program = glCreateProgram();
    const GLenum types[] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    // glShaderSource takes an array of strings, so each entry is the address of a string pointer.
    const char* const* sources[] = {&vertex, &fragment};
    for (int i = 0; i < 2; ++i) {
        GLuint shader = glCreateShader(types[i]);
        glShaderSource(shader, 1, sources[i], nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion and goes when the program does, so
        // nothing is left to free here.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

class StateCacheTest : public gxtest::GLTest {
protected:
    void SetUp() override
    {
        gxtest::GLTest::SetUp();
        gxGLInvalidateStateCache();
        m_program = linkedProgram();
    }
    void TearDown() override
    {
        // GL keeps a deleted program alive while it is current, so it is unbound first.
        gxGLUseProgram(0);
        gxGLDeleteProgram(m_program);
        gxGLBlendFunc(GL_ONE, GL_ZERO);
        // Also unbinds a vertex array object, which the invalidation below leaves alone.
        gxGLEnableVertexAttribs(0);
        gxGLInvalidateStateCache();
        gxtest::GLTest::TearDown();
    }
    GLuint m_program = 0;
};

TEST_F(StateCacheTest, UseProgramCallsGlOnlyOnChange)
{
    gxGLUseProgram(m_program);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), GLint(m_program));
    glUseProgram(0);
    gxGLUseProgram(m_program);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), 0) << "an unchanged program must not reach GL";
}

TEST_F(StateCacheTest, InvalidateMakesTheNextUseReachGl)
{
    gxGLUseProgram(m_program);
    glUseProgram(0);
    // Drops the remembered program; without this the next request would be skipped and GL would
    // stay at 0.
    gxGLInvalidateStateCache();
    gxGLUseProgram(m_program);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), GLint(m_program));
}

TEST_F(StateCacheTest, DeletingTheCurrentProgramForgetsIt)
{
    GLuint other = linkedProgram();
    gxGLUseProgram(other);
    gxGLDeleteProgram(other);
    // The deleted program really goes once it is no longer current, which frees its name for
    // reuse.
    glUseProgram(0);
    // A new program may get the same name; it must be bound again.
    GLuint again = linkedProgram();
    gxGLUseProgram(again);
    EXPECT_EQ(integer(GL_CURRENT_PROGRAM), GLint(again));
    gxGLUseProgram(0);
    gxGLDeleteProgram(again);
}

TEST_F(StateCacheTest, BlendFuncOneZeroDisablesBlendingAndRepeatsNothing)
{
    gxGLBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // One and zero copy the source unchanged, so the cache turns blending off for that pair.
    // Turning it on by hand shows whether the second request touches GL.
    glEnable(GL_BLEND);
    gxGLBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "the same pair again must make no GL call";

    gxGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(StateCacheTest, BindTextureAfterDeleteBindsAgain)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    gxGLBindTexture2D(texture);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), GLint(texture));
    glBindTexture(GL_TEXTURE_2D, 0);
    gxGLBindTexture2D(texture);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0) << "an unchanged texture must not reach GL";

    // If the cache kept the deleted name and GL gave it out again, the next bind would be skipped
    // and the binding would stay at 0, to which the deletion reset it.
    gxGLDeleteTexture(texture);
    GLuint reused = 0;
    glGenTextures(1, &reused);
    gxGLBindTexture2D(reused);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), GLint(reused));
    gxGLDeleteTexture(reused);
}

TEST_F(StateCacheTest, BindTextureUsesUnitZero)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE1);
    gxGLBindTexture2D(texture);
    // The binding query reads the active unit, so the unit is checked first.
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), GLint(texture));
    gxGLDeleteTexture(texture);
}

TEST_F(StateCacheTest, EnableVertexAttribsFollowsTheFlags)
{
    struct Case {
        unsigned int flags;
        GLint position, colour, texCoords;
    };
    // The order makes attributes turn off as well as on: after the first row has enabled all
    // three, position alone must disable the other two.
    const Case cases[] = {
        {kGXVertexAttribFlag_PosColorTex, 1, 1, 1},
        {kGXVertexAttribFlag_Position, 1, 0, 0},
        {kGXVertexAttribFlag_Position | kGXVertexAttribFlag_TexCoords, 1, 0, 1},
        {kGXVertexAttribFlag_Color, 0, 1, 0},
        {kGXVertexAttribFlag_None, 0, 0, 0},
    };
    for (const Case& c : cases) {
        gxGLEnableVertexAttribs(c.flags);
        EXPECT_EQ(attribEnabled(kGXVertexAttrib_Position), c.position) << "flags " << c.flags;
        EXPECT_EQ(attribEnabled(kGXVertexAttrib_Color), c.colour) << "flags " << c.flags;
        EXPECT_EQ(attribEnabled(kGXVertexAttrib_TexCoords), c.texCoords) << "flags " << c.flags;
    }
}

TEST_F(StateCacheTest, VertexArrayObjectsAreBoundOnceAndUnboundByEnableVertexAttribs)
{
    const GXGLVertexArrayFunctions& vao = gxGLVertexArrayFunctions();
    ASSERT_NE(vao.bindVertexArray, nullptr) << "Mesa offers GL_OES_vertex_array_object";
    GLuint array = 0;
    vao.genVertexArrays(1, &array);
    gxGLBindVAO(array);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), GLint(array));
    vao.bindVertexArray(0);
    gxGLBindVAO(array);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0) << "an unchanged VAO must not reach GL";

    // Binds directly again so that the cache's record and GL agree before the unbinding is tested.
    vao.bindVertexArray(array);
    gxGLEnableVertexAttribs(0);  // no attribute changes, yet the VAO goes
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0);
    vao.deleteVertexArrays(1, &array);
}

TEST_F(StateCacheTest, InvalidateKeepsTheBoundVertexArrayObject)
{
    const GXGLVertexArrayFunctions& vao = gxGLVertexArrayFunctions();
    ASSERT_NE(vao.bindVertexArray, nullptr);
    GLuint array = 0;
    vao.genVertexArrays(1, &array);
    gxGLBindVAO(array);
    gxGLInvalidateStateCache();
    // If the invalidation had forgotten the object, the next request would reach GL and bind it; a
    // binding of 0 shows that the record survived.
    vao.bindVertexArray(0);
    gxGLBindVAO(array);
    EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING_OES), 0);
    // Resets the record, or a later object given the same name would be taken for already bound.
    gxGLBindVAO(0);
    vao.deleteVertexArrays(1, &array);
}

TEST_F(StateCacheTest, InvalidateFreesTheMatrixStacks)
{
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLTranslatef(5, 0, 0);
    gxGLInvalidateStateCache();
    mxMat4 top;
    mxGLGetMatrix(KM_GL_MODELVIEW, &top);
    // Element 12 holds the x translation of the column-major matrix: 5 before the invalidation, 0
    // once the stack starts anew at identity.
    EXPECT_EQ(top.mat[12], 0.0f);
}

}  // namespace
