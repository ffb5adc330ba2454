// The home screen against the fake game server: the request chain, the
// picker's answer, the gates, the handlers, the banner and the counters.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/home/CTableGroupViewInfo.h"
#include "Classes/notice/CNoticeDataMgr.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "Classes/scene/sublayer/activity/CActivityDefaultView.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/home/HomeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace hometest {
namespace {

using ChainTest = HomeTest;

// The field names that the requests below share, in the order they are sent. The tests compare
// ordered vectors, so a field that moves fails them just as a missing one does.
const std::vector<std::string> kCommon = {"Uid", "Session", "Clinettime", "Platform", "Version",
                                          "Pt",  "ServerID", "GroupID"};

// Takes the first list by value, so the append works on a copy and kCommon stays as it is for the
// next comparison. The argument order is the expected field order: Then(kCommon, {"Cmd"}) puts Cmd
// last, Then({"Cmd"}, kCommon) puts it first.
std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A new bag (the caller's reference) as the picker answers.
CUIMessger* PickerAnswer(int select, int seq, int oldId)
{
    // The screen turns these values into the team change: "select" goes out as NewID, "oldid" as
    // OldID, "cmd" as Cmd, and "Seq" one higher than given. A "select" of -1 stands for a picker
    // closed without a choice.
    auto* bag = new CUIMessger();
    bag->AddData("from", E_GAMEOBJLISTVIEW);
    bag->AddData("select", select);
    bag->AddData("Seq", seq);
    bag->AddData("cmd", 2300);
    bag->AddData("oldid", oldId);
    return bag;
}

// Comparing the whole list of paths checks both the order of the steps and that nothing else was
// sent. chain() leaves out the three message list requests, which have their own test below.
TEST_F(ChainTest, EntrySendsTheMainPageThenTheRouletteThenTheWarEachWithItsFields)
{
    openHome();
    const std::vector<gxtest::RecordedRequest> requests = chain();
    ASSERT_EQ(paths(), (std::vector<std::string>{"/qx_r_mainpage", "/qx_r_wheel", "/qx_r_war"}));
    EXPECT_EQ(fieldNames(requests[0]), Then(kCommon, {"Cmd"}));
    EXPECT_EQ(field(requests[0], "Cmd"), "1301");
    EXPECT_EQ(fieldNames(requests[1]), Then(kCommon, {"Cmd"}));
    EXPECT_EQ(field(requests[1], "Cmd"), "1400");
    // The war request carries Cmd ahead of the common fields, while the two before it carry it
    // after them, so the expected list is joined the other way round.
    EXPECT_EQ(fieldNames(requests[2]), Then({"Cmd"}, kCommon));
    EXPECT_EQ(field(requests[2], "Cmd"), "7200");
    EXPECT_EQ(profile()->m_name, "Isotaka") << "the main page filled the profile";
}

// Each row spoils one step of the chain, either with a refusal or with a reply that has no root.
// The steps after it must still be sent, and only the rootless reply may raise tip 99001.
TEST_F(ChainTest, RefusedOrRootlessRepliesStillLeadOnAndNoneShowsATip)
{
    const struct {
        const char* path;
        int cmd;
        const char* reply;
        bool unreadable;
    } cases[] = {
        {"/qx_r_mainpage", 1301, "mainpage_code7.xml", false},
        {"/qx_r_mainpage", 1301, "rootless.xml", true},
        {"/qx_r_wheel", 1400, "wheel_code3.xml", false},
        {"/qx_r_wheel", 1400, "rootless.xml", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.reply);
        // The good replies go in first to undo what the previous row changed, then the row's own
        // reply takes the place of one of them. With the row's answer set earlier, these two would
        // overwrite it.
        answer("/qx_r_mainpage", 1301, "mainpage.xml");
        answer("/qx_r_wheel", 1400, "wheel.xml");
        answer(c.path, c.cmd, c.reply);
        // The hub's once-a-session news page may show its own tip meanwhile.
        auto unreadableTips = [&] {
            // Shown tips pile up over the rows, so the test compares the count before and after
            // opening the screen rather than expecting a fixed total.
            return std::count_if(hub->GetShownTips().begin(), hub->GetShownTips().end(),
                                 [](const CMainMenu::Tip& tip) { return tip.code == 99001; });
        };
        const auto tips = unreadableTips();
        openHome();
        EXPECT_EQ(paths(), (std::vector<std::string>{"/qx_r_mainpage", "/qx_r_wheel", "/qx_r_war"}));
        EXPECT_EQ(unreadableTips(), tips + (c.unreadable ? 1 : 0)) << "the unreadable-reply tip, and no other";
        // Walks over every tip the hub holds, not just this row's, so a tip raised for a refusal
        // such as code 7 or 3 fails here whichever row caused it.
        for (const auto& tip : hub->GetShownTips())
            EXPECT_TRUE(tip.code == 99001 || tip.text == "No news from the village today.") << tip.code;
    }
}

// The button depends on the wheel reply being accepted, not merely on its arrival: a refusal and a
// rootless reply both leave it hidden and disabled.
TEST_F(ChainTest, TheRouletteButtonShowsOnlyAfterAnAcceptedWheelReply)
{
    const struct {
        const char* reply;
        bool shown;
    } cases[] = {{"wheel.xml", true}, {"wheel_code3.xml", false}, {"rootless.xml", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        answer("/qx_r_wheel", 1400, c.reply);
        CDefaultMainMenu* home = openHome();
        // The cast gives null both for a missing node and for one that is not a control button,
        // and the assertion stops the test before either is dereferenced.
        auto* button = dynamic_cast<gx::extension::GXControlButton*>(home->getNode("btn_roulette"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isVisible(), c.shown);
        EXPECT_EQ(button->isEnabled(), c.shown);
    }
}

// An autowar that is off, absent or not a number must leave the attack inactive, so the one row
// that switches it on is told apart from three ways of not doing so.
TEST_F(ChainTest, OnlyANonZeroAutowarSwitchesTheAutomaticAttackOn)
{
    const struct {
        const char* reply;
        bool active;
    } cases[] = {{"war_off.xml", false}, {"war_absent.xml", false}, {"war_text.xml", false}, {"war_on.xml", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // A new manager for each row keeps the active flag of one reply from showing up in the
        // next. The pointer has to be set again before openHome, as the old object is gone.
        delete CCountryWarFightDataMgr::s_instance;
        CCountryWarFightDataMgr::s_instance = new CCountryWarFightDataMgr();
        answer("/qx_r_war", 7200, c.reply);
        openHome();
        EXPECT_EQ(CCountryWarFightDataMgr::s_instance->IsActive(), c.active);
    }
}

// The 4 given to openHome is the number of chain replies to expect: the team change and then the
// usual three steps.
TEST_F(ChainTest, ThePickersChoiceIsSentAsTheTeamChangeThenTheStripIsRebuiltAndTheChainFollows)
{
    makeTeam(3, 2);
    CDefaultMainMenu* home = openHome(PickerAnswer(5, 2, 0), 4);
    const std::vector<gxtest::RecordedRequest> requests = chain();
    ASSERT_EQ(paths(), (std::vector<std::string>{"/qx_w_ninjalist", "/qx_r_mainpage", "/qx_r_wheel", "/qx_r_war"}));
    EXPECT_EQ(fieldNames(requests[0]), Then(kCommon, {"Cmd", "Seq", "OldID", "NewID"}));
    EXPECT_EQ(field(requests[0], "Cmd"), "2300");
    // The bag held Seq 2 and the request says 3: the picker's position counts from zero, the
    // server's from one.
    EXPECT_EQ(field(requests[0], "Seq"), "3");
    EXPECT_EQ(field(requests[0], "OldID"), "0");
    EXPECT_EQ(field(requests[0], "NewID"), "5");
    EXPECT_FALSE(hub->IsLoadingShown()) << "the busy overlay closed with the reply";
    ASSERT_NE(home->GetStrip(), nullptr);
    EXPECT_EQ(home->GetStrip()->getParent(), home->getNode("node_viewgroup")) << "one new strip in its place";
    // A count of one proves the old strip was taken out of the group, not just covered by the new
    // one.
    EXPECT_EQ(home->getNode("node_viewgroup")->getChildrenCount(), 1u);
}

TEST_F(ChainTest, TheTeamChangeShowsTheBusyOverlayUntilItsReply)
{
    // The overlay can be observed only while the reply is outstanding, so this reply is held back.
    // An immediate one could close the overlay before the first check.
    answer("/qx_w_ninjalist", 2300, "teamchange.xml", 300);
    leaveHome();
    // Forgets the requests made so far, so the count of four further down covers this screen's
    // chain alone.
    server.clearRequests();
    auto* home = new CDefaultMainMenu();
    CUIMessger* bag = PickerAnswer(5, 0, 1001);
    home->SetInitMessager(bag);
    // Gives up the reference that PickerAnswer returned. This has to come after SetInitMessager,
    // because releasing the only reference would destroy the bag before the screen got it.
    bag->release();
    hub->ChangeToSub(home, E_DEFAULTMENU);
    // The hub does not have to switch at once, so the test waits until the new screen is current
    // before it looks at the overlay.
    ASSERT_TRUE(until([&] { return hub->GetCurrentSubMenu() == home; }));
    EXPECT_TRUE(hub->IsLoadingShown());
    ASSERT_TRUE(untilChainReplied(4));
    EXPECT_FALSE(hub->IsLoadingShown());
}

// A select of -1 ends the chain before its first step: neither the team change nor the main page,
// roulette and war requests go out, yet the strip is still built.
TEST_F(ChainTest, ACancelledPickerSendsNothingButTheMessageLists)
{
    CDefaultMainMenu* home = openHome(PickerAnswer(-1, 2, 0), 0);
    // A request that is not sent cannot be waited for, so thirty frames pass to let a late one
    // appear before the counts are read.
    frame(30);
    EXPECT_EQ(chain().size(), 0u);
    EXPECT_EQ(listPaths().size(), 3u);
    EXPECT_NE(home->GetStrip(), nullptr);
}

// A refusal differs here from one in the main page or wheel step: it stops the chain, where the
// others let it go on.
TEST_F(ChainTest, ARefusedTeamChangeKeepsTheOldStripAndSendsNothingFurther)
{
    answer("/qx_w_ninjalist", 2300, "teamchange_code9.xml");
    const size_t tips = hub->GetShownTips().size();
    CDefaultMainMenu* home = openHome(PickerAnswer(5, 1, 1002), 1);
    // Remembers the strip by address. The frames that follow give a rebuild time to happen, and a
    // strip put in its place would make the comparison below fail.
    CTableGroupViewInfo* strip = home->GetStrip();
    frame(30);
    EXPECT_EQ(paths(), (std::vector<std::string>{"/qx_w_ninjalist"}));
    EXPECT_EQ(home->GetStrip(), strip);
    EXPECT_EQ(hub->GetShownTips().size(), tips) << "no tip on this screen";
}

// A failed transfer, unlike a refused reply, halts the chain until the player retries. Each of the
// three steps is made to fail in turn, so the retry is shown to resume at the step that failed.
TEST_F(ChainTest, AFailedTransferWaitsForTheTimeOutDialogsRetryWhichGoesOn)
{
    for (const char* path : {"/qx_r_mainpage", "/qx_r_wheel", "/qx_r_war"}) {
        SCOPED_TRACE(path);
        const int cmd = std::string(path) == "/qx_r_mainpage" ? 1301 : std::string(path) == "/qx_r_wheel" ? 1400 : 7200;
        const char* good = cmd == 1301 ? "mainpage.xml" : cmd == 1400 ? "wheel.xml" : "war_off.xml";
        server.addRoute(gxtest::FakeRoute(path, cmd, "-", 500));
        // Zero replies are expected here because the chain stalls at the failing step. The wait
        // for the dialog on the next line takes over.
        openHome(nullptr, 0);
        ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg() != nullptr; }));
        const size_t seen = chain().size();
        // The good reply must be in place before the retry is pressed, or the repeated request
        // would meet the 500 again.
        answer(path, cmd, good);
        hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
        // Three steps plus one repeat, wherever the failure lies. With the wheel failing, the
        // requests are main page, wheel, wheel again, war: four. Starting over from the main page
        // would give five.
        ASSERT_TRUE(untilChainReplied(3 + 1));
        EXPECT_EQ(chain().size(), 4u) << "the retried step and the rest of the chain";
        EXPECT_GE(chain().size(), seen);
        answer(path, cmd, good);
    }
}

TEST_F(ChainTest, ABuiltScreenAsksForTheThreeMessageListsOnceBeforeItsChain)
{
    openHome();
    // Reads the server's full record instead of chain(), so the three lists are counted along with
    // the three chain steps, six in all.
    const std::vector<gxtest::RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 6u);
    const std::vector<std::string> lists = {"/qx_r_fightmsg", "/qx_r_friendmsg", "/qx_r_systemmsg"};
    for (size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(requests[i].path, lists[i]);
        EXPECT_EQ(fieldNames(requests[i]), Then(kCommon, {"Cmd"}));
    }
    EXPECT_EQ(field(requests[0], "Cmd"), "1803");
    EXPECT_EQ(field(requests[1], "Cmd"), "1804");
    EXPECT_EQ(field(requests[2], "Cmd"), "1802");
    frame(60);
    EXPECT_EQ(listPaths(), lists) << "asked once per build, not again while the screen shows";
    // Five is the sum over the lists: two from the fight and friend lists together and three from
    // the system list.
    EXPECT_EQ(CNoticeDataMgr::s_instance->GetNewMsgCount(), 5);
}

// The script is told the count only when the system list has been read, and only if home is still
// the current screen. A failed list and a player who has left both mean no call at all.
TEST_F(ChainTest, TheCountReachesTheScriptOnceTheSystemListIsReadWhileHomeIsCurrent)
{
    const struct {
        const char* name;
        int systemStatus;
        bool leave;  // the player leaves home before the system list arrives
        const char* said;
    } cases[] = {
        {"the system list read on home", 200, false, "GX: MenuBtnsView: SetMessageCount(5)"},
        {"the system list failed", 500, false, ""},
        {"home left before the system list", 200, true, ""},
    };
    setenv("VELMORA_LOG", "debug", 1);  // the script says what it is given in a debug line
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The system list is delayed beyond the other two, which opens a gap in which the count
        // stands at 2. The check for an early call and the leaving both happen in that gap.
        server.addRoute(gxtest::FakeRoute("/qx_r_systemmsg", 1802, "../messages/system.xml", c.systemStatus, 600));
        leaveHome();
        server.clearRequests();
        auto* home = new CDefaultMainMenu();
        home->retain();  // kept alive past its leaving, as a request in flight would
        testing::internal::CaptureStdout();
        hub->ChangeToSub(home, E_DEFAULTMENU);
        ASSERT_TRUE(until([&] { return hub->GetCurrentSubMenu() == home; }));
        // The fight and friend lists are in; the system list is still on its way.
        ASSERT_TRUE(until([&] { return CNoticeDataMgr::s_instance->GetNewMsgCount() == 2; }));
        if (c.leave)
            leaveHome();
        // Fetching the captured text also ends the capture, so it is started anew below. The
        // output is thereby split into what came before the system list and what came after it.
        const bool early = testing::internal::GetCapturedStdout().find("SetMessageCount") != std::string::npos;
        EXPECT_FALSE(early) << "nothing before the system list";
        testing::internal::CaptureStdout();
        ASSERT_TRUE(untilChainReplied(3));
        // One more frame after the last reply gives the screen a chance to act on it before the
        // log is read.
        frame();
        const std::string log = testing::internal::GetCapturedStdout();
        if (*c.said) {
            EXPECT_NE(log.find(c.said), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("SetMessageCount"), std::string::npos) << log;
        }
        // Balances the retain above. Until here the object must stay alive, since in the last row
        // the system list arrives after home was left.
        home->release();
    }
    // The environment belongs to the whole process, so a level left set would make later tests
    // print debug lines.
    unsetenv("VELMORA_LOG");
}

TEST_F(ChainTest, TheBundlesBadgeBesideNewsShowsTheUnreadCountAndNothingAtZero)
{
    const struct {
        const char* system;
        int count;
    } cases[] = {{"../messages/empty.xml", 0}, {"../messages/system.xml", 3}};
    // With the fight and friend lists empty, the unread count comes from the system list alone, 0
    // or 3 depending on the row.
    answer("/qx_r_fightmsg", 1803, "../messages/empty.xml");
    answer("/qx_r_friendmsg", 1804, "../messages/empty.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        answer("/qx_r_systemmsg", 1802, c.system);
        CDefaultMainMenu* home = openHome();
        ASSERT_EQ(CNoticeDataMgr::s_instance->GetNewMsgCount(), c.count);
        gx::GXNode* badge = home->getNode("sprite_msg_frame");
        gx::GXNode* label = home->getNode("label_msg_news");
        ASSERT_NE(badge, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(badge->isVisible(), c.count > 0);
        EXPECT_EQ(label->isVisible(), c.count > 0);
        if (c.count > 0) {
            EXPECT_EQ(textOf(label), std::to_string(c.count));
        }
        // The disc's left side, clear of its number: red while it shows.
        const gx::GXSize size = badge->getContentSize();
        const gxtest::RGBA pixel = pixelOf(draw(), badge, size.width * 0.15f, size.height * 0.5f);
        // Strong red with weak green and blue. A pixel of 200, 40, 40 passes, while a light grey
        // of 200, 200, 200 fails on its green, so brightness alone is not taken for the badge.
        const bool red = pixel.r > 150 && pixel.g < 110 && pixel.b < 110;
        EXPECT_EQ(red, c.count > 0) << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
    }
}

TEST_F(ChainTest, TheMessageCountReachesTheScriptOnlyOnceBuiltAndAboveZero)
{
    // This screen is never handed to the hub, so it has no layout and no script behind it.
    // InitMsgCount has to return quietly and must not build the screen as a side effect.
    auto* unbuilt = new CDefaultMainMenu();
    CNoticeDataMgr::s_instance->SetNewMsgCount(3);
    unbuilt->InitMsgCount();
    EXPECT_FALSE(unbuilt->IsBuilt());
    unbuilt->release();
    CDefaultMainMenu* home = openHome();
    EXPECT_TRUE(home->IsBuilt());
}

TEST_F(ChainTest, TheBundlesScriptGetsTheMessageCountAsTextFromABuiltScreenAboveZero)
{
    // Both conditions are needed: an unbuilt screen with 3 messages stays silent, and so does a
    // built one with none. The row with 12 shows that a count of two digits arrives whole.
    const struct {
        bool built;
        int count;
        const char* said;  // "" for no call
    } cases[] = {
        {false, 3, ""},
        {true, 0, ""},
        {true, 3, "GX: MenuBtnsView: SetMessageCount(3)\n"},
        {true, 12, "GX: MenuBtnsView: SetMessageCount(12)\n"},
    };
    CDefaultMainMenu* home = openHome();  // its build ran the script that defines the function
    setenv("VELMORA_LOG", "debug", 1);  // the script's lines are debug lines
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.built) + " " + std::to_string(c.count));
        CNoticeDataMgr::s_instance->SetNewMsgCount(c.count);
        // Made in every row to keep the loop simple, though only the row with built false uses it.
        // It is released at the end of each row either way.
        auto* unbuilt = new CDefaultMainMenu();
        CDefaultMainMenu* screen = c.built ? home : unbuilt;
        testing::internal::CaptureStdout();
        screen->InitMsgCount();
        // An exact match on all the output, so a second call or any other line printed meanwhile
        // fails as well.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.said);
        unbuilt->release();
    }
    unsetenv("VELMORA_LOG");
}

TEST_F(ChainTest, AtTheNormalLogLevelTheBundlesMenuScriptSaysNothing)
{
    // Clears the level first, in case the tests were started with it set in the environment.
    unsetenv("VELMORA_LOG");
    // Capturing starts before the screen opens because the script already has something to say
    // while the screen is being built.
    testing::internal::CaptureStdout();
    CDefaultMainMenu* home = openHome();
    CNoticeDataMgr::s_instance->SetNewMsgCount(2);
    home->InitMsgCount();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("MenuBtnsView"), std::string::npos) << log;
}

TEST_F(ChainTest, TheBundlesScriptsSayWhatTheyAreGivenInOneLogLineEach)
{
    // Must be set before openHome, as the InitMenuBtnsView line is written during the build.
    setenv("VELMORA_LOG", "debug", 1);
    testing::internal::CaptureStdout();
    CDefaultMainMenu* home = openHome();
    CNoticeDataMgr::s_instance->SetNewMsgCount(2);
    home->InitMsgCount();
    home->onClickMora(nullptr, 0);
    // The added newline lets the very first line be found by the same patterns, which begin with a
    // newline to make sure that the prefix stands at the start of a line.
    const std::string log = "\n" + testing::internal::GetCapturedStdout();
    for (const char* line : {"\nGX: MenuBtnsView: InitMenuBtnsView(ISubMenu)\n", "\nGX: MenuBtnsView: SetMessageCount(2)\n",
                             "\nGX: moraView: ShowMoraView("}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
    }
    // Every line of the scripts is a log line with its one prefix.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("MenuBtnsView:") != std::string::npos || line.find("moraView:") != std::string::npos) {
            // rfind with position 0 tests only the start of the line, and the search from 1 looks
            // for a second prefix. A line starting "GX: GX: MenuBtnsView:" passes the first test
            // and fails the second.
            EXPECT_TRUE(line.rfind("GX: ", 0) == 0 && line.find("GX: ", 1) == std::string::npos) << line;
        }
    }
    unsetenv("VELMORA_LOG");
}

TEST_F(ChainTest, GatedButtonsOpenAtTheirLevelAndShowTheRowsTipOneBelow)
{
    CDefaultMainMenu* home = openHome();
    using Handler = void (CDefaultMainMenu::*)(gx::GXObject*, unsigned int);
    // The level is the first one at which the button works. For the tower, level 9 gives the tip
    // and level 10 opens the screen.
    const struct {
        const char* control;
        Handler handler;
        int level;
        SUBMENUTYPE type;
    } cases[] = {
        {"ctrl_tower", &CDefaultMainMenu::onBtnTower, 10, E_TOWERVIEW},
        {"ctrl_plunder", &CDefaultMainMenu::onBtnPlunder, 15, E_MARKLSTVIEW},
        {"ctrl_nationwar", &CDefaultMainMenu::onBtnNationWar, 20, E_COUNTRYWARDEFAULT},
        {"ctrl_arena", &CDefaultMainMenu::onBtnArena, 12, E_ARENAVIEW},
        {"ctrl_strength", &CDefaultMainMenu::onBtnStrength, 18, E_STRENGTHVIEW},
    };
    // One level below: a real tap, the click, the row's tip, no switch.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // This pass has to come before the one at the level: it expects no pending screen, and a
        // successful switch leaves one behind.
        profile()->m_level = c.level - 1;
        sounds.clear();
        const size_t tips = hub->GetShownTips().size();
        // A tap on the control itself also checks that the layout connects it to its handler,
        // which the direct calls in the second pass do not.
        tapNode(home->getNode(c.control));
        EXPECT_EQ(sounds, std::vector<int>{1});
        ASSERT_EQ(hub->GetShownTips().size(), tips + 1);
        EXPECT_EQ(lastTip(), "Opens at level " + std::to_string(c.level) + ".");
        EXPECT_EQ(hub->GetPendingSubMenu(), nullptr) << "stays";
    }
    // At the level: the switch (the door then holds further taps).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        profile()->m_level = c.level;
        // Clears the sounds of the row before, so that the comparison proves exactly one click for
        // this handler.
        sounds.clear();
        (home->*c.handler)(nullptr, 0);
        EXPECT_EQ(sounds, std::vector<int>{1});
        EXPECT_TRUE(pendingIs(c.type));
    }
}

TEST_F(ChainTest, EachButtonOpensItsScreenWithTheClickOrItsOwnWay)
{
    CDefaultMainMenu* home = openHome();
    // Far above the highest gate tested above, 20, so no level can hold a button back here.
    profile()->m_level = 99;
    using Handler = void (CDefaultMainMenu::*)(gx::GXObject*, unsigned int);
    const struct {
        Handler handler;
        int type;  // -1: no switch
        size_t clicks;
    } cases[] = {
        {&CDefaultMainMenu::onBtnExp, E_GAMEROUND, 1},           {&CDefaultMainMenu::onBtnFight, E_FIGHTLISTEVIEW, 1},
        {&CDefaultMainMenu::onBtnBook, E_GAMEBOOKLISTVIEW, 1},   {&CDefaultMainMenu::onBtnInformation, E_INFORMATIONVIEW, 1},
        {&CDefaultMainMenu::onBtnFriends, E_FRIENDLISTVIEW, 1},  {&CDefaultMainMenu::onBtnActivity, E_ACTIVITYVIEW, 1},
        {&CDefaultMainMenu::onBtnGroups, E_REINCARNATIONVIEW, 1}, {&CDefaultMainMenu::onBtnSkillFight, -1, 0},
        {&CDefaultMainMenu::onBtnPlayerMsg, -1, 0},               {&CDefaultMainMenu::onClickTokara, E_ACTIVITYVIEW, 0},
        {&CDefaultMainMenu::onClickNan, E_ACTIVITYVIEW, 0},       {&CDefaultMainMenu::onClickRoulette, E_ROULETTEVIEW, 0},
        {&CDefaultMainMenu::onClickMora, -1, 0},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(index++);
        sounds.clear();
        // Earlier rows leave their screen pending, so a row without a switch is checked against
        // that pointer and not against null.
        ISubMenu* before = hub->GetPendingSubMenu();
        (home->*c.handler)(nullptr, 0);
        EXPECT_EQ(sounds.size(), c.clicks);
        if (c.type < 0) {
            EXPECT_EQ(hub->GetPendingSubMenu(), before);
            continue;
        }
        EXPECT_TRUE(pendingIs(static_cast<SUBMENUTYPE>(c.type)));
    }
}

// The two entries open the same kind of screen, so the activity name and the flags are what tells
// them apart. Each flag is also checked to be off for the other entry.
TEST_F(ChainTest, TheTokaraAndNanEntriesNameTheirActivityAndSetTheirFlag)
{
    CDefaultMainMenu* home = openHome();
    home->onClickTokara(nullptr, 0);
    auto* tokara = dynamic_cast<CActivityDefaultView*>(hub->GetPendingSubMenu());
    ASSERT_NE(tokara, nullptr);
    EXPECT_EQ(tokara->GetCurActivityName(), "loginPackActivity");
    EXPECT_TRUE(tokara->GetFromTokara());
    EXPECT_FALSE(tokara->GetFromNan());
    home->onClickNan(nullptr, 0);
    // Fetches the pending screen afresh, since the second click puts a new one there. The earlier
    // pointer is not used after this point.
    auto* nan = dynamic_cast<CActivityDefaultView*>(hub->GetPendingSubMenu());
    ASSERT_NE(nan, nullptr);
    EXPECT_EQ(nan->GetCurActivityName(), "upradePackActivity");
    EXPECT_TRUE(nan->GetFromNan());
    EXPECT_FALSE(nan->GetFromTokara());
}

TEST_F(ChainTest, ExpAndRoundAreAlikeAndNeitherSwitchesFromTheAdventure)
{
    CDefaultMainMenu* home = openHome();
    for (const char* control : {"ctrl_exp", "ctrl_round"}) {
        SCOPED_TRACE(control);
        tapNode(home->getNode(control));
        EXPECT_TRUE(pendingIs(E_GAMEROUND));
        ISubMenu* before = hub->GetPendingSubMenu();
        // Pretends that the adventure is already showing, without loading it. The tap must then
        // leave the same pending object, where a repeated switch would put a new one in its place.
        hub->SetCurrentSubMenuType(E_GAMEROUND);
        tapNode(home->getNode(control));
        EXPECT_EQ(hub->GetPendingSubMenu(), before) << "already the adventure";
        // Puts the type back so that the second control starts from home as the first did.
        hub->SetCurrentSubMenuType(E_DEFAULTMENU);
    }
}

TEST_F(ChainTest, TheBannerShowsTheCountrysFramesAndAnyOtherIdTheFireCountrys)
{
    // Ids 0 to 4 each have their own frames. 7 and -1 lie on either side of that range and both
    // fall back to the Fire set.
    const struct {
        int country;
        const char* key;
    } cases[] = {{0, "Wind"}, {1, "Mine"}, {2, "Water"}, {3, "Fire"}, {4, "Earth"}, {7, "Fire"}, {-1, "Fire"}};
    answer("/qx_r_mainpage", 1301, "mainpage_code7.xml");  // keeps the country given here
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        // Has to be set before the screen opens, because a new screen is made for each row and
        // takes its banner from the profile.
        profile()->m_countrytype = c.country;
        CDefaultMainMenu* home = openHome();
        gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
        for (const char* suffix : {"_bk.png", "_icon", "_halo"}) {
            // Builds the node name from the suffix: "_bk.png" gives node_country_bk, while "_icon"
            // just loses its underscore and gives node_country_icon. The frame name below keeps
            // the suffix whole, as in "Wind_bk.png" and "Wind_icon".
            const std::string node = std::string("node_country_") +
                                     (std::string(suffix) == "_bk.png" ? "bk" : std::string(suffix).substr(1));
            auto* sprite = dynamic_cast<gx::GXSprite*>(home->getNode(node.c_str()));
            ASSERT_NE(sprite, nullptr);
            EXPECT_TRUE(sprite->isFrameDisplayed(frames->spriteFrameByName((c.key + std::string(suffix)).c_str())))
                << node;
        }
    }
}

TEST_F(ChainTest, ActivityNewsAndLevelTipsFollowThePlayer)
{
    // A refused main page leaves the profile alone, so the level set in each row is still there
    // when the screen reads it.
    answer("/qx_r_mainpage", 1301, "mainpage_code7.xml");
    // Level 30 is past all three gates, so no level tip shows. Level 9 is below the lowest of
    // them, 10, so all three do.
    const struct {
        int news;
        int level;
        bool shown;
        const char* text;
        bool tipsShown;
    } cases[] = {{0, 30, false, "", false}, {1, 9, true, "1", true}};
    // No unread message: the message badge keeps the build's hiding.
    for (const auto& list : {std::make_pair("/qx_r_fightmsg", 1803), std::make_pair("/qx_r_friendmsg", 1804),
                             std::make_pair("/qx_r_systemmsg", 1802)})
        answer(list.first, list.second, "../messages/empty.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.news);
        CPlayerDataMgr::s_instance->SetActivityNewsNum(c.news);
        profile()->m_level = c.level;
        CDefaultMainMenu* home = openHome();
        EXPECT_EQ(home->getNode("sprite_activity_frame")->isVisible(), c.shown);
        EXPECT_EQ(home->getNode("label_activity_news")->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(textOf(home->getNode("label_activity_news")), c.text);
        }
        // Tips 3, 1 and 2 for the gates 2 (15), 1 (10) and 5 (12).
        for (const char* tip : {"node_leveltip1", "node_leveltip2", "node_leveltip3"})
            EXPECT_EQ(home->getNode(tip)->isVisible(), c.tipsShown) << tip;
        if (c.tipsShown) {
            EXPECT_EQ(textOf(home->getNode("label_leveltip3")), "Lv 15");
            EXPECT_EQ(textOf(home->getNode("label_leveltip1")), "Lv 10");
            EXPECT_EQ(textOf(home->getNode("label_leveltip2")), "Lv 12");
        }
        // Holds in both rows, so activity news does not light up the message badge.
        EXPECT_FALSE(home->getNode("sprite_msg_frame")->isVisible());
    }
}

}  // namespace
}  // namespace hometest
