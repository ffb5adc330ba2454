#include "Commom_ios/platform/native/NoticeDialog.h"

#include "gx/platform/GXCommon.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/linux/GXBundle.h"

using namespace gx;

int32_t g_iNoticeDialogOpen = 2;

NoticeDialog::~NoticeDialog()
{
    m_delegate = nullptr;
    // The views go with the dialog; take them out of the tree first.
    removeFromSuperview();
    m_content.removeFromSuperview();
    g_iNoticeDialogOpen = 0;
}

bool NoticeDialog::initWithURL(const std::string& url, NoticeDialogDelegate* delegate)
{
    m_url = url;
    const bool made = initWithFrame(GXRect(0, 0, 0, 0));
    m_delegate = delegate;
    g_iNoticeDialogOpen = 1;
    return made;
}

void NoticeDialog::loadContentView()
{
    m_background.setImage(kBackground);
    const GXSize size = m_background.getImageSize();
    if (size.width <= 0 || size.height <= 0) {
        GXLog("the notice dialog has no background picture %s", kBackground);
        return;
    }
    const float W = size.width, H = size.height;
    m_content.frame = GXRect(0, 0, W, H);
    m_background.frame = GXRect(0, 0, W, H);
    m_content.addSubview(&m_background);

    // The close button is sized in design points like the game's buttons,
    // its picture stretched over it; the page takes what is left above it.
    const float points = designScale();
    const GXSize button(kCloseWidth * points, kCloseHeight * points);
    m_closeButton.setImage(kCloseButton);
    m_closeButton.frame = GXRect(W / 2 - button.width / 2, H - 10 - button.height, button.width, button.height);
    m_closeButton.title = GXBundle::localizedString("buttonClose");
    m_closeButton.titleSize = kCloseTitleSize * points;

    // White until the page has drawn; the page clipped to rounded corners.
    m_webView.frame = GXRect(10, 10, W - 20, H - 30 - button.height);
    m_webView.background[0] = m_webView.background[1] = m_webView.background[2] = 1;
    m_webView.background[3] = 1;
    m_webView.cornerRadius = kPageCornerRadius;
    m_webView.didFinishLoad = [this] { webViewDidFinishLoad(); };
    m_webView.didFailLoad = [](const std::string& error) { GXLog("the notice page did not load: %s", error.c_str()); };
    m_content.addSubview(&m_webView);

    m_closeButton.action = [this] { clickClose(); };
    m_content.addSubview(&m_closeButton);

    m_waitIndicator.frame = GXRect(W / 2 - 19, H / 2 - 19, 38, 38);
    m_waitIndicator.spinning = true;
    m_waitIndicator.background[3] = 0.6f;
    m_content.addSubview(&m_waitIndicator);
    setContentView(&m_content);
    m_webView.loadURL(m_url);
}

float NoticeDialog::designScale()
{
    // Screen pixels per design point; a view without a design size draws points as pixels.
    const GXEGLView* view = GXEGLView::sharedOpenGLView();
    const float scale = view ? view->getScaleX() : 0;
    return scale > 0 ? scale : 1;
}

void NoticeDialog::clickClose()
{
    dismissAnimated(true);
}

void NoticeDialog::webViewDidFinishLoad()
{
    m_waitIndicator.spinning = false;
    m_waitIndicator.hidden = true;
    GXLog("webViewDidFinishLoad");
}
