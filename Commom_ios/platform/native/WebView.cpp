/*
 * Shows a web page in the view layer by passing input to a GXWebPage and drawing the texture it
 * produces. The page is made at the first loadURL, so until then input is dropped and there is no
 * picture. Positions arrive in the view's points and are scaled to page pixels on the way in. Load
 * events come back through the didStartLoad, didFinishLoad and didFailLoad handlers.
 */
#include "Commom_ios/platform/native/WebView.h"

#include "Commom_ios/platform/linux/GXWebPage.h"
#include "gx/support/GXUTF8.h"
#include "gx/textures/GXTexture2D.h"

#include <cmath>

using namespace gx;

namespace {

constexpr unsigned int kBackSpace = 0xFF08;
constexpr unsigned int kReturn = 0xFF0D;

// A character's X keysym: Latin-1 as it is, the rest past 0x01000000.
unsigned int keysymOf(unsigned int codePoint)
{
    // For example, 0xE9 stays 0xE9, while 0x20AC becomes 0x010020AC.
    return codePoint <= 0xFF ? codePoint : 0x01000000 + codePoint;
}

}  // namespace

WebView::WebView() = default;

WebView::~WebView() = default;

void WebView::loadURL(const std::string& url)
{
    // The page takes its size from the frame at this moment, so the frame should be set before the
    // first load; later loads reuse the page and its size.
    if (!m_page) {
        m_page.reset(new GXWebPage(static_cast<int>(std::lround(frame.size.width)),
                                   static_cast<int>(std::lround(frame.size.height))));
        // The callbacks look up the view's handlers when they fire, so a handler may be set or
        // replaced after loading has begun. They are connected before load so that no event is
        // missed.
        m_page->onLoadStarted = [this] {
            if (didStartLoad)
                didStartLoad();
        };
        m_page->onLoadFinished = [this] {
            if (didFinishLoad)
                didFinishLoad();
        };
        m_page->onLoadFailed = [this](const std::string& error) {
            if (didFailLoad)
                didFailLoad(error);
        };
    }
    m_page->load(url);
}

bool WebView::isLoading() const
{
    return m_page && m_page->isLoading();
}

bool WebView::hasPicture() const
{
    return m_page && m_page->texture();
}

int WebView::pageX(float x) const
{
    // Needs m_page, which the callers check first. With a page 640 pixels wide in a frame of 320
    // points, x = 100 gives 200. A drag that leaves the view can give a position outside the page,
    // since nothing is clamped; an empty frame gives 0 instead of dividing by zero.
    return frame.size.width > 0 ? static_cast<int>(x * static_cast<float>(m_page->getWidth()) / frame.size.width) : 0;
}

int WebView::pageY(float y) const
{
    return frame.size.height > 0 ? static_cast<int>(y * static_cast<float>(m_page->getHeight()) / frame.size.height)
                                 : 0;
}

void WebView::touchEvent(GXNativeView::TouchPhase phase, float x, float y)
{
    if (!m_page)
        return;
    switch (phase) {
    case GXNativeView::TouchPhase::Began:
        m_page->pointerPressed(pageX(x), pageY(y));
        break;
    case GXNativeView::TouchPhase::Moved:
        m_page->pointerMoved(pageX(x), pageY(y));
        break;
    case GXNativeView::TouchPhase::Ended:
    // A cancelled touch releases the pointer too, otherwise the page would go on seeing it
    // pressed.
    case GXNativeView::TouchPhase::Cancelled:
        m_page->pointerReleased(pageX(x), pageY(y));
        break;
    }
}

void WebView::fingerEvent(GXNativeView::TouchPhase phase, long finger, float x, float y)
{
    if (!m_page)
        return;
    const bool lifted = phase == GXNativeView::TouchPhase::Ended || phase == GXNativeView::TouchPhase::Cancelled;
    const GXWebPage::Finger kind = phase == GXNativeView::TouchPhase::Began ? GXWebPage::Finger::Down
                                   : lifted                                 ? GXWebPage::Finger::Up
                                                                            : GXWebPage::Finger::Moved;
    // The finger's id goes along so that the page can tell simultaneous touches apart, unlike the
    // single pointer of touchEvent.
    m_page->finger(kind, finger, pageX(x), pageY(y));
}

void WebView::wheelEvent(float x, float y, int stepsRight, int stepsDown)
{
    if (m_page)
        m_page->scrolled(pageX(x), pageY(y), stepsRight, stepsDown);
}

void WebView::keyEvent(const GXPlatformEvent& event)
{
    if (!m_page)
        return;
    // Text, Backspace and Return events carry no separate release here, so each is sent as a press
    // followed at once by a release.
    auto type = [this](unsigned int keysym) {
        m_page->key(keysym, true);
        m_page->key(keysym, false);
    };
    switch (event.type) {
    case GXPlatformEvent::Type::Text: {
        int count = 0;
        unsigned short* units = gx_utf8_to_utf16(event.text.c_str(), -1, &count);
        for (int i = 0; units && i < count; ++i)
            type(keysymOf(units[i]));
        delete[] units;
        break;
    }
    case GXPlatformEvent::Type::Backspace:
        type(kBackSpace);
        break;
    case GXPlatformEvent::Type::Return:
        type(kReturn);
        break;
    case GXPlatformEvent::Type::KeyDown:
    case GXPlatformEvent::Type::KeyUp:
        // These events do come as separate presses and releases, so a key held down stays down for
        // the page until its KeyUp.
        m_page->key(event.keysym, event.type == GXPlatformEvent::Type::KeyDown);
        break;
    default:
        break;
    }
}

void WebView::drawContent(float x, float y, float w, float h, float opacity)
{
    // The radius is converted for the drawn width, so it is in screen pixels like the rectangle.
    drawTexture(m_page ? m_page->texture() : nullptr, x, y, w, h, cornerRadiusFor(w), opacity);
}
