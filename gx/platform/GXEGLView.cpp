/*
 * Forwards the GL view's work to the shared native view, which each forwarding method looks up
 * anew, so those calls do nothing while it is absent. The native size is read once, in the
 * constructor, and sharedOpenGLView() builds the one instance on its first call.
 */
#include "gx/platform/GXEGLView.h"

#include "gx/platform/EAGLView.h"
#include "gx/platform/GXCommon.h"

namespace gx {

GXEGLView::GXEGLView()
{
    if (EAGLView* native = EAGLView::sharedEGLView()) {
        setFrameSize(static_cast<float>(native->getWidth()), static_cast<float>(native->getHeight()));
    } else {
        GXLog("GL view made before the native view: frame size stays 0 x 0");
    }
}

GXEGLView* GXEGLView::sharedOpenGLView()
{
    static GXEGLView s_view;
    return &s_view;
}

void GXEGLView::end()
{
    if (EAGLView* native = EAGLView::sharedEGLView()) {
        native->removeFromSuperview();
    }
}

bool GXEGLView::isOpenGLReady()
{
    return EAGLView::sharedEGLView() != nullptr;
}

void GXEGLView::swapBuffers()
{
    if (EAGLView* native = EAGLView::sharedEGLView()) {
        native->swapBuffers();
    }
}

void GXEGLView::setIMEKeyboardState(bool open)
{
    EAGLView* native = EAGLView::sharedEGLView();
    if (!native) {
        return;
    }
    if (open) {
        native->becomeFirstResponder();
    } else {
        native->resignFirstResponder();
    }
}

bool GXEGLView::setContentScaleFactor(float contentScaleFactor)
{
    // Stored before the layout call, so code that runs during it reads the new scales; they change
    // even without a native view.
    m_fScaleX = m_fScaleY = contentScaleFactor;
    if (EAGLView* native = EAGLView::sharedEGLView()) {
        native->layoutSubviews();
    }
    return true;
}

}  // namespace gx
