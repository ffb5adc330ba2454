#ifndef COMMOM_IOS_PLATFORM_NATIVE_NATIVEVIEWS_H
#define COMMOM_IOS_PLATFORM_NATIVE_NATIVEVIEWS_H

#include <string>

class NoticeDialogDelegate;

// Where the platform services open the native views laid over the GL view.
// Each call stands for one view class.
namespace NativeViews {

// VideoPlayerHelper::sharedVideoPlayerHelper(), playVideo full screen.
void playVideo(const std::string& file, const std::string& extension);
// A NoticeDialog for the address and delegate, shown; it keeps itself alive.
void showNoticeDialog(const std::string& url, NoticeDialogDelegate* delegate);
// A WebViewController presented over the root view, loading the address.
void showWebPage(const std::string& url);

}  // namespace NativeViews

#endif
