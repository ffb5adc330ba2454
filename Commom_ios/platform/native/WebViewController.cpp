/*
 * Hosts a web page over the whole window, with a close button and a dimmed spinner overlay for
 * each load in progress. The constructor builds the view tree and wires the callbacks, presenting
 * attaches that tree to the main window, and an address is passed on to the web view. The web
 * view's start, finish and fail callbacks then add an overlay or take one away. Closing detaches
 * the tree, and a controller made by presentPage also deletes itself from the run loop.
 */
#include "Commom_ios/platform/native/WebViewController.h"

#include "Commom_ios/platform/native/NativeGameHooks.h"
#include "Commom_ios/platform/native/PlatformWindow.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/linux/GXRunLoop.h"

using namespace gx;

WebViewController* WebViewController::presentPage(const std::string& url)
{
    WebViewController* controller = new WebViewController();
    // Set before the page is presented, so a close at any later moment also frees the controller.
    // The caller must not delete the returned pointer or use it after closing.
    controller->m_deleteWhenClosed = true;
    controller->present();
    controller->showUrl(url);
    return controller;
}

WebViewController::WebViewController()
{
    loadView();
}

WebViewController::~WebViewController()
{
    m_view.removeFromSuperview();
}

void WebViewController::loadView()
{
    const GXSize screen = PlatformWindow::screenSize();
    m_view.frame = GXRect(0, 0, screen.width, screen.height);
    m_webView.frame = m_view.frame;
    m_webView.background[0] = m_webView.background[1] = m_webView.background[2] = 1;
    m_webView.background[3] = 1;
    m_webView.didStartLoad = [this] { webViewDidStartLoad(); };
    m_webView.didFinishLoad = [this] { webViewDidFinishLoad(); };
    m_webView.didFailLoad = [this](const std::string& error) { webViewDidFailLoadWithError(error); };
    m_closeButton.setImage(kCloseNormal);
    const GXSize image = m_closeButton.getImageSize();
    // Flush with the right edge: on a screen 768 wide, an image 64 wide starts at x = 704.
    m_closeButton.frame = GXRect(screen.width - image.width, 0, image.width, image.height);
    m_closeButton.action = [this] { closeView(); };
    m_view.addSubview(&m_webView);
    m_view.addSubview(&m_closeButton);
}

void WebViewController::present()
{
    PlatformWindow::mainWindow()->addSubview(&m_view);
    m_presented = true;
}

void WebViewController::showUrl(const std::string& url)
{
    m_url = url;
    m_webView.loadURL(url);
}

void WebViewController::webViewDidStartLoad()
{
    GXLog("webViewDidStartLoad");
    std::unique_ptr<PlatformView> overlay(new PlatformView());
    overlay->frame = m_view.frame;
    overlay->background[3] = 0.5f;
    overlay->tag = kLoadingOverlayTag;
    std::unique_ptr<PlatformView> indicator(new PlatformView());
    // Half of the spinner's 32 is taken off the centre: a 768 x 1024 view puts it at (368, 496).
    indicator->frame = GXRect(m_view.frame.size.width / 2 - 16, m_view.frame.size.height / 2 - 16, 32, 32);
    indicator->spinning = true;
    overlay->addSubview(indicator.get());
    m_view.addSubview(overlay.get(), &m_closeButton);
    // The view tree was given raw pointers; these vectors hold the ownership. Both grow together,
    // so one index names an overlay and its spinner, which endLoad relies on.
    m_overlays.push_back(std::move(overlay));
    m_indicators.push_back(std::move(indicator));
}

void WebViewController::endLoad()
{
    // The view found by its tag: the one added last.
    PlatformView* tagged = m_view.viewWithTag(kLoadingOverlayTag);
    // Counts from the last index down to 0 and makes no pass when the list is empty, so an end
    // without a matching overlay changes nothing.
    for (size_t i = m_overlays.size(); i-- > 0;) {
        if (m_overlays[i].get() == tagged) {
            m_indicators[i]->spinning = false;
            // Detached before the erase below destroys it, while the pointer is still good.
            m_overlays[i]->removeFromSuperview();
            m_indicators.erase(m_indicators.begin() + static_cast<long>(i));
            m_overlays.erase(m_overlays.begin() + static_cast<long>(i));
            break;
        }
    }
}

void WebViewController::webViewDidFinishLoad()
{
    endLoad();
    GXLog("webViewDidFinishLoad");
}

void WebViewController::webViewDidFailLoadWithError(const std::string& error)
{
    endLoad();
    GXLog("didFailLoadWithError:%s", error.c_str());
}

void WebViewController::closeView()
{
    // A second close stops here, so the deletion below is not posted twice.
    if (!m_presented)
        return;
    m_view.removeFromSuperview();
    m_presented = false;
    // Not at once: the close button's own action is running.
    if (m_deleteWhenClosed)
        GXRunLoop::mainRunLoop()->post([this] { delete this; });
    // Currencies spent on the page show at once.
    if (const auto& closed = GetNativeGameHooks().webPageClosed)
        closed();
}
