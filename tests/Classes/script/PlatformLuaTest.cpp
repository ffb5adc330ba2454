// The platform services scripts call: the chat page and the purchase.
#include "Commom_ios/platform/linux/GXAppSettings.h"
#include "Commom_ios/platform/native/NativeGameHooks.h"
#include "Commom_ios/platform/native/PlatformWindow.h"
#include "tests/Classes/script/ScriptHost.h"
#include "tests/gx/director/DirectorFixture.h"

#include <cstdlib>
#include <string>

namespace {

class PlatformLuaTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        host = new scripttest::ScriptHost();
        // Nothing listens on the discard port: the page fails, which is no matter here.
        setenv(gx::kChatPageURLVariable, "http://127.0.0.1:9/chat/index.html", 1);
    }
    void TearDown() override
    {
        // The hooks are global, so the sign-in faked by a test must not last into the next one.
        GetNativeGameHooks().chatPageQuery = nullptr;
        unsetenv(gx::kChatPageURLVariable);
        delete host;
        gxtest::DirectorTest::TearDown();
    }

    // Read afresh from the main window at every call, so it shows the views present at that
    // moment.
    static const std::vector<PlatformView*>& shown() { return PlatformWindow::mainWindow()->getSubviews(); }

    scripttest::ScriptHost* host = nullptr;
};

TEST_F(PlatformLuaTest, AScriptOpensTheChatPageOfTheSignedInPlayer)
{
    EXPECT_EQ(host->run("ShowChatView() return 'ok'"), "ok");
    EXPECT_TRUE(shown().empty()) << "nobody is signed in: no page";

    // Stands in for a signed-in player: it fills in the query and returns true, which lets the
    // page open.
    GetNativeGameHooks().chatPageQuery = [](ChatPageQuery& query) {
        query.userId = "1042";
        query.session = "a-session";
        return true;
    };
    EXPECT_EQ(host->run("ShowChatView() return 'ok'"), "ok");
    ASSERT_EQ(shown().size(), 1u) << "the page is presented over the game";
    // Its close button, the view's last, takes it away again.
    PlatformView* close = shown().front()->getSubviews().back();
    // Calling an empty std::function would throw, so the test stops here if the button has no
    // action.
    ASSERT_TRUE(close->action);
    close->action();
    refresh(60);
    EXPECT_TRUE(shown().empty());
}

TEST_F(PlatformLuaTest, APurchaseFromAScriptDoesNothingHere)
{
    // Returning 'ok' shows that the call comes back to the script without an error.
    EXPECT_EQ(host->run("InAppPurchase('a pack of gold', 2) return 'ok'"), "ok");
    // The arguments are checked all the same: a table is no product name. FailsNaming needs no
    // namespace here, since it is found through the type of *host.
    EXPECT_TRUE(FailsNaming(*host, "InAppPurchase({}, 2)", "InAppPurchase"));
}

}  // namespace
