#include "Commom_ios/platform/native/NativeViews.h"

#include "gx/platform/GXCommon.h"

// No native views exist on this platform yet: each call says what it could
// not show. The video state never leaves 0, so a scene waiting for the end
// of playback goes on at once.
namespace NativeViews {

void playVideo(const std::string& file, const std::string& extension)
{
    gx::GXLog("no video player: %s.%s not shown", file.c_str(), extension.c_str());
}

void showNoticeDialog(const std::string&, NoticeDialogDelegate*)
{
    gx::GXLog("no notice dialog: notice page not shown");
}

void showWebPage(const std::string&)
{
    gx::GXLog("no web view: page not shown");
}

}  // namespace NativeViews
