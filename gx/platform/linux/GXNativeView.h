#ifndef GX_PLATFORM_LINUX_GXNATIVEVIEW_H
#define GX_PLATFORM_LINUX_GXNATIVEVIEW_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/platform/EAGLView.h"
#include "gx/platform/GXES2Renderer.h"
#include "gx/platform/linux/GXFrameCopy.h"
#include "gx/platform/linux/GXOnScreenKeyboard.h"
#include "gx/platform/linux/GXPlatformEvent.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gx {

class GXNativeOverlay;
struct GXNativeNotification;

// A platform text field laid over the native view (the edit box's), which
// a touch on the view makes give up the keyboard while the keyboard is up.
// While it is first responder it gets the keys instead of the view.
class GXNativeTextFieldView {
public:
    virtual ~GXNativeTextFieldView() = default;
    virtual bool isFirstResponder() const = 0;
    virtual bool resignFirstResponder() = 0;
    // Typed text, a composition, Backspace or Return.
    virtual void keyEvent(const GXPlatformEvent& event) = 0;
};

// The platform's view under the engine: a GL ES 2.0 context of a fixed pixel
// size and the engine's own framebuffer (the renderer's RGBA8 colour and
// 16-bit depth), which the engine draws into. `swapBuffers` presents it: the
// window backend copies it to the window, the headless backend keeps it for
// a capture. The shared native view of the GL view while it lives.
//
// It is also the keyboard's responder: while it is first responder, typed
// text, compositions, Backspace and Return reach the input-method
// dispatcher, and the on-screen keyboard's notifications reach the
// dispatcher's delegates with their frames in design points. While the
// keyboard is shown no touch reaches the engine. Its frame (in points: one
// pixel each unless a content scale factor says otherwise) can be moved out
// of the keyboard's way; presenting then draws the engine frame moved.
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
    // No frame is presented afterwards.
    void removeFromSuperview() override { m_removed = true; }
    bool isRemoved() const { return m_removed; }

    // Pixels per point; 1 on a desktop screen.
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    void setContentScaleFactor(float factor);
    // Points from the window's top-left: where the view is now (moved
    // while a view shift runs) and where it was made.
    GXRect getFrame() const;
    const GXRect& getOriginalFrame() const { return m_originalFrame; }

    // Text input. Becoming first responder opens the keyboard (and the
    // platform's text input), resigning closes it. The view refuses on its
    // own while a platform text field owns the keyboard, which is so until
    // becomeFirstResponder clears it; resigning sets it again.
    bool canBecomeFirstResponder();
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const { return m_firstResponder; }
    // Committed text; drops any marked text first.
    void insertText(const std::string& text);
    void deleteBackward();
    // Uncommitted text of a composition; null or "" drops it.
    void setMarkedText(const char* text);
    // Commits the marked text, if any, as one insertion.
    void unmarkText();
    const std::string& getMarkedText() const { return m_markedText; }
    GXRect caretRectForPosition() const { return m_caretRect; }

    // Keyboard notifications, observed while the view lives: each becomes
    // a keyboard event of the dispatcher with its frames in design points.
    void onUIKeyboardNotification(const GXNativeNotification& notification);
    bool isKeyboardShown() const { return m_keyboardShown; }
    // The last will-show notification, or null.
    const GXNativeNotification* keyboardShowNotification() const { return m_keyboardShowNotification.get(); }
    GXOnScreenKeyboard& onScreenKeyboard() { return m_keyboard; }

    // Moves the view up (in portrait) by `distance` design points over
    // `duration` seconds, from wherever it is now; 0 brings it back.
    void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance);
    // Posts the stored will-show notification again, for a newly focused
    // field while the keyboard stays up.
    void doAnimationWhenAnotherEditBeClicked();

    // Platform text fields over the view (not owned), in the order added.
    void addTextFieldView(GXNativeTextFieldView* field);
    void removeTextFieldView(GXNativeTextFieldView* field);
    // Makes the first text field that is first responder resign.
    void handleTouchesAfterKeyboardShow();
    // One responder has the keys at a time: the view or one text field.
    // A field tells the view when it takes them (the view or another field
    // resigns) and when it gives them up; the keyboard stays up while
    // either has them.
    void textFieldDidBecomeFirstResponder(GXNativeTextFieldView* field);
    void textFieldDidResignFirstResponder(GXNativeTextFieldView* field);
    GXNativeTextFieldView* firstResponderField() const { return m_responderField; }
    // A platform view that has the keys (a web page) wants typed text
    // too, without the on-screen keyboard.
    void setOverlayWantsText(bool wants);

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
    // and offered touches the other way round, after the keyboard.
    void addOverlay(GXNativeOverlay* overlay);
    void removeOverlay(GXNativeOverlay* overlay);
    bool hasOverlay(GXNativeOverlay* overlay) const;
    // What the backends call before they present: the engine frame moved
    // by the view shift, then the overlays, then the keyboard, all into the
    // engine framebuffer. The GL viewport is left as the engine set it.
    void composeFrame();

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
    // The platform's text input follows the first responder.
    virtual void setTextInputActive(bool active) { (void)active; }
    // The copy the window backend presents through, made on first use;
    // null when it cannot be made.
    GXFrameCopy* frameCopy();

private:
    void handleFinger(const GXPlatformEvent& event);
    void handleKey(const GXPlatformEvent& event);
    void notify(LifeCycleEvent event);
    // Offers the touch to the keyboard and the overlays, then (unless the
    // keyboard is shown) to the touch handler, relative to the moved frame.
    void deliverTouch(TouchPhase phase, long id, float x, float y, bool finger);
    // Registers for the keyboard notifications.
    void didMoveToWindow();
    GXSize frameSize() const;
    // The view shift now, in points.
    GXPoint frameOffset() const;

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
    float m_contentScaleFactor = 1;
    GXRect m_originalFrame;
    std::unique_ptr<GXES2Renderer> m_renderer;
    std::unique_ptr<GXFrameCopy> m_frameCopy;

    bool m_useUITextField = true;
    bool m_firstResponder = false;
    std::string m_markedText;
    GXRect m_caretRect;
    std::unique_ptr<GXNativeNotification> m_keyboardShowNotification;
    bool m_keyboardShown = false;
    GXOnScreenKeyboard m_keyboard;
    std::vector<GXNativeTextFieldView*> m_textFields;
    GXNativeTextFieldView* m_responderField = nullptr;
    bool m_overlayWantsText = false;

    // The view shift: from `from` to `to` (offsets in points) over
    // `duration` seconds from `start` (microseconds of the engine's clock).
    struct Shift {
        GXPoint from;
        GXPoint to;
        int64_t start = 0;
        double duration = 0;
    } m_shift;
};

}  // namespace gx

#endif
