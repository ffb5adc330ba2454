/*
 * Calls WebViewController's load callbacks by hand, with no page behind them, and counts the
 * overlays they add and remove. Then closes the page by call and by click and counts the reports
 * to the game's hook.
 */
#include "Commom_ios/platform/native/NativeGameHooks.h"
#include "Commom_ios/platform/native/WebViewController.h"
#include "tests/Commom_ios/platform/native/NativeViewFixture.h"

namespace {

class WebViewControllerTest : public nativetest::NativeViewTest {};

// Each comparison adds 1 for a view with the overlay's tag and 0 for others, such as the close
// button.
int overlays(WebViewController& page)
{
    int count = 0;
    for (PlatformView* view : page.getView()->getSubviews())
        count += view->tag == WebViewController::kLoadingOverlayTag;
    return count;
}

TEST_F(WebViewControllerTest, EachLoadHasItsOverlayBelowTheCloseButton)
{
    WebViewController page;
    page.present();
    page.showUrl("http://127.0.0.1/chat");
    EXPECT_EQ(page.getUrl(), "http://127.0.0.1/chat");
    EXPECT_EQ(nativetest::describe(page.getCloseButton()->frame), nativetest::describe(gx::GXRect(432, 0, 48, 48)));
    page.webViewDidStartLoad();
    page.webViewDidStartLoad();
    EXPECT_EQ(overlays(page), 2);
    // The last subview is the topmost, so the button stays above both overlays.
    EXPECT_EQ(page.getView()->getSubviews().back(), page.getCloseButton());
    page.webViewDidFinishLoad();
    EXPECT_EQ(overlays(page), 1);
    page.webViewDidFailLoadWithError("timed out");
    EXPECT_EQ(overlays(page), 0);
    page.webViewDidFinishLoad();  // nothing left to remove
    EXPECT_EQ(overlays(page), 0);
}

TEST_F(WebViewControllerTest, ClosingTellsTheGameOncePerClose)
{
    {
        WebViewController page;
        page.present();
        page.closeView();  // the game told nothing
        EXPECT_FALSE(page.isPresented());
    }
    int closes = 0;
    GetNativeGameHooks().webPageClosed = [&closes] { ++closes; };
    WebViewController page;
    page.present();
    page.closeView();
    EXPECT_EQ(closes, 1);
    page.closeView();  // already closed
    EXPECT_EQ(closes, 1);
    page.present();
    // The button covers x 432 to 480 and y 0 to 48, so this point is inside.
    click(470, 10);  // the close button
    EXPECT_FALSE(page.isPresented());
    EXPECT_EQ(closes, 2);
    GetNativeGameHooks().webPageClosed = nullptr;
}

}  // namespace
