// The card picker on the hub: which cards it lists, the choice and Back
// handed to a new screen of the caller's type, and the tutorial's step.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "tests/Classes/scene/sublayer/CardPickerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace cardpickertest {
namespace {

using PickerTest = CardPickerTest;

// Opens the card picker on a hub with a bag of keys, taps named nodes of its rows or its Back
// button, and reads the outcome from the picker or from the bag of the screen that follows it.
// Rows are reached through the table's cells, so a row can be read while the table holds a cell
// for it, not after it has scrolled away. A tap may start a change of screen, and the frames run
// after it complete that change. Tests with several cases leave the picker between them, so the
// next case opens a new one.
CGameObjCardView* rowView(CGameObjListView* picker, unsigned int row)
{
    return CGameObjListView::CardViewOf(picker->GetTable()->cellAtIndex(row));
}

TEST_F(PickerTest, ListsTheCardsOfItsKindInUseOnlyWithViewAllOne)
{
    // The value 1 of viewall lists cards in use as well; 0 and 2 both leave them out. For viewtype
    // 0 that is 5 rows against 3, so two of its cards are in use. Viewtype 9 matches no card and
    // gives an empty list, not a failure.
    const struct {
        int viewtype;
        int viewall;
        int rows;
    } cases[] = {
        {0, 0, 3}, {0, 1, 5}, {0, 2, 3}, {1, 1, 2}, {2, 1, 2}, {3, 1, 2}, {4, 1, 2}, {5, 1, 2},
        {4, 0, 1}, {5, 0, 1}, {9, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "viewtype " << c.viewtype << " viewall " << c.viewall);
        auto* picker = openPicker(new CGameObjListView(),
                                  {{"from", E_GAMEGROUPVIEW}, {"viewtype", c.viewtype}, {"viewall", c.viewall},
                                   {"maxselected", 1}});
        ASSERT_EQ(hub->GetCurrentSubMenu(), picker);
        EXPECT_EQ(picker->GetRowCount(), c.rows);
        EXPECT_EQ(picker->GetRowFlags().size(), static_cast<size_t>(c.rows));
        // Four rows show at once.
        for (int row = 0; row < std::min(c.rows, 4); ++row) {
            // A row outside the visible part has no cell to ask for, hence the limit above: of the
            // 5 rows of the second case, rows 0 to 3 are looked at and the fifth is covered by the
            // row count alone.
            CGameObjCardView* view = rowView(picker, static_cast<unsigned int>(row));
            ASSERT_NE(view, nullptr) << row;
            auto* shown = dynamic_cast<IGameCardBase*>(view->GetShownCard());
            ASSERT_NE(shown, nullptr) << row;
            EXPECT_EQ(shown->GetObjType(), c.viewtype);
            // With viewall 1 a row may hold a card in use or a free one, so nothing is asked of it
            // here.
            if (c.viewall != 1) {
                EXPECT_FALSE(shown->IsInUse()) << row;
            }
        }
        hub->ChangeToSub(E_DEFAULTMENU);
        frame(40);
    }
}

TEST_F(PickerTest, IsInstalledAtOnceWithoutTheDoor)
{
    // Built by hand, not through openPicker, because the state inside the switch matters and no
    // frame may run before the first check.
    auto* picker = new CGameObjListView();
    auto* bag = new CUIMessger();
    bag->AddData("from", E_GAMEGROUPVIEW);
    picker->SetInitMessager(bag);
    bag->release();
    hub->ChangeToSub(picker, E_GAMEOBJLISTVIEW);
    // A switch that needs time would leave the picker pending at this point; running frames first
    // would hide the difference.
    EXPECT_EQ(hub->GetCurrentSubMenu(), picker) << "installed within the switch";
    frame(2);
    // The door's view exists but has no parent, so it is not on stage. The instance is asserted
    // because the next line reads through it.
    ASSERT_NE(CAnimationView::s_instance, nullptr);
    EXPECT_EQ(CAnimationView::s_instance->getParent(), nullptr) << "no door on the hub";
}

// With maxselected 1 a single tap completes the choice, so no further button is needed to leave
// the picker.
TEST_F(PickerTest, AChoiceReturnsAtOnceToTheCallerWithItsWholeBag)
{
    auto* picker = openPicker(new CGameObjListView(),
                              {{"from", E_GAMEGROUPVIEW}, {"viewall", 0}, {"maxselected", 1}, {"cmd", 2303},
                               {"Seq", 4}, {"oldid", 777}, {"selectStone", 8}});
    // Row 1 is tapped, so an answer that simply named the first row would fail.
    CGameObjCardView* first = rowView(picker, 1);
    ASSERT_NE(first, nullptr);
    // The GUID is read ahead of the tap, since the picker and its row views are replaced by the
    // caller's screen afterwards.
    const int chosen = dynamic_cast<IGameCardBase*>(first->GetShownCard())->GetGUID();
    tapNode(first->getNode("sprite_btn_upgrade"));
    // No frame has run since the tap, so a pending screen here shows that the tap itself began the
    // switch. It becomes the current one during the frames below.
    ISubMenu* caller = hub->GetPendingSubMenu();
    ASSERT_NE(caller, nullptr) << "the switch starts with the tap";
    frame(40);
    ASSERT_EQ(hub->GetCurrentSubMenuType(), E_GAMEGROUPVIEW);
    CUIMessger* answer = hub->GetCurrentSubMenu()->GetInitMessager();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetData("select"), chosen);
    // This key is overwritten on the way back: it came in as the group view and goes out as the
    // picker, so the caller can tell who answers.
    EXPECT_EQ(answer->GetData("from"), E_GAMEOBJLISTVIEW);
    // The keys go back unchanged, including those meant for the caller. The bag given above has no
    // viewtype, yet it must read as 0 in the answer.
    const struct {
        const char* key;
        int value;
    } kept[] = {{"viewall", 0}, {"viewtype", 0}, {"maxselected", 1}, {"cmd", 2303},
                {"Seq", 4},     {"oldid", 777}, {"selectStone", 8}};
    for (const auto& k : kept)
        EXPECT_EQ(answer->GetData(k.key), k.value) << k.key;
}

TEST_F(PickerTest, AMaxSelectedBelowOneRefusesEveryChoice)
{
    // A missing key must refuse just as an explicit 0 or -1 does; it does not stand for one card
    // or for no limit.
    const struct {
        const char* name;
        bool given;
        int value;
    } cases[] = {{"missing", false, 0}, {"-1", true, -1}, {"0", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* picker = new CGameObjListView();
        if (c.given)
            openPicker(picker, {{"from", E_GAMEGROUPVIEW}, {"maxselected", c.value}});
        else
            openPicker(picker, {{"from", E_GAMEGROUPVIEW}});
        CGameObjCardView* row = rowView(picker, 0);
        ASSERT_NE(row, nullptr);
        // Tapping twice shows that a refused tap leaves nothing behind that would let the next one
        // through.
        for (int tries = 0; tries < 2; ++tries)
            tapNode(row->getNode("sprite_btn_upgrade"));
        frame(2);
        EXPECT_EQ(hub->GetCurrentSubMenu(), picker);
        EXPECT_TRUE(picker->GetChosen().empty());
        EXPECT_FALSE(row->IsSelected());
        EXPECT_FALSE(picker->GetRowFlags()[0]);
        hub->ChangeToSub(E_DEFAULTMENU);
        frame(40);
    }
}

TEST_F(PickerTest, BackPlaysTheClickAndAnswersMinusOne)
{
    auto* picker = openPicker(new CGameObjListView(),
                              {{"from", E_GAMEGROUPVIEW}, {"maxselected", 1}, {"cmd", 2301}, {"oldid", 5}});
    // Sounds played while the picker opened are dropped, so the list below holds exactly what the
    // tap plays.
    effects->clear();
    tapNode(picker->getNode("ctrl_back"));
    EXPECT_EQ(effects->ids(), std::vector<int>{1});
    frame(40);
    ASSERT_EQ(hub->GetCurrentSubMenuType(), E_GAMEGROUPVIEW);
    CUIMessger* answer = hub->GetCurrentSubMenu()->GetInitMessager();
    ASSERT_NE(answer, nullptr);
    // Minus one takes the place of a GUID and tells the caller that nothing was chosen; the other
    // keys travel as they do with a choice.
    EXPECT_EQ(answer->GetData("select"), -1);
    EXPECT_EQ(answer->GetData("from"), E_GAMEOBJLISTVIEW);
    EXPECT_EQ(answer->GetData("cmd"), 2301);
    EXPECT_EQ(answer->GetData("oldid"), 5);
}

TEST_F(PickerTest, WithoutABagOrAFactoryForFromTheHomeScreenAnswers)
{
    // Each case starts from the group view, so going back to the previous screen could not pass
    // for the fallback to the home screen.
    hub->ChangeToSub(E_GAMEGROUPVIEW);
    frame(40);
    // The values of from that have no factory include the picker's own type, one past the known
    // screens and a negative one. Without a bag there is no from to look up, and the home screen
    // gets no bag either.
    const struct {
        const char* name;
        bool bag;
        int from;
        bool bagged;
    } cases[] = {{"no bag", false, 0, false}, {"from 12", true, E_GAMEOBJLISTVIEW, true},
                 {"from 99", true, 99, true}, {"from -3", true, -3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* picker = openPicker(new CGameObjListView(), {{"from", c.from}, {"cmd", 9}}, c.bag);
        // The capture spans the tap alone, so the log holds what choosing the fallback prints and
        // nothing from opening the picker or from later frames.
        testing::internal::CaptureStdout();
        tapNode(picker->getNode("ctrl_back"));
        const std::string log = testing::internal::GetCapturedStdout();
        frame(40);
        ASSERT_EQ(hub->GetCurrentSubMenuType(), E_DEFAULTMENU);
        CUIMessger* answer = hub->GetCurrentSubMenu()->GetInitMessager();
        if (!c.bagged) {
            EXPECT_EQ(answer, nullptr);
        } else {
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(answer->GetData("select"), -1);
            EXPECT_EQ(answer->GetData("cmd"), 9);
            size_t lines = 0;
            // Counts the log marks, resuming one character past each hit. An unknown from must be
            // reported exactly once.
            for (size_t at = log.find("GX: "); at != std::string::npos; at = log.find("GX: ", at + 1))
                ++lines;
            EXPECT_EQ(lines, 1u) << log;
        }
        hub->ChangeToSub(E_GAMEGROUPVIEW);
        frame(40);
    }
}

// With room for two, the first tap leaves the picker open. If the second tap counted the same card
// again, the choice would reach 2 and the picker would leave.
TEST_F(PickerTest, ASecondTapOnTheChosenCardWithRoomForMoreChoosesItOnce)
{
    auto* picker = openPicker(new CGameObjListView(), {{"from", E_GAMEGROUPVIEW}, {"maxselected", 2}});
    CGameObjCardView* row = rowView(picker, 0);
    ASSERT_NE(row, nullptr);
    tapNode(row->getNode("sprite_btn_upgrade"));
    tapNode(row->getNode("sprite_btn_upgrade"));
    frame(2);
    EXPECT_EQ(hub->GetCurrentSubMenu(), picker);
    ASSERT_EQ(picker->GetChosen().size(), 1u);
    EXPECT_EQ(picker->GetChosen()[0], row->GetShownCard());
    EXPECT_TRUE(picker->GetRowFlags()[0]);
}

TEST_F(PickerTest, ARowWhoseCardWentChoosesNothing)
{
    // The last of the three rows is used: once a card is removed the model has two, and index 2 no
    // longer leads to one.
    auto* picker = openPicker(new CGameObjListView(), {{"from", E_GAMEGROUPVIEW}, {"maxselected", 1}});
    ASSERT_EQ(picker->GetRowCount(), 3);
    CGameObjCardView* last = rowView(picker, 2);
    ASSERT_NE(last, nullptr);
    // The model shrinks under the shown list; the row is filled again.
    IGameCardBase* gone = dynamic_cast<IGameCardBase*>(last->GetShownCard());
    ASSERT_NE(gone, nullptr);
    // Removing the card does not free it, so the test keeps the pointer and deletes it at the end,
    // after the taps that might still have reached it.
    CPlayerDataMgr::s_instance->RemoveObj(gone);
    last->InitUI();
    EXPECT_EQ(last->GetShownCard(), nullptr);
    tapNode(last->getNode("sprite_btn_upgrade"));
    // The picture is a second way to act on the card, apart from the choose button, so both must
    // cope with a row that has none.
    tapNode(last->getNode("sprite_ninjaicon"));
    frame(2);
    EXPECT_EQ(hub->GetCurrentSubMenu(), picker);
    EXPECT_TRUE(picker->GetChosen().empty());
    EXPECT_TRUE(dialogs().empty()) << "the picture opens nothing";
    delete gone;
}

TEST_F(PickerTest, RowFlagsOutliveScrolling)
{
    // Twenty more cards, with seq 900 to 919, make the list far longer than the four visible rows,
    // so that row 0 can leave the view.
    std::string many = "<VELMORA>";
    for (int i = 0; i < 20; ++i)
        many += "<card><type>1</type><id>6</id><seq>" + std::to_string(900 + i) + "</seq><level>1</level></card>";
    addCards(many + "</VELMORA>");
    auto* picker = openPicker(new CGameObjListView(), {{"from", E_GAMEGROUPVIEW}, {"maxselected", 3}});
    CGameObjCardView* row = rowView(picker, 0);
    ASSERT_NE(row, nullptr);
    tapNode(row->getNode("sprite_btn_upgrade"));
    ASSERT_TRUE(picker->GetRowFlags()[0]);
    gx::extension::GXTableView* table = picker->GetTable();
    const gx::GXPoint top = table->getContentOffset();
    // Picks whichever end the list is not at, so the test does not depend on which of the two
    // offsets is the top.
    const gx::GXPoint away =
        hubtest::samePoint(top, table->maxContainerOffset()) ? table->minContainerOffset() : table->maxContainerOffset();
    table->setContentOffset(away, false);
    frame(2);
    // The cell must really be gone: the mark seen after scrolling back then has to come from the
    // picker's row flags and not from a view that stayed.
    EXPECT_EQ(table->cellAtIndex(0), nullptr) << "row 0 scrolled away";
    table->setContentOffset(top, false);
    frame(2);
    CGameObjCardView* again = rowView(picker, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsSelected());
    // A row view that carried over the mark of another row would show up here.
    EXPECT_FALSE(rowView(picker, 1)->IsSelected());
}

TEST_F(PickerTest, TheTutorialsStepFourteenMasksRowZerosNodeAndStopsTheList)
{
    const struct {
        const char* border;
        bool masked;
    } cases[] = {{"sprite_btn_upgrade", true}, {"node_nowhere", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.border);
        // The step is set before the picker opens, because the picker acts on it while opening.
        guideStep(14, E_GAMEOBJLISTVIEW, 0, c.border, "ctrl_back");
        // A mask of an earlier case does not count.
        for (CMaskModalLayer* mask : onHub<CMaskModalLayer>())
            mask->removeFromParentAndCleanup(true);
        hub->ChangeToSub(E_GAMEGROUPVIEW);
        frame(40);
        auto* picker = openPicker(new CGameObjListView(), {{"from", E_GAMEGROUPVIEW}, {"maxselected", 1}});
        const auto masks = onHub<CMaskModalLayer>();
        EXPECT_EQ(masks.size(), c.masked ? 1u : 0u);
        // The list stops scrolling only while the mask is up, which keeps the masked row in its
        // place. When the node is not found, the list stays free and the guide is switched off.
        EXPECT_EQ(picker->GetTable()->isTouchMove(), !c.masked);
        EXPECT_EQ(CUserGuideManager::s_instance->IsEnabled(), c.masked);
        if (c.masked) {
            ASSERT_EQ(masks[0]->GetDelegates().size(), 1u);
            // The step names ctrl_back as its button, yet the mask passes touches to the table, so
            // that a tap can reach the row.
            EXPECT_EQ(masks[0]->GetDelegates()[0], picker->GetTable());
        }
    }
}

TEST_F(PickerTest, OtherTutorialStepsAreATipOrNothing)
{
    // Step 13 has the action that masks at step 14, and step 14 has another action; neither may
    // put up a mask. So both the number and the action count.
    const struct {
        int stepNo;
        int action;
        size_t masks;
    } cases[] = {{13, 0, 0}, {14, 2, 0}};
    for (const auto& c : cases) {
        guideStep(c.stepNo, E_GAMEOBJLISTVIEW, c.action, "sprite_btn_upgrade", "ctrl_back");
        hub->ChangeToSub(E_GAMEGROUPVIEW);
        frame(40);
        auto* picker = openPicker(new CGameObjListView(), {{"from", E_GAMEGROUPVIEW}, {"maxselected", 1}});
        EXPECT_EQ(onHub<CMaskModalLayer>().size(), c.masks);
        EXPECT_TRUE(picker->GetTable()->isTouchMove());
        // An unfitting step leaves the guide running, unlike a step 14 whose node is missing,
        // which switches it off.
        EXPECT_TRUE(CUserGuideManager::s_instance->IsEnabled()) << "not cancelled";
    }
}

}  // namespace
}  // namespace cardpickertest
