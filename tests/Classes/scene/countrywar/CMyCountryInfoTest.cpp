// The my-country tab: its offices, the competitions for them, the war
// state, the target and the declaration.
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

TEST_F(CMyCountryInfoTest, TheOfficeListFillsTheOfficesAndAsksForTheWarState)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    const std::vector<std::string> log = serverLog();
    ASSERT_GE(log.size(), 2u);
    // The war state is asked for after the office list, so these two are the last entries of the
    // log, in this order.
    EXPECT_EQ(log[log.size() - 2], "/qx_r_country 7100");
    EXPECT_EQ(log.back(), "/qx_r_war 7200");
    const gxtest::RecordedRequest list = requestsTo(kList).front();
    ASSERT_GE(list.fields.size(), 2u);
    EXPECT_EQ(list.fields[0], (std::pair<std::string, std::string>("Cmd", "7100")));
    EXPECT_EQ(list.fields[1], (std::pair<std::string, std::string>("Country", "0")));
    EXPECT_EQ(requestsTo(kWar).front().fields.front().second, "7200");

    // Office 4 has no holder's name in the reply, so its label falls back to menu text 82.
    const char* nicks[] = {"Ruzen", "Ibarou", "Nomae", nullptr, "Kesu", "Fusake", "Miroe"};
    for (int n = 1; n <= Tab::kOffices; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(label("label_officailname%d", n), nicks[n - 1] ? nicks[n - 1] : menu(82));
        // Offices are indexed from 0 while their ids and labels count from 1: index 4 is office 5,
        // shown in label_officailname5.
        EXPECT_EQ(my->GetOffice(n - 1).id, n);
        // The pack time shows at the player's own office and nowhere else, here office 3 with
        // index 2.
        EXPECT_EQ(shown("label_pack_resttime%d", n), n == 3);
    }
    // An empty uid is stored as "0", so it cannot match a player whose own uid is empty.
    EXPECT_EQ(my->GetOffice(4).uid, "0") << "an empty uid";
    EXPECT_EQ(my->GetOffice(3).uid, "204");
    EXPECT_EQ(my->GetMyOfficeIndex(), 2);
    EXPECT_EQ(label("label_pack_resttime%d", 3), "00:00:05");
    ASSERT_EQ(my->GetDeclarations().size(), 2u);
    EXPECT_EQ(my->GetDeclarations()[1].from, 3);
    EXPECT_EQ(my->GetDeclarations()[1].to, 4);
    EXPECT_EQ(my->GetEnemyCountry(), 2);
    // The player's country is 0, so the other four are 1 to 4.
    EXPECT_EQ(my->GetOtherCountries(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(my->GetWarClock(), 72000);
    EXPECT_EQ(my->GetWarState(), Tab::E_NO_WAR);
    EXPECT_EQ(textOf(my->getNode("label_warinfotip")), menu(83));
    EXPECT_TRUE(my->getNode("label_warinfotip")->isVisible());
    // Without a war the button to enter it is disabled, which is why a later test calls its
    // handler directly.
    EXPECT_FALSE(dynamic_cast<gx::extension::GXControlButton*>(my->getNode("button_enter_war"))->isEnabled());
    EXPECT_FALSE(hub->IsLoadingShown());
    EXPECT_TRUE(tips().empty());
}

TEST_F(CMyCountryInfoTest, TheCountdownFollowsThePlayersPlaceInTheReply)
{
    // The index comes from the office's place in the reply. A time of 5 seconds is down to 3 after
    // two ticks, a time already used up stays at 0, and the tenth place keeps its 30 because no
    // office label belongs to it.
    const struct {
        const char* list;
        int index;       // the player's office index
        int restAfter2;  // the pack time two seconds later
    } cases[] = {
        {"mycountry_list.xml", 2, 3},
        {"mycountry_list_outoforder.xml", 5, 0},
        {"mycountry_list_tenth.xml", 9, 30},
        {"mycountry_list_nooffice.xml", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Tab* my = open(c.list);
        ASSERT_NE(my, nullptr);
        EXPECT_EQ(my->GetMyOfficeIndex(), c.index);
        // Index 2 means label 3. For -1 and 9 the sum is 0 and 10, outside the loop's 1 to 7, so
        // no label may show.
        for (int n = 1; n <= Tab::kOffices; ++n)
            EXPECT_EQ(shown("label_pack_resttime%d", n), n == c.index + 1) << n;
        // Slightly more than two seconds, so that the second tick has surely run.
        seconds(2.05f);
        EXPECT_EQ(my->GetPackRestTime(), c.restAfter2) << "a place past the seven counts nothing down";
        // Leaves the tab, so that the next case starts with a new one and carries over no time or
        // office from this one.
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(CMyCountryInfoTest, ANewListForgetsTheOldDeclarationsAndALostOffice)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    answer(kList, 7100, "mycountry_list_nooffice.xml");
    hub->ShowLoadingDlg();
    // Loads into the same tab object, unlike opening it again, so leftovers of the first list
    // would show here.
    my->LoadOfficalData();
    settle();
    EXPECT_TRUE(my->GetDeclarations().empty()) << "no decllist: none";
    EXPECT_EQ(my->GetMyOfficeIndex(), -1);
    // The time of 5 seconds remains from the first list. Only the second look, two seconds later,
    // tells a stopped countdown from one that has not ticked yet.
    const int rest = my->GetPackRestTime();
    EXPECT_EQ(rest, 5) << "no pack element keeps the time";
    seconds(2.05f);
    EXPECT_EQ(my->GetPackRestTime(), rest) << "the lost office's countdown stopped";
    for (int n = 1; n <= Tab::kOffices; ++n)
        EXPECT_FALSE(shown("label_pack_resttime%d", n)) << n;
}

TEST_F(CMyCountryInfoTest, TheFirstTickAtNoTimeLeftOpensThePack)
{
    // A time below zero counts as none left: the countdown ends all the same.
    for (const char* list : {"mycountry_list_outoforder.xml", "mycountry_list_negative.xml"}) {
        SCOPED_TRACE(list);
        Tab* my = open(list);
        ASSERT_NE(my, nullptr);
        // Button index 5 and label 6 belong to the same office.
        gx::extension::GXControlButton* pack = my->GetRewardButton(5);
        ASSERT_NE(pack, nullptr);
        EXPECT_TRUE(shown("label_pack_resttime%d", 6));
        const int rest = my->GetPackRestTime();
        // Disabled by hand, so that finding it enabled afterwards can only be the work of the
        // tick.
        pack->setEnabled(false);
        seconds(1.05f);
        EXPECT_TRUE(pack->isEnabled());
        EXPECT_FALSE(shown("label_pack_resttime%d", 6));
        // The tick that ends the countdown leaves the time as it was loaded; a negative one is not
        // raised to 0.
        EXPECT_EQ(my->GetPackRestTime(), rest) << "nothing counted";
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(CMyCountryInfoTest, WithoutASessionNothingIsSent)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    // Cleared after the tab has opened, since its own requests need the session. From here on each
    // call below has to stop before sending.
    CNetUser::s_instance->SetSessionID("");
    const size_t sent = server.requestCount();
    my->LoadOfficalData();
    my->LoadWarInfo();
    my->onClick(0);
    my->DoGetReward();
    // The player holds office 3 in this list and now has a target too, so the declaration passes
    // those checks and it is the missing session that stops it.
    tapNode(my->GetSelectButton(0));
    frame(2);
    my->onBtnDeclarationOfWar(nullptr, 0);
    settle();
    EXPECT_EQ(server.requestCount(), sent);
    // A loading dialog opened for a request that is never sent would have no reply to close it.
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(CMyCountryInfoTest, BeforeTheListNobodyHoldsAnOffice)
{
    // A player without a user id holds none of the offices that are not loaded yet.
    profile()->m_uid.clear();
    auto* my = new Tab();
    // Builds the nodes without putting the tab on the hub, so no office list is asked for and the
    // offices keep their initial values.
    my->InitUI();
    my->onBtnDeclarationOfWar(nullptr, 0);
    EXPECT_EQ(lastTip(), menu(91));
    my->Competition(0);
    // Tip 88 refuses the player's own office. With an empty uid on the player's side, an office
    // not yet loaded must not count as a match, so the cost dialog opens as for any other office.
    EXPECT_NE(dialog<CVieCostDlg>(), nullptr) << "no tip 88";
    my->GetReward(0);
    COfficialPackDialogView* pack = dialog<COfficialPackDialogView>();
    ASSERT_NE(pack, nullptr);
    pack->onGet(nullptr, 0);
    EXPECT_EQ(lastTip(), uifile::MenuString(COfficialPackDialogView::kNotYetText, 256)) << "not the player's pack";
    closeDialogs();
    // The tab never had a parent, so this gives up the test's own reference. The dialogs it opened
    // are closed first.
    my->release();
}

TEST_F(CMyCountryInfoTest, ThePackCountsDownOnceASecond)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    seconds(1.05f);
    EXPECT_EQ(label("label_pack_resttime%d", 3), "00:00:04");
    // Now 5.05 seconds in: the fifth tick has brought the time to 0, but the label is still there.
    // It takes a sixth tick, which finds nothing left, to hide it.
    seconds(4.0f);
    EXPECT_EQ(label("label_pack_resttime%d", 3), "00:00:00");
    EXPECT_TRUE(shown("label_pack_resttime%d", 3));
    seconds(1.0f);
    EXPECT_FALSE(shown("label_pack_resttime%d", 3));
}

TEST_F(CMyCountryInfoTest, CompetingForTheOwnOfficeIsRefused)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    // Drops the sounds of opening the tab, so the next take holds the tap alone.
    sound->take();
    tapNode(my->GetCompeteButton(2));
    frame(2);
    EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
    EXPECT_EQ(lastTip(), menu(88));
    EXPECT_EQ(dialog<CVieCostDlg>(), nullptr);
    // The office at index 4 belongs to someone else, so the same tap leads to the price question.
    tapNode(my->GetCompeteButton(4));
    frame(2);
    CVieCostDlg* cost = dialog<CVieCostDlg>();
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(textOf(cost->GetNode("labelDescription")), "Spend 100 gold to compete for this office?");
}

TEST_F(CMyCountryInfoTest, EachOfficeHasItsPrice)
{
    Tab* my = open("mycountry_list_nooffice.xml");
    ASSERT_NE(my, nullptr);
    // By office index: 0 costs 500, 1 and 2 cost 300, and 3 to 6 cost 100.
    const int prices[Tab::kOffices] = {500, 300, 300, 100, 100, 100, 100};  // settings 11, 12 and 13
    for (int i = 0; i < Tab::kOffices; ++i) {
        SCOPED_TRACE(i);
        tapNode(my->GetCompeteButton(i));
        frame(2);
        CVieCostDlg* cost = dialog<CVieCostDlg>();
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(my->GetCompetitionCost(), prices[i]);
        // The index is kept from the tap until the player confirms, as the request is sent from
        // the dialog's answer and has to name the office.
        EXPECT_EQ(my->GetCompetedIndex(), i);
        EXPECT_EQ(cost->GetText(), "Spend " + std::to_string(prices[i]) + " gold to compete for this office?");
        // Closed before the next tap, so that the lookup in the next pass cannot find this dialog
        // again.
        closeDialogs();
    }
}

TEST_F(CMyCountryInfoTest, ConfirmedCompetitionsChangeTheOfficeOrPresentTheFight)
{
    // All three replies pay silver, whether or not the office changes hands: 200, 100 and 50.
    const struct {
        const char* reply;
        bool taken;   // the office changes hands at once
        bool replay;  // the fight is presented
        int silver;
    } cases[] = {
        {"mycountry_compete_direct.xml", true, false, 200},
        {"mycountry_compete_fought.xml", false, true, 100},
        {"mycountry_compete_notake.xml", false, false, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Tab* my = open("mycountry_list_nooffice.xml");
        ASSERT_NE(my, nullptr);
        // The reload is refused, so the office stays as the reply left it.
        answer(kList, 7100, "mycountry_code5.xml");
        answer(kWrite, 4002, c.reply);
        tapNode(my->GetCompeteButton(4));
        frame(2);
        CVieCostDlg* cost = dialog<CVieCostDlg>();
        ASSERT_NE(cost, nullptr);
        const size_t lists = requestsTo(kList).size();
        const int silver = profile()->m_silver;
        const std::vector<std::string> before = tips();
        // The tips pile up over the cases, so tip 138 is counted before and after and the
        // difference belongs to this case.
        const auto taken = std::count(before.begin(), before.end(), menu(138));
        tapNode(cost->GetNode("leftButton"));
        frame(2);
        EXPECT_EQ(dialog<CVieCostDlg>(), nullptr);
        // The list is asked for again after each of the three replies, also when nothing was
        // taken, so its request marks the end of the exchange.
        ASSERT_TRUE(until([&] { return requestsTo(kList).size() > lists; }));
        settle();
        const gxtest::RecordedRequest compete = requestsTo(kWrite).back();
        ASSERT_GE(compete.fields.size(), 2u);
        EXPECT_EQ(compete.fields[0].second, "4002");
        // The request carries the office's id, not its index: index 4 is sent as "5".
        EXPECT_EQ(compete.fields[1], (std::pair<std::string, std::string>("Offical", "5")));
        // After a direct take the office shows the player's uid and name without waiting for a
        // list. Otherwise the former holder stays, also while the fight is being presented.
        EXPECT_EQ(my->GetOffice(4).uid, c.taken ? "10042" : "305");
        EXPECT_EQ(label("label_officailname%d", 5), c.taken ? "Nomae" : "Holder5");
        const std::vector<std::string> shownTips = tips();
        EXPECT_EQ(std::count(shownTips.begin(), shownTips.end(), menu(138)) - taken, c.taken ? 1 : 0);
        EXPECT_EQ(onHub<CRoundFightView>().size(), c.replay ? 1u : 0u);
        if (c.replay) {
            EXPECT_EQ(onHub<CRoundFightView>()[0]->getZOrder(), 4);
        }
        EXPECT_EQ(profile()->m_silver, silver + c.silver);
        EXPECT_FALSE(hub->IsLoadingShown());
        for (CRoundFightView* replay : onHub<CRoundFightView>())
            replay->removeFromParentAndCleanup(true);
        // The replay was removed by hand and did not run to its end, so the fight flag is reset by
        // hand as well.
        hub->SetInFight(false);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        // Puts the working list back for the next case, since the refusing answer set above would
        // otherwise meet its open().
        answer(kList, 7100, "mycountry_list_nooffice.xml");
    }
}

TEST_F(CMyCountryInfoTest, TheCostDialogsOtherButtonsOnlyClose)
{
    Tab* my = open("mycountry_list_nooffice.xml");
    ASSERT_NE(my, nullptr);
    for (const char* button : {"rightButton", "closeButton"}) {
        SCOPED_TRACE(button);
        tapNode(my->GetCompeteButton(0));
        frame(2);
        CVieCostDlg* cost = dialog<CVieCostDlg>();
        ASSERT_NE(cost, nullptr);
        const size_t sent = server.requestCount();
        sound->take();
        tapNode(cost->GetNode(button));
        frame(2);
        EXPECT_EQ(sound->take(), std::vector<std::string>{"effect 1"});
        EXPECT_EQ(dialog<CVieCostDlg>(), nullptr);
        EXPECT_EQ(server.requestCount(), sent);
    }
    // A dialog that nobody listens to: its confirm button must still close it, with no one to
    // report to.
    auto* bare = new CVieCostDlg();
    bare->SetText("Nothing to confirm");
    bare->init();
    hub->AddDialog(bare, 3);
    bare->release();
    tapNode(bare->GetNode("leftButton"));
    frame(2);
    EXPECT_EQ(dialog<CVieCostDlg>(), nullptr) << "closed without a delegate";
    const size_t before = server.requestCount();
    // The number tells which answer was given. 0 confirms and sends the request, while 1 must
    // neither send nor leave a loading dialog.
    my->onClick(1);
    frame(2);
    EXPECT_EQ(server.requestCount(), before) << "only 0 sends";
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(CMyCountryInfoTest, TheWarTipFollowsTheWarState)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    const std::string water = CProfileData::GetRealCountryName(2);
    // States are 0 for no war, 1 for one announced and 2 for one running; the button is enabled in
    // 1 and 2. State 1 has two texts, 87 and 86, followed by time and enemy. The time is not
    // padded, so it reads "20:0". The opening case comes twice to show that the tip returns after
    // a spell without war.
    const struct {
        const char* file;
        int state;
        std::string tip;
    } cases[] = {
        {"mycountry_war_opens.xml", 1, menu(87) + " 20:0 " + water},
        {"mycountry_war_starts.xml", 1, menu(86) + " 20:0 " + water},
        {"mycountry_war_running.xml", 2, menu(85)},
        {"mycountry_war_none.xml", 0, menu(83)},
        {"mycountry_war_opens.xml", 1, menu(87) + " 20:0 " + water},
        {"mycountry_war_nopreview.xml", 0, menu(83)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        useWar(c.file);
        EXPECT_EQ(my->GetWarState(), c.state);
        EXPECT_EQ(textOf(my->getNode("label_warinfotip")), c.tip);
        EXPECT_EQ(dynamic_cast<gx::extension::GXControlButton*>(my->getNode("button_enter_war"))->isEnabled(),
                  c.state != 0);
    }
    // The last reply has no preview. The state and the tip fall back to no war, but the number
    // read earlier is left as it was.
    EXPECT_EQ(my->GetWarRestTime(), 80000) << "a missing preview keeps the rest time";
    // Eight bytes hold seven characters and the closing zero, hence the comparison with the first
    // seven of the text.
    char small[8];
    useWar("mycountry_war_opens.xml");
    my->ReadDeclareTip(small, sizeof small);
    EXPECT_EQ(std::string(small), menu(87).substr(0, 7)) << "bounded by the buffer";
}

TEST_F(CMyCountryInfoTest, ChoosingATarget)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    // A frame name ending in 2 is the unselected look and one ending in 1 the selected look, so at
    // first no target is chosen.
    for (int i = 1; i <= Tab::kTargets; ++i)
        EXPECT_TRUE(showsFrame(i, "cw_button_" + CProfileData::GetCountryLayoutName(i) + "2")) << i;
    tapNode(my->GetSelectButton(0));
    frame(2);
    // Select buttons count from 0 and countries from 1, as 0 is the player's own. Button 0
    // therefore means country 1.
    EXPECT_EQ(my->GetTarget(), 1);
    EXPECT_TRUE(showsFrame(1, "cw_button_Mine1"));
    EXPECT_TRUE(showsFrame(2, "cw_button_Water2"));
    // Water, Fire and Earth take part in a declaration already: refused, the old target stays.
    for (int button : {1, 2, 3}) {
        tapNode(my->GetSelectButton(button));
        frame(2);
        EXPECT_EQ(lastTip(), menu(90));
        EXPECT_EQ(my->GetTarget(), 1);
        EXPECT_TRUE(showsFrame(1, "cw_button_Mine1"));
        // The refused button must keep its unselected look; with button 1 that is country 2,
        // Water.
        EXPECT_TRUE(showsFrame(button + 1, "cw_button_" + CProfileData::GetCountryLayoutName(button + 1) + "2"));
    }
}

TEST_F(CMyCountryInfoTest, ChoosingATargetDuringAWarIsRefused)
{
    // The player holds no office here, yet the tip is 89: choosing a target is refused because of
    // the war.
    Tab* my = open("mycountry_list_nooffice.xml");
    ASSERT_NE(my, nullptr);
    for (const char* war : {"mycountry_war_opens.xml", "mycountry_war_running.xml"}) {
        SCOPED_TRACE(war);
        useWar(war);
        tapNode(my->GetSelectButton(0));
        frame(2);
        EXPECT_EQ(lastTip(), menu(89));
        // -1 stands for no target, so the refused tap has left nothing behind.
        EXPECT_EQ(my->GetTarget(), -1);
    }
    useWar("mycountry_war_none.xml");
    // Called without a sender, so there is no button to read a country from and the handler
    // answers with the tip for a missing target.
    my->onBtnSelectForWar(nullptr, 0);
    EXPECT_EQ(lastTip(), menu(99)) << "no button, no target";
}

TEST_F(CMyCountryInfoTest, DeclaringWarAsksForAnOfficeAndATarget)
{
    // The rows pin down the order of the checks. With a war on and no target the war tip 89 wins,
    // and with neither office nor target the office tip 91 wins over the target tip 99.
    const struct {
        const char* list;
        const char* war;
        int target;  // the target button tapped first (from 0), -1 none
        std::string tip;
    } cases[] = {
        {"mycountry_list.xml", "mycountry_war_opens.xml", -1, menu(89)},
        {"mycountry_list.xml", "mycountry_war_running.xml", -1, menu(89)},
        {"mycountry_list_nooffice.xml", "mycountry_war_none.xml", -1, menu(91)},
        {"mycountry_list_nooffice.xml", "mycountry_war_none.xml", 0, menu(91)},
        {"mycountry_list.xml", "mycountry_war_none.xml", -1, menu(99)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.war);
        Tab* my = open(c.list);
        ASSERT_NE(my, nullptr);
        if (c.target >= 0) {
            // Tapped before the war reply is loaded, while the tab is still in its opening state
            // of no war, as a war would refuse the choice.
            tapNode(my->GetSelectButton(c.target));
            frame(2);
        }
        useWar(c.war);
        const size_t sent = requestsTo(kWrite).size();
        tapNode(my->getNode("button_declare_war"));
        frame(2);
        EXPECT_EQ(lastTip(), c.tip);
        // Whatever the reason for the refusal, it is found on the client and no declaration is
        // sent.
        EXPECT_EQ(requestsTo(kWrite).size(), sent);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(CMyCountryInfoTest, ADeclarationIsSentAndTheWarStateAskedAgain)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    tapNode(my->GetSelectButton(0));
    frame(2);
    answer(kWrite, 4001, "mycountry_declare.xml");
    // Set before the tap, because the war state is asked for again as soon as the declaration has
    // been accepted.
    answer(kWar, 7200, "mycountry_war_opens.xml");
    const size_t wars = requestsTo(kWar).size();
    tapNode(my->getNode("button_declare_war"));
    frame(2);
    // Two frames after the tap the loading dialog is up. It has to be gone again once the war
    // state has arrived.
    EXPECT_TRUE(hub->IsLoadingShown());
    ASSERT_TRUE(until([&] { return requestsTo(kWar).size() > wars; }));
    settle();
    const gxtest::RecordedRequest declare = requestsTo(kWrite).back();
    ASSERT_GE(declare.fields.size(), 2u);
    EXPECT_EQ(declare.fields[0].second, "4001");
    // The target is sent as the country's id: button 0 was tapped, so To is 1.
    EXPECT_EQ(declare.fields[1], (std::pair<std::string, std::string>("To", "1")));
    const std::vector<std::string> shownTips = tips();
    // Looked for among all tips and not just the last one, so a tip that follows it does no harm.
    EXPECT_NE(std::find(shownTips.begin(), shownTips.end(), "War is declared!"), shownTips.end());
    // On opening the enemy was country 2, from the list. The declaration makes it the chosen
    // target, and the war tip names the same country.
    EXPECT_EQ(my->GetEnemyCountry(), 1);
    EXPECT_EQ(textOf(my->getNode("label_warinfotip")), menu(87) + " 20:0 " + CProfileData::GetRealCountryName(1));
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(CMyCountryInfoTest, EnteringTheWarNeedsAnOpenWar)
{
    Tab* my = open("mycountry_list.xml");
    ASSERT_NE(my, nullptr);
    // The button is disabled without a war and a tap would not get through, so the handler is
    // called directly.
    my->onEnterWar(nullptr, 0);
    EXPECT_EQ(lastTip(), menu(98));
    // This local hides the fixture's frame(), which is why that one is called through this->
    // further down.
    auto* frame = dynamic_cast<CWarDefaultView*>(hub->GetCurrentSubMenu());
    EXPECT_EQ(frame->GetCurrentTab(), CWarDefaultView::E_MYCOUNTRY);
    useWar("mycountry_war_running.xml");
    tapNode(my->getNode("button_enter_war"));
    this->frame(2);
    // Entering the war moves the surrounding frame to its war tab; in the refused try it stayed on
    // the my-country tab.
    EXPECT_EQ(frame->GetCurrentTab(), CWarDefaultView::E_COUNTRYWAR);
}

}  // namespace
}  // namespace arenatest
