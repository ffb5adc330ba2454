#ifndef COMMOM_IOS_PLATFORM_NATIVE_PLATFORMWINDOW_H
#define COMMOM_IOS_PLATFORM_NATIVE_PLATFORMWINDOW_H

#include "Commom_ios/platform/native/PlatformView.h"
#include "gx/platform/linux/GXNativeOverlay.h"

#include <map>
#include <vector>

// A window of the platform's view layer: the application window over the GL
// view, or one above it at a higher level. Visible windows are drawn over
// the GL frame by level and take the touches that land on their views; a
// modal window takes every touch.
class PlatformWindow : public PlatformView {
public:
    static constexpr int kNormalLevel = 0;
    static constexpr int kStatusBarLevel = 1000;

    explicit PlatformWindow(int level);
    ~PlatformWindow() override;

    // The application's first window (the one over the GL view), made on
    // first use at the size of the screen.
    static PlatformWindow* mainWindow();
    // The window that is key, or null.
    static PlatformWindow* keyWindow();
    // The screen's size in points (the native view's pixels).
    static gx::GXSize screenSize();

    int getLevel() const { return m_level; }
    bool modal = false;
    void makeKeyAndVisible();
    bool isKeyWindow() const { return keyWindow() == this; }

private:
    int m_level;
};

// Draws the visible windows over the GL frame and hands them touches.
class PlatformWindowHost : public gx::GXNativeOverlay {
public:
    static PlatformWindowHost* sharedHost();

    void add(PlatformWindow* window);
    void remove(PlatformWindow* window);
    void makeKey(PlatformWindow* window) { m_key = window; }
    PlatformWindow* keyWindow() const { return m_key; }

    void drawOverlay(int width, int height) override;
    bool overlayTouch(gx::GXNativeView::TouchPhase phase, float x, float y) override;
    bool overlayFinger(gx::GXNativeView::TouchPhase phase, long finger, float x, float y) override;
    bool overlayWheel(float x, float y, int stepsRight, int stepsDown) override;
    bool overlayKey(const gx::GXPlatformEvent& event) override;
    // A view is going: no touch, key or wheel reaches it any more.
    static void viewGone(PlatformView* view);

private:
    // Makes sure the current native view draws this host.
    void attach();

    std::vector<PlatformWindow*> m_windows;  // by level, the last on top
    PlatformWindow* m_key = nullptr;
    // Whether the view is on a visible window, not hidden on the way there.
    bool isShown(const PlatformView* view) const;
    // The view under the point, as a touch would find it; null when none.
    PlatformView* viewAt(float x, float y, bool* taken) const;
    void setFocused(PlatformView* view);

    PlatformView* m_pressed = nullptr;
    // Fingers that went down on a view taking touches, by touch id: each
    // stays with its view until it lifts.
    std::map<long, PlatformView*> m_fingers;
    // The last view pressed that takes touches: it has the keys.
    PlatformView* m_focused = nullptr;
};

#endif
