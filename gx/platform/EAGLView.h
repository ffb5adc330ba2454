#ifndef GX_PLATFORM_EAGLVIEW_H
#define GX_PLATFORM_EAGLVIEW_H

namespace gx {

// The native view under the GL view: the platform shell derives one (a window
// or an offscreen surface) and makes it the shared one while it exists.
class EAGLView {
public:
    virtual ~EAGLView();

    // The shared native view, or null before the shell made one.
    static EAGLView* sharedEGLView();

    // Size of the drawable in pixels.
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Presents the frame just drawn.
    virtual void swapBuffers() = 0;
    // Re-reads the drawable size after a change of scale and draws at once.
    virtual void layoutSubviews() = 0;
    // Keyboard focus for text input: true opens the keyboard.
    virtual bool becomeFirstResponder() = 0;
    virtual bool resignFirstResponder() = 0;
    // Takes the view off the screen; no frame is shown afterwards.
    virtual void removeFromSuperview() = 0;

protected:
    EAGLView() = default;
    // Called by a derived view once it is ready; not owned.
    static void setSharedEGLView(EAGLView* view);
};

}  // namespace gx

#endif
