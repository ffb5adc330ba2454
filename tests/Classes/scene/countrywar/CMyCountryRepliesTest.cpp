// The my-country tab's pack, its replies to other, refused, unreadable and
// timed-out requests, and the fight's end.
#include "Classes/fight/CDialogShowBox.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/gameobj/CProfileData.h"
#include "Classes/launch/CVideoPlayingScene.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/countrywar/CMyCountryInfo.h"
#include "Classes/scene/sublayer/countrywar/COfficialPackDialogView.h"
#include "Classes/scene/sublayer/countrywar/CVieCostDlg.h"
#include "Classes/scene/sublayer/countrywar/CWarDefaultView.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/countrywar/MyCountryTabFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace arenatest {
namespace {

using Tab = CMyCountryInfo;

// Opens the pack dialog of each office in turn on one tab, checks its texts, presses Get and
// clears up. The served list makes the player the holder of office index 2, so in that pass alone
// the pack may be taken and a request goes out.
TEST_F(CMyCountryInfoTest, EachPackDialogHasItsTitleContentAndRight)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    answer(kWrite, 4003, "mycountry_pack.xml");
    const std::string titles[Tab::kOffices] = {CProfileData::GetBossName(0), menu(162), menu(162), menu(163),
                                               menu(163), menu(163), menu(163)};
    // Office packages 1, 2 and 3 name drops 4, 5 and 6.
    const int drops[Tab::kOffices] = {4, 5, 5, 6, 6, 6, 6};
    // The expected content follows from the drop number: office index 3 has drop 6, so its dialog
    // must read "Drop 6: 300 silver and a chest."
    for (int i = 0; i < Tab::kOffices; ++i) {
        SCOPED_TRACE(i);
        tapNode(my->GetRewardButton(i));
        frame(2);
        COfficialPackDialogView* pack = dialog<COfficialPackDialogView>();
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(textOf(pack->GetNode("label_title")), titles[i]);
        EXPECT_EQ(textOf(pack->GetNode("label_content")),
                  "Drop " + std::to_string(drops[i]) + ": " + std::to_string(50 * drops[i]) + " silver and a chest.");
        EXPECT_EQ(pack->GetNode("label_desc_container")->isVisible(), i == 2);
        EXPECT_EQ(my->GetPackOfficeIndex(), i);
        // Counted before Get is pressed, so the wait further down sees the request that this press
        // sends and not an earlier one.
        const size_t sent = server.requestCount();
        // A Get that succeeds takes the dialog off its parent. The extra reference keeps the
        // object alive until getParent() has been read.
        pack->retain();
        pack->onGet(nullptr, 0);
        EXPECT_EQ(pack->getParent() == nullptr, i == 2) << "only the own pack may be taken";
        pack->release();
        if (i == 2) {
            EXPECT_TRUE(until([&] { return server.requestCount() > sent; }));
            settle();
            // The request names the office counted from one, so office index 2 goes out as "3".
            EXPECT_EQ(requestsTo(kWrite).back().field("Offical"), "3");
        } else {
            EXPECT_EQ(lastTip(), uifile::MenuString(COfficialPackDialogView::kNotYetText, 256));
        }
        // The next pass looks its dialog up by type, so this pass must leave neither a pack dialog
        // nor a reward box behind.
        closeDialogs();
        for (CDialogShowBox* box : onHub<CDialogShowBox>())
            box->removeFromParentAndCleanup(true);
    }
}

// Follows one pack from the dialog to the profile: GetReward(2) opens the dialog, onGet sends
// command 4003, and the reply adds 500 silver and 20 gold, puts up the reward box and has the
// office list asked for again.
TEST_F(CMyCountryInfoTest, TakingThePackShowsTheRewardAndReloads)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    answer(kWrite, 4003, "mycountry_pack.xml");
    const int silver = profile()->m_silver;
    const int gold = profile()->m_gold;
    // Opening the tab has already asked for the list, so the reload can be told only by a count
    // above this one.
    const size_t lists = requestsTo(kList).size();
    my->GetReward(2);
    dialog<COfficialPackDialogView>()->onGet(nullptr, 0);
    ASSERT_TRUE(until([&] { return requestsTo(kList).size() > lists; }));
    settle();
    const gxtest::RecordedRequest take = requestsTo(kWrite).back();
    // Guards the two indexed reads below. The order of the fields is checked too: the command
    // comes first and the office second.
    ASSERT_GE(take.fields.size(), 2u);
    EXPECT_EQ(take.fields[0].second, "4003");
    EXPECT_EQ(take.fields[1], (std::pair<std::string, std::string>("Offical", "3")));
    EXPECT_EQ(profile()->m_silver, silver + 500);
    EXPECT_EQ(profile()->m_gold, gold + 20);
    std::vector<CDialogShowBox*> boxes = onHub<CDialogShowBox>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getZOrder(), 6);
    EXPECT_TRUE(hubtest::samePoint(boxes[0]->getPosition(), gx::GXPoint(0, 0)));
    EXPECT_FALSE(hub->IsLoadingShown());
}

// Sends a request of the tab's own, so its reply arrives with that request type.
void SendAs(Tab* my, int cmd, int type)
{
    auto* request = new CQXRequest();
    request->AutoRelease();
    request->AddCMD(cmd);
    request->FillNormalData();
    // The type is set apart from the command, which lets a request carry command 4003 to the
    // server and still come back to the tab as type 4002.
    request->SetRequestType(type);
    request->SetDelegate(my, my);
    request->SetURL(GetAeraURL() + kMyCountryWrites);
    request->Start();
}

// The server picks its answer by command, so both sends bring back the same pack reply. The first
// has type 4002 and must leave the silver, the boxes and the list requests alone. The second has
// type 4003 and gains 500 silver, which proves that the reply itself was good and the type made
// the difference.
TEST_F(CMyCountryInfoTest, APackReplyToAnotherRequestTypeIsIgnored)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    answer(kWrite, 4003, "mycountry_pack.xml");
    const int silver = profile()->m_silver;
    const size_t lists = requestsTo(kList).size();
    SendAs(my, 4003, 4002);
    settle();
    EXPECT_EQ(profile()->m_silver, silver);
    EXPECT_TRUE(onHub<CDialogShowBox>().empty());
    EXPECT_EQ(requestsTo(kList).size(), lists);
    SendAs(my, 4003, 4003);
    settle();
    EXPECT_EQ(profile()->m_silver, silver + 500) << "the same reply of its own type";
}

// Runs each request of the tab against a reply with an error code or a broken body. After each one
// the offices, the declarations, the war state and the silver must be as the first list left them,
// with no fight or reward box opened.
TEST_F(CMyCountryInfoTest, RefusedAndUnreadableRepliesChangeNothing)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    const std::string unreadable = std::to_string(CShowTipView::kUnreadableReplyId);
    const struct {
        const char* path;
        int cmd;
        const char* file;
        std::string tip;  // empty: none
        std::function<void()> send;
    } cases[] = {
        {kList, 7100, "mycountry_code5.xml", "", [&] { my->LoadOfficalData(); }},
        {kList, 7100, "mycountry_list_truncated.xml", unreadable, [&] { my->LoadOfficalData(); }},
        {kList, 7100, "mycountry_rootless.xml", unreadable, [&] { my->LoadOfficalData(); }},
        {kWar, 7200, "mycountry_code5.xml", "5", [&] { my->LoadWarInfo(); }},
        {kWar, 7200, "mycountry_rootless.xml", "retry later!", [&] { my->LoadWarInfo(); }},
        {kWrite, 4002, "mycountry_code5.xml", "5", [&] { my->onClick(0); }},
        {kWrite, 4002, "mycountry_compete_truncated.xml", unreadable, [&] { my->onClick(0); }},
        {kWrite, 4001, "mycountry_code5.xml", "5", [&] { my->onBtnDeclarationOfWar(nullptr, 0); }},
        {kWrite, 4001, "mycountry_rootless.xml", "retry later!", [&] { my->onBtnDeclarationOfWar(nullptr, 0); }},
        {kWrite, 4003, "mycountry_code5.xml", "5", [&] { my->DoGetReward(); }},
        {kWrite, 4003, "mycountry_rootless.xml", "retry later!", [&] { my->DoGetReward(); }},
    };
    tapNode(my->GetSelectButton(0));
    frame(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.file);
        answer(c.path, c.cmd, c.file);
        // These counts are taken after the route is set and just before the send, so the
        // differences checked below belong to this case alone.
        const size_t tipsBefore = tips().size();
        const size_t sent = server.requestCount();
        const int silver = profile()->m_silver;
        c.send();
        settle();
        // Good replies to some of these commands set off further requests, such as the list reload
        // after a pack. A failed one must stop at the single request sent here.
        EXPECT_EQ(server.requestCount(), sent + 1) << "nothing further asked";
        EXPECT_EQ(tips().size(), tipsBefore + (c.tip.empty() ? 0 : 1));
        if (!c.tip.empty()) {
            EXPECT_EQ(lastTip(), c.tip);
        }
        EXPECT_EQ(my->GetMyOfficeIndex(), 2);
        EXPECT_EQ(my->GetDeclarations().size(), 2u);
        EXPECT_EQ(label("label_officailname%d", 1), "Ruzen");
        EXPECT_EQ(my->GetWarState(), Tab::E_NO_WAR);
        EXPECT_EQ(profile()->m_silver, silver);
        EXPECT_FALSE(hub->IsLoadingShown());
        EXPECT_TRUE(onHub<CRoundFightView>().empty());
        EXPECT_TRUE(onHub<CDialogShowBox>().empty());
        // Takes the failing file off this path and command before the next case. Cases that share
        // them put their own file in at the top of the loop.
        answer(c.path, c.cmd, "mycountry_war_none.xml");
    }
}

// Lets the first try of each request fail, presses Retry in the time-out dialog and checks that
// the reply is then applied once. The request count shows it: a pack makes one failed try, one
// retry and two follow-ups, four in all.
TEST_F(CMyCountryInfoTest, ATimedOutRequestIsRetriedWithNothingLostOrDoubled)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    tapNode(my->GetSelectButton(0));
    frame(2);
    const struct {
        const char* path;
        int cmd;
        const char* file;
        std::function<void()> send;
        size_t followUps;  // requests its reply sends
    } cases[] = {
        {kList, 7100, "mycountry_list.xml", [&] { my->LoadOfficalData(); }, 1},
        {kWar, 7200, "mycountry_war_none.xml", [&] { my->LoadWarInfo(); }, 0},
        {kWrite, 4002, "mycountry_compete_notake.xml", [&] { my->onClick(0); }, 2},
        {kWrite, 4001, "mycountry_declare.xml", [&] { my->onBtnDeclarationOfWar(nullptr, 0); }, 1},
        {kWrite, 4003, "mycountry_pack.xml", [&] { my->DoGetReward(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + std::string(" ") + std::to_string(c.cmd));
        // The extra 1 makes the first request fail. The call without it at the end of the loop
        // restores a route that answers at once.
        answer(c.path, c.cmd, c.file, 1);
        const size_t sent = server.requestCount();
        const int silver = profile()->m_silver;
        c.send();
        // The hub can hold a time-out dialog that is not on screen, so its parent is checked as
        // well as the pointer. The assertion must stop the test here, because the next line uses
        // the dialog.
        ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg() && hub->GetTimeOutDlg()->getParent(); }));
        hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
        // Waits for the expected number first and settles afterwards, so that a surplus request
        // has time to arrive and break the exact comparison.
        ASSERT_TRUE(until([&] { return server.requestCount() >= sent + 2 + c.followUps; }));
        settle();
        EXPECT_EQ(server.requestCount(), sent + 2 + c.followUps) << "one retry, each follow-up once";
        EXPECT_FALSE(hub->IsLoadingShown());
        EXPECT_EQ(my->GetMyOfficeIndex(), 2);
        EXPECT_EQ(my->GetDeclarations().size(), 2u);
        // Competing for an office pays 50 silver, the pack 500 and the other requests nothing. A
        // pack applied twice would show up as 1000.
        const int reward = c.cmd == 4002 ? 50 : (c.cmd == 4003 ? 500 : 0);
        EXPECT_EQ(profile()->m_silver, silver + reward) << "applied once";
        for (CDialogShowBox* box : onHub<CDialogShowBox>())
            box->removeFromParentAndCleanup(true);
        answer(c.path, c.cmd, c.file);
    }
}

TEST_F(CMyCountryInfoTest, AFightsEndRestartsTrackZero)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    // Empties the sound log of what opening the tab played, so the comparison below sees the
    // callback's own sounds and their order.
    sound->take();
    my->onMenuCallBack(nullptr);
    EXPECT_EQ(sound->take(), (std::vector<std::string>{"stop effects", "stop music", "music 0 looping"}));
}

}  // namespace
}  // namespace arenatest
