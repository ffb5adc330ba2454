// The hub as scripts reach it.
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "tests/Classes/scene/ScreenFixture.h"
#include "tests/Classes/scene/sublayer/TestScreen.h"
#include "tests/Classes/script/ScriptHost.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>
#include <vector>

namespace {

class MainMenuLuaTest : public screentest::ScreenTest {
protected:
    void SetUp() override
    {
        screentest::ScreenTest::SetUp();
        host = new scripttest::ScriptHost();
    }
    void TearDown() override
    {
        delete host;
        screentest::ScreenTest::TearDown();
    }

    scripttest::ScriptHost* host = nullptr;
};

TEST_F(MainMenuLuaTest, TheHubAndItsOperationsArePresent)
{
    EXPECT_EQ(host->run("return type(GetMainMenu)"), "function");
    EXPECT_EQ(host->missing("CMainMenu", {"GetCurrentSubMenu", "ShowErrorTip", "ShowTextTip", "ShowLoadingDlg",
                                          "CloseLoadding", "AddDialog"}),
              std::vector<std::string>{});
}

TEST_F(MainMenuLuaTest, TheHubsOperationsReachTheHub)
{
    EXPECT_EQ(host->run("return GetMainMenu()"), "nil");
    makeHub();
    lua_State* L = host->state();
    ASSERT_EQ(luaL_dostring(L, "return GetMainMenu()"), 0);
    EXPECT_EQ(tolua_tousertype(L, -1, nullptr), static_cast<gx::GXObject*>(hub));
    lua_settop(L, 0);

    EXPECT_EQ(host->run("local h = GetMainMenu() h:ShowTextTip('from a script', -1) h:ShowErrorTip(12, -1) "
                        "h:ShowLoadingDlg() return 'ok'"),
              "ok");
    ASSERT_EQ(hub->GetShownTips().size(), 2u);
    EXPECT_EQ(hub->GetShownTips()[0].text, "from a script");
    EXPECT_EQ(hub->GetShownTips()[1].code, 12);
    EXPECT_TRUE(hub->IsLoadingShown());
    EXPECT_EQ(host->run("GetMainMenu():CloseLoadding() return 'ok'"), "ok");
    EXPECT_FALSE(hub->IsLoadingShown());

    gx::GXLayer* first = gx::GXLayer::create();
    gx::GXLayer* second = gx::GXLayer::create();
    host->setGlobal("first", first, "GXLayer");
    host->setGlobal("second", second, "GXLayer");
    EXPECT_EQ(host->run("GetMainMenu():AddDialog(first) GetMainMenu():AddDialog(second, 5) return 'ok'"), "ok");
    EXPECT_EQ(first->getParent(), hub->GetDialogLayer());
    EXPECT_EQ(first->getZOrder(), 3);
    EXPECT_EQ(second->getZOrder(), 5);

    hub->SetCurrentSubMenu(nullptr);  // the home screen's place
    EXPECT_EQ(host->run("return GetMainMenu():GetCurrentSubMenu()"), "nil");
    auto* screen = new TestScreen();
    screen->init();
    hub->SetCurrentSubMenu(screen);
    EXPECT_EQ(host->run("return GetMainMenu():GetCurrentSubMenu():getNode('x')"), "nil");
    hub->SetCurrentSubMenu(nullptr);
    screen->release();
}

TEST_F(MainMenuLuaTest, AHubFirstSeenAsANodeBecomesTheHubForScripts)
{
    makeHub();
    host->setGlobal("node", hub, "GXNode");
    EXPECT_EQ(host->run("return GetMainMenu() == node"), "true");
    EXPECT_EQ(host->run("node:ShowTextTip('as the hub', -1) return 'ok'"), "ok");
    ASSERT_EQ(hub->GetShownTips().size(), 1u);
    // Asked for as a base again, it stays the hub.
    host->setGlobal("again", hub, "GXObject");
    EXPECT_EQ(host->run("return type(again.ShowTextTip)"), "function");
}

TEST_F(MainMenuLuaTest, WrongArgumentsAndAHubThatLeftAreRefused)
{
    makeHub();
    const struct {
        const char* chunk;
        const char* function;
    } cases[] = {
        {"GetMainMenu():ShowTextTip({}, -1)", "ShowTextTip"},
        {"GetMainMenu():ShowTextTip('x')", "ShowTextTip"},
        {"GetMainMenu():ShowErrorTip('x', -1)", "ShowErrorTip"},
        {"GetMainMenu():AddDialog(nil)", "AddDialog"},
        {"GetMainMenu():AddDialog(GXSize(1, 1), 3)", "AddDialog"},
        {"GetMainMenu():ShowLoadingDlg(1)", "ShowLoadingDlg"},
        {"GetMainMenu(1)", "GetMainMenu"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(scripttest::FailsNaming(*host, c.chunk, c.function));
    EXPECT_TRUE(hub->GetShownTips().empty());
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "CMainMenu.ShowLoadingDlg(nil)", "ShowLoadingDlg"));

    ASSERT_EQ(host->run("hub = GetMainMenu() return 'ok'"), "ok");
    hub->removeFromParentAndCleanup(true);
    hub = nullptr;
    EXPECT_EQ(host->run("return GetMainMenu()"), "nil");
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "hub:ShowTextTip('late', -1)", "ShowTextTip"));
}

}  // namespace
