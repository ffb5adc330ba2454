/*
 * Exercises GXNativeView through its two backends, the headless one and an SDL window, and through
 * the events it is fed. The first tests draw with plain GL, then read the result back from a
 * captured PNG or from readPixels. The EventFixture tests need no drawing: they push
 * GXPlatformEvent values into handleEvent and compare the touch and life cycle calls that come out
 * with an expected list of strings.
 */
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
    // libpng's simplified API requires the structure to be zeroed and its version set before the
    // first call.
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // The begin call fills in the format found in the file, so the wanted format is set after it.
    // PNG_IMAGE_SIZE depends on that format and therefore comes last.
    image.format = PNG_FORMAT_RGBA;
    pixels->resize(PNG_IMAGE_SIZE(image));
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    // A row stride of 0 means tightly packed rows, from the top down. On failure libpng releases
    // its own state and returns 0.
    return png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr) != 0;
}

TEST(GXNativeViewTest, CaptureIntoAMissingFolderFails)
{
    std::string error;
    std::unique_ptr<GXNativeView> view = GXNativeView::createHeadless(4, 4, &error);
    ASSERT_TRUE(view) << error;
    gxtest::TempDir dir;
    // The failure is reported on standard output, so capturing starts before the call;
    // GetCapturedStdout ends it again.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(view->capture(dir.file("missing/folder/a.png")));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("GX: cannot write the capture"), std::string::npos);
}

// EXPECT_EXIT runs the block in a child process, so the static view never exists in the test
// program itself. Exit code 3 tells a view that could not be created from a crash during static
// destruction.
TEST(GXNativeViewTest, AViewDestroyedDuringTheProgramsExitStillRemovesItsObservers)
{
    // The static is made before the view's first observer, so the exit
    // destroys it after everything made since.
    EXPECT_EXIT(
        {
            static std::unique_ptr<GXNativeView> held;
            std::string error;
            held = GXNativeView::createHeadless(4, 4, &error);
            std::exit(held ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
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
    // GL counts rows from the bottom, so this square covers image rows 20 to 29, and the one at
    // (30, 20) covers image rows 0 to 9. The pixels checked below, (0, 29) and (39, 0), lie in
    // their outer corners.
    glScissor(0, 0, 10, 10);  // bottom-left corner red
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(30, 20, 10, 10);  // top-right corner with the alpha a blend may leave
    glClearColor(0.0f, 0.0f, 1.0f, 0.5f);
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
    // The buffer is 40 pixels wide with four bytes each, so (0, 29) starts at 29 * 40 * 4 = 4640.
    auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 40 + static_cast<size_t>(x)) * 4]; };
    EXPECT_EQ(at(0, 29)[0], 255) << "GL's bottom-left is the image's bottom-left";
    EXPECT_EQ(at(0, 29)[2], 0);
    EXPECT_EQ(at(39, 0)[2], 255);
    EXPECT_EQ(at(39, 0)[0], 0);
    EXPECT_EQ(at(39, 0)[3], 255) << "a capture is opaque, whatever alpha the frame holds";
    EXPECT_EQ(at(0, 29)[3], 255);

    EXPECT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_TRUE(view->resignFirstResponder());
    EXPECT_FALSE(view->isFirstResponder());
    // Removal only marks the view; it stays the shared view until the owner destroys it below.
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
    // Index 1 is the green byte of the first pixel, matching the clear colour.
    EXPECT_EQ(pixels[1], 255);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(GLuint(bound), view->getFramebuffer()) << "presenting leaves the engine framebuffer bound";

}

using Type = GXPlatformEvent::Type;

// The defaults describe the primary mouse button, so mouse events need only a type and a position,
// and finger events add their id.
GXPlatformEvent event(Type type, float x = 0, float y = 0, long long finger = 0, bool primary = true)
{
    GXPlatformEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.finger = finger;
    e.primaryButton = primary;
    return e;
}

struct EventFixture : testing::Test {
    void SetUp() override
    {
        std::string error;
        view = GXNativeView::createHeadless(8, 8, &error);
        ASSERT_TRUE(view) << error;
        view->setTouchHandler([this](GXNativeView::TouchPhase phase, long id, float x, float y) {
            // Indexed by the numeric value of the phase, so the order must match the TouchPhase
            // enum. The same holds for the life cycle names below.
            static const char* const names[] = {"began", "moved", "ended", "cancelled"};
            heard.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(id) + " " +
                            std::to_string(int(x)) + "," + std::to_string(int(y)));
        });
        view->setLifeCycleHandler([this](GXNativeView::LifeCycleEvent e) {
            static const char* const names[] = {"resign", "active", "background", "foreground", "memory"};
            heard.push_back(names[static_cast<int>(e)]);
        });
    }

    // Each event must be accepted, so Quit, for which handleEvent returns false, cannot go through
    // here.
    void feed(const std::vector<GXPlatformEvent>& events)
    {
        for (const GXPlatformEvent& e : events)
            EXPECT_TRUE(view->handleEvent(e));
    }

    std::unique_ptr<GXNativeView> view;
    std::vector<std::string> heard;
};

TEST_F(EventFixture, MousePressesBecomeTouchesWithAFreshIdEach)
{
    // The first press is touch 1 and the next accepted press is touch 2. Releasing the other
    // button at (2, 3) does not end touch 2; only the primary release after it does.
    feed({event(Type::MouseDown, 3, 4), event(Type::MouseMotion, 5, 6), event(Type::MouseUp, 7, 8),
          event(Type::MouseMotion, 9, 9),                  // no button down: no touch
          event(Type::MouseDown, 1, 1, 0, false),          // not the primary button
          event(Type::MouseDown, 1, 2), event(Type::MouseDown, 2, 2),  // already down
          event(Type::MouseUp, 2, 3, 0, false), event(Type::MouseUp, 2, 3)});
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1 3,4", "moved 1 5,6", "ended 1 7,8", "began 2 1,2",
                                               "ended 2 2,3"}));
    EXPECT_FALSE(view->handleEvent(event(Type::Quit))) << "closing the window asks to quit";
}

TEST_F(EventFixture, EachFingerIsATouchOfItsOwnUpToFive)
{
    // Fingers 10 to 14 become touches 1 to 5, and finger 15 finds no free place.
    for (long long finger = 10; finger < 16; ++finger)
        feed({event(Type::FingerDown, float(finger), 0, finger)});
    // Lifting finger 10 frees a place, so finger 15 is accepted on its second try and gets the new
    // id 6 instead of reusing 1. Finger 11 is still down and finger 99 was never seen, so neither
    // produces a call.
    feed({event(Type::FingerMotion, 1, 1, 12), event(Type::FingerMotion, 1, 1, 15),  // the sixth was ignored
          event(Type::FingerUp, 2, 2, 10), event(Type::FingerDown, 3, 3, 15), event(Type::FingerDown, 4, 4, 11),
          event(Type::FingerUp, 5, 5, 99)});
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1 10,0", "began 2 11,0", "began 3 12,0", "began 4 13,0",
                                               "began 5 14,0", "moved 3 1,1", "ended 1 2,2", "began 6 3,3"}));
}

TEST_F(EventFixture, WindowEventsBecomeLifeCycleCallsAndFocusLossForgetsTouches)
{
    // Losing focus produces "resign" but no ended or cancelled call for the two open touches, and
    // their later motion and releases are ignored. The mouse can press again afterwards, and
    // numbering continues at 3.
    feed({event(Type::MouseDown, 1, 1), event(Type::FingerDown, 2, 2, 7), event(Type::FocusLost),
          event(Type::MouseMotion, 3, 3), event(Type::MouseUp, 3, 3), event(Type::FingerUp, 3, 3, 7),
          event(Type::FocusGained), event(Type::Hidden), event(Type::Shown), event(Type::LowMemory),
          event(Type::MouseDown, 4, 4)});
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1 1,1", "began 2 2,2", "resign", "active", "background",
                                               "foreground", "memory", "began 3 4,4"}));
}

}  // namespace
