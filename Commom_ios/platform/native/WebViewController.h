#ifndef COMMOM_IOS_PLATFORM_NATIVE_WEBVIEWCONTROLLER_H
#define COMMOM_IOS_PLATFORM_NATIVE_WEBVIEWCONTROLLER_H

#include "Commom_ios/platform/native/PlatformView.h"
#include "Commom_ios/platform/native/WebView.h"

#include <memory>
#include <string>
#include <vector>

// The modal page that hosts the chat: a web view over the whole screen and
// a close button at the top right; each load shows a dimmed overlay with a
// spinner until it ends.
class WebViewController {
public:
    static constexpr int kLoadingOverlayTag = 108;
    static constexpr const char* kCloseNormal = "ccbResources/talk_btn_close_01.png";
    static constexpr const char* kClosePressed = "ccbResources/talk_btn_close_02.png";

    // A controller presented over the application window, loading the
    // address; it lives while it is presented.
    static WebViewController* presentPage(const std::string& url);

    WebViewController();
    ~WebViewController();
    WebViewController(const WebViewController&) = delete;
    WebViewController& operator=(const WebViewController&) = delete;

    // Shows the controller's view over the application window.
    void present();
    bool isPresented() const { return m_presented; }
    void showUrl(const std::string& url);
    const std::string& getUrl() const { return m_url; }
    void closeView();

    void webViewDidStartLoad();
    void webViewDidFinishLoad();
    void webViewDidFailLoadWithError(const std::string& error);

    PlatformView* getView() { return &m_view; }
    PlatformView* getCloseButton() { return &m_closeButton; }
    WebView* getWebView() { return &m_webView; }

private:
    void loadView();
    void endLoad();

    PlatformView m_view;
    WebView m_webView;
    PlatformView m_closeButton;
    // One per load in progress, the newest last.
    std::vector<std::unique_ptr<PlatformView>> m_overlays;
    std::vector<std::unique_ptr<PlatformView>> m_indicators;
    std::string m_url;
    bool m_presented = false;
    bool m_deleteWhenClosed = false;
};

#endif
