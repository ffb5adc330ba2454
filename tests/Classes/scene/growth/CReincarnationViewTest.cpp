// The reincarnation screen: its display, the two pickers' round trips, the
// checks, the request and its replies, the success effect and its dialog.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CDialogReincarnationView.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CReincarnationListView.h"
#include "Classes/scene/sublayer/CReincarnationMeterialListView.h"
#include "Classes/scene/sublayer/CReincarnationView.h"
#include "gx/cocoa/GXArray.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Newlifeconfig.h"
#include "libs/gamedata/src/records/Struct_Newlifeprop.h"
#include "libs/gamedata/src/records/Struct_Ninjafiveprop.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"
#include "tests/Classes/scene/growth/GrowthFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace growthtest {
namespace {

// Shiro (data id 101, quality 3) pairs with his elder self (102) in the book.
constexpr int kShiro = 101;
constexpr int kElder = 102;

// The screen takes its target, material and way of paying from a bag of keys, as the pickers hand
// them back. The openers build such bags, and start() carries one request through to its handled
// reply.
class ReincarnationViewTest : public GrowthTest {
protected:
    void SetUp() override
    {
        GrowthTest::SetUp();
        // Target 8001 has one partner that may be eaten, the elder self 8002. Card 8003 differs by
        // its reincarnation level and 8004 by the in-use flag, so neither counts as material.
        addNinja(8001, kShiro, 10);
        addNinja(8002, kElder, 10);
        addNinja(8003, kShiro, 10, 0, 1);
        addNinja(8004, kShiro, 10, 0, 0, true);
    }
    CReincarnationView* openBag(const std::vector<std::pair<const char*, int>>& keys)
    {
        // The bag has to be set before the screen opens, since the first display is built from it.
        // The reference from bagOf is released once the screen has been given the bag.
        auto* screen = new CReincarnationView();
        CUIMessger* bag = bagOf(keys);
        screen->SetInitMessager(bag);
        bag->release();
        return open(screen, E_REINCARNATIONVIEW);
    }
    // Without the "meterial" key, "select" names the target itself.
    CReincarnationView* openTarget(int seq) { return openBag({{"from", 12}, {"select", seq}}); }
    CReincarnationView* openWithMaterial(int target, int material)
    {
        // With "meterial" set, "select" names the material and the target comes back under
        // "selectedCard". A material of -1 stands for a picker left without a choice.
        return openBag({{"from", 12}, {"meterial", 1}, {"select", material}, {"selectedCard", target}});
    }
    static std::string text(CReincarnationView* screen, const char* name) { return textOf(screen->getNode(name)); }
    static bool shown(CReincarnationView* screen, const char* name)
    {
        // A missing node counts as hidden, so a false result does not prove that the node exists.
        gx::GXNode* node = screen->getNode(name);
        return node && node->isVisible();
    }
    static Struct_Newlifeconfig config(int id)
    {
        Struct_Newlifeconfig row;
        DatabaseMgr::s_instance->GetTable<Struct_Newlifeconfig>()->GetEntry(id, &row);
        return row;
    }
    static std::string percent(int value) { return std::to_string(value) + "%"; }
    // Start with the reply file and let the reply in.
    void start(CReincarnationView* screen, const std::string& file)
    {
        // The route must be in place before the tap sends the request. The count is taken first so
        // that the wait is for this request even when the test has sent others: after two earlier
        // ones it waits for the third. The last frame lets the screen handle the reply.
        answer("/qx_w_newlife", 1, file);
        const size_t before = server.requestCount();
        tapNode(screen->getNode("btn_start"));
        EXPECT_TRUE(untilReplied(before + 1));
        frame(1);
    }
    static unsigned childCount(gx::GXNode* node)
    {
        // A node that never got a child may have no array at all; that reads as 0.
        return node && node->getChildren() ? node->getChildren()->count() : 0u;
    }
};

TEST_F(ReincarnationViewTest, TheFactorysScreenShowsTheEmptyDisplayInBallMode)
{
    hub->ChangeToSub(E_REINCARNATIONVIEW);
    // The hub does not switch at once, so the test waits for the type to appear, lets the change
    // settle for a second and only then fetches the pointer it uses.
    ASSERT_TRUE(until([&] { return dynamic_cast<CReincarnationView*>(hub->GetCurrentSubMenu()) != nullptr; }));
    seconds(1);
    auto* screen = dynamic_cast<CReincarnationView*>(hub->GetCurrentSubMenu());
    EXPECT_TRUE(shown(screen, "label_noninja_title"));
    EXPECT_FALSE(shown(screen, "label_ninja_title"));
    for (const char* name : {"label_rlevel_basic_upgrade", "label_restrain_upgrade_from", "label_restrain_upgrade_to",
                             "label_skill_trigger_upgrade"})
        EXPECT_EQ(text(screen, name), "0%") << name;
    EXPECT_FALSE(shown(screen, "node_inlay_frame_small"));
    EXPECT_FALSE(shown(screen, "sprite_ninjaicon"));
    EXPECT_EQ(text(screen, "label_meterial_count"), "0");
    EXPECT_EQ(text(screen, "label_card_cost"), "0");
    EXPECT_EQ(text(screen, "label_ball_cost"), "0");
    // The stock is shown even without a target, while both costs stay 0 because there is no card
    // to look them up for.
    EXPECT_EQ(text(screen, "label_ball_count"), "10");
    EXPECT_TRUE(shown(screen, "sprite_ball_selected"));
    EXPECT_FALSE(shown(screen, "sprite_card_selected"));
    EXPECT_EQ(screen->GetPayMode(), CReincarnationView::kPayBalls);
    EXPECT_EQ(screen->GetBookNinja1(), -1);
}

TEST_F(ReincarnationViewTest, AQualityThreeNinjaAtLevelZeroShowsItsStarsTheFirstStepAndItsCosts)
{
    CReincarnationView* screen = openTarget(8001);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetTarget(), ninja(8001));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(shown(screen, ("sprite_star0" + std::to_string(i)).c_str()), i <= 3) << i;
    EXPECT_FALSE(shown(screen, "label_noninja_title"));
    EXPECT_TRUE(shown(screen, "label_ninja_title"));
    EXPECT_TRUE(shown(screen, "sprite_ninjaicon"));
    // The label names the level to be reached, not the present one: a card at 0 reads "1".
    EXPECT_EQ(text(screen, "label_rlevel"), "1");
    EXPECT_EQ(text(screen, "label_restrain_upgrade_from"), percent(basePercent()));
    // Row 3 is quality 3 at the first level. Its bonuses are fractions, so 0.25 would show as
    // "25%", with the rest after the point cut off by the cast.
    const Struct_Newlifeprop next = prop(3);
    EXPECT_EQ(text(screen, "label_rlevel_basic_upgrade"), percent(static_cast<int>(next.m_growadd * 100.0f)));
    // Base and bonus are added before the cast: a base of 50 with a bonus of 0.25 would read
    // "75%".
    EXPECT_EQ(text(screen, "label_restrain_upgrade_to"),
              percent(static_cast<int>(basePercent() + next.m_restrainadd * 100)));
    EXPECT_EQ(text(screen, "label_skill_trigger_upgrade"),
              percent(static_cast<int>(next.m_skilltriggeradd * 100.0f)));
    EXPECT_EQ(text(screen, "label_ball_cost"), std::to_string(config(3).m_needball));
    EXPECT_EQ(text(screen, "label_card_cost"), std::to_string(config(3).m_cardcost));
    EXPECT_EQ(text(screen, "label_ninja_level"), "10");
    EXPECT_EQ(screen->GetBookNinja1(), kShiro);
    EXPECT_EQ(screen->GetBookNinja2(), kElder);
    gx::GXNode* bar = screen->getNode("sprite_ninjaexp");
    // At level 10 the bar stands at full scale and carries the "Max" label under tag 199. Building
    // the display again must not add a second label.
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1.0f);
    ASSERT_NE(bar->getChildByTag(199), nullptr);
    screen->InitUI();
    EXPECT_EQ(childCount(bar), 1u) << "one \"Max\" label";
    EXPECT_FALSE(shown(screen, "sprite_dragon_icon")) << "no ornament at level 0";
}

TEST_F(ReincarnationViewTest, AtLevelThreeBothBonusesReadTheLevelThreeRowCostsKeepAndStartTips274)
{
    addNinja(8101, kShiro, 10, 0, 3);
    CReincarnationView* screen = openTarget(8101);
    EXPECT_EQ(text(screen, "label_rlevel"), "3");
    // Row 13 is 3 + 5 * 2, quality 3 at level 3. With no further step to show, the upgrade's
    // "from" and "to" both read this row, the level label stays at 3 and both costs fall to 0.
    const Struct_Newlifeprop top = prop(13);
    EXPECT_EQ(text(screen, "label_restrain_upgrade_from"),
              percent(static_cast<int>(basePercent() + top.m_restrainadd * 100)));
    EXPECT_EQ(text(screen, "label_restrain_upgrade_to"), text(screen, "label_restrain_upgrade_from"));
    EXPECT_EQ(text(screen, "label_ball_cost"), "0");
    EXPECT_EQ(text(screen, "label_card_cost"), "0");
    const size_t tips = tipCount();
    tapNode(screen->getNode("btn_start"));
    EXPECT_EQ(tipsSince(tips), std::vector<std::string>{menu(274)});
    // The refusal is decided on the screen itself; nothing reaches the server.
    EXPECT_EQ(requestsTo("/qx_w_newlife").size(), 0u);
}

TEST_F(ReincarnationViewTest, TheBallButtonSwitchesSilentlyWithEnoughBallsAndOpensTheStoreWithout)
{
    // A chosen material opens the screen in material mode, so the first tap on the ball button has
    // a mode to change.
    CReincarnationView* screen = openWithMaterial(8001, 8002);
    EXPECT_EQ(screen->GetPayMode(), CReincarnationView::kPayMaterial);
    EXPECT_TRUE(shown(screen, "sprite_card_selected"));
    effects.clear();
    tapNode(screen->getNode("btn_balls"));
    EXPECT_TRUE(effects.ids().empty());
    EXPECT_EQ(screen->GetPayMode(), CReincarnationView::kPayBalls);
    EXPECT_TRUE(shown(screen, "sprite_ball_selected"));
    EXPECT_FALSE(shown(screen, "sprite_card_selected"));
    EXPECT_EQ(screen->GetMaterial(), ninja(8002)) << "the material stays recorded";

    // Two balls are too few for this step, so the same button now leads to the store, opened on
    // its tab 2 with item 11, the ball, in focus. InitUI is needed for the label to follow the new
    // stock.
    catalogue({{7, 0}, {8, 0}, {11, 2}});
    screen->InitUI();
    EXPECT_EQ(text(screen, "label_ball_count"), "2");
    tapNode(screen->getNode("btn_balls"));
    auto* store = shownOrPending<CStoreItemsView>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetTabView(), 2);
    EXPECT_EQ(store->GetFocusItemID(), 11);
}

TEST_F(ReincarnationViewTest, TheMaterialPickersAnswerSetsMaterialModeAndCountsTheEligibleCards)
{
    CReincarnationView* screen = openWithMaterial(8001, 8002);
    EXPECT_EQ(screen->GetTarget(), ninja(8001));
    EXPECT_EQ(screen->GetMaterial(), ninja(8002));
    // Of the four cards only 8002 passes: the target itself does not count, 8003 is at level 1
    // instead of 0, and 8004 is in use.
    EXPECT_EQ(screen->GetEligibleCount(), 1) << "8003 has another level, 8004 is in use";
    EXPECT_EQ(text(screen, "label_meterial_count"), "1");
    EXPECT_TRUE(shown(screen, "node_inlay_frame_small"));
    EXPECT_EQ(childCount(screen->getNode("sprite_icon")), 1u);
    EXPECT_EQ(childCount(screen->getNode("node_anim")), 1u);
    screen->InitUI();
    EXPECT_EQ(childCount(screen->getNode("node_anim")), 2u) << "every build starts one more effect";

    // The answer -1 means that nothing was picked: the target survives the round trip and the
    // screen falls back to paying with balls.
    CReincarnationView* cancelled = openWithMaterial(8001, -1);
    EXPECT_EQ(cancelled->GetTarget(), ninja(8001));
    EXPECT_EQ(cancelled->GetMaterial(), nullptr);
    EXPECT_EQ(cancelled->GetPayMode(), CReincarnationView::kPayBalls);

    // An id that matches no card still counts as an answer, so the mode turns to material although
    // no material is recorded. The mode follows the bag, the material follows the lookup, and code
    // that uses the material has to allow for null in this mode.
    CReincarnationView* unknown = openWithMaterial(8001, 99999);
    EXPECT_EQ(unknown->GetMaterial(), nullptr);
    EXPECT_EQ(unknown->GetPayMode(), CReincarnationView::kPayMaterial);
    EXPECT_FALSE(shown(unknown, "node_inlay_frame_small"));
    EXPECT_EQ(text(unknown, "label_meterial_count"), "0");
}

TEST_F(ReincarnationViewTest, TheButtonsOpenTheirPickersWithTheirBags)
{
    CReincarnationView* screen = openTarget(8001);
    tapNode(screen->getNode("btn_card"));
    auto* ninjas = shownOrPending<CReincarnationListView>();
    ASSERT_NE(ninjas, nullptr);
    EXPECT_EQ(ninjas->GetInitMessager()->GetData("from"), 31);
    EXPECT_EQ(ninjas->GetInitMessager()->GetData("viewall"), 1);
    EXPECT_EQ(ninjas->GetInitMessager()->GetData("maxselected"), 1);
    // Lets the change to the ninja list finish before the screen is opened anew, since the first
    // tap led away from it.
    seconds(1);

    screen = openTarget(8001);
    tapNode(screen->getNode("btn_material"));
    auto* materials = shownOrPending<CReincarnationMeterialListView>();
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(materials->GetSelectedCard(), ninja(8001));
    // The target travels along under "selectedCard", the same key by which openWithMaterial hands
    // it back, so the screen can restore it when the material picker returns.
    CUIMessger* bag = materials->GetInitMessager();
    EXPECT_EQ(bag->GetData("from"), 31);
    EXPECT_EQ(bag->GetData("meterial"), 1);
    EXPECT_EQ(bag->GetData("selectedCard"), 8001);
    EXPECT_EQ(bag->GetData("maxselected"), 1);
}

TEST_F(ReincarnationViewTest, EachRefusalHasItsTip)
{
    const size_t tips = tipCount();
    // An empty bag gives no target, and both the start and the material button answer that with
    // tip 273.
    CReincarnationView* empty = openBag({});
    tapNode(empty->getNode("btn_start"));
    tapNode(empty->getNode("btn_material"));
    // Level 5 is too low, while the full stock of balls is still there, so tip 275 can only come
    // from the level.
    addNinja(8201, kShiro, 5);
    CReincarnationView* low = openTarget(8201);
    tapNode(low->getNode("btn_start"));
    // The stock is cut only now: card 8001 has the level it needs, which leaves the single ball as
    // the reason for tip 276.
    catalogue({{11, 1}});
    CReincarnationView* poor = openTarget(8001);
    tapNode(poor->getNode("btn_start"));
    EXPECT_EQ(tipsSince(tips), (std::vector<std::string>{menu(273), menu(273), menu(275), menu(276)}));
    // Takes every listed ninja away, the fixture's own 1003 included, so the picker would have
    // nothing to offer. The button then shows tip 278 instead; tips + 4 skips the four tips
    // already compared.
    for (int seq : {1003, 8001, 8002, 8003, 8004})
        unlist(seq, e_obj_ninja);
    effects.clear();
    tapNode(poor->getNode("btn_card"));
    EXPECT_EQ(tipsSince(tips + 4), std::vector<std::string>{menu(278)});
    EXPECT_EQ(effects.ids(), std::vector<int>{1});
    EXPECT_EQ(requestsTo("/qx_w_newlife").size(), 0u);
}

TEST_F(ReincarnationViewTest, TheRequestNamesTheWayOfPayingAndTheMaterialWhenOneIsRecorded)
{
    const struct {
        int material;
        bool thenBalls;
        const char* type;
        // The type follows the mode, but EatCard follows the recorded material. In the third case
        // the player goes back to balls after picking 8002: Type is "1" and EatCard is still sent.
        bool eatCard;
    } cases[] = {{-1, false, "1", false}, {8002, false, "2", true}, {8002, true, "1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "material " << c.material << " balls " << c.thenBalls);
        CReincarnationView* screen = openWithMaterial(8001, c.material);
        if (c.thenBalls)
            screen->onSetBallSelected(nullptr, 0);
        // The refusal leaves cards and balls as they were, so each round starts from the same
        // state and sends the same NewLifeCount of 1.
        start(screen, "newlife_code44.xml");
        std::vector<gxtest::RecordedRequest> sent = requestsTo("/qx_w_newlife");
        ASSERT_FALSE(sent.empty());
        std::vector<std::string> names;
        for (const auto& field : sent.back().fields)
            names.push_back(field.first);
        // The names are compared as a list, so their order counts too: EatCard has to stand
        // between ReadyCard and NewLifeCount.
        std::vector<std::string> expected = {"Cmd", "Type", "ReadyCard"};
        if (c.eatCard)
            expected.push_back("EatCard");
        for (const char* name : {"NewLifeCount", "Uid", "Session", "Clinettime", "Platform", "Version", "Pt",
                                 "ServerID", "GroupID"})
            expected.push_back(name);
        EXPECT_EQ(names, expected);
        EXPECT_EQ(sent.back().field("Type"), c.type);
        EXPECT_EQ(sent.back().field("ReadyCard"), "8001");
        EXPECT_EQ(sent.back().field("NewLifeCount"), "1");
        if (c.eatCard) {
            EXPECT_EQ(sent.back().field("EatCard"), "8002");
        }
    }
}

TEST_F(ReincarnationViewTest, ASuccessInBallModeTakesTheBallsAndTheDialogFollowsAfter26Seconds)
{
    CReincarnationView* screen = openTarget(8001);
    // Read before the start, while the target is still at level 0. The check for more than zero
    // matters because the subtraction below would prove nothing with a cost of 0.
    const int needed = screen->GetBallsNeeded();
    ASSERT_GT(needed, 0);
    start(screen, "newlife_success.xml");
    CPlayerNinja* target = ninja(8001);
    // The card's data changes as soon as the reply is handled, back to level 1 without experience;
    // only the display waits.
    EXPECT_EQ(target->GetReincarnationLevel(), 1);
    EXPECT_EQ(target->GetLevel(), 1);
    EXPECT_EQ(target->GetCurrExp(), 0);
    EXPECT_EQ(owned(11), 10 - needed);
    EXPECT_EQ(text(screen, "label_ball_count"), std::to_string(10 - needed));
    EXPECT_FALSE(hub->IsLoadingShown());
    EXPECT_TRUE(screen->IsEffectRunning());
    EXPECT_EQ(childCount(screen->getNode("node_succeed_anim")), 1u);
    EXPECT_EQ(text(screen, "label_rlevel"), "1") << "the display waits for the dialog";
    // 155 frames of 1/60 s: 2.583 s.
    frame(154);
    EXPECT_TRUE(dialogs<CDialogReincarnationView>().empty());
    frame(2);
    EXPECT_EQ(dialogs<CDialogReincarnationView>().size(), 1u);
    EXPECT_FALSE(screen->IsEffectRunning());
    EXPECT_EQ(childCount(screen->getNode("node_succeed_anim")), 0u);
    EXPECT_NE(ninja(8002), nullptr) << "no material was recorded";

    tapNode(dialogs<CDialogReincarnationView>()[0]->GetNode("btnClose"));
    EXPECT_TRUE(dialogs<CDialogReincarnationView>().empty());
    EXPECT_EQ(text(screen, "label_rlevel"), "2") << "rebuilt for the next step";
    EXPECT_EQ(text(screen, "label_ninja_level"), "1");
    const size_t tips = tipCount();
    tapNode(screen->getNode("btn_start"));
    // The card is back at level 1, so a second start is refused with the tip for too low a level.
    EXPECT_EQ(tipsSince(tips), std::vector<std::string>{menu(275)});
}

TEST_F(ReincarnationViewTest, ASuccessInMaterialModeUnlistsTheMaterialAndKeepsTheBalls)
{
    CReincarnationView* screen = openWithMaterial(8001, 8002);
    // Fetched before the start, because after the success the lookup by number returns null and
    // only this pointer can be compared with the screen's record.
    CPlayerNinja* material = ninja(8002);
    start(screen, "newlife_success.xml");
    EXPECT_EQ(ninja(8002), nullptr);
    EXPECT_EQ(screen->GetMaterial(), material) << "the screen keeps its record";
    EXPECT_EQ(owned(11), 10);
    EXPECT_EQ(ninja(8001)->GetReincarnationLevel(), 1);
    // Leaves the screen while it still records a card that is no longer listed, so that its
    // clean-up runs within the test.
    hub->ChangeToSub(E_DEFAULTMENU);
    seconds(1);
}

TEST_F(ReincarnationViewTest, BackDuringTheEffectLeavesWithoutTheDialog)
{
    CReincarnationView* screen = openTarget(8001);
    start(screen, "newlife_success.xml");
    // Two seconds are less than the effect's 2.583, so the tap on back comes while it runs. The
    // two seconds after the tap go past the moment at which the dialog would have opened.
    seconds(2.0f);
    tapNode(screen->getNode("btn_back"));
    seconds(2.0f);
    EXPECT_TRUE(dialogs<CDialogReincarnationView>().empty());
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU);
}

TEST_F(ReincarnationViewTest, ARefusalOrAnUnreadableReplyChangesNothing)
{
    const struct {
        const char* file;
        int tip;
    } cases[] = {{"newlife_code44.xml", 44},
                 {"noroot.xml", CShowTipView::kUnreadableReplyId},
                 {"newlife_nocode.xml", CShowTipView::kUnreadableReplyId},
                 {"truncated.xml", CShowTipView::kUnreadableReplyId}};
    // One screen serves all four replies, so a loading cover, a changed card or a lost material
    // left by one of them would also show in the next round.
    CReincarnationView* screen = openWithMaterial(8001, 8002);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const size_t tips = tipCount();
        start(screen, c.file);
        // Exactly one tip per reply: a refusal shows its own code, 44, while the three replies
        // that can't be read share one id.
        ASSERT_EQ(hub->GetShownTips().size(), tips + 1);
        EXPECT_EQ(hub->GetShownTips().back().code, c.tip);
        EXPECT_FALSE(hub->IsLoadingShown());
        EXPECT_FALSE(screen->IsEffectRunning());
        EXPECT_EQ(ninja(8001)->GetReincarnationLevel(), 0);
        EXPECT_EQ(ninja(8001)->GetLevel(), 10);
        EXPECT_NE(ninja(8002), nullptr);
        EXPECT_EQ(owned(11), 10);
    }
}

TEST_F(ReincarnationViewTest, ALostTransferIsRetriedAndItsReplyHandledHere)
{
    CReincarnationView* screen = openTarget(8001);
    gxtest::FakeRoute route("/qx_w_newlife", 1, "newlife_success.xml");
    // The first transfer fails although a success is prepared, so the reply file is delivered only
    // on the second try.
    route.failOn = 1;
    server.addRoute(route);
    screen->onClickStart(nullptr, 0);
    ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg()->getParent() != nullptr; }));
    EXPECT_EQ(ninja(8001)->GetReincarnationLevel(), 0);
    // The retry is started from the hub's time-out dialog, yet the reply must still reach this
    // screen. The wait is for 2 because the failed transfer counts as a request too.
    hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
    ASSERT_TRUE(untilReplied(2));
    frame(2);
    EXPECT_EQ(ninja(8001)->GetReincarnationLevel(), 1);
    EXPECT_TRUE(screen->IsEffectRunning());
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(ReincarnationViewTest, AQualityOutsideOneToFiveReadsNoRows)
{
    Struct_Ninjainfo odd;
    CTableCache<Struct_Ninjainfo>* ninjas = DatabaseMgr::s_instance->GetTable<Struct_Ninjainfo>();
    // Copies Shiro's row and changes only id and quality, so the quality is all that sets this
    // ninja apart. By the spacing of five rows per level, quality 6 at level 1 would land on row
    // 6, which is also 1 + 5, quality 1 at level 2. The screen must therefore reject the quality
    // before it looks up a row.
    ninjas->GetEntry(kShiro, &odd);
    odd.m_id = 60;
    odd.m_quality = 6;
    ninjas->AddEntry(&odd);
    addNinja(8301, 60, 10);
    CReincarnationView* screen = openTarget(8301);
    EXPECT_EQ(text(screen, "label_ball_cost"), "0");
    EXPECT_EQ(text(screen, "label_card_cost"), "0");
    EXPECT_EQ(text(screen, "label_rlevel_basic_upgrade"), "0%");
    EXPECT_EQ(text(screen, "label_skill_trigger_upgrade"), "0%");
    // Without a row there is no bonus to add, so the target value equals the plain base.
    EXPECT_EQ(text(screen, "label_restrain_upgrade_to"), percent(basePercent()));
}

}  // namespace
}  // namespace growthtest
