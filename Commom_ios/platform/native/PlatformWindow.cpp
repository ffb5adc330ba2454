#include "Commom_ios/platform/native/PlatformWindow.h"

#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"

#include <algorithm>

using namespace gx;

PlatformWindow::PlatformWindow(int level) : m_level(level)
{
    const GXSize screen = screenSize();
    frame = GXRect(0, 0, screen.width, screen.height);
    hidden = true;
    PlatformWindowHost::sharedHost()->add(this);
}

PlatformWindow::~PlatformWindow()
{
    PlatformWindowHost::sharedHost()->remove(this);
}

PlatformWindow* PlatformWindow::mainWindow()
{
    static PlatformWindow* window = [] {
        PlatformWindow* made = new PlatformWindow(kNormalLevel);
        made->makeKeyAndVisible();
        return made;
    }();
    return window;
}

PlatformWindow* PlatformWindow::keyWindow()
{
    return PlatformWindowHost::sharedHost()->keyWindow();
}

GXSize PlatformWindow::screenSize()
{
    GXNativeView* view = GXNativeView::sharedNativeView();
    return view ? GXSize(static_cast<float>(view->getWidth()), static_cast<float>(view->getHeight())) : GXSize(0, 0);
}

void PlatformWindow::makeKeyAndVisible()
{
    hidden = false;
    PlatformWindowHost::sharedHost()->makeKey(this);
}

PlatformWindowHost* PlatformWindowHost::sharedHost()
{
    // Never destroyed: windows held by other statics (a dialog's mask still
    // up at exit) leave it while the program ends.
    static PlatformWindowHost* host = new PlatformWindowHost();
    return host;
}

void PlatformWindowHost::add(PlatformWindow* window)
{
    auto at = std::upper_bound(m_windows.begin(), m_windows.end(), window,
                               [](PlatformWindow* a, PlatformWindow* b) { return a->getLevel() < b->getLevel(); });
    m_windows.insert(at, window);
    attach();
}

void PlatformWindowHost::remove(PlatformWindow* window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
    if (m_key == window)
        m_key = nullptr;
    m_pressed = nullptr;
}

void PlatformWindowHost::attach()
{
    GXNativeView* view = GXNativeView::sharedNativeView();
    if (view && !view->hasOverlay(this))
        view->addOverlay(this);
}

void PlatformWindowHost::drawOverlay(int width, int height)
{
    // Screen pixels from the bottom-left, over whatever the frame left.
    mxMat4 pixels;
    mxMat4OrthographicProjection(&pixels, 0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLPushMatrix();
    mxGLLoadMatrix(&pixels);
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLPushMatrix();
    mxGLLoadIdentity();
    for (PlatformWindow* window : std::vector<PlatformWindow*>(m_windows))
        window->draw(PlatformView::Map(), 1.0f, height);
    mxGLPopMatrix();
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLPopMatrix();
    mxGLMatrixMode(KM_GL_MODELVIEW);
}

bool PlatformWindowHost::overlayTouch(GXNativeView::TouchPhase phase, float x, float y)
{
    for (auto window = m_windows.rbegin(); window != m_windows.rend(); ++window) {
        if ((*window)->hidden)
            continue;
        bool inside = false;
        PlatformView* hit = nullptr;
        // The window's own rectangle counts only for a modal window.
        for (auto child = (*window)->getSubviews().rbegin(); child != (*window)->getSubviews().rend() && !hit; ++child)
            hit = (*child)->hitTest(PlatformView::Map(), x, y, &inside);
        if (!inside && !(*window)->modal)
            continue;
        if (phase == GXNativeView::TouchPhase::Began) {
            m_pressed = hit;
        } else if (phase == GXNativeView::TouchPhase::Ended) {
            PlatformView* pressed = m_pressed;
            m_pressed = nullptr;
            if (pressed && pressed == hit)
                pressed->action();
        } else if (phase == GXNativeView::TouchPhase::Cancelled) {
            m_pressed = nullptr;
        }
        return true;
    }
    return false;
}
