/*
 * Checks the off-screen framebuffer that a renderer builds, by asking GL itself about formats,
 * sizes and attachments. A renderer is used in a fixed order: initWithDepthFormat once,
 * resizeFromLayer for storage, then bind before drawing. The first two leave the caller's bindings
 * alone, whereas bind changes the current framebuffer, so tests that call it go back to the
 * fixture's target afterwards.
 */
#include "gx/platform/GXES2Renderer.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2ext.h>

#include <vector>

namespace {

using gx::GXES2Renderer;
using gxtest::RGBA;

class GXES2RendererTest : public gxtest::GLTest {
protected:
    // GL answers only for the bound renderbuffer, so this binds the one asked about and then
    // restores the previous binding. Tests that check bindings can therefore call it without
    // disturbing them.
    static GLint renderbufferParameter(GLuint renderbuffer, GLenum name)
    {
        GLint previous = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        GLint value = 0;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, name, &value);
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previous));
        return value;
    }

    static GLint boundFramebuffer()
    {
        GLint framebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        return framebuffer;
    }
};

TEST_F(GXES2RendererTest, FramebufferIsCompleteWithRGBA8ColourAnd16BitDepth)
{
    GXES2Renderer renderer;
    ASSERT_TRUE(renderer.initWithDepthFormat(GL_DEPTH_COMPONENT16, GL_RGBA8_OES));
    // Storage gets its size here, so the size and format queries below have to come after it.
    ASSERT_TRUE(renderer.resizeFromLayer(40, 30));
    EXPECT_FLOAT_EQ(renderer.backingSize().width, 40);
    EXPECT_FLOAT_EQ(renderer.backingSize().height, 30);

    const GLuint colour = renderer.colorRenderBuffer();
    const GLuint depth = renderer.depthBuffer();
    ASSERT_NE(colour, 0u);
    ASSERT_NE(depth, 0u);
    EXPECT_EQ(renderbufferParameter(colour, GL_RENDERBUFFER_INTERNAL_FORMAT), GL_RGBA8_OES);
    EXPECT_EQ(renderbufferParameter(colour, GL_RENDERBUFFER_RED_SIZE), 8);
    EXPECT_EQ(renderbufferParameter(colour, GL_RENDERBUFFER_ALPHA_SIZE), 8);
    EXPECT_EQ(renderbufferParameter(depth, GL_RENDERBUFFER_INTERNAL_FORMAT), GL_DEPTH_COMPONENT16);
    EXPECT_EQ(renderbufferParameter(depth, GL_RENDERBUFFER_DEPTH_SIZE), 16);
    EXPECT_EQ(renderbufferParameter(depth, GL_RENDERBUFFER_WIDTH), 40);

    renderer.bind();
    // Looks at the framebuffer bound just above; without bind() it would report on the test's own
    // target.
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    GLint attached = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    // The attachment must be the very buffer that depthBuffer() names, not merely some depth
    // buffer.
    EXPECT_EQ(static_cast<GLuint>(attached), depth);
    target().bind();
}

TEST_F(GXES2RendererTest, ClearReadsBackFromItsOwnFramebuffer)
{
    GXES2Renderer renderer;
    ASSERT_TRUE(renderer.initWithDepthFormat(GL_DEPTH_COMPONENT16, GL_RGBA8_OES));
    ASSERT_TRUE(renderer.resizeFromLayer(16, 8));

    // Init and resize left the test's target bound, so this red goes there and not into the
    // renderer.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.bind();
    glViewport(0, 0, 16, 8);
    glClearColor(0, 0.5f, 1, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    std::vector<RGBA> pixels(16 * 8);
    glReadPixels(0, 0, 16, 8, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Samples the first pixel, the one in row 4, column 7 near the middle, and the last, so a
    // clear that covered part of the surface would show.
    for (const RGBA& pixel : {pixels.front(), pixels[16 * 4 + 7], pixels.back()}) {
        // 0.5 * 255 = 127.5 may be stored as 127 or 128, hence the tolerant comparison.
        EXPECT_TRUE(gxtest::near(pixel, RGBA{0, 128, 255, 255})) << pixel;
    }

    // The test's own target kept its red: the two are distinct.
    target().bind();
    EXPECT_TRUE(gxtest::near(pixel(0, 0), RGBA{255, 0, 0, 255})) << pixel(0, 0);
}

TEST_F(GXES2RendererTest, SetUpAndResizeKeepTheCallersBindings)
{
    GLuint otherRenderbuffer = 0;
    glGenRenderbuffers(1, &otherRenderbuffer);
    // A binding other than zero is needed here: with zero bound, code that simply unbinds
    // afterwards would pass as well.
    glBindRenderbuffer(GL_RENDERBUFFER, otherRenderbuffer);
    const GLint before = boundFramebuffer();
    ASSERT_EQ(static_cast<GLuint>(before), target().framebuffer());

    GXES2Renderer renderer;
    ASSERT_TRUE(renderer.initWithDepthFormat(GL_DEPTH_COMPONENT16, GL_RGBA8_OES));
    EXPECT_EQ(boundFramebuffer(), before);
    ASSERT_TRUE(renderer.resizeFromLayer(8, 8));
    // Two resizes, because the first creates the depth buffer and the second finds it already
    // there.
    ASSERT_TRUE(renderer.resizeFromLayer(12, 6));
    EXPECT_EQ(boundFramebuffer(), before);
    GLint renderbuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
    EXPECT_EQ(static_cast<GLuint>(renderbuffer), otherRenderbuffer);

    // A resize keeps the depth buffer it made and re-sizes it.
    const GLuint depth = renderer.depthBuffer();
    ASSERT_TRUE(renderer.resizeFromLayer(20, 10));
    // The name stays the same, so an attachment made earlier remains valid; only the storage
    // behind it is replaced.
    EXPECT_EQ(renderer.depthBuffer(), depth);
    EXPECT_EQ(renderbufferParameter(depth, GL_RENDERBUFFER_WIDTH), 20);
    EXPECT_EQ(renderbufferParameter(renderer.colorRenderBuffer(), GL_RENDERBUFFER_HEIGHT), 10);
    glDeleteRenderbuffers(1, &otherRenderbuffer);
}

TEST_F(GXES2RendererTest, PackedDepthStencilIsAlsoTheStencilAttachment)
{
    GXES2Renderer renderer;
    ASSERT_TRUE(renderer.initWithDepthFormat(GL_DEPTH24_STENCIL8_OES, GL_RGBA8_OES));
    ASSERT_TRUE(renderer.resizeFromLayer(8, 8));
    renderer.bind();
    GLint depth = 0;
    GLint stencil = 0;
    // Depth and stencil are separate attachment points in GLES2, so one packed buffer has to be
    // attached at both.
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &depth);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &stencil);
    EXPECT_EQ(static_cast<GLuint>(depth), renderer.depthBuffer());
    EXPECT_EQ(static_cast<GLuint>(stencil), renderer.depthBuffer());
    EXPECT_EQ(renderbufferParameter(renderer.depthBuffer(), GL_RENDERBUFFER_STENCIL_SIZE), 8);
    target().bind();
}

TEST_F(GXES2RendererTest, WithoutDepthFormatThereIsNoDepthBuffer)
{
    GXES2Renderer renderer;
    // A depth format of 0 asks for colour only, and the name reported for the depth buffer then
    // stays 0.
    ASSERT_TRUE(renderer.initWithDepthFormat(0, GL_RGB565));
    ASSERT_TRUE(renderer.resizeFromLayer(4, 4));
    EXPECT_EQ(renderer.depthBuffer(), 0u);
    EXPECT_EQ(renderbufferParameter(renderer.colorRenderBuffer(), GL_RENDERBUFFER_INTERNAL_FORMAT),
              GL_RGB565);
}

TEST_F(GXES2RendererTest, RefusesAnEmptySurfaceAndASecondSetUp)
{
    GXES2Renderer renderer;
    // Nothing has been set up yet, so there is no buffer to size.
    EXPECT_FALSE(renderer.resizeFromLayer(8, 8));
    ASSERT_TRUE(renderer.initWithDepthFormat(GL_DEPTH_COMPONENT16, GL_RGBA8_OES));
    // The second call is refused even though its formats are the same as before.
    EXPECT_FALSE(renderer.initWithDepthFormat(GL_DEPTH_COMPONENT16, GL_RGBA8_OES));
    // Capture starts after the earlier refusals, so the comparison covers the message about the
    // size alone.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(renderer.resizeFromLayer(0, 8));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GX: refused surface size 0x8\n");
}

TEST_F(GXES2RendererTest, DescriptionNamesTheSize)
{
    GXES2Renderer renderer;
    ASSERT_TRUE(renderer.initWithDepthFormat(GL_DEPTH_COMPONENT16, GL_RGBA8_OES));
    ASSERT_TRUE(renderer.resizeFromLayer(24, 12));
    const std::string text = renderer.description();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("<GXES2Renderer = ", 0), 0u) << text;
    EXPECT_NE(text.find("| size = 24x12>"), std::string::npos) << text;
}

}  // namespace
