/*
 * Carries platform events in to the engine and the engine's finished frame out to the backend.
 * Events enter through handleEvent and become touches, keys or life-cycle calls; a touch is
 * offered to the on-screen keyboard, then the overlays, then the touch handler. composeFrame goes
 * the other way and paints overlays and keyboard over the frame, so the order of drawing is the
 * reverse of the order of offering. createFramebuffer has to succeed, with the context current,
 * before there is a frame to compose or read, and destroyFramebuffer needs that context too. Mouse
 * presses and fingers draw their ids from one counter, so they cannot be confused.
 */
#include "gx/platform/linux/GXNativeView.h"

#include "gx/platform/GXCommon.h"
#include "gx/platform/linux/GXImageCodec.h"
#include "gx/platform/linux/GXNativeNotificationCenter.h"
#include "gx/platform/linux/GXNativeOverlay.h"

#include <GLES2/gl2ext.h>

#include <algorithm>

namespace gx {

GXNativeView* GXNativeView::sharedNativeView()
{
    // Null when no view is shared, and also when the shared one is another kind of EAGLView.
    return dynamic_cast<GXNativeView*>(sharedEGLView());
}

GXNativeView::GXNativeView(int width, int height, bool headless)
    : m_width(width), m_height(height), m_headless(headless),
      m_originalFrame(0, 0, static_cast<float>(width), static_cast<float>(height))
{
}

GXNativeView::~GXNativeView()
{
    // didMoveToWindow registers callbacks that hold a bare `this`; left registered, they would run
    // on a destroyed view.
    GXNativeNotificationCenter::defaultCenter()->removeObserver(this);
}

bool GXNativeView::createFramebuffer(std::string* error)
{
    m_renderer.reset(new GXES2Renderer());
    // The resize runs only if the first step succeeded. After a failure the view is not published
    // as the shared one and observes no keyboard notifications.
    if (!m_renderer->initWithDepthFormat(GL_DEPTH_COMPONENT16, GL_RGBA8_OES) ||
        !m_renderer->resizeFromLayer(m_width, m_height)) {
        if (error)
            *error = "the engine framebuffer is incomplete";
        return false;
    }
    m_renderer->bind();
    glViewport(0, 0, m_width, m_height);
    setSharedEGLView(this);
    didMoveToWindow();
    return true;
}

void GXNativeView::destroyFramebuffer()
{
    // Another view may have become the shared one since; that one must stay.
    if (sharedEGLView() == this)
        setSharedEGLView(nullptr);
    // Both are released here because members of this base class otherwise live on until after a
    // backend's destructor body has run.
    m_frameCopy.reset();
    m_renderer.reset();
}

GXFrameCopy* GXNativeView::frameCopy()
{
    if (!m_frameCopy) {
        std::unique_ptr<GXFrameCopy> copy(new GXFrameCopy());
        std::string error;
        if (!copy->create(m_width, m_height, &error)) {
            GXLog("no frame copy: %s", error.c_str());
            return nullptr;
        }
        // Stored only once create has succeeded, so a failed attempt leaves the member null and
        // the next call tries again.
        m_frameCopy = std::move(copy);
    }
    return m_frameCopy.get();
}

void GXNativeView::bindFramebuffer() const
{
    if (m_renderer)
        m_renderer->bind();
}

std::vector<unsigned char> GXNativeView::readPixels() const
{
    // Four bytes per pixel with no row padding: 640 x 480 takes 1,228,800 bytes.
    std::vector<unsigned char> pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    bindFramebuffer();
    // Rows must be packed tightly to fit the buffer. At an alignment of 8, a 3-pixel row of 12
    // bytes would be padded to 16. The setting stays at 1 afterwards, while the framebuffer
    // binding is put back.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

bool GXNativeView::capture(const std::string& path) const
{
    // GL reads the bottom row first; an image file starts at the top.
    const std::vector<unsigned char> pixels = readPixels();
    const size_t stride = static_cast<size_t>(m_width) * 4;
    std::vector<unsigned char> image(pixels.size());
    // Row y of the image comes from row height - 1 - y of the frame: at a height of 480, image row
    // 0 is GL row 479.
    for (int y = 0; y < m_height; ++y)
        std::copy_n(&pixels[stride * static_cast<size_t>(m_height - 1 - y)], stride, &image[stride * static_cast<size_t>(y)]);
    // The window shows every pixel opaque; the frame's alpha is what blending
    // left there, and would make the picture see-through.
    for (size_t alpha = 3; alpha < image.size(); alpha += 4)
        image[alpha] = 255;
    if (!GXImageCodec::writePng(path, image.data(), static_cast<unsigned int>(m_width),
                                static_cast<unsigned int>(m_height), true)) {
        GXLog("cannot write the capture %s", path.c_str());
        return false;
    }
    return true;
}

bool GXNativeView::handleEvent(const GXPlatformEvent& event)
{
    using Type = GXPlatformEvent::Type;
    switch (event.type) {
    case Type::Quit:
        return false;
    case Type::MouseDown:
        // Only one press is tracked at a time. Ids are incremented before use and so start at 1,
        // which leaves 0 free to mean no press.
        if (event.primaryButton && m_mouseTouchId == 0) {
            m_mouseTouchId = ++m_lastTouchId;
            deliverTouch(TouchPhase::Began, m_mouseTouchId, event.x, event.y, false);
        }
        break;
    case Type::MouseMotion:
        if (m_mouseTouchId != 0)
            deliverTouch(TouchPhase::Moved, m_mouseTouchId, event.x, event.y, false);
        break;
    case Type::MouseUp:
        if (event.primaryButton && m_mouseTouchId != 0) {
            // The press is forgotten before the touch is delivered, so a handler that feeds in
            // another event already finds the mouse free.
            const long id = m_mouseTouchId;
            m_mouseTouchId = 0;
            deliverTouch(TouchPhase::Ended, id, event.x, event.y, false);
        }
        break;
    case Type::FingerDown:
    case Type::FingerMotion:
    case Type::FingerUp:
        handleFinger(event);
        break;
    case Type::FocusLost:
        // No Ended is delivered for these touches. A release that arrives later finds no id and is
        // dropped.
        m_mouseTouchId = 0;
        m_fingerTouchIds.clear();
        notify(LifeCycleEvent::ResignActive);
        break;
    case Type::FocusGained:
        notify(LifeCycleEvent::BecomeActive);
        break;
    case Type::Hidden:
        notify(LifeCycleEvent::EnterBackground);
        break;
    case Type::Shown:
        notify(LifeCycleEvent::EnterForeground);
        break;
    case Type::LowMemory:
        notify(LifeCycleEvent::MemoryWarning);
        break;
    case Type::Text:
    case Type::Composition:
    case Type::Backspace:
    case Type::Return:
        handleKey(event);
        break;
    case Type::Wheel:
        // Backwards through the list, so the overlay drawn on top is asked first; the first to
        // accept ends the search.
        for (auto overlay = m_overlays.rbegin(); overlay != m_overlays.rend(); ++overlay) {
            if ((*overlay)->overlayWheel(event.x, event.y, event.stepsRight, event.stepsDown))
                break;
        }
        break;
    case Type::KeyDown:
    case Type::KeyUp:
        // Raw key presses stop at the overlays; unlike typed text they go to neither a text field
        // nor the view.
        for (auto overlay = m_overlays.rbegin(); overlay != m_overlays.rend(); ++overlay) {
            if ((*overlay)->overlayKey(event))
                break;
        }
        break;
    }
    return true;
}

void GXNativeView::handleKey(const GXPlatformEvent& event)
{
    // A platform view with the keys (a web page) takes them first.
    for (auto overlay = m_overlays.rbegin(); overlay != m_overlays.rend(); ++overlay) {
        if ((*overlay)->overlayKey(event))
            return;
    }
    // Keys are for the first responder only: without it, Return and
    // Backspace are no text.
    if (m_responderField) {
        // The field gets every event that comes this far, and the view's own text stays untouched.
        m_responderField->keyEvent(event);
        return;
    }
    if (!m_firstResponder)
        return;
    switch (event.type) {
    case GXPlatformEvent::Type::Text:
        insertText(event.text);
        break;
    case GXPlatformEvent::Type::Composition:
        setMarkedText(event.text.c_str());
        break;
    case GXPlatformEvent::Type::Backspace:
        deleteBackward();
        break;
    case GXPlatformEvent::Type::Return:
        insertText("\n");
        break;
    default:
        break;
    }
}

void GXNativeView::handleFinger(const GXPlatformEvent& event)
{
    // Maps the platform's finger to our touch id. If the last id was 3, a new finger gets 4, keeps
    // it for its moves and its lift, and the next one gets 5.
    auto found = m_fingerTouchIds.find(event.finger);
    TouchPhase phase = TouchPhase::Moved;
    long id = 0;
    if (event.type == GXPlatformEvent::Type::FingerDown) {
        // A finger refused here gets no entry, so its later moves and lift are dropped below as
        // well.
        if (found != m_fingerTouchIds.end() || m_fingerTouchIds.size() >= static_cast<size_t>(kMaxFingers))
            return;
        id = ++m_lastTouchId;
        m_fingerTouchIds[event.finger] = id;
        phase = TouchPhase::Began;
    } else {
        if (found == m_fingerTouchIds.end())
            return;
        // Copied before the erase, which invalidates the iterator.
        id = found->second;
        if (event.type == GXPlatformEvent::Type::FingerUp) {
            m_fingerTouchIds.erase(found);
            phase = TouchPhase::Ended;
        }
    }
    deliverTouch(phase, id, event.x, event.y, true);
}

void GXNativeView::deliverTouch(TouchPhase phase, long id, float x, float y, bool finger)
{
    // The keyboard is drawn over everything else, so it is asked before the overlays.
    if (m_keyboard.covers(y, m_height))
        return;
    for (auto overlay = m_overlays.rbegin(); overlay != m_overlays.rend(); ++overlay) {
        if (finger ? (*overlay)->overlayFinger(phase, id, x, y) : (*overlay)->overlayTouch(phase, x, y))
            return;
    }
    // While the keyboard is up a touch on the view only closes a platform
    // text field's keyboard; moves, ends and cancels are dropped, so a
    // finger that was down before keeps its slot.
    if (m_keyboardShown) {
        if (phase == TouchPhase::Began)
            handleTouchesAfterKeyboardShow();
        return;
    }
    // The engine expects positions relative to its own frame. With the frame 50 points up (offset
    // -50) and a scale factor of 2, a touch at y 300 is reported at 300 + 100 = 400.
    const GXPoint offset = frameOffset();
    if (m_touchHandler)
        m_touchHandler(phase, id, x - offset.x * m_contentScaleFactor, y - offset.y * m_contentScaleFactor);
}

void GXNativeView::addOverlay(GXNativeOverlay* overlay)
{
    // One entry per overlay, or it would be drawn and asked twice.
    if (overlay && !hasOverlay(overlay))
        m_overlays.push_back(overlay);
}

void GXNativeView::removeOverlay(GXNativeOverlay* overlay)
{
    m_overlays.erase(std::remove(m_overlays.begin(), m_overlays.end(), overlay), m_overlays.end());
}

bool GXNativeView::hasOverlay(GXNativeOverlay* overlay) const
{
    return std::find(m_overlays.begin(), m_overlays.end(), overlay) != m_overlays.end();
}

void GXNativeView::composeFrame()
{
    bindFramebuffer();
    const GXPoint offset = frameOffset();
    if (offset.x != 0 || offset.y != 0) {
        // Without a copy the frame is shown unmoved rather than not at all.
        if (GXFrameCopy* copy = frameCopy()) {
            copy->capture();
            // Down the window is up in GL.
            copy->draw(offset.x * m_contentScaleFactor, -offset.y * m_contentScaleFactor);
        }
    }
    // Kept so that the engine finds its own viewport again after the overlays and the keyboard
    // have drawn.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!m_overlays.empty()) {
        glViewport(0, 0, m_width, m_height);
        const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
        // With the depth test on, depths left by the engine could hide parts of an overlay;
        // without it, list order alone decides what is on top.
        glDisable(GL_DEPTH_TEST);
        // A copy: an overlay may remove itself while drawing.
        const std::vector<GXNativeOverlay*> overlays = m_overlays;
        for (GXNativeOverlay* overlay : overlays)
            overlay->drawOverlay(m_width, m_height);
        if (depthTest)
            glEnable(GL_DEPTH_TEST);
    }
    m_keyboard.draw(m_width, m_height);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void GXNativeView::notify(LifeCycleEvent event)
{
    // Calling an empty std::function throws, so events without a handler are dropped.
    if (m_lifeCycleHandler)
        m_lifeCycleHandler(event);
}

}  // namespace gx
