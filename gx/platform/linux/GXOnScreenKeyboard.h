#ifndef GX_PLATFORM_LINUX_GXONSCREENKEYBOARD_H
#define GX_PLATFORM_LINUX_GXONSCREENKEYBOARD_H

#include "gx/cocoa/GXGeometry.h"

#include <memory>

namespace gx {

// The desktop's stand-in for the platform's on-screen keyboard. Keys come
// from the real keyboard; this only animates in and out the way the
// platform's would: showing posts the will-show notification at once and
// did-show once the animation is over (a timed task of the main run loop),
// hiding posts will-hide and then did-hide the same way. A change of mind
// during an animation drops the notification that was still to come. Its
// frame covers the bottom of the view across its width; while it is shown
// it is drawn in plain grey and takes the touches that land on it.
class GXOnScreenKeyboard {
public:
    static constexpr double kAnimationDuration = 0.25;
    // Of the view's height, from the bottom.
    static constexpr float kHeightShare = 216.0f / 480.0f;
    static constexpr unsigned char kGrey = 160;

    // The platform's notification names and the keys of their information:
    // frames as "{{x,y},{w,h}}" in view points from the top-left, the
    // duration in seconds.
    static const char* const kWillShowNotification;
    static const char* const kDidShowNotification;
    static const char* const kWillHideNotification;
    static const char* const kDidHideNotification;
    static const char* const kFrameBeginKey;
    static const char* const kFrameEndKey;
    static const char* const kDurationKey;

    GXOnScreenKeyboard();
    GXOnScreenKeyboard(const GXOnScreenKeyboard&) = delete;
    GXOnScreenKeyboard& operator=(const GXOnScreenKeyboard&) = delete;

    // For a view of that size in points; nothing when it is already coming
    // up (or going away).
    void show(const GXSize& view);
    void hide(const GXSize& view);
    // Between did-show and did-hide.
    bool isShown() const { return m_state->shown; }

    // Into the bound framebuffer of width × height pixels, while shown.
    void draw(int width, int height) const;
    // Whether it is shown over the point, in pixels from the top-left of a
    // view that is `height` pixels high.
    bool covers(float y, int height) const;

private:
    struct State {
        bool up = false;
        bool shown = false;
        unsigned long transition = 0;
    };

    void move(bool up, const GXSize& view);
    static int heightInPixels(int height);

    // Shared with the timed tasks, which do nothing once it is gone.
    std::shared_ptr<State> m_state;
};

}  // namespace gx

#endif
