#include "Commom_ios/platform/native/NativeViews.h"

#include "Commom_ios/platform/native/NoticeDialog.h"
#include "Commom_ios/platform/native/VideoPlayerHelper.h"
#include "Commom_ios/platform/native/WebViewController.h"

namespace NativeViews {

void playVideo(const std::string& file, const std::string& extension)
{
    VideoPlayerHelper::sharedVideoPlayerHelper()->playVideo(nullptr, true, file, extension);
}

void showNoticeDialog(const std::string& url, NoticeDialogDelegate* delegate)
{
    NoticeDialog* dialog = new NoticeDialog();
    if (dialog->initWithURL(url, delegate))
        dialog->show();
    // Shown, it keeps itself until dismissed; otherwise it goes at once and
    // the boot scene moves on.
    dialog->release();
}

void showWebPage(const std::string& url)
{
    WebViewController::presentPage(url);
}

}  // namespace NativeViews
