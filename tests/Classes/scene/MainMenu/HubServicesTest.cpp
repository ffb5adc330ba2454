// The hub's services: busy overlays and their watchdog, tips, the dialog
// layer, events during fights, the z order of what it shows, arena fights,
// reward boxes and log-out.
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/gameevent/CRoundMsg.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/fight/CDialogShowBox.h"
#include "Classes/scene/dlg/CModalLoadingLayer.h"
#include "Classes/scene/dlg/CNoTouchTimeOutDlg.h"
#include "Classes/scene/dlg/CPlayerLevelUp.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"
#include "tests/support/Singletons.h"
#include "tests/support/TempDir.h"

#include <lua.hpp>

#include <filesystem>
#include <fstream>

#include <vector>

namespace hubtest {
namespace {

using screentest::childrenOf;

// The invisible blockers share one tag and may be there several at a time, so they are counted by
// tag among the hub's children.
int blockers(CMainMenu* hub)
{
    int count = 0;
    for (gx::GXNode* child : childrenOf<gx::GXNode>(hub))
        count += child->getTag() == CMainMenu::kLoadingTag ? 1 : 0;
    return count;
}

// The message comes back with the reference that new gave it. The test hands it straight to AddMsg
// and keeps no pointer of its own.
CLevelUpMsg* levelUp(int from, int to)
{
    auto* message = new CLevelUpMsg();
    message->SetData(from, to);
    return message;
}

using HubServicesTest = HubTest;

TEST_F(HubServicesTest, OverlaysOnceBlockersStackAndOneCloseTakesOneBlockerAndTheOverlay)
{
    hub->ShowLoadingDlg();
    hub->ShowLoadingDlg();
    EXPECT_TRUE(hub->IsLoadingShown());
    EXPECT_EQ(hub->GetLoadingLayer()->getZOrder(), 7);
    hub->CloseLoadding();
    EXPECT_FALSE(hub->IsLoadingShown()) << "two shows, one close";

    // Unlike the visible overlay, each call adds another layer, so the count has to be worked off
    // close by close: 2 after two shows, 1 after the first close, 0 after the close that follows
    // the special overlay.
    hub->ShowUnvisibleLoadingDlg();
    hub->ShowUnvisibleLoadingDlg();
    EXPECT_EQ(blockers(hub), 2);
    for (gx::GXNode* child : childrenOf<CModalLoadingLayer>(hub)) {
        EXPECT_EQ(child->getZOrder(), 7);
        EXPECT_FALSE(child->isVisible());
    }
    hub->CloseLoadding();
    EXPECT_EQ(blockers(hub), 1);
    hub->ShowSpecialLoading();
    EXPECT_EQ(hub->GetSpecialLoadingLayer()->getParent(), hub);
    hub->CloseLoadding();
    EXPECT_EQ(hub->GetSpecialLoadingLayer()->getParent(), hub) << "the special overlay has its own close";
    hub->CloseSpecialLoading();
    EXPECT_EQ(hub->GetSpecialLoadingLayer()->getParent(), nullptr);
    EXPECT_EQ(blockers(hub), 0);
}

TEST_F(HubServicesTest, AnOverlayStuckForAMinuteGivesWayToTheIdleDialog)
{
    profile()->m_level = 1;  // the idle watch of its own stays off
    hub->ShowUnvisibleLoadingDlg();
    // At 60 frames a second this is about 61.7 s, past the minute that the watchdog allows a
    // visible overlay.
    frame(3700);
    EXPECT_FALSE(hub->GetNoTouchDlg()->isVisible()) << "blockers alone feed no watchdog";

    hub->ShowLoadingDlg();
    hub->ShowSpecialLoading();
    // The two waits bracket the limit: nothing at 60 s, the idle dialog at 60.5 s.
    seconds(60);
    EXPECT_FALSE(hub->GetNoTouchDlg()->isVisible()) << "not at 60 s";
    seconds(0.5f);
    EXPECT_TRUE(hub->GetNoTouchDlg()->isVisible());
    EXPECT_FALSE(hub->IsLoadingShown());
    EXPECT_EQ(hub->GetSpecialLoadingLayer()->getParent(), nullptr);
    // The blocker from the start of the test goes too, although it never fed the watchdog itself.
    EXPECT_EQ(blockers(hub), 0);

    hub->ShowLoadingDlg();
    seconds(61);
    EXPECT_TRUE(hub->IsLoadingShown()) << "with the idle dialog up nothing further happens";
}

TEST_F(HubServicesTest, TimeOutEventsShareOneDialogAboveTheOverlay)
{
    // The dialog's list holds plain pointers to these two stack objects. The retry tap at the end
    // empties it before they go out of scope.
    CQXRequest first;
    CQXRequest second;
    for (CQXRequest* request : {&first, &second}) {
        auto* message = new CTimeOutMsg();
        message->SetRequest(request);
        CRoundEventMgr::s_instance->AddMsg(message);
    }
    // The messages are only queued so far; the frames let the hub receive them before the dialog
    // is read.
    frame(2);
    CTimeOutDlg* dialog = hub->GetTimeOutDlg();
    EXPECT_EQ(dialog->getParent(), hub);
    EXPECT_EQ(dialog->getZOrder(), 8);
    EXPECT_EQ(dialog->GetRequests(), (std::vector<CQXRequest*>{&first, &second}));
    EXPECT_EQ(childrenOf<CTimeOutDlg>(hub).size(), 1u);
    // A null request adds no entry, so the list stays at two.
    hub->ShowTimeOutDlg(nullptr);
    EXPECT_EQ(dialog->GetRequests().size(), 2u);

    // Its retry button answers over the busy overlay: no network here, the
    // requests are only tried again.
    hub->ShowLoadingDlg();
    const gx::GXPoint retry = centreOf(dialog->GetNode("ctrl_retry"));
    tap(retry.x, retry.y);
    EXPECT_TRUE(dialog->GetRequests().empty());
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(HubServicesTest, ALevelUpDuringAFightWaitsForItsEnd)
{
    hub->SetInFight(true);
    CRoundEventMgr::s_instance->AddMsg(levelUp(4, 5));
    // Ten frames would be ample for delivery; the message is held back by the fight flag, not by a
    // lack of time.
    frame(10);
    EXPECT_TRUE(childrenOf<CPlayerLevelUp>(hub).empty());
    hub->SetInFight(false);
    // One frame after the fight the held message arrives with its levels intact, 4 and 5, so it
    // was kept and not dropped.
    frame();
    const std::vector<CPlayerLevelUp*> sheets = childrenOf<CPlayerLevelUp>(hub);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->getZOrder(), 6);
    EXPECT_EQ(sheets[0]->GetFromLevel(), 4);
    EXPECT_EQ(sheets[0]->GetToLevel(), 5);
    // The middle of the 768 x 1024 design area.
    tap(384, 512);
    EXPECT_TRUE(childrenOf<CPlayerLevelUp>(hub).empty()) << "a tap closes it";
}

TEST_F(HubServicesTest, WhatTheHubShowsStacksByTheZTable)
{
    hub->AddDialog(gx::GXNode::create());
    hub->AddDialog(nullptr);
    // With -1 the tip takes its default place, checked below as (0, 0). A height such as 200 would
    // put it at (0, 200).
    hub->ShowTextTip("hello", -1);
    hub->ShowLoadingDlg();
    FightReward reward;
    hub->ShowCommonBox(&reward);
    hub->ShowCommonBox(nullptr);
    const struct {
        gx::GXNode* node;
        int z;
    } cases[] = {
        {hub->GetDialogLayer(), 3},
        {hub->GetTipView(), 4},
        {childrenOf<CDialogShowBox>(hub).at(0), 6},
        {hub->GetLoadingLayer(), 7},
        {hub->GetNoTouchDlg(), 9},
    };
    // All of them are direct children of the hub, so their z orders compare with one another:
    // dialogs at 3 lie under a tip at 4, and the idle dialog at 9 lies over everything listed.
    for (const auto& c : cases) {
        ASSERT_NE(c.node, nullptr);
        EXPECT_EQ(c.node->getParent(), hub);
        EXPECT_EQ(c.node->getZOrder(), c.z);
    }
    // Two AddDialog calls but one child: the null dialog was ignored.
    EXPECT_EQ(hub->GetDialogLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(childrenOf<CDialogShowBox>(hub).size(), 1u) << "a null reward shows nothing";
    EXPECT_TRUE(samePoint(hub->GetTipView()->getPosition(), gx::GXPoint(0, 0)));
    hub->ClearDialogLayer();
    EXPECT_EQ(hub->GetDialogLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(hub->GetModelLayer(), hub);
}

TEST_F(HubServicesTest, ANewTipReplacesOneStillShowing)
{
    hub->ShowErrorTip(99001, -1);
    // Half a second into the first tip. 60 frames after the second one the first tip's 1.5 s would
    // be over, yet the tip still stands; 40 more frames make 1.67 s from the second, and it is
    // gone.
    frame(30);
    hub->ShowTextTip("second", 200);
    CShowTipView* tip = hub->GetTipView();
    EXPECT_EQ(tip->GetText(), "second");
    EXPECT_TRUE(samePoint(tip->getPosition(), gx::GXPoint(0, 200)));
    EXPECT_EQ(childrenOf<CShowTipView>(hub).size(), 1u);
    frame(60);
    EXPECT_EQ(tip->getParent(), hub) << "restarted: 1.5 s from the second";
    frame(40);
    EXPECT_EQ(tip->getParent(), nullptr);
}

TEST_F(HubServicesTest, TheSecondTickRecoversAndRunsTheWarClock)
{
    CCountryWarFightDataMgr::s_instance = new CCountryWarFightDataMgr();
    // Half a second more than three ticks, so rounding in the frame times can't move the count.
    seconds(3.5f);
    EXPECT_EQ(CCountryWarFightDataMgr::s_instance->GetTickCount(), 3) << "three ticks of a second";
    gxtest::dropInstance(CCountryWarFightDataMgr::s_instance);
    // One more tick after the war manager has been dropped: the hub's clock has to run without
    // one.
    seconds(1);
}

TEST_F(HubServicesTest, AnArenaReplyIsPresentedAndTextThatDoesNotReadIsNot)
{
    // Kept from before the reply, since presenting the fight also pays out its reward.
    const int silver = profile()->m_silver;
    hub->ShowArenaView(fixture("fight_attack.xml").c_str());
    EXPECT_TRUE(CFightResultData::s_instance->IsWin());
    EXPECT_GT(profile()->m_silver, silver) << "the reward is the player's";
    const std::vector<CRoundFightView*> views = childrenOf<CRoundFightView>(hub);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->getZOrder(), 4);
    EXPECT_TRUE(hub->IsInFight());

    // Text that does not read presents nothing more and shows the unreadable-reply tip.
    for (const char* text : {"", "<root", "not xml at all", "<?xml version=\"1.0\"?>", static_cast<const char*>(nullptr)}) {
        // The list of shown tips grows with each turn of the loop, so every text is measured
        // against the count just before it.
        const size_t tips = hub->GetShownTips().size();
        hub->ShowArenaView(text);
        // The one view is still that of the good reply: a bad text neither adds a second nor takes
        // the first away.
        EXPECT_EQ(childrenOf<CRoundFightView>(hub).size(), 1u) << (text ? text : "null");
        ASSERT_EQ(hub->GetShownTips().size(), tips + 1);
        EXPECT_EQ(hub->GetShownTips().back().code, CShowTipView::kUnreadableReplyId);
    }
}

TEST_F(HubServicesTest, ARewardBoxEndsTheFightWhenItGoes)
{
    // Set by hand, as no fight screen runs here. Only the box can clear it again.
    hub->SetInFight(true);
    FightReward reward;
    reward.m_gold = 70;
    hub->ShowCommonBox(&reward);
    const std::vector<CDialogShowBox*> boxes = childrenOf<CDialogShowBox>(hub);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(samePoint(boxes[0]->getAnchorPoint(), gx::GXPoint(0, 0)));
    seconds(3);  // taps during the opening are dropped
    tap(384, 512);
    // Objects in the autorelease pool live until it is drained, so the flag is read only after the
    // closed box has had its chance to go.
    drainPool();
    EXPECT_FALSE(hub->IsInFight());
}

// A global of the Lua engine as a number, -1 when it is none.
double luaNumber(const char* name)
{
    lua_State* state = gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
    // Pushes exactly one value, whatever its type, and the pop below takes it off again, so
    // repeated calls leave the shared stack as it was. The -1 can't be mistaken for a counter
    // here, as these start at 0 or 1.
    lua_getglobal(state, name);
    const double value = lua_isnumber(state, -1) ? lua_tonumber(state, -1) : -1;
    lua_pop(state, 1);
    return value;
}

// luaL_dostring gives a non-zero result for a syntax error as well as for an error while running.
// The ASSERT ends this helper only, not the test that called it.
void runLua(const char* code)
{
    lua_State* state = gx::GXLuaEngine::defaultEngine()->getLuaStack()->getLuaState();
    ASSERT_EQ(luaL_dostring(state, code), 0);
}

TEST_F(HubServicesTest, TheNewsPageRunsTheWritableScriptsFunctionOnceAHubAndElseTheBundles)
{
    gxtest::TempDir writable;
    // The root is static state of the file utilities, shared by all tests, and is therefore put
    // back at the end.
    gx::GXFileUtilsIOS::setWritableRoot(writable.path());
    std::filesystem::create_directories(writable.file("velmora/script"));
    std::ofstream(writable.file("velmora/script/InGameNoticeListView.lua"))
        << "loads = (loads or 0) + 1\nfunction showInGameNoticeView() shown = (shown or 0) + 1 end\n";
    // The Lua engine is a shared instance, so globals left by an earlier run would spoil the
    // counts.
    runLua("loads = nil; shown = nil; showInGameNoticeView = nil");

    // The home screen opens the news from level 3, once for its hub.
    profile()->m_level = 3;
    // The player has to leave home first: the button of the type already shown makes no new
    // screen, and so would not open the news.
    tapBar("btn_maingroup");
    EXPECT_EQ(luaNumber("shown"), -1) << "not away from home";
    tapBar("btn_mainpage");
    EXPECT_TRUE(hub->HasShowdActivityNews());
    EXPECT_EQ(luaNumber("loads"), 1);
    EXPECT_EQ(luaNumber("shown"), 1);
    tapBar("btn_maingroup");
    tapBar("btn_mainpage");
    EXPECT_EQ(luaNumber("shown"), 1) << "once for this hub";

    // Without a writable copy, the bundle's script and its function.
    std::filesystem::remove(writable.file("velmora/script/InGameNoticeListView.lua"));
    // With the old function gone, only a script that is run anew can define it.
    runLua("showInGameNoticeView = nil");
    // The game's bindings are not open here: a stand-in counts the page's call.
    runLua("asked = 0 GetMainMenu = function() asked = asked + 1 return nil end");
    // Called directly, because this hub has opened its news once and coming home would not do it
    // again.
    hub->ShowActivityNews();
    EXPECT_EQ(luaNumber("asked"), 1) << "the bundle's page asks for the hub";
    // Both counters stand still, so the removed writable script was not run again from a kept
    // copy.
    EXPECT_EQ(luaNumber("shown"), 1);
    EXPECT_EQ(luaNumber("loads"), 1);
    // The temporary directory goes with this test; later tests must not look for scripts in it.
    gx::GXFileUtilsIOS::setWritableRoot("");
}

TEST_F(HubServicesTest, LogOutLeavesAFreshModelAndTheLoginScene)
{
    // A mark on the present profile. If it were still there after the log-out, the model would be
    // the old one.
    profile()->m_gold = 555;
    CMainMenu::LogOut();
    frame();
    m_director->mainLoop();
    EXPECT_EQ(GetMainMenu(), nullptr) << "the hub went with its scene";
    // Both pointers now dangle, since the hub and its scene are destroyed. Clearing them keeps
    // later code from reaching through them.
    hub = nullptr;
    scene = nullptr;
    EXPECT_NE(profile()->m_gold, 555);
}

}  // namespace
}  // namespace hubtest
