/*
 * Sets up the environment shared by the native view tests and gives them time, clicks and pixels
 * to work with. One headless view serves the whole process, while the bundle root, file cache and
 * clock are set again before each test. Tests move time with advance(), which refreshes the main
 * run loop, and look at the result by composing a frame and reading it back.
 */
#include "tests/Commom_ios/platform/native/NativeViewFixture.h"

#include "gx/GXConfiguration.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXRunLoop.h"

#include <cmath>

namespace nativetest {

namespace {

// The view is created on the first call and kept. A failed creation is kept as well, so SetUp then
// stops every later test.
gx::GXNativeView* processView()
{
    static std::string error;
    static std::unique_ptr<gx::GXNativeView> view =
        gx::GXNativeView::createHeadless(NativeViewTest::kWidth, NativeViewTest::kHeight, &error);
    EXPECT_TRUE(view) << error;
    return view.get();
}

}  // namespace

std::string describe(const gx::GXRect& rect)
{
    return std::to_string(rect.origin.x) + "," + std::to_string(rect.origin.y) + " " + describe(rect.size);
}

std::string describe(const gx::GXSize& size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

void NativeViewTest::SetUp()
{
    m_view = processView();
    ASSERT_TRUE(m_view);
    // The GL facts gathered next can only be queried with a current context.
    ASSERT_TRUE(m_view->makeCurrent());
    // Textures are sized against the GL facts, as the director gathers them.
    gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    gx::GXFileUtilsIOS::setBundleRoot(VELMORA_BUNDLE_DIR);
    // Forgets files looked up under another bundle root, which an earlier test may have set.
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    gx::GXRunLoop::mainRunLoop()->setClock(gx::GXRunLoop::Clock::Virtual);
}

void NativeViewTest::TearDown()
{
    // Lets leftover animations and delayed deletions finish before the next test. It has to run
    // before the clock leaves virtual time.
    advance(1);
    gx::GXRunLoop::mainRunLoop()->setClock(gx::GXRunLoop::Clock::Wall);
}

void NativeViewTest::advance(double seconds)
{
    // Rounds up and adds one, so advance(0) still runs a single refresh.
    const int refreshes = static_cast<int>(std::ceil(seconds * gx::GXRunLoop::kRefreshRate)) + 1;
    for (int i = 0; i < refreshes; ++i)
        gx::GXRunLoop::mainRunLoop()->refresh();
}

void NativeViewTest::click(float x, float y)
{
    gx::GXPlatformEvent event;
    event.x = x;
    event.y = y;
    event.type = gx::GXPlatformEvent::Type::MouseDown;
    m_view->handleEvent(event);
    event.type = gx::GXPlatformEvent::Type::MouseUp;
    m_view->handleEvent(event);
}

std::vector<unsigned char> NativeViewTest::composedFrame()
{
    m_view->bindFramebuffer();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Draws the overlays on top of the cleared frame, so it has to come before the pixels are
    // read.
    m_view->swapBuffers();
    return m_view->readPixels();
}

std::vector<unsigned char> NativeViewTest::pixelIn(const std::vector<unsigned char>& frame, int x, int y)
{
    // The rows are stored from the bottom up, four bytes a pixel. For (5, 5) the row is 640 - 1 -
    // 5 = 634 and the offset (634 * 480 + 5) * 4 = 1217300.
    const size_t at = (static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4;
    return std::vector<unsigned char>(frame.begin() + static_cast<long>(at), frame.begin() + static_cast<long>(at) + 4);
}

std::vector<unsigned char> NativeViewTest::pixelAt(int x, int y)
{
    return pixelIn(composedFrame(), x, y);
}

}  // namespace nativetest
