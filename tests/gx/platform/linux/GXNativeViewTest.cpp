#include "gx/platform/linux/GXNativeView.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <SDL.h>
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

    EXPECT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(view->isKeyboardOpen());
    EXPECT_TRUE(view->resignFirstResponder());
    EXPECT_FALSE(view->isKeyboardOpen());
    view->removeFromSuperview();
    EXPECT_TRUE(view->isRemoved());

    view.reset();
    EXPECT_EQ(GXNativeView::sharedNativeView(), nullptr);
}

// SDL_VIDEODRIVER=offscreen comes from the test's environment.
TEST(GXNativeViewTest, WindowBackendOpensOnSdlsOffscreenDriver)
{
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

    // Mouse presses become touches with a fresh id each; losing the focus
    // cancels the touch in progress.
    std::vector<std::string> touches;
    view->setTouchHandler([&](GXNativeView::TouchPhase phase, long id, float x, float y) {
        static const char* const names[] = {"began", "moved", "ended", "cancelled"};
        touches.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(id) + " " +
                          std::to_string(int(x)) + "," + std::to_string(int(y)));
    });
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event event = {};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    };
    push(SDL_MOUSEBUTTONDOWN, 3, 4);
    push(SDL_MOUSEMOTION, 5, 6);
    push(SDL_MOUSEBUTTONUP, 7, 8);
    push(SDL_MOUSEMOTION, 9, 9);  // no button down: no touch
    push(SDL_MOUSEBUTTONDOWN, 1, 2);
    SDL_Event focus = {};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    EXPECT_TRUE(view->pollEvents());
    EXPECT_EQ(touches, (std::vector<std::string>{"began 1 3,4", "moved 1 5,6", "ended 1 7,8", "began 2 1,2",
                                                 "cancelled 2 0,0"}));
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(view->pollEvents()) << "closing the window asks to quit";
}

}  // namespace
