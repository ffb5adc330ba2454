/*
 * Keeps a list of windows ordered by level and lets one shared host draw them over the GL frame
 * and route input to them. A window joins the host when constructed and leaves it when destroyed.
 * Drawing goes through the list from the bottom up, while hit testing goes from the top down and
 * stops at the first window that claims the point. The host remembers the pressed view, the view
 * held by each finger and the view with the keys, all as raw pointers, so viewGone has to clear
 * them before a view is freed.
 */
#include "Commom_ios/platform/native/PlatformWindow.h"

#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"

#include <algorithm>

using namespace gx;

PlatformWindow::PlatformWindow(int level) : m_level(level)
{
    // The size is read once, here; with no native view yet the frame is 0 x 0. The window stays
    // hidden until makeKeyAndVisible or a direct change of the flag.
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
    // The initialiser runs only on the first call, so later calls do not take the key state back
    // from another window.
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
    // upper_bound puts a new window above those of its own level: with levels 0, 0, 1000, another
    // 0 goes in at index 2. Drawing and viewAt both rely on this order.
    auto at = std::upper_bound(m_windows.begin(), m_windows.end(), window,
                               [](PlatformWindow* a, PlatformWindow* b) { return a->getLevel() < b->getLevel(); });
    m_windows.insert(at, window);
    // Tried again with each new window, because there may have been no native view when an earlier
    // one was added.
    attach();
}

void PlatformWindowHost::remove(PlatformWindow* window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
    if (m_key == window)
        m_key = nullptr;
    // The pressed view and the held fingers are dropped whichever window they belong to, so a
    // touch in progress elsewhere also loses its view.
    m_pressed = nullptr;
    m_fingers.clear();
}

void PlatformWindowHost::attach()
{
    GXNativeView* view = GXNativeView::sharedNativeView();
    // The check keeps the host from being registered twice with the same native view.
    if (view && !view->hasOverlay(this))
        view->addOverlay(this);
}

void PlatformWindowHost::drawOverlay(int width, int height)
{
    // Screen pixels from the bottom-left, over whatever the frame left.
    mxMat4 pixels;
    mxMat4OrthographicProjection(&pixels, 0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    // Both matrix stacks are pushed here and popped below, so the game's own matrices survive; the
    // modelview mode is left current at the end.
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLPushMatrix();
    mxGLLoadMatrix(&pixels);
    mxGLMatrixMode(KM_GL_MODELVIEW);
    mxGLPushMatrix();
    mxGLLoadIdentity();
    // Loops over a copy, so a change to m_windows during drawing cannot invalidate the iteration.
    for (PlatformWindow* window : std::vector<PlatformWindow*>(m_windows))
        window->draw(PlatformView::Map(), 1.0f, height);
    mxGLPopMatrix();
    mxGLMatrixMode(KM_GL_PROJECTION);
    mxGLPopMatrix();
    mxGLMatrixMode(KM_GL_MODELVIEW);
}

PlatformView* PlatformWindowHost::viewAt(float x, float y, bool* taken) const
{
    *taken = false;
    for (auto window = m_windows.rbegin(); window != m_windows.rend(); ++window) {
        if ((*window)->hidden)
            continue;
        bool inside = false;
        PlatformView* hit = nullptr;
        // The window's own rectangle counts only for a modal window.
        for (auto child = (*window)->getSubviews().rbegin(); child != (*window)->getSubviews().rend() && !hit; ++child)
            hit = (*child)->hitTest(PlatformView::Map(), x, y, &inside);
        // A point on a visible view without an action gives inside true and hit null: the touch is
        // taken, yet no view receives it. A modal window does the same for points off its views,
        // which shields the windows below.
        if (!inside && !(*window)->modal)
            continue;
        *taken = true;
        return hit;
    }
    return nullptr;
}

bool PlatformWindowHost::isShown(const PlatformView* view) const
{
    // Climbs until it meets a registered window. The hidden test comes first so that a hidden
    // window also fails, and a view detached from any window runs out of parents and gives false.
    for (; view; view = view->getSuperview()) {
        if (view->hidden || view->alpha <= 0)
            return false;
        if (std::find(m_windows.begin(), m_windows.end(), view) != m_windows.end())
            return true;
    }
    return false;
}

bool PlatformWindowHost::overlayTouch(GXNativeView::TouchPhase phase, float x, float y)
{
    // A touch that began on a view of its own goes on reaching it, wherever it moves.
    if (phase != GXNativeView::TouchPhase::Began && m_pressed && m_pressed->takesTouches()) {
        PlatformView* pressed = m_pressed;
        // Cleared before the event is delivered, so the handler may end the view without leaving a
        // stale pointer here.
        if (phase != GXNativeView::TouchPhase::Moved)
            m_pressed = nullptr;
        const PlatformView::Map map = pressed->screenMap();
        // Undoes the view's map: with s = 2 and tx = 100, a screen x of 300 becomes 100 in the
        // view's points.
        pressed->touchEvent(phase, (x - map.tx) / map.s, (y - map.ty) / map.s);
        return true;
    }
    bool taken = false;
    PlatformView* hit = viewAt(x, y, &taken);
    if (!taken)
        return false;
    if (phase == GXNativeView::TouchPhase::Began) {
        m_pressed = hit;
        // Pressing anything else that is taken, even a plain view, takes the keys away from the
        // focused view. When m_focused is set after this call it is the same view as hit.
        setFocused(hit && hit->takesTouches() ? hit : nullptr);
        if (m_focused) {
            const PlatformView::Map map = hit->screenMap();
            hit->touchEvent(phase, (x - map.tx) / map.s, (y - map.ty) / map.s);
        }
    } else if (phase == GXNativeView::TouchPhase::Ended) {
        PlatformView* pressed = m_pressed;
        m_pressed = nullptr;
        // The action runs only when press and release find the same view; m_pressed is already
        // cleared because the action may remove that view.
        if (pressed && pressed == hit)
            pressed->action();
    } else if (phase == GXNativeView::TouchPhase::Cancelled) {
        m_pressed = nullptr;
    }
    return true;
}

bool PlatformWindowHost::overlayFinger(GXNativeView::TouchPhase phase, long finger, float x, float y)
{
    // A finger already held goes straight to its view without a new hit test, so it can slide
    // outside the view, and several fingers can hold one view.
    auto held = m_fingers.find(finger);
    PlatformView* view = held != m_fingers.end() ? held->second : nullptr;
    if (!view && phase == GXNativeView::TouchPhase::Began) {
        bool taken = false;
        PlatformView* hit = viewAt(x, y, &taken);
        if (hit && hit->takesTouches()) {
            view = hit;
            m_fingers[finger] = hit;
            setFocused(hit);
        }
    }
    // Buttons and the rest take a finger as they take a press.
    if (!view)
        return overlayTouch(phase, x, y);
    // The entry goes before the event is sent, so a handler that destroys the view leaves nothing
    // behind in the map.
    if (phase == GXNativeView::TouchPhase::Ended || phase == GXNativeView::TouchPhase::Cancelled)
        m_fingers.erase(finger);
    const PlatformView::Map map = view->screenMap();
    view->fingerEvent(phase, finger, (x - map.tx) / map.s, (y - map.ty) / map.s);
    return true;
}

bool PlatformWindowHost::overlayWheel(float x, float y, int stepsRight, int stepsDown)
{
    bool taken = false;
    PlatformView* hit = viewAt(x, y, &taken);
    // The wheel goes to the view under the pointer, not to the one with the keys. Over any other
    // view it is still reported as taken.
    if (hit && hit->takesTouches()) {
        const PlatformView::Map map = hit->screenMap();
        hit->wheelEvent((x - map.tx) / map.s, (y - map.ty) / map.s, stepsRight, stepsDown);
    }
    return taken;
}

bool PlatformWindowHost::overlayKey(const GXPlatformEvent& event)
{
    // A hidden view keeps its focus but gets no keys; they reach it again once it is shown.
    if (!m_focused || !isShown(m_focused))
        return false;
    m_focused->keyEvent(event);
    return true;
}

void PlatformWindowHost::viewGone(PlatformView* view)
{
    PlatformWindowHost* host = sharedHost();
    if (host->m_pressed == view)
        host->m_pressed = nullptr;
    // erase returns the next entry, which keeps the loop valid while it removes every finger held
    // by this view.
    for (auto finger = host->m_fingers.begin(); finger != host->m_fingers.end();)
        finger = finger->second == view ? host->m_fingers.erase(finger) : std::next(finger);
    if (host->m_focused == view)
        host->setFocused(nullptr);
}

void PlatformWindowHost::setFocused(PlatformView* view)
{
    // Tells the native view about text input only when the focus really changes.
    if (view == m_focused)
        return;
    m_focused = view;
    // Typed text comes while a view has the keys.
    if (GXNativeView* native = GXNativeView::sharedNativeView())
        native->setOverlayWantsText(view != nullptr);
}
