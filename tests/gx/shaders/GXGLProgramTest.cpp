/*
 * Tests shader programs on a real GL context: building, built-in uniforms, the cache of uniform
 * values, reset and failure. Programs are built in a fixed order, from sources to attribute
 * binding to linking to uniform lookup. Where the cache is in question, the tests read values back
 * from GL itself, since the cache could hide a missing or needless upload. The fixture supplies a
 * one-colour program, and tests that need other shaders build and release their own.
 */
#include "gx/shaders/GXGLProgram.h"

#include "gx/GXDirector.h"

#include "gx/gxmath/mxGLMatrix.h"
#include "gx/shaders/gxGLStateCache.h"
#include "tests/support/GLTestContext.h"


namespace {

using namespace gx;

// GX_MVPMatrix is not declared here, so the program must add the declarations of its built-in
// uniforms to the source before compiling.
const char kColourVertex[] =
    "attribute vec4 a_position;\n"
    "void main() { gl_Position = GX_MVPMatrix * a_position; }\n";
const char kColourFragment[] =
    "uniform vec4 u_color;\n"
    "void main() { gl_FragColor = u_color; }\n";
// Both uniforms feed the output colour, otherwise the linker could drop them and their locations
// would be -1.
const char kTimeFragment[] =
    "void main() { gl_FragColor = GX_Time + GX_Random01; }\n";

// The order matters. An attribute binding takes effect only at the next link, and uniform
// locations exist only after it. The results are not checked here, and the caller owns the program
// and must release it.
GXGLProgram* buildProgram(const char* vertex, const char* fragment)
{
    GXGLProgram* program = new GXGLProgram();
    program->initWithVertexShaderByteArray(vertex, fragment);
    program->addAttribute(kGXAttributeNamePosition, kGXVertexAttrib_Position);
    program->link();
    program->updateUniforms();
    return program;
}

class GLProgramTest : public gxtest::GLTest {
protected:
    void SetUp() override
    {
        gxtest::GLTest::SetUp();
        gxGLInvalidateStateCache();
        m_program = buildProgram(kColourVertex, kColourFragment);
        m_color = m_program->getUniformLocationForName("u_color");
    }
    // The program goes while the context is still there, because deleting it calls GL. The state
    // cache is cleared so that the next test does not skip calls on account of what this one had
    // set.
    void TearDown() override
    {
        m_program->release();
        gxGLInvalidateStateCache();
        gxtest::GLTest::TearDown();
    }

    // The value GL holds for u_color.
    float glRed()
    {
        GLfloat values[4] = {};
        // GL writes four floats for a vec4, so the array needs all four although only red is
        // returned.
        glGetUniformfv(m_program->getProgram(), m_color, values);
        return values[0];
    }

    void drawQuad(float x0, float y0, float x1, float y1)
    {
        // The corners are in strip order, lower pair and then upper, so four vertices make both
        // triangles. GL reads this local array at the draw call, which must therefore come before
        // the function returns.
        const GLfloat vertices[] = {x0, y0, x1, y0, x0, y1, x1, y1};
        gxGLEnableVertexAttribs(kGXVertexAttribFlag_Position);
        glVertexAttribPointer(kGXVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    GXGLProgram* m_program = nullptr;
    GLint m_color = -1;
};

TEST_F(GLProgramTest, LinksWithBuiltInUniformLocations)
{
    EXPECT_NE(m_program->getProgram(), 0u);
    // The shaders use only the combined matrix. The linker gives no location to a uniform that is
    // not used, hence -1 for the projection matrix and the sampler.
    EXPECT_NE(m_program->getUniformLocation(kGXUniformMVPMatrix), -1);
    EXPECT_EQ(m_program->getUniformLocation(kGXUniformPMatrix), -1);
    EXPECT_EQ(m_program->getUniformLocation(kGXUniformSampler), -1);
    EXPECT_FALSE(m_program->usesTime());
    EXPECT_NE(m_color, -1);
}

TEST_F(GLProgramTest, ColouredQuadThroughTheStateCacheReadsBack)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLLoadIdentity();
    mxMat4 ortho;
    // Maps 0 to 64 on both axes, so that on a 64 x 64 target one unit is one pixel. The quad then
    // covers pixels 16 to 47: 17, 17 is inside, while 8, 8 and 56, 40 keep the black of the clear.
    mxMat4OrthographicProjection(&ortho, 0, 64, 0, 64, -1, 1);
    mxGLLoadMatrix(&ortho);
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLLoadIdentity();

    // Source times one plus target times zero simply replaces the pixel, so no blending left from
    // elsewhere can tint the result.
    gxGLBlendFunc(GL_ONE, GL_ZERO);
    m_program->use();
    // Uploads the matrices set above. It has to follow use(), since GL sets uniforms on the
    // current program.
    m_program->setUniformsForBuiltins();
    m_program->setUniformLocationWith4f(m_color, 0.0f, 1.0f, 0.0f, 1.0f);
    drawQuad(16, 16, 48, 48);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    EXPECT_TRUE(gxtest::near(pixel(32, 32), {0, 255, 0, 255})) << pixel(32, 32);
    EXPECT_TRUE(gxtest::near(pixel(17, 17), {0, 255, 0, 255})) << pixel(17, 17);
    EXPECT_TRUE(gxtest::near(pixel(8, 8), {0, 0, 0, 255})) << pixel(8, 8);
    EXPECT_TRUE(gxtest::near(pixel(56, 40), {0, 0, 0, 255})) << pixel(56, 40);
}

TEST_F(GLProgramTest, UnchangedUniformValueIsSentOnce)
{
    m_program->use();
    m_program->setUniformLocationWith4f(m_color, 0.25f, 0, 0, 1);
    EXPECT_EQ(glRed(), 0.25f);
    // Sets GL to 0.75 while the cache still holds 0.25. Asking for 0.25 again is then skipped and
    // 0.75 stays visible, which proves that nothing was sent. The later 0.5 and 0.25 each differ
    // from the cached value and get through.
    glUniform4f(m_color, 0.75f, 0, 0, 1);  // behind the cache
    m_program->setUniformLocationWith4f(m_color, 0.25f, 0, 0, 1);
    EXPECT_EQ(glRed(), 0.75f) << "an equal value must not be sent again";
    m_program->setUniformLocationWith4f(m_color, 0.5f, 0, 0, 1);
    EXPECT_EQ(glRed(), 0.5f);
    m_program->setUniformLocationWith4f(m_color, 0.25f, 0, 0, 1);
    EXPECT_EQ(glRed(), 0.25f);
}

TEST_F(GLProgramTest, NegativeLocationSendsNothing)
{
    m_program->use();
    // A lookup gives -1 for a uniform that the linker dropped, so callers may pass it on without a
    // check of their own.
    m_program->setUniformLocationWith4f(-1, 1, 2, 3, 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLProgramTest, ResetAndRebuildGivesAWorkingProgramWithAnEmptyCache)
{
    m_program->use();
    m_program->setUniformLocationWith4f(m_color, 0.25f, 0, 0, 1);
    // reset() only forgets the GL program and does not delete it, so the name is kept here for the
    // deletion at the end.
    const GLuint old = m_program->getProgram();
    m_program->reset();
    EXPECT_EQ(m_program->getProgram(), 0u);
    // After a reset the locations are 0, not the -1 of a uniform that was looked up and not found.
    EXPECT_EQ(m_program->getUniformLocation(kGXUniformMVPMatrix), 0);

    m_program->initWithVertexShaderByteArray(kColourVertex, kColourFragment);
    m_program->addAttribute(kGXAttributeNamePosition, kGXVertexAttrib_Position);
    EXPECT_TRUE(m_program->link());
    m_program->updateUniforms();
    // The old program still exists, so GL cannot hand out its name again.
    EXPECT_NE(m_program->getProgram(), old);
    m_color = m_program->getUniformLocationForName("u_color");
    // The same value as before the reset. A stale cache would skip the upload, and the new program
    // would still hold GL's initial 0.
    m_program->setUniformLocationWith4f(m_color, 0.25f, 0, 0, 1);
    EXPECT_EQ(glRed(), 0.25f) << "values cached before the reset are gone";
    gxGLDeleteProgram(old);
}

TEST_F(GLProgramTest, ProgramWithoutTimeUniformsNeverAsksTheDirector)
{
    // The check afterwards means something only if no director exists yet.
    ASSERT_EQ(GXDirector::currentDirector(), nullptr);
    m_program->use();
    m_program->setUniformsForBuiltins();
    EXPECT_EQ(GXDirector::currentDirector(), nullptr);
}

TEST_F(GLProgramTest, TimeAndRandomUniformsAreFound)
{
    GXGLProgram* timed = buildProgram(kColourVertex, kTimeFragment);
    EXPECT_TRUE(timed->usesTime());
    EXPECT_NE(timed->getUniformLocation(kGXUniformTime), -1);
    EXPECT_NE(timed->getUniformLocation(kGXUniformRandom01), -1);
    timed->use();
    timed->setUniformsForBuiltins();
    // Starts at -1, which the checks below reject, so values that were never filled in cannot
    // pass.
    GLfloat time[4] = {-1, -1, -1, -1};
    glGetUniformfv(timed->getProgram(), timed->getUniformLocation(kGXUniformTime), time);
    EXPECT_EQ(time[1], 0.0f) << "no frame drawn yet";
    GLfloat random[4] = {-1, -1, -1, -1};
    glGetUniformfv(timed->getProgram(), timed->getUniformLocation(kGXUniformRandom01), random);
    for (float r : random) {
        EXPECT_GE(r, 0.0f);
        EXPECT_LE(r, 1.0f);
    }
    timed->release();
    // Filling in the time uniforms has brought a director into being. end() and one more
    // mainLoop() take it down, so that tests which expect none still hold.
    GXDirector* director = GXDirector::currentDirector();
    ASSERT_NE(director, nullptr);
    director->end();
    director->mainLoop();
}

TEST_F(GLProgramTest, CompileAndLinkFailuresAreLoggedWithTheInfoLog)
{
    GXGLProgram* broken = new GXGLProgram();
    testing::internal::CaptureStdout();
    // Init reports success even though the fragment shader does not compile. The failure shows in
    // the log and in the result of link().
    EXPECT_TRUE(broken->initWithVertexShaderByteArray(kColourVertex, "void main() { gl_FragColor = nonsense; }\n"));
    EXPECT_FALSE(broken->link());
    broken->updateUniforms();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("GX: ERROR: fragment shader failed to compile: "), std::string::npos) << log;
    EXPECT_NE(log.find("nonsense"), std::string::npos) << log;
    EXPECT_NE(log.find("GX: ERROR: Failed to link program"), std::string::npos) << log;
    // updateUniforms() must cope with a program that did not link, and it finds no locations
    // there.
    EXPECT_EQ(broken->getUniformLocation(kGXUniformMVPMatrix), -1);
    broken->release();
}

TEST_F(GLProgramTest, NullSourcesCompileNothingButInitSucceeds)
{
    GXGLProgram* empty = new GXGLProgram();
    EXPECT_TRUE(empty->initWithVertexShaderByteArray(nullptr, nullptr));
    // Starts at -1 so that a query that fails cannot be taken for a program with no shaders
    // attached.
    GLint attached = -1;
    glGetProgramiv(empty->getProgram(), GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(attached, 0);
    empty->release();
}

}  // namespace
