#ifndef TESTS_COMMOM_IOS_PLATFORM_NATIVE_NATIVEVIEWFIXTURE_H
#define TESTS_COMMOM_IOS_PLATFORM_NATIVE_NATIVEVIEWFIXTURE_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/platform/linux/GXNativeView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nativetest {

// A headless 480 x 640 view for the whole process, the sample bundle as the
// resources and the main run loop in virtual time.
class NativeViewTest : public ::testing::Test {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 640;

protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the main loop for that much virtual time.
    void advance(double seconds);
    // A click at the point (pixels from the top-left) through the view.
    void click(float x, float y);
    // Clears the frame to black, draws the overlays and reads the pixel at
    // (x, y) from the top-left.
    std::vector<unsigned char> pixelAt(int x, int y);
    // One frame composed and read back, for tests that look at many pixels.
    std::vector<unsigned char> composedFrame();
    static std::vector<unsigned char> pixelIn(const std::vector<unsigned char>& frame, int x, int y);

    gx::GXNativeView* m_view = nullptr;
};

// "x,y wxh", to compare geometry with.
std::string describe(const gx::GXRect& rect);
std::string describe(const gx::GXSize& size);

}  // namespace nativetest

#endif
