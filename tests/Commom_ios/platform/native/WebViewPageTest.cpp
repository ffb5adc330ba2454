// Real pages in the platform's web views, served by a test server on this machine.
#include "Commom_ios/platform/linux/GXAppSettings.h"
#include "Commom_ios/platform/linux/GXWebPage.h"
#include "Commom_ios/platform/native/NativeGameHooks.h"
#include "Commom_ios/platform/native/NativeViews.h"
#include "Commom_ios/platform/native/NoticeDialog.h"
#include "Commom_ios/platform/native/PlatformWindow.h"
#include "Commom_ios/platform/native/QXPlatForm.h"
#include "Commom_ios/platform/native/WebViewController.h"
#include "extensions/network/GXTransportPolicy.h"
#include "gx/platform/linux/GXRunLoop.h"
#include "tests/Commom_ios/platform/native/NativeViewFixture.h"
#include "tests/support/TestServerProcess.h"

#include <arpa/inet.h>   // Required for: htonl(), ntohs()
#include <netinet/in.h>  // Required for: sockaddr_in
#include <sys/socket.h>  // Required for: socket(), bind()
#include <unistd.h>      // Required for: close()

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class WebViewPageTest : public nativetest::NativeViewTest {
protected:
    // One server for the suite: stopping it waits for the engine's kept-alive connections.
    static void SetUpTestSuite()
    {
        // Port 0 lets the system choose a free port, and baseURL() then tells which one it was.
        s_server = new gxtest::TestServerProcess(VELMORA_TEST_SERVER,
                                                 {"--port", "0", "--fixtures", VELMORA_WEB_FIXTURES});
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override
    {
        NativeViewTest::SetUp();
        // A failed ASSERT in SetUp() keeps the test's body from running, so no test works with an
        // empty address.
        ASSERT_FALSE(s_server->baseURL().empty()) << "the test server did not start";
    }

    std::string url(const char* path) const { return s_server->baseURL() + path; }

    // Refreshes until the condition holds, for at most 20 s of wall time.
    bool until(const std::function<bool()>& holds)
    {
        // Real time is measured because the engine and the server run on their own clocks. The
        // condition is asked before the deadline, so one that already holds needs no refresh at
        // all.
        const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
        while (!holds()) {
            if (Clock::now() > end)
                return false;
            gx::GXRunLoop::mainRunLoop()->refresh();
        }
        return true;
    }

    // Tests call this straight after showUrl(), which relies on a load counting as running from
    // that call on.
    bool idle()
    {
        return until([] { return !gx::GXWebPage::isAnyLoading(); });
    }

    // The bounds are strict: a channel expected at 200 passes from 189 to 211.
    static bool near(const std::vector<unsigned char>& pixel, int r, int g, int b)
    {
        return std::abs(pixel[0] - r) < 12 && std::abs(pixel[1] - g) < 12 && std::abs(pixel[2] - b) < 12;
    }

    // Takes a fresh pixel on each try, because the engine may paint some time after the load has
    // ended. A colour that never comes costs the full 20 s, so use near() to check that a colour
    // is absent.
    bool shows(int x, int y, int r, int g, int b)
    {
        return until([&] { return near(pixelAt(x, y), r, g, b); });
    }

    static gxtest::TestServerProcess* s_server;
};

gxtest::TestServerProcess* WebViewPageTest::s_server = nullptr;

// A port of this machine that nobody listens on.
int closedPort()
{
    // The address is bound with port 0, so the system picks a free port, getsockname() reads which
    // one, and closing the socket leaves it without a listener. A connection to it is then refused
    // at once instead of timing out.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname() reads this as the room available and writes back the size used, so it must be
    // set beforehand.
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

int overlays(WebViewController& page)
{
    int count = 0;
    for (PlatformView* view : page.getView()->getSubviews())
        count += view->tag == WebViewController::kLoadingOverlayTag;
    return count;
}

// Counts the controller's callbacks as the page reports them.
struct Loads {
    // Takes over the view's three callbacks, counts each call and passes it on to the controller,
    // which still manages its overlays. Create it before showUrl(), or the first start goes
    // uncounted. The callbacks keep the address of this object, so it must not be copied or moved
    // in their place.
    explicit Loads(WebViewController& page)
    {
        WebView* view = page.getWebView();
        view->didStartLoad = [this, &page] {
            ++started;
            page.webViewDidStartLoad();
            // Measured after the controller has added its overlay, so this is the largest number
            // that ever stood at once.
            most = std::max(most, overlays(page));
        };
        view->didFinishLoad = [this, &page] {
            ++finished;
            page.webViewDidFinishLoad();
        };
        view->didFailLoad = [this, &page](const std::string& error) {
            errors.push_back(error);
            page.webViewDidFailLoadWithError(error);
        };
    }
    int started = 0;
    int finished = 0;
    int most = 0;
    std::vector<std::string> errors;
};

TEST_F(WebViewPageTest, APageDrawsInItsFrameAndATappedLinkLoadsTheNext)
{
    WebViewController page;
    Loads loads(page);
    page.present();
    page.showUrl(url("/first.html"));
    // Waiting for the start and not for the end catches the page in mid-load, when its overlay
    // must be there.
    ASSERT_TRUE(until([&] { return loads.started == 1; }));
    EXPECT_EQ(overlays(page), 1) << "dimmed while it loads";
    ASSERT_TRUE(idle());
    EXPECT_EQ(loads.finished, 1);
    EXPECT_EQ(overlays(page), 0);

    // The heading's red block across the top, its white text inside, the link's blue block below
    // (the engine may paint the page in more than one picture).
    ASSERT_TRUE(shows(300, 40, 200, 30, 30));
    ASSERT_TRUE(shows(240, 250, 30, 80, 200));
    // One picture serves all the checks below, so thousands of pixels are read without composing
    // the frame anew for each.
    const std::vector<unsigned char> frame = composedFrame();
    int text = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 240; ++x)
            text += near(pixelIn(frame, x, y), 255, 255, 255) ? 1 : 0;
    }
    // The area searched has 240 x 80 = 19200 pixels, so a little over one percent of white is
    // enough. The exact shapes of the letters do not matter.
    EXPECT_GT(text, 200) << "the heading's text";
    EXPECT_TRUE(near(pixelIn(frame, 240, 250), 30, 80, 200)) << "the link";
    EXPECT_TRUE(near(pixelIn(frame, 240, 150), 255, 255, 255)) << "the page's white";

    click(240, 250);
    // The count includes the first page, so 2 means that the click started one more load.
    ASSERT_TRUE(until([&] { return loads.started == 2; }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(loads.finished, 2);
    EXPECT_TRUE(shows(240, 250, 30, 160, 60)) << "the second page";
    EXPECT_TRUE(loads.errors.empty());
}

TEST_F(WebViewPageTest, KeysReachAPressedFieldAndTheWheelScrollsThePage)
{
    WebViewController page;
    page.present();
    page.showUrl(url("/form.html"));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(shows(240, 300, 30, 80, 200));
    click(100, 50);  // into the field
    // The block at this point reports the page's state by its colour: blue at first, violet with
    // the focus, green after the keys. The wait matters, since text sent before the field has the
    // focus would have nowhere to go.
    ASSERT_TRUE(shows(240, 300, 122, 30, 200)) << "the field has the focus";
    gx::GXPlatformEvent typed;
    typed.type = gx::GXPlatformEvent::Type::Text;
    typed.text = "hi";
    m_view->handleEvent(typed);
    EXPECT_TRUE(shows(240, 300, 30, 160, 60)) << "the field took the keys";

    gx::GXPlatformEvent wheel;
    wheel.type = gx::GXPlatformEvent::Type::Wheel;
    wheel.x = 240;
    wheel.y = 400;
    wheel.stepsDown = 1;
    // The steps are sent in one go without refreshing, and shows() below then waits until the
    // engine has scrolled and painted.
    for (int i = 0; i < 40; ++i)
        m_view->handleEvent(wheel);
    EXPECT_TRUE(shows(240, 300, 224, 160, 0)) << "scrolled down to the lower block";
}

TEST_F(WebViewPageTest, FingersReachAPageAsTouchesAndATapFollowsALink)
{
    WebViewController page;
    Loads loads(page);
    page.present();
    page.showUrl(url("/touch.html"));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(shows(240, 175, 30, 80, 200));
    // Sends one finger event and lets 0.05 s pass. The number 7 is the same for down and up, which
    // makes the two events one touch.
    auto finger = [this](gx::GXPlatformEvent::Type type, float x, float y) {
        gx::GXPlatformEvent event;
        event.type = type;
        event.finger = 7;
        event.x = x;
        event.y = y;
        m_view->handleEvent(event);
        advance(0.05);
    };
    finger(gx::GXPlatformEvent::Type::FingerDown, 240, 175);
    finger(gx::GXPlatformEvent::Type::FingerUp, 240, 175);
    EXPECT_TRUE(shows(240, 175, 30, 160, 60)) << "the pad heard a touch, not a mouse press";

    // A tap the page does not take itself is its click.
    finger(gx::GXPlatformEvent::Type::FingerDown, 240, 410);
    finger(gx::GXPlatformEvent::Type::FingerUp, 240, 410);
    ASSERT_TRUE(until([&] { return loads.started == 2; }));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(shows(240, 250, 30, 160, 60)) << "the second page";
}

TEST_F(WebViewPageTest, TheCloseButtonStaysOursOverThePage)
{
    WebViewController page;
    Loads loads(page);
    page.present();
    page.showUrl(url("/first.html"));
    ASSERT_TRUE(idle());
    click(470, 10);  // the close button over the heading's top right
    EXPECT_FALSE(page.isPresented());
    // Half a second gives a press that slipped through to the page time to start a load.
    advance(0.5);
    EXPECT_EQ(loads.started, 1) << "the press did not reach the page";
}

TEST_F(WebViewPageTest, TwoLoadsStartedBeforeEitherEndsAreEachEndedOnce)
{
    WebViewController page;
    Loads loads(page);
    page.present();
    page.showUrl(url("/slow.html"));
    // The slow page must have started before it is replaced, or there would be no running load to
    // cancel.
    ASSERT_TRUE(until([&] { return loads.started == 1; }));
    page.showUrl(url("/first.html"));
    ASSERT_TRUE(idle());
    // The engine ends the replaced load (cancelled) before the next one starts.
    EXPECT_EQ(loads.started, 2);
    // The two starts are matched by one finish and one error, so neither load is ended twice or
    // left open.
    EXPECT_EQ(loads.finished, 1);
    EXPECT_EQ(loads.errors, std::vector<std::string>{"Load request cancelled"});
    // Never more than one overlay, because the first load's was removed before the second load
    // added its own.
    EXPECT_EQ(loads.most, 1);
    EXPECT_EQ(overlays(page), 0) << "each overlay removed once";
    EXPECT_TRUE(shows(300, 40, 200, 30, 30)) << "the later page stays";
}

TEST_F(WebViewPageTest, ANoticePageThatFailsKeepsTheSpinnerAndTheCloseButtonWorks)
{
    // The address is allowed but nobody answers there, so the failure comes from the connection
    // and not from the address check.
    NativeViews::showNoticeDialog("http://127.0.0.1:" + std::to_string(closedPort()) + "/notice.html", nullptr);
    ASSERT_EQ(g_iNoticeDialogOpen, 1);
    ASSERT_TRUE(idle());
    advance(0.6);
    // Dialog at (40, 60), its close button at (112, 438) in it.
    ASSERT_FALSE(BYDialog::dialogStack().empty());
    // The notice is the topmost dialog on the stack, which is what makes this cast valid. The
    // check above is needed because back() on an empty stack is undefined.
    NoticeDialog* dialog = static_cast<NoticeDialog*>(BYDialog::dialogStack().back());
    EXPECT_TRUE(dialog->getWaitIndicator()->spinning);
    EXPECT_FALSE(dialog->getWaitIndicator()->hidden);
    // The point is (240, 530) in the view. The button starts at (40 + 112, 60 + 438) = (152, 498),
    // so the press lands inside it.
    click(40 + 200, 60 + 470);
    advance(0.4);
    EXPECT_EQ(g_iNoticeDialogOpen, 0);
}

TEST_F(WebViewPageTest, ALoadedNoticePageStopsTheSpinnerAndShowsInTheDialog)
{
    NativeViews::showNoticeDialog(url("/first.html"), nullptr);
    ASSERT_TRUE(idle());
    advance(0.6);
    NoticeDialog* dialog = static_cast<NoticeDialog*>(BYDialog::dialogStack().back());
    EXPECT_TRUE(dialog->getWaitIndicator()->hidden);
    // The dialog's corner, the page's inset of 10 and the point (300, 40) within the page add up
    // to (350, 110). The same point of this page is red when it fills the view.
    EXPECT_TRUE(shows(40 + 10 + 300, 60 + 10 + 40, 200, 30, 30)) << "the heading inside the page's frame";
    // The page's corners are rounded: the heading's red stops short of its
    // frame's very corner, where the dialog's own panel shows.
    const std::vector<unsigned char> frame = composedFrame();
    // One pixel below the top edge and 20 in from the side is clear of the rounding, so the page's
    // red must show here.
    EXPECT_TRUE(near(pixelIn(frame, 40 + 10 + 20, 60 + 10 + 1), 200, 30, 30)) << "the top edge";
    EXPECT_TRUE(near(pixelIn(frame, 40 + 10, 60 + 10), 236, 228, 208)) << "the top left corner";
    // 379 is the last column of a page 380 wide.
    EXPECT_TRUE(near(pixelIn(frame, 40 + 10 + 379, 60 + 10), 236, 228, 208)) << "the top right corner";
    dialog->clickClose();
    advance(0.4);
    EXPECT_EQ(g_iNoticeDialogOpen, 0);
}

TEST_F(WebViewPageTest, OnlyHttpAndHttpsLoadAndPlainHttpOnlyOnThisMachine)
{
    // The list covers schemes other than http and https, plain http to another host, and an https
    // address that names no host.
    const char* refused[] = {
        "file:///etc/hostname",  "javascript:alert(1)",           "data:text/html,<p>hi</p>",
        "ftp://127.0.0.1/page", "http://example.invalid/page.html", "https:///page",
        "about:blank",
    };
    for (const char* address : refused) {
        // A new page and counter for each address, so that one refusal cannot hide another.
        WebViewController page;
        Loads loads(page);
        page.present();
        page.showUrl(address);
        EXPECT_EQ(loads.started, 0) << address;
        // Checked without waiting in between: the refusal is reported before showUrl() returns,
        // and no load was started for it.
        EXPECT_EQ(loads.errors, std::vector<std::string>{"the address is not allowed"}) << address;
    }
}

TEST_F(WebViewPageTest, RedirectsAndLinksAreCheckedLikeTheFirstLoad)
{
    // Both paths are on the test server and pass the first check, so it is the target of the
    // redirect that has to be refused.
    for (const char* path : {"/away.html", "/elsewhere.html"}) {
        WebViewController page;
        Loads loads(page);
        page.present();
        page.showUrl(url(path));
        ASSERT_TRUE(idle()) << path;
        EXPECT_EQ(loads.finished, 0) << path << ": the redirect's target never loads";
        // The first request may already have put up an overlay, so the refusal must also take it
        // down.
        EXPECT_EQ(overlays(page), 0) << path;
    }
    WebViewController page;
    Loads loads(page);
    page.present();
    page.showUrl(url("/first.html"));
    ASSERT_TRUE(idle());
    ASSERT_TRUE(shows(300, 40, 200, 30, 30));
    click(240, 410);  // the link to a file
    advance(1);
    ASSERT_TRUE(idle());
    // Still the one start of the first page: a refused link begins no load, so nothing dims the
    // page the user is on.
    EXPECT_EQ(loads.started, 1) << "the file link is not followed";
    EXPECT_TRUE(shows(240, 410, 224, 160, 0)) << "the first page stays";
}

TEST_F(WebViewPageTest, WhatAPageLoadsIsHeldToTheTransportRule)
{
    // The page's cells: a picture, a script, a frame and a fetch from
    // 127.0.0.1 on the left and from 0.0.0.0 on the right, green once loaded,
    // grey once refused (a frame has no refusal of its own to show).
    const char* kinds[] = {"picture", "script", "frame", "fetch"};
    // The same page is loaded under both settings. The first pass counts on the variable being
    // unset, and the second sets it before its page is created.
    for (bool development : {false, true}) {
        if (development)
            setenv(gx::extension::kAllowPlainHttpVariable, "1", 1);
        WebViewController page;
        Loads loads(page);
        page.present();
        page.showUrl(url("/subresources.html"));
        ASSERT_TRUE(idle());
        for (int row = 0; row < 4; ++row) {
            // The rows lie at y = 150, 280, 410 and 540.
            const int y = 150 + row * 130;
            EXPECT_TRUE(shows(120, y, 30, 160, 60)) << kinds[row] << " from this machine's loopback address";
            if (development) {
                EXPECT_TRUE(shows(360, y, 30, 160, 60)) << kinds[row] << " from 0.0.0.0 with plain http allowed";
            } else if (row != 2) {
                EXPECT_TRUE(shows(360, y, 128, 128, 128)) << kinds[row] << " from 0.0.0.0 is refused";
            }
        }
        if (!development) {
            // Looks once and does not wait, as there is no colour to wait for. The rows above have
            // settled by now, which gave a frame let through by mistake time to turn green.
            EXPECT_FALSE(near(pixelAt(360, 150 + 2 * 130), 30, 160, 60)) << "the frame from 0.0.0.0 is refused";
        }
        EXPECT_EQ(loads.finished, 1) << development;
        unsetenv(gx::extension::kAllowPlainHttpVariable);
    }
}

TEST_F(WebViewPageTest, APortTheEngineRefusesIsAFailure)
{
    // Port 25 (mail) is one the engine never lets a page reach; it shows a
    // blank page in its place and tells nothing of it.
    WebViewController page;
    Loads loads(page);
    page.present();
    page.showUrl("http://127.0.0.1:25/page.html");
    ASSERT_TRUE(idle());
    // The blank page's own end of loading must not be passed on as a success.
    EXPECT_EQ(loads.finished, 0);
    ASSERT_EQ(loads.errors.size(), 1u);
    EXPECT_EQ(loads.errors[0], "the web engine refused the address and showed a blank page");
    EXPECT_EQ(overlays(page), 0);
}

TEST_F(WebViewPageTest, TheSampleWorldsChatPageOpensThroughThePlatformServices)
{
    // The sample world has its own files, so it gets a second server beside the suite's.
    gxtest::TestServerProcess world(VELMORA_TEST_SERVER, {"--port", "0", "--fixtures", VELMORA_SAMPLE_WORLD});
    ASSERT_FALSE(world.baseURL().empty());
    // The address has to be set here, because the port is known only once the server runs.
    setenv(gx::kChatPageURLVariable, (world.baseURL() + "/chat/index.html").c_str(), 1);
    // Stands in for the game, which supplies the user and the session for the chat page.
    GetNativeGameHooks().chatPageQuery = [](ChatPageQuery& query) {
        query.userId = "1042";
        query.session = "a-session";
        return true;
    };
    ShowChatView();
    ASSERT_TRUE(idle());
    // The page's green title bar under the close button.
    EXPECT_TRUE(shows(200, 30, 45, 74, 58));
    click(470, 10);
    advance(0.5);
    // An empty window shows that the whole page view was taken out, not merely hidden.
    EXPECT_TRUE(PlatformWindow::mainWindow()->getSubviews().empty()) << "closed";
    GetNativeGameHooks().chatPageQuery = nullptr;
    unsetenv(gx::kChatPageURLVariable);
}

}  // namespace
