// The star-stone choice over the strengthening screen.
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/dlg/CDialogChooseStoneView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Ninjastrength.h"
#include "tests/Classes/scene/growth/GrowthFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace growthtest {
namespace {

// Opens the strengthening screen on a card with the big stone selected. A dialog that then starts
// on the small stone shows that it does not take over the screen's choice.
class ChooseStoneTest : public GrowthTest {
protected:
    void SetUp() override
    {
        GrowthTest::SetUp();
        // Pairs of item id and owned count: the stone count label later reads 10 for stone 7 and 3
        // for stone 8.
        catalogue({{7, 10}, {8, 3}, {11, 0}});
        auto* created = new CStrengthView();
        // Card and stone are set before the screen is opened, so its first display already has
        // both.
        created->SetSelectedCard(addNinja(7001, 8, 5, 2));
        created->SetSelectedStone(CStrengthView::kBigStone);
        screen = open(created, E_STRENGTHVIEW);
        ASSERT_NE(screen, nullptr);
    }
    // A failed ASSERT returns without a value, which a function with a result can't do. The count
    // is therefore only expected here, and callers must assert that the pointer is not null.
    CDialogChooseStoneView* openDialog()
    {
        tapNode(screen->getNode("btn_stone"));
        std::vector<CDialogChooseStoneView*> shown = dialogs<CDialogChooseStoneView>();
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? nullptr : shown[0];
    }
    // Exactly one frame is marked, the chosen stone's.
    static void expectMarked(CDialogChooseStoneView* dialog, int stone)
    {
        EXPECT_EQ(dialog->GetChosenStone(), stone);
        EXPECT_EQ(dialog->GetNode("sprite_small_stone_frame")->isVisible(), stone == 7);
        EXPECT_EQ(dialog->GetNode("sprite_big_stone_frame")->isVisible(), stone == 8);
    }
    static int cost(int row)
    {
        Struct_Ninjastrength found;
        DatabaseMgr::s_instance->GetTable<Struct_Ninjastrength>()->GetEntry(row, &found);
        return static_cast<int>(found.m_costsilver);
    }

    CStrengthView* screen = nullptr;
};

TEST_F(ChooseStoneTest, ItOpensOnTheSmallStoneAndConfirmingAtOnceSetsIt)
{
    CDialogChooseStoneView* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    expectMarked(dialog, 7);
    // Forgets the sounds of opening, so that the single effect 1 below belongs to the confirm tap.
    effects.clear();
    tapNode(dialog->GetNode("btnConfirm"));
    EXPECT_EQ(effects.ids(), std::vector<int>{1});
    EXPECT_EQ(screen->GetSelectedStone(), 7);
    EXPECT_TRUE(dialogs<CDialogChooseStoneView>().empty());
}

TEST_F(ChooseStoneTest, TheBigStoneThenCloseLeavesTheScreensStone)
{
    // The set-up left the big stone selected. Starting from 7 makes the dialog's unconfirmed 8
    // differ from the screen's stone, so a close that stored the choice would show.
    screen->SetSelectedStone(7);
    screen->InitContent();
    CDialogChooseStoneView* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    effects.clear();
    tapNode(dialog->GetNode("btnBigStone"));
    EXPECT_TRUE(effects.ids().empty()) << "the stones play no sound";
    expectMarked(dialog, 8);
    tapNode(dialog->GetNode("btnClose"));
    EXPECT_EQ(effects.ids(), std::vector<int>{1});
    EXPECT_EQ(screen->GetSelectedStone(), 7);
    EXPECT_TRUE(dialogs<CDialogChooseStoneView>().empty());
}

TEST_F(ChooseStoneTest, SmallBigSmallConfirmSetsTheSmallStoneWithOneFrameMarkedThroughout)
{
    CDialogChooseStoneView* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The first tap hits the stone that is already chosen, which must keep its mark; the other two
    // move the mark there and back.
    for (const char* tap : {"btnSmallStone", "btnBigStone", "btnSmallStone"}) {
        SCOPED_TRACE(tap);
        tapNode(dialog->GetNode(tap));
        expectMarked(dialog, std::string(tap) == "btnBigStone" ? 8 : 7);
    }
    tapNode(dialog->GetNode("btnConfirm"));
    EXPECT_EQ(screen->GetSelectedStone(), 7);
}

TEST_F(ChooseStoneTest, ConfirmingRefreshesIconCountRateAndCost)
{
    screen->SetSelectedStone(7);
    screen->InitContent();
    EXPECT_EQ(textOf(screen->getNode("label_stone_count")), "10");
    // The price comes from row 3 for the small stone and row 13 for the big one, so the label must
    // change its row with the stone.
    EXPECT_EQ(textOf(screen->getNode("label_cost_silver")), std::to_string(cost(3)));
    CDialogChooseStoneView* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    tapNode(dialog->GetNode("btnBigStone"));
    tapNode(dialog->GetNode("btnConfirm"));
    EXPECT_EQ(textOf(screen->getNode("label_stone_count")), "3");
    EXPECT_EQ(textOf(screen->getNode("label_cost_silver")), std::to_string(cost(13)));
    gx::GXNode* icon = screen->getNode("sprite_stone_icon");
    // A single child means the refresh replaced the old icon instead of adding the new one on top.
    ASSERT_EQ(icon->getChildren()->count(), 1u);
}

TEST_F(ChooseStoneTest, TheDialogHoldsItsScreenWhenTheHubSwitchesAwayUnderIt)
{
    CDialogChooseStoneView* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Counted while the hub still shows the screen, so the switch below must lower it.
    const unsigned held = screen->retainCount();
    hub->ChangeToSub(E_DEFAULTMENU);
    seconds(1);
    EXPECT_NE(hub->GetCurrentSubMenu(), screen);
    EXPECT_EQ(screen->retainCount(), 1u) << "only the dialog holds the screen";
    EXPECT_LT(screen->retainCount(), held);
    tapNode(dialog->GetNode("btnBigStone"));
    // Confirming writes to a screen that only the dialog keeps alive. Once the dialog goes, that
    // last reference may go with it, so screen is not used after this call.
    dialog->onConfirmBtnClick(nullptr, 0);
    EXPECT_TRUE(dialogs<CDialogChooseStoneView>().empty());
}

}  // namespace
}  // namespace growthtest
