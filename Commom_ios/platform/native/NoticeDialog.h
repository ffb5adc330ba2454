#ifndef COMMOM_IOS_PLATFORM_NATIVE_NOTICEDIALOG_H
#define COMMOM_IOS_PLATFORM_NATIVE_NOTICEDIALOG_H

#include "Commom_ios/platform/native/BYDialog.h"
#include "Commom_ios/platform/native/WebView.h"

#include <cstdint>
#include <string>

// Told when the notice dialog is gone (the boot scene).
class NoticeDialogDelegate {
public:
    virtual ~NoticeDialogDelegate() = default;
    virtual void didDismissDialog() = 0;
};

// 2 when the program starts, 1 once a notice dialog is made, 0 once it is gone.
extern int32_t g_iNoticeDialogOpen;

// The server notice shown at boot: a background picture, the notice page
// and a close button, with a spinner until the page has loaded. A page that
// fails keeps the spinner; the close button always works.
class NoticeDialog : public BYDialog {
public:
    static constexpr const char* kBackground = "notice/notice_background.png";
    static constexpr const char* kCloseButton = "notice/notice_close_btn.png";
    // The close button's size and its title's in design points.
    static constexpr float kCloseWidth = 176;
    static constexpr float kCloseHeight = 72;
    static constexpr float kCloseTitleSize = 28;
    // The page's corners, in the dialog's points.
    static constexpr float kPageCornerRadius = 8;

    NoticeDialog() = default;
    ~NoticeDialog() override;

    // False (the dialog is to be released) when its pictures are missing.
    bool initWithURL(const std::string& url, NoticeDialogDelegate* delegate);
    void clickClose();
    void webViewDidFinishLoad();

    const std::string& getURL() const { return m_url; }
    NoticeDialogDelegate* getDelegate() const { return m_delegate; }
    PlatformView* getBackgroundView() { return &m_background; }
    WebView* getWebView() { return &m_webView; }
    PlatformView* getCloseButton() { return &m_closeButton; }
    PlatformView* getWaitIndicator() { return &m_waitIndicator; }

protected:
    void loadContentView() override;

private:
    // Screen pixels per design point.
    static float designScale();

    std::string m_url;
    NoticeDialogDelegate* m_delegate = nullptr;
    PlatformView m_content;
    PlatformView m_background;
    WebView m_webView;
    PlatformView m_closeButton;
    PlatformView m_waitIndicator;
};

#endif
