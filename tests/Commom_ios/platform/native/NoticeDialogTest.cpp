#include "Commom_ios/platform/native/NoticeDialog.h"
#include "tests/Commom_ios/platform/native/NativeViewFixture.h"

namespace {

class Boot : public NoticeDialogDelegate {
public:
    void didDismissDialog() override { ++calls; }
    int calls = 0;
};

class NoticeDialogTest : public nativetest::NativeViewTest {};

TEST_F(NoticeDialogTest, TheFlagFollowsTheDialogAndTheCloseButtonDismissesIt)
{
    EXPECT_EQ(g_iNoticeDialogOpen, 2) << "no notice yet";
    Boot boot;
    NoticeDialog* dialog = new NoticeDialog();
    ASSERT_TRUE(dialog->initWithURL("http://127.0.0.1/notice", &boot));
    EXPECT_EQ(g_iNoticeDialogOpen, 1);
    EXPECT_EQ(dialog->getDelegate(), &boot);

    // The sample background is 400 x 520; the close button 176 x 72 design
    // points with a title of 28 (the test window draws a point as a pixel),
    // the page above it.
    EXPECT_EQ(nativetest::describe(dialog->getBackgroundView()->frame), nativetest::describe(gx::GXRect(0, 0, 400, 520)));
    EXPECT_EQ(nativetest::describe(dialog->getWebView()->frame), nativetest::describe(gx::GXRect(10, 10, 380, 418)));
    EXPECT_EQ(nativetest::describe(dialog->getCloseButton()->frame), nativetest::describe(gx::GXRect(112, 438, 176, 72)));
    EXPECT_EQ(dialog->getCloseButton()->title, "Close");
    EXPECT_EQ(dialog->getCloseButton()->titleSize, 28);
    EXPECT_EQ(nativetest::describe(dialog->getWaitIndicator()->frame), nativetest::describe(gx::GXRect(181, 241, 38, 38)));
    EXPECT_TRUE(dialog->getWaitIndicator()->spinning);

    dialog->show();
    dialog->release();
    advance(0.6);
    // Dialog at (40, 60): the page area is white, the panel's frame gold, the mask clear.
    EXPECT_EQ(pixelAt(40 + 100, 60 + 100), (std::vector<unsigned char>{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(40 + 2, 60 + 2), (std::vector<unsigned char>{196, 160, 96, 255}));
    EXPECT_EQ(pixelAt(5, 5), (std::vector<unsigned char>{0, 0, 0, 255}));
    // The close button's white title over its red picture.
    int titlePixels = 0;
    const std::vector<unsigned char> frame = composedFrame();
    for (int y = 60 + 438; y < 60 + 510; ++y) {
        for (int x = 40 + 112; x < 40 + 288; ++x) {
            const std::vector<unsigned char> p = pixelIn(frame, x, y);
            titlePixels += p[0] > 230 && p[1] > 230 && p[2] > 230 ? 1 : 0;
        }
    }
    EXPECT_GT(titlePixels, 50) << "the title is drawn";

    dialog->webViewDidFinishLoad();
    EXPECT_TRUE(dialog->getWaitIndicator()->hidden);
    click(10, 10);  // on the mask: taken, nothing happens
    EXPECT_EQ(g_iNoticeDialogOpen, 1);
    click(40 + 200, 60 + 490);
    EXPECT_EQ(g_iNoticeDialogOpen, 1) << "fading out";
    advance(0.4);
    EXPECT_EQ(g_iNoticeDialogOpen, 0);
    EXPECT_EQ(boot.calls, 0) << "the dialog does not call its delegate";
}

TEST_F(NoticeDialogTest, APageThatNeverLoadsKeepsTheSpinnerAndTheButtonStillCloses)
{
    NoticeDialog* dialog = new NoticeDialog();
    ASSERT_TRUE(dialog->initWithURL("http://127.0.0.1/missing", nullptr));
    dialog->show();
    dialog->release();
    advance(2);
    EXPECT_TRUE(dialog->getWaitIndicator()->spinning);
    dialog->clickClose();
    advance(0.4);
    EXPECT_EQ(g_iNoticeDialogOpen, 0);
    EXPECT_EQ(BYDialog::maskWindow(), nullptr);
}

}  // namespace
