// The hub as scripts reach it.
#include "Classes/fight/CDialogShowBox.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/scene/ScreenFixture.h"
#include "tests/Classes/scene/sublayer/TestScreen.h"
#include "tests/Classes/script/ScriptFixture.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>
#include <vector>

namespace {

using MainMenuLuaTest = scripttest::ScriptTest<screentest::ScreenTest>;

// Looks for the bindings without making a hub, so a failure here means a missing name and not a
// wrong behaviour.
TEST_F(MainMenuLuaTest, TheHubAndItsOperationsArePresent)
{
    EXPECT_EQ(host->run("return type(GetMainMenu)"), "function");
    EXPECT_EQ(host->missing("CMainMenu",
                            {"GetCurrentSubMenu", "GetSubContentNode", "SetCurrentSubMenuType", "SetPreSubMenuType",
                             "GetCurrentSubMenuType", "GetActivityMenu", "ShowErrorTip", "ShowTextTip",
                             "ShowLoadingDlg", "ShowUnvisibleLoadingDlg", "CloseLoadding", "AddDialog",
                             "ClearDialogLayer", "ShowCommonBox", "GetModelLayer", "ChangeToSub", "ChangeToActivity",
                             "ConvertToMainMenuSpace", "ShowPurchasList", "ShowArenaView"}),
              std::vector<std::string>{});
    EXPECT_EQ(host->missing("CActivityDefaultView", {"GetFromTokara", "GetFromNan"}), std::vector<std::string>{});
}

// Walks through tips, loading dialog, dialog layer and current screen, calling from the script and
// checking the result on the native hub.
TEST_F(MainMenuLuaTest, TheHubsOperationsReachTheHub)
{
    // Before a hub exists the function answers nil and raises no error.
    EXPECT_EQ(host->run("return GetMainMenu()"), "nil");
    makeHub();
    lua_State* L = host->state();
    ASSERT_EQ(luaL_dostring(L, "return GetMainMenu()"), 0);
    // The user value is compared as a GXObject pointer, since that is the address the script side
    // holds for an object.
    EXPECT_EQ(tolua_tousertype(L, -1, nullptr), static_cast<gx::GXObject*>(hub));
    // Takes the result off the stack, so the next chunks start from an empty one.
    lua_settop(L, 0);

    EXPECT_EQ(host->run("local h = GetMainMenu() h:ShowTextTip('from a script', -1) h:ShowErrorTip(12, -1) "
                        "h:ShowLoadingDlg() return 'ok'"),
              "ok");
    // The text tip and the error tip land in one list in the order of the calls, the first with a
    // text and the second with a code.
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
    // Without a second argument the dialog gets z-order 3. The other dialog keeps the 5 it was
    // given.
    EXPECT_EQ(first->getZOrder(), 3);
    EXPECT_EQ(second->getZOrder(), 5);

    hub->SetCurrentSubMenu(nullptr);  // the home screen's place
    EXPECT_EQ(host->run("return GetMainMenu():GetCurrentSubMenu()"), "nil");
    auto* screen = new TestScreen();
    screen->init();
    hub->SetCurrentSubMenu(screen);
    // The screen has no node called x, so nil is the right answer. Reaching the method at all
    // shows that the returned value is usable as a screen.
    EXPECT_EQ(host->run("return GetMainMenu():GetCurrentSubMenu():getNode('x')"), "nil");
    // The hub lets go of the screen before the test gives up its own reference.
    hub->SetCurrentSubMenu(nullptr);
    screen->release();
}

// Passes through the forms of the switch in order: a known type, an unknown type, a screen made by
// the caller, an activity and the default menu. Each step starts from the screen the one before
// left.
TEST_F(MainMenuLuaTest, ChangeToSubSwitchesByTypeOrToTheScriptsScreenAndAnUnknownTypeDoesNothing)
{
    // The switch by type needs the registered creators to make a screen, so this comes before the
    // first ChangeToSub.
    CMainMenu::RegistCreator();
    makeHub();
    gx::GXNode* content = giveHubContent();
    frame(32);
    EXPECT_EQ(host->run("GetMainMenu():ChangeToSub(E_GAMEGROUPVIEW) return 'ok'"), "ok");
    frame(32);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_GAMEGROUPVIEW);
    // The script gets the type as a plain number, and E_GAMEGROUPVIEW is 3.
    EXPECT_EQ(host->run("return GetMainMenu():GetCurrentSubMenuType()"), "3");
    ISubMenu* team = hub->GetCurrentSubMenu();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->getParent(), content);

    EXPECT_EQ(host->run("GetMainMenu():ChangeToSub(99) return 'ok'"), "ok");
    frame(32);
    // An unknown type leaves the old screen in place and nothing waiting, so a later frame cannot
    // switch either.
    EXPECT_EQ(hub->GetCurrentSubMenu(), team) << "no screen of type 99";
    EXPECT_EQ(hub->GetPendingSubMenu(), nullptr);

    auto* screen = new TestScreen();
    host->setGlobal("screen", screen, "ISubMenu");
    EXPECT_EQ(host->run("GetMainMenu():ChangeToSub(screen, E_BACKPACKVIEW) return 'ok'"), "ok");
    screen->release();  // the hub holds a reference of its own
    frame(32);
    // Drains the pool after the test's reference has gone, so the screen lives on the hub's
    // reference alone when it is compared below.
    drainPool();
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_BACKPACKVIEW);
    // The script must get the same object back for the same screen, or the equality would fail.
    EXPECT_EQ(host->run("return GetMainMenu():GetCurrentSubMenu() == screen"), "true");

    EXPECT_EQ(host->run("GetMainMenu():ChangeToActivity('ramen') return 'ok'"), "ok");
    frame(32);
    EXPECT_EQ(host->run("local a = GetMainMenu():GetActivityMenu() return tostring(a:GetFromTokara()) .. ' ' .. "
                        "tostring(a:GetFromNan())"),
              "false false");
    // Keeps the activity frame in a script global, to be used again once the frame has been
    // destroyed.
    EXPECT_EQ(host->run("activity = GetMainMenu():GetActivityMenu() return 'ok'"), "ok");
    EXPECT_EQ(host->run("return GetMainMenu():GetSubContentNode() ~= nil"), "true");
    EXPECT_EQ(host->run("GetMainMenu():ChangeToSub(E_DEFAULTMENU) return 'ok'"), "ok");
    frame(32);
    // The frame dies with the switch and the drain. Without the drain a reference in the pool
    // could still keep it alive.
    drainPool();
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "return activity:GetFromNan()", "GetFromNan")) << "the frame has gone";
    // The first argument must be a type number or a screen. A text is neither, and the hub in the
    // next line is an object but not a screen.
    EXPECT_TRUE(scripttest::FailsNaming(*host, "GetMainMenu():ChangeToSub('team', 3, 4)", "ChangeToSub"));
    EXPECT_TRUE(scripttest::FailsNaming(*host, "GetMainMenu():ChangeToSub(GetMainMenu(), 'x')", "ChangeToSub"));
}

// Covers operations that need no screen switch, on a hub without a content node.
TEST_F(MainMenuLuaTest, TheHubsOtherOperationsAnswerAsTheHubDoes)
{
    makeHub();
    // The setters write the types without loading a screen. E_TOWERVIEW reads back as 15.
    EXPECT_EQ(host->run("local h = GetMainMenu() h:SetCurrentSubMenuType(E_TOWERVIEW) h:SetPreSubMenuType(E_MORAVIEW) "
                        "return h:GetCurrentSubMenuType()"),
              "15");
    EXPECT_EQ(hub->GetPreSubMenuType(), E_MORAVIEW);
    // The hub serves as its own model layer.
    EXPECT_EQ(host->run("return GetMainMenu():GetModelLayer() == GetMainMenu()"), "true");
    EXPECT_EQ(host->run("return GetMainMenu():GetActivityMenu()"), "nil");
    EXPECT_EQ(host->run("local p = GetMainMenu():ConvertToMainMenuSpace(GXPoint(12, 34)) return p.x .. ',' .. p.y"),
              "12,34")
        << "without a content node, the hub's space";

    gx::GXLayer* dialog = gx::GXLayer::create();
    hub->AddDialog(dialog);
    EXPECT_EQ(host->run("GetMainMenu():ClearDialogLayer() return 'ok'"), "ok");
    // Clearing takes the dialog off its parent. No frame runs between, so the pointer from create
    // can still be read here.
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(host->run("GetMainMenu():ShowUnvisibleLoadingDlg() return 'ok'"), "ok");
    EXPECT_NE(hub->getChildByTag(CMainMenu::kLoadingTag), nullptr);

    // The recharge page and the activity news: their script files show a tip through the hub.
    EXPECT_EQ(host->run("GetMainMenu():ShowPurchasList() return 'ok'"), "ok");
    hub->ShowActivityNews();
    // One tip comes from the recharge page and one from the activity news, in the order opened.
    ASSERT_EQ(hub->GetShownTips().size(), 2u);
    EXPECT_EQ(hub->GetShownTips()[0].text, "The recharge counter opens soon.");
    EXPECT_EQ(hub->GetShownTips()[1].text, "No news from the village today.");
    // A text that cannot be read as a reply raises no script error. The hub shows a tip with its
    // own code for it.
    EXPECT_EQ(host->run("GetMainMenu():ShowArenaView('not a reply') return 'ok'"), "ok");
    ASSERT_EQ(hub->GetShownTips().size(), 3u);
    EXPECT_EQ(hub->GetShownTips()[2].code, CShowTipView::kUnreadableReplyId) << "as the hub answers a bad reply";
    EXPECT_EQ(host->run("GetMainMenu():ShowCommonBox(FightReward:new_local()) return 'ok'"), "ok");
    bool box = false;
    // Searches the hub's direct children, since the reward box is put there and not on the dialog
    // layer.
    for (unsigned int i = 0; i < hub->getChildren()->count(); ++i)
        box = box || dynamic_cast<CDialogShowBox*>(hub->getChildren()->objectAtIndex(i)) != nullptr;
    EXPECT_TRUE(box) << "the reward box on the hub";
    // The box needs a reward object, so nil is refused before the hub is asked to show anything.
    EXPECT_TRUE(scripttest::FailsNaming(*host, "GetMainMenu():ShowCommonBox(nil)", "ShowCommonBox"));
    EXPECT_TRUE(scripttest::FailsNaming(*host, "GetMainMenu():ShowArenaView({})", "ShowArenaView"));
    EXPECT_TRUE(scripttest::FailsNaming(*host, "GetMainMenu():ConvertToMainMenuSpace(GXSize(1, 2))",
                                        "ConvertToMainMenuSpace"));
}

// A script may meet the hub first through a base class. The handle must then gain the hub's
// methods when GetMainMenu returns the same object.
TEST_F(MainMenuLuaTest, AHubFirstSeenAsANodeBecomesTheHubForScripts)
{
    makeHub();
    host->setGlobal("node", hub, "GXNode");
    // This call has to come before ShowTextTip below: it is what turns the node handle into a hub
    // handle.
    EXPECT_EQ(host->run("return GetMainMenu() == node"), "true");
    EXPECT_EQ(host->run("node:ShowTextTip('as the hub', -1) return 'ok'"), "ok");
    ASSERT_EQ(hub->GetShownTips().size(), 1u);
    // Asked for as a base again, it stays the hub.
    host->setGlobal("again", hub, "GXObject");
    // Handing the object over as GXObject must not take the more exact class away from it.
    EXPECT_EQ(host->run("return type(again.ShowTextTip)"), "function");
}

// Refused calls come in two sorts: wrong arguments on a live hub, and a missing or vanished hub as
// self.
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
    // GetMainMenu(1) and ShowLoadingDlg(1) are among the cases because an argument too many is an
    // error as well.
    for (const auto& c : cases)
        EXPECT_TRUE(scripttest::FailsNaming(*host, c.chunk, c.function));
    // The refused tip calls must have stopped before they reached the hub.
    EXPECT_TRUE(hub->GetShownTips().empty());
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "CMainMenu.ShowLoadingDlg(nil)", "ShowLoadingDlg"));

    // Stores the hub in a script global, so that the script still holds a handle after the
    // removal.
    ASSERT_EQ(host->run("hub = GetMainMenu() return 'ok'"), "ok");
    hub->removeFromParentAndCleanup(true);
    // The removal ends the hub's life, so the fixture's pointer is cleared and nothing uses it
    // afterwards.
    hub = nullptr;
    // The two ways to the hub now differ: asking again gives nil, while the stored handle raises
    // an error when it is used.
    EXPECT_EQ(host->run("return GetMainMenu()"), "nil");
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "hub:ShowTextTip('late', -1)", "ShowTextTip"));
}

}  // namespace
