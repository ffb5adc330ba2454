// The strengthening screen: its callers, its display, the checks before an
// attempt, the attempts against the fake game server and the automatic chain.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/home/CDialogBuyItem.h"
#include "Classes/home/CStoreItemsView.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/dlg/CTimeOutDlg.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Ninjastrength.h"
#include "libs/gamedata/src/records/Struct_Ninjastrengthconfig.h"
#include "libs/gamedata/src/rules/StrengthRows.h"
#include "tests/Classes/scene/growth/GrowthFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace growthtest {
namespace {

// Drives the strengthening screen through its own buttons and handlers, with replies scripted on a
// fake server, and compares labels, states, tips and requests with the game tables and the
// player's data. A test opens a screen with a chosen card or with a bag, scripts the reply,
// presses strengthen and runs frames until the reply has been taken in. Card, stone counts and
// silver are shared player data that outlive a screen, so a test that opens several screens has to
// put them back itself. Labels follow that data only when the screen refreshes.
class StrengthViewTest : public GrowthTest {
protected:
    // A screen for a ninja of strength `level` (data id 8, quality 3, level 5), shown.
    CStrengthView* openWith(int level, int stone = CStrengthView::kSmallStone)
    {
        CPlayerNinja* card = addNinja(7001, 8, 5, level);
        auto* screen = new CStrengthView();
        screen->SetSelectedCard(card);
        screen->SetSelectedStone(stone);
        return open(screen, E_STRENGTHVIEW);
    }
    // Takes over the caller's reference to the bag: it is released as soon as the screen has been
    // given it, so a caller must not release it again or use it afterwards.
    CStrengthView* openBag(CUIMessger* bag)
    {
        auto* screen = new CStrengthView();
        screen->SetInitMessager(bag);
        bag->release();
        return open(screen, E_STRENGTHVIEW);
    }
    // Expected figures are read from the loaded tables and not written as literals, so a change of
    // the game data does not by itself break the tests that use them.
    static Struct_Ninjastrength row(int id)
    {
        Struct_Ninjastrength found;
        DatabaseMgr::s_instance->GetTable<Struct_Ninjastrength>()->GetEntry(id, &found);
        return found;
    }
    static float factor(int level)
    {
        Struct_Ninjastrengthconfig found;
        DatabaseMgr::s_instance->GetTable<Struct_Ninjastrengthconfig>()->GetEntry(level, &found);
        return found.m_addrate;
    }
    // A name the screen has no node for counts as hidden, so EXPECT_FALSE(shown(...)) also passes
    // for a missing node. A renamed node has to be renamed in these lists too.
    static bool shown(CStrengthView* screen, const char* name)
    {
        gx::GXNode* node = screen->getNode(name);
        return node && node->isVisible();
    }
    static std::string text(CStrengthView* screen, const char* name) { return textOf(screen->getNode(name)); }
    // Presses strengthen with the reply file(s) and lets the reply in.
    void attempt(CStrengthView* screen, const std::string& file, const std::vector<std::string>& later = {})
    {
        // The route must be in place before the tap, because the tap sends the request.
        answer("/qx_w_star", 1, file, later);
        // Counting from the present number of requests lets one test make several attempts: with 2
        // requests already made, the wait is for the third.
        const size_t before = server.requestCount();
        tapNode(screen->getNode("btn_strength"));
        EXPECT_TRUE(untilReplied(before + 1));
        // The reply having arrived is not enough; these frames give the screen time to act on it
        // before the caller checks the state.
        frame(2);
    }
    int silver() { return profile()->m_silver; }
    // Gives the first child of the holder if it is an animation layer, and null if the holder is
    // empty or its first child is something else. The holder itself must exist, since it is used
    // without a check.
    static CAnimLayer* animIn(CStrengthView* screen, const char* holder)
    {
        gx::GXArray* children = screen->getNode(holder)->getChildren();
        return children && children->count() ? dynamic_cast<CAnimLayer*>(children->objectAtIndex(0)) : nullptr;
    }
    // A node may have no child array at all, so both a missing node and a missing array count as 0
    // children.
    static unsigned childCount(gx::GXNode* node)
    {
        return node && node->getChildren() ? node->getChildren()->count() : 0u;
    }
};

TEST_F(StrengthViewTest, TheFactorysScreenHasNoCardShowsTheHintAndRefusesWith230)
{
    // Switching by type alone leaves it to the hub to make the screen, so none of the callers'
    // setters run and the defaults are what is checked below.
    hub->ChangeToSub(E_STRENGTHVIEW);
    ASSERT_TRUE(until([&] { return dynamic_cast<CStrengthView*>(hub->GetCurrentSubMenu()) != nullptr; }));
    seconds(1);
    auto* screen = dynamic_cast<CStrengthView*>(hub->GetCurrentSubMenu());
    EXPECT_EQ(screen->GetState(), CStrengthView::kStateNoCard);
    EXPECT_EQ(screen->GetSelectedStone(), 7);
    EXPECT_EQ(screen->GetBackMenu(), E_DEFAULTMENU);
    EXPECT_EQ(screen->GetMaxLevel(), 10);
    EXPECT_TRUE(shown(screen, "node_desc_container"));
    EXPECT_FALSE(shown(screen, "node_upgrade_container"));
    EXPECT_FALSE(shown(screen, "label_strength_ratio"));
    EXPECT_EQ(text(screen, "label_stone_count"), "10");
    const size_t tips = tipCount();
    // Forgets the sounds played while opening, so that the list below holds just the click of this
    // tap.
    effects.clear();
    tapNode(screen->getNode("btn_strength"));
    EXPECT_EQ(tipsSince(tips), std::vector<std::string>{menu(230)});
    EXPECT_EQ(effects.ids(), std::vector<int>{1});
    EXPECT_EQ(requestsTo("/qx_w_star").size(), 0u);
}

TEST_F(StrengthViewTest, TheCallersSettersKeepCardStoneAndBackMenuAndTheCardPlaysTheClick)
{
    CPlayerNinja* card = addNinja(7001, 8, 5, 2);
    auto* screen = new CStrengthView();
    effects.clear();
    screen->SetSelectedCard(card);
    // Checked before the screen is opened: the click comes from choosing the card, not from
    // showing the screen.
    EXPECT_EQ(effects.ids(), std::vector<int>{1});
    screen->SetSelectedStone(CStrengthView::kBigStone);
    screen->SetBackMenu(E_STOREITEMSVIEW);
    CStrengthView* shownScreen = open(screen, E_STRENGTHVIEW);
    ASSERT_EQ(shownScreen, screen);
    EXPECT_EQ(screen->GetSelectedCard(), card);
    EXPECT_EQ(screen->GetState(), CStrengthView::kStateIdle);
    EXPECT_EQ(screen->GetSelectedStone(), 8);
    EXPECT_EQ(screen->GetBackMenu(), E_STOREITEMSVIEW);
    EXPECT_EQ(text(screen, "label_card_level"), "2");
}

// Each stone has ten rows, one for each level from 0 to 9. At level 3 the small stone reads row 3
// + 1 = 4 and the big one row 3 + 11 = 14; level 9 ends the two blocks at rows 10 and 20.
TEST_F(StrengthViewTest, RateAndCostComeFromRowLPlusOneForTheSmallStoneAndLPlusElevenForTheBig)
{
    const struct {
        int level;
        int stone;
        // Counts from 0, while the buttons and the number of stones count from 1: a count of 2
        // means btn_num3 and three stones.
        int count;
        int row;
    } cases[] = {{0, 7, 0, 1}, {3, 7, 2, 4}, {9, 7, 3, 10}, {0, 8, 0, 11}, {3, 8, 1, 14}, {9, 8, 3, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " stone " << c.stone << " count " << c.count);
        CStrengthView* screen = openWith(c.level, c.stone);
        ASSERT_NE(screen, nullptr);
        // The sender is the one argument that differs between the counts, so the button itself has
        // to be passed and not null.
        screen->onClickNumber(screen->getNode(("btn_num" + std::to_string(c.count + 1)).c_str()), 0);
        const Struct_Ninjastrength expected = row(c.row);
        // The rate depends on the number of stones as well as on the row, while the silver cost
        // below is the row's figure whatever the count.
        EXPECT_EQ(text(screen, "label_strength_ratio"), std::to_string(StrengthRate(expected, c.count + 1)) + "%");
        EXPECT_EQ(text(screen, "label_cost_silver"), std::to_string(expected.m_costsilver));
        EXPECT_EQ(screen->GetCost(), static_cast<int>(expected.m_costsilver));
        for (const char* name : {"sprite_desc_ratio", "label_strength_ratio", "sprite_desc_silver_cost",
                                 "sprite_silver_icon", "label_cost_silver", "sprite_stone_fire_wheel",
                                 "sprite_card_fire_wheel", "node_upgrade_container"})
            EXPECT_TRUE(shown(screen, name)) << name;
        EXPECT_FALSE(shown(screen, "node_desc_container"));
        for (int i = 0; i < 4; ++i) {
            auto* button = dynamic_cast<gx::extension::GXControlButton*>(
                screen->getNode(("btn_num" + std::to_string(i + 1)).c_str()));
            EXPECT_EQ(button->isEnabled(), i != c.count) << "the chosen count is the disabled button";
        }
        // Leaves the screen before its ninja is taken off the list, since the screen still holds
        // that card. Unlisting it lets the next case add id 7001 again at another level.
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        unlist(7001, e_obj_ninja);
    }
}

TEST_F(StrengthViewTest, BonusesOfTheCurrentAndNextLevelFollowTheFactors)
{
    CStrengthView* screen = openWith(0);
    CPlayerNinja* card = ninja(7001);
    EXPECT_EQ(text(screen, "label_current_plus_per"), "+0%") << "level 0 reads no row";
    EXPECT_EQ(text(screen, "label_current_attack_plus"), "+0");
    // The percentage is cut off, not rounded: a factor of 0.155 would show as 15%. The expected
    // text has to use the same cast or it could differ by one.
    EXPECT_EQ(text(screen, "label_after_plus_per"), "+" + std::to_string(static_cast<int>(factor(1) * 100.0)) + "%");
    char range[32];
    std::snprintf(range, sizeof range, "%d-%d", card->GetAttackMin(), card->GetAttackMax());
    EXPECT_EQ(text(screen, "label_current_attack"), range);
    // The base range is the same in both columns; only the bonus beside it changes with the level.
    EXPECT_EQ(text(screen, "label_after_attack"), range);
    EXPECT_EQ(text(screen, "label_after_attack_plus"),
              "+" + std::to_string(StrengthGain(factor(1), card->GetAttackMin(), card->GetAttackMax())));

    // Changing the card does not redraw the labels, so InitContent must follow. From level 3 the
    // current column then reads factor 3 and the next column factor 4.
    card->SetStrengthLevel(3);
    screen->InitContent();
    EXPECT_EQ(text(screen, "label_current_plus_per"), "+" + std::to_string(static_cast<int>(factor(3) * 100.0)) + "%");
    EXPECT_EQ(text(screen, "label_current_defense_plus"),
              "+" + std::to_string(StrengthGain(factor(3), card->GetDefenseMin(), card->GetDefenseMax())));
    EXPECT_EQ(text(screen, "label_after_chakra_plus"),
              "+" + std::to_string(StrengthGain(factor(4), card->GetChakraMin(), card->GetChakraMax())));
}

// Level 10 has no next level and so no rate or cost to show. A press is answered by a tip and
// sends nothing.
TEST_F(StrengthViewTest, AtTheHighestLevelRateCostAndRingsHideAndStrengthenTips231)
{
    CStrengthView* screen = openWith(10);
    for (const char* name : {"sprite_desc_ratio", "label_strength_ratio", "sprite_desc_silver_cost",
                             "sprite_silver_icon", "label_cost_silver", "sprite_stone_fire_wheel",
                             "sprite_card_fire_wheel"})
        EXPECT_FALSE(shown(screen, name)) << name;
    EXPECT_EQ(screen->getNode("sprite_stone_wheel")->numberOfRunningActions(), 0u);
    // At the top the next column stays on the factor of level 10 and does not look for a level 11.
    EXPECT_EQ(text(screen, "label_after_plus_per"), "+" + std::to_string(static_cast<int>(factor(10) * 100.0)) + "%");
    const size_t tips = tipCount();
    tapNode(screen->getNode("btn_strength"));
    EXPECT_EQ(tipsSince(tips), std::vector<std::string>{menu(231)});
    EXPECT_EQ(requestsTo("/qx_w_star").size(), 0u);
}

// Half a turn in 4 seconds is 45 degrees a second. The stone's wheel and the card's fire wheel
// turn one way and the other two rings the opposite way.
TEST_F(StrengthViewTest, TheRingsTurnHalfWayIn4SecondsAndTheStoneHolderKeepsOneIcon)
{
    CStrengthView* screen = openWith(2);
    for (const char* ring : {"sprite_stone_wheel", "sprite_stone_fire_wheel", "sprite_card_wheel",
                             "sprite_card_fire_wheel"})
        screen->getNode(ring)->setRotation(0);
    screen->InitContent();
    // The first frame starts the actions; 240 more make 4.0 s.
    frame(241);
    EXPECT_NEAR(screen->getNode("sprite_stone_wheel")->getRotation(), 180.0f, 0.5f);
    EXPECT_NEAR(screen->getNode("sprite_stone_fire_wheel")->getRotation(), -180.0f, 0.5f);
    EXPECT_NEAR(screen->getNode("sprite_card_wheel")->getRotation(), -180.0f, 0.5f);
    EXPECT_NEAR(screen->getNode("sprite_card_fire_wheel")->getRotation(), 180.0f, 0.5f);
    // InitContent runs after every change, so it has to replace what it made before. Twenty
    // refreshes with alternating stones must still leave one icon in each holder and one action on
    // the wheel.
    for (int i = 0; i < 20; ++i) {
        screen->SetSelectedStone(i % 2 ? 8 : 7);
        screen->InitContent();
    }
    EXPECT_EQ(childCount(screen->getNode("sprite_stone_icon")), 1u);
    EXPECT_EQ(childCount(screen->getNode("sprite_icon")), 1u);
    EXPECT_EQ(screen->getNode("sprite_stone_wheel")->numberOfRunningActions(), 1u);
}

// Each value in the bag is checked by itself, so one bad value falls back to its default without
// spoiling the others.
TEST_F(StrengthViewTest, APickersBagRestoresOnlyValidChoices)
{
    addNinja(7001, 8, 5, 4);
    // The first case is valid throughout. In the second, stone 5 becomes 7, count 7 becomes 0 and
    // the target 6 is dropped because the switch is off. The third has a count and a selection of
    // -1, and the fourth keeps its count of 2 although stone 0 and ninja 99999 are refused.
    // Without a card the wanted state is 0.
    const struct {
        int stone, number, isAuto, autoLevel, back, select;
        int wantStone, wantIndex, wantTarget, wantState;
    } cases[] = {
        {8, 3, 1, 6, 3, 7001, 8, 3, 6, 1},
        {5, 7, 0, 6, 0, 7001, 7, 0, 0, 1},
        {7, -1, 0, 0, 8, -1, 7, 0, 0, 0},
        {0, 2, 1, 0, 4, 99999, 7, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stone " << c.stone << " number " << c.number << " select " << c.select);
        CStrengthView* screen = openBag(bagOf({{"from", 12}, {"selectStone", c.stone}, {"selectNumber", c.number},
                                               {"isAuto", c.isAuto}, {"autoLevel", c.autoLevel}, {"back", c.back},
                                               {"select", c.select}}));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetSelectedStone(), c.wantStone);
        EXPECT_EQ(screen->GetCountIndex(), c.wantIndex);
        EXPECT_EQ(screen->IsAuto(), c.isAuto != 0);
        EXPECT_EQ(screen->GetTargetLevel(), c.wantTarget);
        EXPECT_EQ(screen->GetBackMenu(), c.back);
        EXPECT_EQ(screen->GetState(), c.wantState);
        EXPECT_EQ(shown(screen, "node_desc_container"), c.wantState == 0);
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
    }
    // A bag that is no picker's answer restores nothing.
    CStrengthView* screen = openBag(bagOf({{"from", 3}, {"selectStone", 8}, {"select", 7001}}));
    // The bag asked for stone 8 and a listed ninja, yet the defaults stand: its "from" is 3, not
    // the 12 of the cases above, and that decides whether the rest is read.
    EXPECT_EQ(screen->GetSelectedStone(), 7);
    EXPECT_EQ(screen->GetSelectedCard(), nullptr);
}

// Opening the picker replaces this screen, so the choices survive only in the bag that goes out
// with the picker and comes back with its answer.
TEST_F(StrengthViewTest, ThePickerRoundTripKeepsFourStonesStoneSwitchTargetAndBackMenu)
{
    CStrengthView* screen = openWith(3, CStrengthView::kBigStone);
    screen->SetBackMenu(E_GAMEGROUPVIEW);
    tapNode(screen->getNode("btn_num4"));
    tapNode(screen->getNode("btn_auto"));
    // The card is at level 3, so the first target is 4; the two presses that follow make it 6.
    EXPECT_EQ(screen->GetTargetLevel(), 4);
    tapNode(screen->getNode("btnAdd"));
    tapNode(screen->getNode("btnAdd"));
    EXPECT_EQ(text(screen, "label_to_level"), "6");
    tapNode(screen->getNode("btn_card"));
    ASSERT_TRUE(until([&] { return shownOrPending<CGameObjListView>() != nullptr; }));
    CGameObjListView* picker = shownOrPending<CGameObjListView>();
    ASSERT_NE(picker->GetInitMessager(), nullptr);
    // The picker and its bag go with the next switch.
    auto* sent = new CUIMessger();
    // Copies the values into a bag the test owns, which is then used for both answers and released
    // after the second.
    picker->GetInitMessager()->CopyTo(sent);
    // The count travels as its index, so four stones are sent as 3. "from" is 30 on the way out,
    // which differs from the 12 that marks a picker's answer.
    const std::pair<const char*, int> keys[] = {{"selectStone", 8}, {"selectNumber", 3}, {"isAuto", 1},
                                                {"autoLevel", 6},   {"from", 30},        {"viewall", 1},
                                                {"maxselected", 1}, {"back", 3},         {"viewtype", 0}};
    for (const auto& key : keys)
        EXPECT_EQ(sent->GetData(key.first), key.second) << key.first;
    seconds(1);

    CStrengthView* back = openBag(pickerAnswer(sent, 7001));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetSelectedCard(), ninja(7001));
    EXPECT_EQ(back->GetSelectedStone(), 8);
    EXPECT_EQ(back->GetCountIndex(), 3);
    EXPECT_TRUE(back->IsAuto());
    EXPECT_EQ(back->GetTargetLevel(), 6);
    EXPECT_EQ(back->GetBackMenu(), E_GAMEGROUPVIEW);
    EXPECT_FALSE(dynamic_cast<gx::extension::GXControlButton*>(back->getNode("btn_num4"))->isEnabled());

    // A selection of -1 stands for no card. The screen then opens without one, although the other
    // values in the bag are the same as before.
    CStrengthView* none = openBag(pickerAnswer(sent, -1));
    sent->release();
    EXPECT_EQ(none->GetState(), CStrengthView::kStateNoCard);
    EXPECT_TRUE(shown(none, "node_desc_container"));
}

// A target of 0 means that none is set, and a refresh then replaces it with the level after the
// card's. Any other target is kept by a refresh, even when the card's level has changed.
TEST_F(StrengthViewTest, TheAutomaticTargetFollowsTheCardUntilSetAndStopsAtTheTarget)
{
    CStrengthView* screen = openWith(3);
    tapNode(screen->getNode("btn_auto"));
    EXPECT_TRUE(shown(screen, "node_auto_choose_container"));
    EXPECT_FALSE(shown(screen, "node_auto_desc_container"));
    EXPECT_TRUE(shown(screen, "sprite_auto_icon"));
    EXPECT_EQ(screen->GetTargetLevel(), 4);
    // Four presses take the target from 4 to 0 and the last two must do nothing. The handlers are
    // called directly, and they work without a sender.
    for (int i = 0; i < 6; ++i)
        screen->onSubLevel(nullptr, 0);
    EXPECT_EQ(screen->GetTargetLevel(), 0) << "never below 0";
    screen->InitContent();
    EXPECT_EQ(screen->GetTargetLevel(), 4);
    // Six presses raise the target from 4 to 10; the other six are over the limit and are ignored.
    for (int i = 0; i < 12; ++i)
        screen->onAddLevel(nullptr, 0);
    EXPECT_EQ(screen->GetTargetLevel(), 10) << "never above the highest level";
    tapNode(screen->getNode("btn_auto"));
    EXPECT_FALSE(shown(screen, "node_auto_choose_container"));
    EXPECT_FALSE(dynamic_cast<gx::extension::GXControlButton*>(screen->getNode("btnAdd"))->isEnabled());
    EXPECT_EQ(screen->GetTargetLevel(), 10) << "switched off, the target is kept";

    // With the card already at the top, the level after it would be 11, so the first target has to
    // be held at 10.
    ninja(7001)->SetStrengthLevel(10);
    auto* top = new CStrengthView();
    top->SetSelectedCard(ninja(7001));
    top = open(top, E_STRENGTHVIEW);
    top->onClickAuto(nullptr, 0);
    EXPECT_EQ(top->GetTargetLevel(), 10);

    // The target is still 10 after the refresh because it is not 0. Five presses bring it down to
    // the card's own level, and no refresh follows that could move it.
    ninja(7001)->SetStrengthLevel(5);
    top->InitContent();
    for (int i = 0; i < 5; ++i)
        top->onSubLevel(nullptr, 0);
    EXPECT_EQ(top->GetTargetLevel(), 5);
    const size_t tips = tipCount();
    top->onClickStrength(nullptr, 0);
    // A target equal to the card's level counts as reached, so automatic strengthening stops with
    // a tip before anything is sent.
    EXPECT_EQ(tipsSince(tips), std::vector<std::string>{menu(232)});
    EXPECT_EQ(requestsTo("/qx_w_star").size(), 0u);
}

TEST_F(StrengthViewTest, ShortStonesOrSilverOpenTheirBuyDialogsAndABuyOnlyRefreshes)
{
    // Two stones of each kind against the three asked for with btn_num3 make the stones run short,
    // while a single stone is still covered in the silver check further down.
    catalogue({{7, 2}, {8, 2}, {11, 0}});
    const struct {
        int stone;
        int silver;
        int kind;
    } cases[] = {{7, 100000, 8}, {8, 100000, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stone);
        CStrengthView* screen = openWith(1, c.stone);
        tapNode(screen->getNode("btn_num3"));
        screen->onClickStrength(nullptr, 0);
        std::vector<CDialogBuyItem*> buys = dialogs<CDialogBuyItem>();
        ASSERT_EQ(buys.size(), 1u);
        EXPECT_EQ(buys[0]->GetType(), c.kind);
        // The new count is put in before the dialog is confirmed, so the 9 in the label can come
        // only from a refresh made by the confirmation.
        catalogue({{7, 9}, {8, 9}, {11, 0}});
        buys[0]->Confirm();
        EXPECT_EQ(text(screen, "label_stone_count"), "9") << "refreshed after the buy";
        EXPECT_EQ(requestsTo("/qx_w_star").size(), 0u) << "no attempt starts";
        // Back to two stones, or the next case would have enough and open no dialog.
        catalogue({{7, 2}, {8, 2}, {11, 0}});
        hub->ChangeToSub(E_DEFAULTMENU);
        seconds(1);
        unlist(7001, e_obj_ninja);
    }
    CStrengthView* screen = openWith(1);
    // One silver below the cost is the nearest value that must be refused. The stones suffice
    // here, so the dialog that opens is the one for silver.
    profile()->m_silver = screen->GetCost() - 1;
    screen->onClickStrength(nullptr, 0);
    std::vector<CDialogBuyItem*> buys = dialogs<CDialogBuyItem>();
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0]->GetType(), 2);
    buys[0]->Cancel();

    // Stone 5 is neither of the two star stones, so strengthening with it is refused with a tip
    // and sends no request.
    screen->SetSelectedStone(5);
    screen->InitContent();
    const size_t tips = tipCount();
    screen->onClickStrength(nullptr, 0);
    EXPECT_EQ(tipsSince(tips), std::vector<std::string>{menu(233)});
    EXPECT_EQ(requestsTo("/qx_w_star").size(), 0u);
}

TEST_F(StrengthViewTest, TheStarStonesAreFoundByIdWhereverTheCatalogueKeepsThem)
{
    // The order is mixed and other items lie between the two stones, so reading a count by
    // position instead of by id would give a wrong number.
    catalogue({{11, 4}, {3, 1}, {8, 6}, {2, 0}, {7, 5}, {1, 2}});
    CStrengthView* screen = openWith(1);
    EXPECT_EQ(text(screen, "label_stone_count"), "5");
    screen->SetSelectedStone(8);
    screen->InitContent();
    EXPECT_EQ(text(screen, "label_stone_count"), "6");
    attempt(screen, "star_success.xml");
    EXPECT_EQ(owned(8), 5);
    EXPECT_EQ(owned(7), 5) << "the other stone keeps its count";
    EXPECT_EQ(owned(11), 4);
}

TEST_F(StrengthViewTest, AnAttemptSendsItsFieldsInOrderBehindTheOverlay)
{
    CStrengthView* screen = openWith(3, CStrengthView::kBigStone);
    tapNode(screen->getNode("btn_num2"));
    answer("/qx_w_star", 1, "star_success.xml");
    gx::GXScheduler* scheduler = gx::GXDirector::sharedDirector()->getScheduler();
    tapNode(screen->getNode("btn_strength"));
    EXPECT_TRUE(hub->IsLoadingShown());
    // Holds back the screen's own scheduled calls while the reply comes in. No frame is run after
    // they are resumed, so the overlay checked at the end must have gone with the reply and not
    // with the screen's handling of it.
    scheduler->pauseTarget(screen);
    ASSERT_TRUE(untilReplied(1));
    scheduler->resumeTarget(screen);
    const std::vector<gxtest::RecordedRequest> sent = requestsTo("/qx_w_star");
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::string> names;
    for (const auto& field : sent[0].fields)
        names.push_back(field.first);
    // Comparing whole lists fixes the order as well as the names, so a field that is added, lost
    // or moved fails the test.
    const std::vector<std::string> expected = {"Cmd", "ReadyCard", "StarStoneID", "StarStoneNum", "Uid", "Session",
                                               "Clinettime", "Platform", "Version", "Pt", "ServerID", "GroupID"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(sent[0].field("Cmd"), "1");
    EXPECT_EQ(sent[0].field("ReadyCard"), "7001");
    EXPECT_EQ(sent[0].field("StarStoneID"), "8");
    // The second button has index 1, but the request carries the number of stones, 2.
    EXPECT_EQ(sent[0].field("StarStoneNum"), "2");
    EXPECT_EQ(sent[0].field("Session"), "s-1");
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(StrengthViewTest, ASuccessChargesAndShowsItsAnimationsThenTheScreenRefreshes)
{
    CStrengthView* screen = openWith(3);
    // The cost is read before the attempt because it belongs to the level the card has now; after
    // the success the card is at level 4 and reads another row.
    const int cost = screen->GetCost();
    const int before = silver();
    attempt(screen, "star_success.xml");
    EXPECT_EQ(screen->GetState(), CStrengthView::kStateManualResult);
    EXPECT_TRUE(screen->IsResultShown());
    EXPECT_EQ(ninja(7001)->GetStrengthLevel(), 4);
    // The stones left are the reply's figure: the count goes from 10 to 5, not down by the number
    // used.
    EXPECT_EQ(owned(7), 5);
    EXPECT_EQ(silver(), before - cost);
    ASSERT_NE(animIn(screen, "bridge_anim_node"), nullptr);
    EXPECT_EQ(animIn(screen, "bridge_anim_node")->GetCCBIFile(), "animations/StrengthBridge.ccbi");
    ASSERT_NE(animIn(screen, "result_anim_node"), nullptr);
    EXPECT_EQ(animIn(screen, "result_anim_node")->GetCCBIFile(), "animations/StrengthSucceed.ccbi");
    EXPECT_EQ(text(screen, "label_card_level"), "3") << "labels wait until the result is hidden";

    // The two waits enclose the moment the result is hidden: it is still there after 2.4 seconds
    // and gone after 2.7. A change of the display time has to move both.
    seconds(2.4f);
    EXPECT_TRUE(screen->IsResultShown());
    seconds(0.3f);
    EXPECT_FALSE(screen->IsResultShown());
    EXPECT_EQ(screen->GetState(), CStrengthView::kStateIdle);
    EXPECT_EQ(childCount(screen->getNode("bridge_anim_node")), 0u);
    EXPECT_EQ(childCount(screen->getNode("result_anim_node")), 0u);
    EXPECT_EQ(text(screen, "label_card_level"), "4");
    EXPECT_EQ(text(screen, "label_stone_count"), "5");
    EXPECT_EQ(textOf(screen->getNode("label_silverval")), std::to_string(before - cost));
    EXPECT_EQ(requestsTo("/qx_w_star").size(), 1u) << "a manual attempt starts no other";
}

// Level and stones left are taken from the reply for a failure as well, here level 2 and 6 stones,
// and the silver is charged just as for a success.
TEST_F(StrengthViewTest, AFailureStillChargesAndMayLowerTheLevel)
{
    CStrengthView* screen = openWith(3);
    const int cost = screen->GetCost();
    const int before = silver();
    attempt(screen, "star_failed.xml");
    EXPECT_EQ(ninja(7001)->GetStrengthLevel(), 2);
    EXPECT_EQ(owned(7), 6);
    EXPECT_EQ(silver(), before - cost);
    ASSERT_NE(animIn(screen, "result_anim_node"), nullptr);
    EXPECT_EQ(animIn(screen, "result_anim_node")->GetCCBIFile(), "animations/StrengthFailed.ccbi");
    seconds(3);
    EXPECT_EQ(text(screen, "label_card_level"), "2");
}

TEST_F(StrengthViewTest, AnErrorCodeOrAnUnreadableReplyChangesNothing)
{
    // A reply with an error code shows that code as its tip. One that cannot be parsed, or that
    // lacks its level or its code, shares a single tip.
    const struct {
        const char* file;
        int tip;
    } cases[] = {{"star_code19.xml", 19},
                 {"noroot.xml", CShowTipView::kUnreadableReplyId},
                 {"truncated.xml", CShowTipView::kUnreadableReplyId},
                 {"star_nolevel.xml", CShowTipView::kUnreadableReplyId},
                 {"star_nocode.xml", CShowTipView::kUnreadableReplyId}};
    CStrengthView* screen = openWith(3);
    const int before = silver();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const size_t tips = tipCount();
        // One screen serves all the cases, so each refused reply must bring it back to idle;
        // otherwise the next press would send nothing.
        attempt(screen, c.file);
        ASSERT_EQ(hub->GetShownTips().size(), tips + 1);
        EXPECT_EQ(hub->GetShownTips().back().code, c.tip);
        EXPECT_EQ(screen->GetState(), CStrengthView::kStateIdle);
        EXPECT_FALSE(screen->IsResultShown());
        EXPECT_EQ(ninja(7001)->GetStrengthLevel(), 3);
        EXPECT_EQ(owned(7), 10);
        EXPECT_EQ(silver(), before);
        EXPECT_EQ(childCount(screen->getNode("result_anim_node")), 0u);
        EXPECT_FALSE(hub->IsLoadingShown());
    }
}

TEST_F(StrengthViewTest, NumbersPastThirtyTwoBitsAreHeldAtTheLimitsAndCountsAtZero)
{
    CStrengthView* screen = openWith(3);
    attempt(screen, "star_huge.xml");
    EXPECT_EQ(ninja(7001)->GetStrengthLevel(), INT_MAX);
    EXPECT_EQ(owned(7), 0);
    // Lets the result go away first, so that the press below meets an idle screen.
    seconds(3);
    const size_t tips = tipCount();
    screen->onClickStrength(nullptr, 0);
    // The level is now far above 10, so the check for the top must accept anything from the
    // highest level up, not just 10 itself.
    EXPECT_EQ(tipsSince(tips), std::vector<std::string>{menu(231)});
}

TEST_F(StrengthViewTest, TheAutomaticChainRunsOverServedRepliesUntilTheTarget)
{
    CStrengthView* screen = openWith(3);
    // Switching on sets the target to 4, one above the card, and three presses raise it to 7. From
    // level 3 that takes the four successes scripted below.
    screen->onClickAuto(nullptr, 0);
    screen->onAddLevel(nullptr, 0);
    screen->onAddLevel(nullptr, 0);
    screen->onAddLevel(nullptr, 0);
    EXPECT_EQ(screen->GetTargetLevel(), 7);
    const size_t tips = tipCount();
    attempt(screen, "star_chain_1.xml", {"star_chain_2.xml", "star_chain_3.xml", "star_chain_4.xml"});
    EXPECT_EQ(screen->GetState(), CStrengthView::kStateAutoResult);
    // Both conditions are needed: the level is 7 as soon as the fourth reply is in, while its
    // result is still on show and the chain has not ended.
    ASSERT_TRUE(until([&] {
        return ninja(7001)->GetStrengthLevel() == 7 && screen->GetState() == CStrengthView::kStateIdle;
    }));
    EXPECT_EQ(requestsTo("/qx_w_star").size(), 4u);
    // The tip comes from the check before a fifth attempt, which finds the target reached and
    // sends nothing.
    EXPECT_EQ(tipsSince(tips), std::vector<std::string>{menu(232)});
    EXPECT_EQ(owned(7), 6);
}

// The state is fixed when a reply arrives, not when its result ends. The result on show was
// entered as automatic and so starts one more attempt; the reply to that one finds the switch off
// and becomes a manual result.
TEST_F(StrengthViewTest, TheSwitchTurnedOffDuringAnAutomaticResultAllowsOneMoreAttempt)
{
    CStrengthView* screen = openWith(3);
    screen->onClickAuto(nullptr, 0);
    // Raises the target from 4 to 9, well out of reach of these replies, so the chain can stop
    // only because of the switch.
    for (int i = 0; i < 5; ++i)
        screen->onAddLevel(nullptr, 0);
    attempt(screen, "star_chain_1.xml", {"star_chain_2.xml", "star_chain_3.xml"});
    ASSERT_EQ(screen->GetState(), CStrengthView::kStateAutoResult);
    tapNode(screen->getNode("btn_auto"));
    EXPECT_FALSE(screen->IsAuto());
    // The request is counted before its reply has been handled, so the wait also asks for the
    // result to be shown.
    ASSERT_TRUE(until([&] { return requestsTo("/qx_w_star").size() == 2 && screen->IsResultShown(); }));
    EXPECT_EQ(screen->GetState(), CStrengthView::kStateManualResult) << "that reply reads the switch";
    seconds(3);
    EXPECT_EQ(screen->GetState(), CStrengthView::kStateIdle);
    EXPECT_EQ(requestsTo("/qx_w_star").size(), 2u);
    EXPECT_EQ(ninja(7001)->GetStrengthLevel(), 5);
}

// Changing the card or the stone would alter what the chain is working on, so those taps are
// refused. Count, target and switch stay open between two attempts.
TEST_F(StrengthViewTest, DuringAnAutomaticResultCardAndStoneTapsTip234WhileCountSwitchAndTargetWork)
{
    CStrengthView* screen = openWith(3);
    screen->onClickAuto(nullptr, 0);
    attempt(screen, "star_success.xml");
    ASSERT_EQ(screen->GetState(), CStrengthView::kStateAutoResult);
    const size_t tips = tipCount();
    tapNode(screen->getNode("btn_card"));
    tapNode(screen->getNode("btn_stone"));
    EXPECT_EQ(tipsSince(tips), (std::vector<std::string>{menu(234), menu(234)}));
    EXPECT_EQ(shownOrPending<CGameObjListView>(), nullptr);
    tapNode(screen->getNode("btn_num3"));
    EXPECT_EQ(screen->GetCountIndex(), 2);
    tapNode(screen->getNode("btnAdd"));
    // The target was 4 when the switch went on, and one press makes it 5 even while the result is
    // on show.
    EXPECT_EQ(screen->GetTargetLevel(), 5);
    tapNode(screen->getNode("btn_auto"));
    EXPECT_FALSE(screen->IsAuto());
}

// The check for the highest level comes before the check for a running result, so a card at the
// top gets its tip even in a state where a press is otherwise ignored.
TEST_F(StrengthViewTest, StrengthenDuringAResultDoesNothingButAtTheTopTips231)
{
    CStrengthView* screen = openWith(3);
    attempt(screen, "star_success.xml");
    ASSERT_EQ(screen->GetState(), CStrengthView::kStateManualResult);
    size_t tips = tipCount();
    tapNode(screen->getNode("btn_strength"));
    EXPECT_EQ(tipCount(), tips);
    EXPECT_EQ(requestsTo("/qx_w_star").size(), 1u);
    ninja(7001)->SetStrengthLevel(10);
    tapNode(screen->getNode("btn_strength"));
    EXPECT_EQ(tipsSince(tips), std::vector<std::string>{menu(231)});
}

TEST_F(StrengthViewTest, ALostTransferIsRetriedFromTheTimeOutDialogAndItsReplyHandledHere)
{
    CStrengthView* screen = openWith(3);
    gxtest::FakeRoute route("/qx_w_star", 1, "star_success.xml");
    // Only the first request is lost; the second, sent by the dialog's retry, gets the scripted
    // reply.
    route.failOn = 1;
    server.addRoute(route);
    screen->onClickStrength(nullptr, 0);
    ASSERT_TRUE(until([&] { return hub->GetTimeOutDlg()->getParent() != nullptr; }));
    EXPECT_EQ(ninja(7001)->GetStrengthLevel(), 3);
    hub->GetTimeOutDlg()->onBtnReTry(nullptr, 0);
    // The lost transfer counts as the first, so the retry's reply is the second.
    ASSERT_TRUE(untilReplied(2));
    frame(2);
    EXPECT_EQ(ninja(7001)->GetStrengthLevel(), 4);
    EXPECT_EQ(screen->GetState(), CStrengthView::kStateManualResult);
    EXPECT_FALSE(hub->IsLoadingShown());
}

TEST_F(StrengthViewTest, BackGoesToTheTeamWithTheBagOrOnceToTheScreenOfItsType)
{
    auto* fromTeam = new CStrengthView();
    fromTeam->SetSelectedCard(addNinja(7001, 8, 5, 1));
    fromTeam->SetBackMenu(E_GAMEGROUPVIEW);
    CUIMessger* bag = bagOf({{"offsetx", 0}, {"offsety", -120}, {"from", 3}});
    fromTeam->SetInitMessager(bag);
    bag->release();
    fromTeam = open(fromTeam, E_STRENGTHVIEW);
    effects.clear();
    tapNode(fromTeam->getNode("btn_back"));
    EXPECT_EQ(effects.ids(), std::vector<int>{1});
    auto* team = shownOrPending<CMyGroupView>();
    ASSERT_NE(team, nullptr);
    ASSERT_NE(team->GetInitMessager(), nullptr);
    // Going back reuses the bag the team sent, with its offsets unchanged, and only rewrites
    // "from" from 3 to 30 so that the team can tell who is returning.
    EXPECT_EQ(team->GetInitMessager()->GetData("from"), 30);
    EXPECT_EQ(team->GetInitMessager()->GetData("offsety"), -120);
    EXPECT_EQ(team->GetInitMessager()->GetData("offsetx"), 0);
    seconds(1);

    auto* fromStore = new CStrengthView();
    fromStore->SetSelectedStone(8);
    fromStore->SetBackMenu(E_STOREITEMSVIEW);
    fromStore = open(fromStore, E_STRENGTHVIEW);
    // The store shows once its catalogue and the player's data are in.
    answer("/qx_r_shoplist", 1600, "walk_shoplist.xml");
    answer("/qx_r_shoplist", 1601, "walk_shoplist.xml");
    fromStore->onClickBack(nullptr, 0);
    // The switch takes place later, so the store is first seen as pending. Keeping its pointer
    // lets the checks below show that the same object becomes current and is not replaced by a
    // second switch.
    ISubMenu* store = hub->GetPendingSubMenu();
    EXPECT_NE(dynamic_cast<CStoreItemsView*>(store), nullptr);
    EXPECT_TRUE(until([&] { return hub->GetCurrentSubMenu() == store; }));
    EXPECT_TRUE(untilIdle());
    EXPECT_EQ(hub->GetCurrentSubMenu(), store) << "one switch";
    EXPECT_EQ(hub->GetCurrentSubMenuType(), E_STOREITEMSVIEW);
}

}  // namespace
}  // namespace growthtest
