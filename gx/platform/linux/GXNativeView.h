#ifndef GX_PLATFORM_LINUX_GXNATIVEVIEW_H
#define GX_PLATFORM_LINUX_GXNATIVEVIEW_H

#include "gx/platform/EAGLView.h"
#include "gx/platform/GXES2Renderer.h"
#include "gx/platform/linux/GXPlatformEvent.h"

#include <GLES2/gl2.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gx {

// The platform's view under the engine: a GL ES 2.0 context of a fixed pixel
// size and the engine's own framebuffer (the renderer's RGBA8 colour and
// 16-bit depth), which the engine draws into. `swapBuffers` presents it: the
// window backend copies it to the window, the headless backend keeps it for
// a capture. The shared native view of the GL view while it lives.
class GXNativeOverlay;

class GXNativeView : public EAGLView {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    using TouchHandler = std::function<void(TouchPhase phase, long id, float x, float y)>;
    // What the application delegate hears of the window's life.
    enum class LifeCycleEvent { ResignActive, BecomeActive, EnterBackground, EnterForeground, MemoryWarning };
    using LifeCycleHandler = std::function<void(LifeCycleEvent event)>;
    // Fingers down at once; more are ignored until one lifts.
    static constexpr int kMaxFingers = 5;

    // A window on SDL2, or headless on EGL surfaceless. Null, with the
    // reason in `error`, when no context or framebuffer can be made.
    static std::unique_ptr<GXNativeView> createWindow(int width, int height, const char* title, std::string* error);
    static std::unique_ptr<GXNativeView> createHeadless(int width, int height, std::string* error);

    // The view the shell made, while it lives.
    static GXNativeView* sharedNativeView();

    ~GXNativeView() override;
    GXNativeView(const GXNativeView&) = delete;
    GXNativeView& operator=(const GXNativeView&) = delete;

    int getWidth() const override { return m_width; }
    int getHeight() const override { return m_height; }
    // The size is fixed: there is nothing to lay out again.
    void layoutSubviews() override {}
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // No frame is presented afterwards.
    void removeFromSuperview() override { m_removed = true; }
    bool isRemoved() const { return m_removed; }
    bool isKeyboardOpen() const { return m_keyboardOpen; }

    GLuint getFramebuffer() const { return m_renderer ? m_renderer->defaultFrameBuffer() : 0; }
    bool isHeadless() const { return m_headless; }
    void bindFramebuffer() const;

    virtual bool makeCurrent() = 0;
    // Delivers pending platform events; false once the user asked to quit.
    virtual bool pollEvents() = 0;

    // Touches in pixels from the top-left, with one fresh id per press or finger.
    void setTouchHandler(TouchHandler handler) { m_touchHandler = std::move(handler); }
    void setLifeCycleHandler(LifeCycleHandler handler) { m_lifeCycleHandler = std::move(handler); }
    // Turns one platform event into touches and life-cycle calls; false for
    // a request to quit. Losing the focus forgets every touch in progress
    // (the GL view cancels them on ResignActive).
    bool handleEvent(const GXPlatformEvent& event);

    // Overlays (not owned) are drawn in the order added, the last on top,
    // and offered touches the other way round.
    void addOverlay(GXNativeOverlay* overlay);
    void removeOverlay(GXNativeOverlay* overlay);
    bool hasOverlay(GXNativeOverlay* overlay) const;
    // Draws the overlays into the engine framebuffer; the backends call it
    // before they present.
    void drawOverlays();

    // The engine framebuffer's pixels, RGBA8, bottom row first.
    std::vector<unsigned char> readPixels() const;
    // Writes the engine framebuffer's current content as a PNG file.
    bool capture(const std::string& path) const;

protected:
    GXNativeView(int width, int height, bool headless);
    // Makes the engine framebuffer on the current context, binds it and
    // makes this the shared native view; false when incomplete.
    bool createFramebuffer(std::string* error);
    // With the view's context current.
    void destroyFramebuffer();
    virtual void setKeyboardOpen(bool open) { m_keyboardOpen = open; }

private:
    void handleFinger(const GXPlatformEvent& event);
    void notify(LifeCycleEvent event);
    // Offers the touch to the overlays, then to the touch handler.
    void deliverTouch(TouchPhase phase, long id, float x, float y);

    TouchHandler m_touchHandler;
    LifeCycleHandler m_lifeCycleHandler;
    long m_lastTouchId = 0;
    long m_mouseTouchId = 0;  // 0: no press in progress
    std::map<long long, long> m_fingerTouchIds;
    std::vector<GXNativeOverlay*> m_overlays;

    int m_width;
    int m_height;
    bool m_headless;
    bool m_removed = false;
    bool m_keyboardOpen = false;
    std::unique_ptr<GXES2Renderer> m_renderer;
};

}  // namespace gx

#endif
