// The battle-team screen: what it sends on opening, its replies, its rows.
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CTeamCard.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CMyGroupCardView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "tests/Classes/scene/cards/CardScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace cardstest {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Each test starts from the shared set-up: four team positions, the cards of bag.xml, and the team
// of team.xml, in which slot 1 has no weapon. That empty weapon slot is what the reply tests
// watch, because change_weapon.xml fills it.
class GroupViewTest : public CardScreensTest {
protected:
    // A team screen holding a bag of the keys given.
    static CMyGroupView* withBag(const std::vector<std::pair<const char*, int>>& keys)
    {
        auto* screen = new CMyGroupView();
        auto* bag = new CUIMessger();
        for (const auto& key : keys)
            bag->AddData(key.first, key.second);
        // The screen gets the bag before this function drops its own reference; the other way
        // round, the release would end the bag's only reference. The screen goes on using it, and
        // one test below changes it through GetInitMessager.
        screen->SetInitMessager(bag);
        bag->release();
        return screen;
    }
    static CActiveTeamMgr* team() { return CPlayerDataMgr::s_instance->GetActiveTeam(); }
    // Taller content than the list: the row count of a larger team.
    void growTeam(int members)
    {
        // The profile's count and the manager's slots are set to the same size before team.xml is
        // applied again, so the reply fills a team that already has its new length.
        profile()->m_maxmembersize = members;
        team()->InitSize(members);
        applyTeam("team.xml");
    }
    int tipCount() const { return static_cast<int>(hub->GetShownTips().size()); }
};

TEST_F(GroupViewTest, WithoutABagItSendsTheTeamListOnlyWhenTheTeamIsMarkedForReload)
{
    team()->SetNeedReload(false);
    CMyGroupView* screen = openTeam();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(hub->IsLoadingShown());

    hub->ChangeToSub(E_DEFAULTMENU);
    seconds(1);
    team()->SetNeedReload(true);
    answer("/qx_r_ninjalist", 1200, "team.xml");
    screen = openTeam();
    ASSERT_NE(screen, nullptr);
    // Counted by path and not with requestCount, because the visit home in between sends requests
    // of its own.
    const auto lists = requestsTo("/qx_r_ninjalist");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(ownFields(lists[0]), (Fields{{"Cmd", "1200"}}));
    EXPECT_FALSE(hub->IsLoadingShown()) << "closed by the reply";
    EXPECT_TRUE(team()->GetNeedReload()) << "the screen never clears the mark";
}

TEST_F(GroupViewTest, TheOverlayStaysUpUntilTheTeamListAnswersAndTheOffsetSurvivesTheReload)
{
    growTeam(8);
    team()->SetNeedReload(true);
    // The route is built here because the fixture's answer passes on only the path, the Cmd and
    // the file names, and this test needs the reply to be late enough for the overlay to be seen.
    server.addRoute(gxtest::FakeRoute("/qx_r_ninjalist", 1200, "team.xml", 200, 300));
    CMyGroupView* screen = withBag({{"from", E_UPGRADEVIEW}, {"offsetx", 0}, {"offsety", -1200}});
    // openTeam would not do here: it waits until the server is idle, and by then the reply has
    // closed the overlay.
    hub->ChangeToSub(screen, E_GAMEGROUPVIEW);
    ASSERT_TRUE(until([&] { return server.requestCount() == 1; }));
    EXPECT_TRUE(hub->IsLoadingShown()) << "up while the team list is away";
    EXPECT_EQ(screen->GetOffsetY(), -1200);
    ASSERT_TRUE(untilIdle());
    frame(2);
    EXPECT_FALSE(hub->IsLoadingShown());
    EXPECT_EQ(screen->GetOffsetY(), -1200) << "kept across the reload";
}

// The reload mark is set on purpose. A plain opening would send Cmd 1200 with it, so a count of
// zero shows that coming back from the picker with select -1 takes precedence over the mark.
TEST_F(GroupViewTest, BackFromThePickerWithoutAChoiceSendsNothingAndRestoresTheOffset)
{
    growTeam(8);
    team()->SetNeedReload(true);
    CMyGroupView* screen =
        openTeam(withBag({{"from", E_GAMEOBJLISTVIEW}, {"select", -1}, {"offsetx", 0}, {"offsety", -900}}));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(server.requestCount(), 0u) << "no change and no reload on this visit";
    EXPECT_FALSE(hub->IsLoadingShown());
    EXPECT_EQ(screen->GetOffsetY(), -900);
}

// The bag counts rows from 0 and the request counts positions from 1: Seq 1 in the bag goes out as
// Seq=2, and the weapon of the reply is then found in slot(1). An oldid of 0 goes with a position
// that holds no weapon yet.
TEST_F(GroupViewTest, AChoiceFromThePickerBecomesTheTeamChange)
{
    answer("/qx_w_ninjalist", 2301, "change_weapon.xml");
    CMyGroupView* screen = openTeam(withBag(
        {{"from", E_GAMEOBJLISTVIEW}, {"select", 2002}, {"cmd", 2301}, {"Seq", 1}, {"oldid", 0}, {"eqiuptype", 0}}));
    ASSERT_NE(screen, nullptr);
    const auto changes = requestsTo("/qx_w_ninjalist");
    ASSERT_EQ(changes.size(), 1u);
    const std::string& body = changes[0].body;
    // rfind with a start of 0 can match only at the very beginning, so this tests a prefix.
    // Comparing the tail as well shows that nothing follows NewID.
    EXPECT_EQ(body.rfind("Uid=10042&Session=s-1&", 0), 0u) << body;
    const std::string own = "&Cmd=2301&Seq=2&OldID=0&NewID=2002";
    ASSERT_GE(body.size(), own.size());
    EXPECT_EQ(body.substr(body.size() - own.size()), own) << "the common fields, then Cmd, Seq, OldID, NewID";
    EXPECT_FALSE(hub->IsLoadingShown());
    ASSERT_NE(slot(1)->GetCard(e_team_weapon), nullptr) << "the reply's team applied";
    EXPECT_EQ(slot(1)->GetCard(e_team_weapon)->GetGUID(), 2002);
}

// Row 0 must not be taken for a missing row: it goes out as Seq 1. The reply file is only a
// well-formed answer here, as the test looks at the request alone.
TEST_F(GroupViewTest, RowZeroSendsSeqOne)
{
    answer("/qx_w_ninjalist", 2300, "change_weapon.xml");
    openTeam(withBag({{"from", E_GAMEOBJLISTVIEW}, {"select", 1003}, {"cmd", 2300}, {"Seq", 0}, {"oldid", 1001}}));
    const auto changes = requestsTo("/qx_w_ninjalist");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(ownFields(changes[0]), (Fields{{"Cmd", "2300"}, {"Seq", "1"}, {"OldID", "1001"}, {"NewID", "1003"}}));
}

TEST_F(GroupViewTest, BackFromUpgradeOrStrengthRestoresTheOffsetWithoutAChange)
{
    growTeam(8);
    team()->SetNeedReload(false);
    // E_TOWERVIEW is the counter-example. Its bag carries the same offset of -700, but the list
    // opens at its minimum offset all the same, so an offset in the bag is not enough without one
    // of the other two origins.
    for (int from : {E_UPGRADEVIEW, E_STRENGTHVIEW, E_TOWERVIEW}) {
        SCOPED_TRACE(from);
        CMyGroupView* screen = openTeam(withBag({{"from", from}, {"offsetx", 0}, {"offsety", -700}}));
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(requestsTo("/qx_w_ninjalist").empty());
        EXPECT_TRUE(requestsTo("/qx_r_ninjalist").empty());
        const int top = static_cast<int>(screen->GetTable()->minContainerOffset().y);
        EXPECT_EQ(screen->GetOffsetY(), from == E_TOWERVIEW ? top : -700);
        // Going home between the cases makes the next openTeam install a new screen, so no offset
        // is carried over from the last one.
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(GroupViewTest, RepliesToTheTeamChange)
{
    const struct {
        const char* file;
        int tip;  // the hub's tip; -1 none
        bool applied;
    } cases[] = {
        {"change_refused.xml", 37, false},
        {"change_hugecode.xml", 0, false},  // no such 32-bit number: string 0
        {"change_noteam.xml", -1, false},
        {"noroot.xml", CShowTipView::kUnreadableReplyId, false},
        {"truncated.xml", CShowTipView::kUnreadableReplyId, false},
        {"change_weapon.xml", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Puts back a team without a weapon in slot 1, so that the check on c.applied reads the
        // effect of this case's reply alone.
        applyTeam("team.xml");
        answer("/qx_w_ninjalist", 2301, c.file);
        // The hub's list of tips keeps growing from case to case, so a new tip shows only as a
        // higher count than before the opening.
        const int tipsBefore = tipCount();
        openTeam(withBag({{"from", E_GAMEOBJLISTVIEW}, {"select", 2002}, {"cmd", 2301}, {"Seq", 1}}));
        EXPECT_FALSE(hub->IsLoadingShown());
        EXPECT_EQ(tipCount() > tipsBefore, c.tip >= 0);
        // The EXPECT above does not stop the test, so the count is tested again before back()
        // reads a list that may be empty.
        if (c.tip >= 0 && tipCount() > tipsBefore) {
            EXPECT_EQ(hub->GetShownTips().back().code, c.tip);
        }
        EXPECT_EQ(slot(1)->GetCard(e_team_weapon) != nullptr, c.applied);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

// The screen compares the reply with the cmd its bag holds when the reply arrives, not with the
// one it sent. The bag therefore has to change after the request is out and before the answer is
// handled.
TEST_F(GroupViewTest, ACmdTheBagDoesNotNameShowsStringZero)
{
    answer("/qx_w_ninjalist", 2301, "change_weapon.xml");
    auto* screen = withBag({{"from", E_GAMEOBJLISTVIEW}, {"select", 2002}, {"cmd", 2301}, {"Seq", 1}});
    // Installed directly, since openTeam returns only after the reply has been handled and would
    // leave no moment to change the bag.
    hub->ChangeToSub(screen, E_GAMEGROUPVIEW);
    ASSERT_TRUE(until([&] { return server.requestCount() == 1; }));
    screen->GetInitMessager()->AddData("cmd", 2302);  // the bag now names another slot
    ASSERT_TRUE(untilIdle());
    frame(2);
    ASSERT_FALSE(hub->GetShownTips().empty());
    EXPECT_EQ(hub->GetShownTips().back().code, 0);
    EXPECT_EQ(slot(1)->GetCard(e_team_weapon), nullptr) << "the model is not touched";
}

TEST_F(GroupViewTest, RepliesToTheTeamList)
{
    // A message can appear in two places: a refusal's own text is a child of the screen under
    // kTipTag, while an unreadable reply adds a numbered tip to the hub. Each case names both, so
    // a tip in the wrong place fails too.
    const struct {
        const char* file;
        bool serverTip;  // the reply's own message on the screen
        int hubTip;      // -1 none
        bool applied;
    } cases[] = {
        {"team_refused.xml", true, -1, false},
        {"noroot.xml", false, CShowTipView::kUnreadableReplyId, false},
        {"truncated.xml", false, CShowTipView::kUnreadableReplyId, false},
        {"change_weapon.xml", false, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        applyTeam("team.xml");
        // Without the mark the screen would send no list request and the case's reply would never
        // be asked for.
        team()->SetNeedReload(true);
        answer("/qx_r_ninjalist", 1200, c.file);
        const int tipsBefore = tipCount();
        CMyGroupView* screen = openTeam();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(hub->IsLoadingShown());
        auto* tip = dynamic_cast<CShowTipView*>(screen->getChildByTag(CMyGroupView::kTipTag));
        EXPECT_EQ(tip != nullptr, c.serverTip);
        if (tip) {
            EXPECT_EQ(tip->GetText(), "The team rests until the next hour.");
        }
        EXPECT_EQ(tipCount() > tipsBefore, c.hubTip >= 0);
        if (c.hubTip >= 0 && tipCount() > tipsBefore) {
            EXPECT_EQ(hub->GetShownTips().back().code, c.hubTip);
        }
        EXPECT_EQ(slot(1)->GetCard(e_team_weapon) != nullptr, c.applied);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(GroupViewTest, AFailedTeamListIsRetriedFromTheTimeOutDialogAndAnswersHere)
{
    applyTeam("team.xml");
    team()->SetNeedReload(true);
    gxtest::FakeRoute route("/qx_r_ninjalist", 1200, "change_weapon.xml");
    // The first request fails and the second is answered, so the weapon can only come from the
    // retry.
    route.failOn = 1;
    server.addRoute(route);
    CMyGroupView* screen = openTeam();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg() != nullptr; }));
    EXPECT_EQ(slot(1)->GetCard(e_team_weapon), nullptr);
    hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
    // Two requests in all: the one that failed and its retry.
    ASSERT_TRUE(untilReplied(2));
    frame(2);
    EXPECT_NE(slot(1)->GetCard(e_team_weapon), nullptr) << "the retried reply reached the screen";
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(GroupViewTest, FourMembersMakeFiveRowsTheLastShowingTheNextPosition)
{
    team()->SetNeedReload(false);
    CMyGroupView* screen = openTeam();
    ASSERT_NE(screen, nullptr);
    // Row 0 to row 3 are the members and row 4 is the extra one for the next position, which makes
    // five.
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->GetTable()), 5u);
    // The table has cells only for rows in or near its view, and teamRow gives null for the
    // others, so the list is scrolled to its far end and drawn once before row 4 is read.
    screen->GetTable()->setContentOffset(screen->GetTable()->maxContainerOffset(), false);
    frame();
    CMyGroupCardView* last = teamRow(screen, 4);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->getNode("layer_tip")->isVisible());
    EXPECT_FALSE(last->getNode("layer_ninja")->isVisible());
    EXPECT_EQ(textOf(last->getNode("label_param1")),
              "Opens at level 25.\nA ninja placed here\nfights in every battle\nof your team.\n");
}

// The row count is the member count held between 0 and kMaxSlots, plus one: -3 counts as 0 and
// gives 1 row, and 2000000000 counts as kMaxSlots and gives kMaxSlots + 1. Only the profile is
// changed, not the size of the manager's team.
TEST_F(GroupViewTest, ANegativeOrHugeMemberCountStaysWithinATeam)
{
    const struct {
        int members;
        unsigned rows;
    } cases[] = {{-3, 1}, {0, 1}, {2000000000, CActiveTeamMgr::kMaxSlots + 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        profile()->m_maxmembersize = c.members;
        team()->SetNeedReload(false);
        CMyGroupView* screen = openTeam();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->numberOfCellsInTableView(screen->GetTable()), c.rows);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
}

TEST_F(GroupViewTest, AVisitHomeKeepsTheBattleTeam)
{
    team()->SetNeedReload(false);
    ASSERT_NE(openTeam(), nullptr);
    // Read before leaving, so the wait below ends on the request of this visit home and not on an
    // earlier one.
    const size_t before = requestsTo("/qx_r_mainpage").size();
    hub->ChangeToSub(E_DEFAULTMENU);
    ASSERT_TRUE(until([&] { return requestsTo("/qx_r_mainpage").size() == before + 1; }));
    ASSERT_TRUE(untilIdle());
    frame(2);
    ASSERT_NE(slot(0), nullptr);
    EXPECT_TRUE(slot(0)->HasNinja()) << "the home screen's reload updates the profile, keeping the team";
    CMyGroupView* screen = openTeam();
    ASSERT_NE(screen, nullptr);
    CMyGroupCardView* first = teamRow(screen, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(first->getNode("label_ninjaname")), "Tekari");
}

TEST_F(GroupViewTest, BackGoesHome)
{
    team()->SetNeedReload(false);
    CMyGroupView* screen = openTeam();
    ASSERT_NE(screen, nullptr);
    tapNode(screen->getNode("ctrl_back"));
    // The switch takes some frames after the tap, so the menu type is read only after they have
    // run.
    frame(40);
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU);
}

}  // namespace
}  // namespace cardstest
