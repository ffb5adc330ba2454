#include "gx/platform/linux/GXNativeView.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace gx;

// Reads a PNG back as RGBA8 rows from the top.
bool readPNG(const std::string& path, std::vector<unsigned char>* pixels, int* width, int* height)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    pixels->resize(PNG_IMAGE_SIZE(image));
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr) != 0;
}

TEST(GXNativeViewTest, CaptureIntoAMissingFolderFails)
{
    std::string error;
    std::unique_ptr<GXNativeView> view = GXNativeView::createHeadless(4, 4, &error);
    ASSERT_TRUE(view) << error;
    gxtest::TempDir dir;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(view->capture(dir.file("missing/folder/a.png")));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("GX: cannot write the capture"), std::string::npos);
}

TEST(GXNativeViewTest, HeadlessViewHasACompleteFramebufferThatCaptures)
{
    std::string error;
    std::unique_ptr<GXNativeView> view = GXNativeView::createHeadless(40, 30, &error);
    ASSERT_TRUE(view) << error;
    EXPECT_EQ(GXNativeView::sharedNativeView(), view.get());
    EXPECT_TRUE(view->isHeadless());
    EXPECT_EQ(view->getWidth(), 40);
    EXPECT_EQ(view->getHeight(), 30);
    ASSERT_NE(view->getFramebuffer(), 0u);

    view->bindFramebuffer();
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_EQ(depthBits, 16);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 10, 10);  // bottom-left corner red
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    view->swapBuffers();

    gxtest::TempDir dir;
    ASSERT_TRUE(view->capture(dir.file("frame.png")));
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(readPNG(dir.file("frame.png"), &pixels, &width, &height));
    ASSERT_EQ(width, 40);
    ASSERT_EQ(height, 30);
    auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 40 + static_cast<size_t>(x)) * 4]; };
    EXPECT_EQ(at(0, 29)[0], 255) << "GL's bottom-left is the image's bottom-left";
    EXPECT_EQ(at(0, 29)[2], 0);
    EXPECT_EQ(at(39, 0)[2], 255);
    EXPECT_EQ(at(39, 0)[0], 0);

    view.reset();
    EXPECT_EQ(GXNativeView::sharedNativeView(), nullptr);
}

TEST(GXNativeViewTest, WindowBackendOpensOnSdlsOffscreenDriver)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    std::unique_ptr<GXNativeView> view = GXNativeView::createWindow(32, 24, "test", &error);
    if (!view) {
        // The offscreen driver needs EGL with a pbuffer-capable config; say why when absent.
        GTEST_SKIP() << "no SDL offscreen window here: " << error;
    }
    EXPECT_FALSE(view->isHeadless());
    view->bindFramebuffer();
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    view->swapBuffers();
    EXPECT_TRUE(view->pollEvents());
    std::vector<unsigned char> pixels = view->readPixels();
    EXPECT_EQ(pixels[1], 255);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLuint(bound), view->getFramebuffer()) << "presenting leaves the engine framebuffer bound";
}

}  // namespace
