/*
 * Exercises the entry points that put a notice dialog, a web page or a video on the screen. The
 * callers get no object back, so the tests follow each view through global state flags, the dialog
 * stack and the main window's subviews. What is checked above all is lifetime: each view must stay
 * while it is shown and be gone afterwards.
 */
#include "Commom_ios/platform/native/BYDialog.h"
#include "Commom_ios/platform/native/NativeViews.h"
#include "Commom_ios/platform/native/NoticeDialog.h"
#include "Commom_ios/platform/native/PlatformWindow.h"
#include "Commom_ios/platform/native/VideoPlayerHelper.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/Commom_ios/platform/native/NativeViewFixture.h"
#include "tests/support/TempDir.h"

namespace {

class NativeViewsTest : public nativetest::NativeViewTest {};

TEST_F(NativeViewsTest, TheNoticeDialogKeepsItselfUntilItIsClosed)
{
    NativeViews::showNoticeDialog("http://127.0.0.1/notice", nullptr);
    EXPECT_EQ(g_iNoticeDialogOpen, 1);
    ASSERT_EQ(BYDialog::dialogStack().size(), 1u);
    // Lets the dialog finish its bounce before it is closed.
    advance(0.6);
    // The cast holds because the notice dialog is the only one on the stack, as checked above.
    static_cast<NoticeDialog*>(BYDialog::dialogStack().front())->clickClose();
    advance(0.4);
    EXPECT_EQ(g_iNoticeDialogOpen, 0);
}

TEST_F(NativeViewsTest, ANoticeDialogWithoutItsPicturesGoesAtOnce)
{
    gxtest::TempDir empty;
    // An empty folder takes the place of the bundle. The cache must be purged too, or pictures
    // found earlier could still be used. The next SetUp restores the bundle.
    gx::GXFileUtilsIOS::setBundleRoot(empty.path());
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    NativeViews::showNoticeDialog("http://127.0.0.1/notice", nullptr);
    EXPECT_EQ(g_iNoticeDialogOpen, 0) << "the boot scene does not wait for a dialog that never shows";
    EXPECT_EQ(BYDialog::maskWindow(), nullptr);
}

TEST_F(NativeViewsTest, TheChatPageLivesWhileItIsPresented)
{
    // Compared with a count taken first, because the main window may already hold other views.
    const size_t before = PlatformWindow::mainWindow()->getSubviews().size();
    NativeViews::showWebPage("http://127.0.0.1/chat");
    ASSERT_EQ(PlatformWindow::mainWindow()->getSubviews().size(), before + 1);
    click(470, 10);  // its close button
    EXPECT_EQ(PlatformWindow::mainWindow()->getSubviews().size(), before);
    advance(0);  // deleted at the next refresh
}

TEST_F(NativeViewsTest, VideosPlayFullScreen)
{
    // The file does not exist, yet the state is 1 and the player fills the screen until the next
    // refresh, which ends the playback and sets it to 0.
    NativeViews::playVideo("missing", "mp4");
    EXPECT_EQ(g_iPlayVideoState, 1);
    EXPECT_EQ(nativetest::describe(VideoPlayerHelper::sharedVideoPlayerHelper()->getPlayerView()->frame),
              nativetest::describe(gx::GXRect(0, 0, kWidth, kHeight)));
    advance(0);
    EXPECT_EQ(g_iPlayVideoState, 0);
}

}  // namespace
