#ifndef COMMOM_IOS_PLATFORM_NATIVE_WEBVIEW_H
#define COMMOM_IOS_PLATFORM_NATIVE_WEBVIEW_H

#include "Commom_ios/platform/native/PlatformView.h"

#include <functional>
#include <memory>
#include <string>

namespace gx {
class GXWebPage;
}  // namespace gx

// A view showing a web page at its frame's size: the page's picture drawn
// in the frame, presses, fingers, wheel turns and keys over it handed to
// the page. It tells its owner of each load as the platform's web view does.
class WebView : public PlatformView {
public:
    WebView();
    ~WebView() override;

    std::function<void()> didStartLoad;
    std::function<void()> didFinishLoad;
    std::function<void(const std::string& error)> didFailLoad;

    // The page is made at the frame's size by the first load.
    void loadURL(const std::string& url);
    bool isLoading() const;
    // Whether the page has drawn a picture yet.
    bool hasPicture() const;

    bool takesTouches() const override { return true; }
    void touchEvent(gx::GXNativeView::TouchPhase phase, float x, float y) override;
    void fingerEvent(gx::GXNativeView::TouchPhase phase, long finger, float x, float y) override;
    void wheelEvent(float x, float y, int stepsRight, int stepsDown) override;
    void keyEvent(const gx::GXPlatformEvent& event) override;

protected:
    void drawContent(float x, float y, float w, float h, float opacity) override;

private:
    // The page's pixel under the view's point.
    int pageX(float x) const;
    int pageY(float y) const;

    std::unique_ptr<gx::GXWebPage> m_page;
};

#endif
