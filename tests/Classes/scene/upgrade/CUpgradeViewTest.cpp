// The upgrade screen: its callers' ways back, the choice by taps and
// select-all, the upgrade button's checks, the preview, buying and the
// backpack button.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/home/CDialogBuyItem.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CMaterialCardView.h"
#include "Classes/scene/sublayer/CMyBackpackView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "Classes/scene/sublayer/CUpgradeCardInfoView.h"
#include "Classes/scene/sublayer/CUpgradeProcessView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/scene/upgrade/UpgradeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace upgradetest {
namespace {

constexpr int kQuality1 = 1;   // Tekari
constexpr int kQuality2 = 2;   // Kaede
constexpr int kQuality3 = 3;   // Renji
constexpr int kMaxLevel = 10;  // the sample ninja growth table's rows

// Gives the cases typed lookups on the running hub and screen, so they can check what the player
// would see, such as a panel text or a dialog, beside the screen's own getters.
class UpgradeViewTest : public UpgradeTest {
protected:
    // The dialogs of the hub's dialog layer of a class.
    template <typename T>
    std::vector<T*> dialogs() const
    {
        std::vector<T*> found;
        gx::GXArray* children = hub->GetDialogLayer()->getChildren();
        // The child array is tested for null before its count is read, so a layer without children
        // gives an empty list.
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            // The cast filters by class, so children of other classes on the same layer are
            // skipped and not counted.
            if (auto* child = dynamic_cast<T*>(children->objectAtIndex(i)))
                found.push_back(child);
        }
        return found;
    }
    // Reads the sprite, not the choice. The two can differ: the tick stays on when taps have
    // emptied the choice.
    bool tickShown(CUpgradeView* screen) { return screen->getNode("sprite_selectall")->isVisible(); }
    std::string panelText(CUpgradeView* screen, const char* name)
    {
        return textOf(screen->GetPanel()->getNode(name));
    }
    // Ninjas of one data id at a level, guids from `first`.
    std::vector<IGameCardBase*> ninjas(int count, int dataId, int first, int level = 1)
    {
        // Index n of the result has guid first + n, in the order added to the model: three cards
        // from 100 get 100, 101 and 102. The cases compute expected ids from this.
        std::vector<IGameCardBase*> made;
        for (int n = 0; n < count; ++n)
            made.push_back(addCard(e_obj_ninja, dataId, first + n, level));
        return made;
    }
};

// One upgrade target serves three callers in turn. Each pass opens the screen with a back menu,
// taps back and checks the screen reached and the bag it received.
TEST_F(UpgradeViewTest, BackGoesWhereTheCallerSaidWithItsBag)
{
    IGameCardBase* weapon = addCard(e_obj_weapon, 4, 900, 1);
    addCard(e_obj_weapon, 1, 901, 1);
    const struct {
        SUBMENUTYPE back;
        bool bag;
        SUBMENUTYPE lands;
    } cases[] = {
        {E_GAMEGROUPVIEW, false, E_GAMEGROUPVIEW},
        {E_BACKPACKVIEW, true, E_BACKPACKVIEW},
        {E_DEFAULTMENU, false, E_DEFAULTMENU},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back);
        CUIMessger* bag = nullptr;
        if (c.bag) {
            // The bag starts with the test's own reference, which is given up right after
            // openUpgrade. The values read after the way back must therefore not depend on that
            // reference.
            bag = new CUIMessger();
            bag->AddData("offsetx", 0);
            bag->AddData("offsety", -120);
            bag->AddData("from", E_BACKPACKVIEW);
        }
        CUpgradeView* screen = openUpgrade(weapon, e_obj_weapon, c.back, bag);
        if (bag)
            bag->release();
        ASSERT_NE(screen, nullptr);
        tapNode(screen->getNode("ctrl_back"));
        // The switch needs frames to finish, so the hub's current screen is read after them and
        // not right after the tap.
        frame(32);
        EXPECT_EQ(hub->GetCurrentSubMenuType(), c.lands);
        ISubMenu* now = hub->GetCurrentSubMenu();
        if (c.lands == E_GAMEGROUPVIEW) {
            EXPECT_NE(dynamic_cast<CMyGroupView*>(now), nullptr);
            // This caller passed no bag, so the team screen must not receive one.
            EXPECT_EQ(now->GetInitMessager(), nullptr);
        } else if (c.lands == E_BACKPACKVIEW) {
            auto* backpack = dynamic_cast<CMyBackpackView*>(now);
            ASSERT_NE(backpack, nullptr);
            EXPECT_EQ(backpack->GetViewType(), e_obj_weapon);
            ASSERT_NE(now->GetInitMessager(), nullptr);
            // The sender is now the upgrade screen, though the bag went in with E_BACKPACKVIEW.
            // The offsets come back as given, 0 and -120.
            EXPECT_EQ(now->GetInitMessager()->GetData("from"), E_UPGRADEVIEW);
            EXPECT_EQ(now->GetInitMessager()->GetData("offsety"), -120);
            EXPECT_EQ(now->GetInitMessager()->GetData("offsetx"), 0);
        } else {
            // A screen still pending here would mean that the tap had queued a second switch
            // behind the first.
            EXPECT_EQ(hub->GetPendingSubMenu(), nullptr) << "one switch";
        }
    }
}

// The target is no material for itself and the second ninja is in use, so the model holds two
// ninjas while the grid stays empty.
TEST_F(UpgradeViewTest, WithoutCandidatesSelectAllTogglesTheTickAndNothingCanBeUpgraded)
{
    IGameCardBase* target = addCard(e_obj_ninja, kQuality1, 1, 1);
    addCard(e_obj_ninja, kQuality1, 2, 1, true);
    CUpgradeView* screen = openUpgrade(target, e_obj_ninja);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->numberOfCellsInTableView(nullptr), 0);
    EXPECT_EQ(screen->GetTable()->cellAtIndex(0), nullptr);
    tapNode(screen->getNode("ctrl_selectall"));
    // The tick turns on even though nothing could be chosen, and tip 130 tells the player so.
    EXPECT_TRUE(tickShown(screen));
    ASSERT_FALSE(tips().empty());
    EXPECT_EQ(tips().back(), menu(130));
    // The empty choice is what stops the upgrade here: tip 137 appears and no process view is put
    // on the hub.
    tapNode(screen->getNode("ctrl_upgrade"));
    EXPECT_EQ(tips().back(), menu(137));
    EXPECT_TRUE(onHub<CUpgradeProcessView>().empty());
    // The second press finds the tick on and turns it off, so the toggle follows the tick and not
    // the number of chosen cards.
    tapNode(screen->getNode("ctrl_selectall"));
    EXPECT_FALSE(tickShown(screen));
}

// The grid shows the model in reverse, so index i holds made[34 - i]. Select-all takes indexes 0
// to 29, which are made[34] down to made[5], or guids 134 down to 105.
TEST_F(UpgradeViewTest, SelectAllTakesTheModelsLastThirtyLastFirstAndTapsStopAtThirty)
{
    IGameCardBase* target = addCard(e_obj_ninja, kQuality2, 1, 1);
    const std::vector<IGameCardBase*> made = ninjas(35, kQuality1, 100);
    CUpgradeView* screen = openUpgrade(target, e_obj_ninja);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetCandidates().size(), 35u);
    EXPECT_EQ(screen->GetCandidates().front(), made.back()) << "the model's last first";
    tapNode(screen->getNode("ctrl_selectall"));
    std::vector<int> expected;
    for (int n = 34; n >= 5; --n)
        expected.push_back(made[static_cast<size_t>(n)]->GetGUID());
    // The comparison covers the order too: the chosen ids follow the display order, last added
    // first.
    EXPECT_EQ(screen->GetChosenIds(), expected);
    EXPECT_TRUE(tickShown(screen));
    EXPECT_TRUE(tips().empty());
    // The 35 materials share one data id and one level, so the sums are thirty times the values of
    // any one of them.
    EXPECT_EQ(screen->GetExpSum(), 30 * made[0]->ExpCost());
    EXPECT_EQ(screen->GetSilverSum(), 30 * made[0]->GetNeedSilver());
    for (CMaterialCardView* view : screen->GetCells())
        EXPECT_EQ(view->getNode("sprite_selectflag")->isVisible(), view->GetIndex() < 30) << view->GetIndex();

    // The grid's end: the five left out.
    screen->GetTable()->setContentOffset(gx::GXPoint(0, 0));
    // The table needs a frame after the new offset to lay out its last cells. Without it tapCell
    // could find no cell at index 33.
    frame(1);
    // With thirty chosen, a further tap is refused with tip 131 and the choice stays as it was.
    tapCell(screen, 33);
    EXPECT_EQ(tips().back(), menu(131));
    EXPECT_FALSE(screen->IsChosen(33));
    // Taking out index 29, which is made[5], leaves 29 chosen and makes room for one more.
    tapCell(screen, 29);
    EXPECT_FALSE(screen->IsChosen(29));
    // The same tap now succeeds. Index 33 is made[1], and its id goes to the end of the list,
    // since taps append in the order made.
    tapCell(screen, 33);
    EXPECT_TRUE(screen->IsChosen(33));
    ASSERT_EQ(screen->GetChosenIds().size(), 30u);
    EXPECT_EQ(screen->GetChosenIds().back(), made[1]->GetGUID());
    EXPECT_EQ(std::count(screen->GetChosenIds().begin(), screen->GetChosenIds().end(), made[5]->GetGUID()), 0);
}

// Follows the choice and the tick through a mix of taps and presses, because the two are changed
// by different actions.
TEST_F(UpgradeViewTest, SelectAllLeavesQualityThreeAndAboveToTapsAndStartsFromNothing)
{
    IGameCardBase* target = addCard(e_obj_ninja, kQuality2, 1, 1);
    IGameCardBase* strong = addCard(e_obj_ninja, kQuality3, 10, 1);
    IGameCardBase* weak = addCard(e_obj_ninja, kQuality1, 11, 1);
    CUpgradeView* screen = openUpgrade(target, e_obj_ninja);
    ASSERT_NE(screen, nullptr);
    // Display order: weak (index 0), strong (index 1).
    ASSERT_EQ(screen->GetCandidates()[1], strong);
    // The quality 3 card can be chosen by hand, which shows that the limit belongs to select-all
    // and not to the grid.
    tapCell(screen, 1);
    EXPECT_EQ(screen->GetChosenIds(), std::vector<int>{strong->GetGUID()});
    EXPECT_FALSE(tickShown(screen)) << "taps leave the tick alone";
    // The tick is off, so this press selects. It drops the strong card tapped before and does not
    // merely add the weak one.
    tapNode(screen->getNode("ctrl_selectall"));
    EXPECT_EQ(screen->GetChosenIds(), std::vector<int>{weak->GetGUID()}) << "from an empty choice";
    EXPECT_FALSE(screen->IsChosen(1));
    EXPECT_TRUE(tickShown(screen));
    // Tapping the chosen weak card takes it out again, which leaves an empty choice under a tick
    // that is still on.
    tapCell(screen, 0);
    EXPECT_TRUE(screen->GetChosenIds().empty());
    EXPECT_TRUE(tickShown(screen)) << "taps leave the tick alone";
    tapCell(screen, 1);
    // The press goes by the tick. With the strong card chosen and the tick on it clears the
    // choice, and does not select the weak card again.
    tapNode(screen->getNode("ctrl_selectall"));
    EXPECT_TRUE(screen->GetChosenIds().empty()) << "the second press clears";
    EXPECT_EQ(screen->GetExpSum(), 0);
    EXPECT_FALSE(tickShown(screen));
    EXPECT_EQ(panelText(screen, "label_expval"), "0");
}

// The first case fails both checks, at the top level and with too little silver, and must show tip
// 128 with no dialog. That proves the level is looked at first.
TEST_F(UpgradeViewTest, TheUpgradeButtonChecksTheLevelBeforeTheSilver)
{
    const struct {
        int level;
        int silverOver;  // the profile's silver less the sum
        int tip;         // 0: none
        int buyKind;     // -1: no dialog
        bool runs;
    } cases[] = {
        {kMaxLevel, -1000, 128, -1, false},
        {1, 0, 0, 2, false},
        {1, 1, 0, -1, true},
    };
    // A case uses two guids, target then material: 1 and 2, 3 and 4, 5 and 6.
    int guid = 1;
    for (const auto& c : cases) {
        // The trace number joins level and silver: 10 * 100 - 1000 gives 0, and the other two
        // cases give 100 and 101.
        SCOPED_TRACE(c.level * 100 + c.silverOver);
        IGameCardBase* target = addCard(e_obj_ninja, kQuality2, guid++, c.level);
        IGameCardBase* material = addCard(e_obj_ninja, kQuality1, guid++, 1);
        CUpgradeView* screen = openUpgrade(target, e_obj_ninja);
        ASSERT_NE(screen, nullptr);
        tapCell(screen, 0);
        ASSERT_EQ(screen->GetChosenIds(), std::vector<int>{material->GetGUID()});
        // The lower bound of zero keeps the shortage of 1000 from making the profile's silver
        // negative when the material costs less than that.
        profile()->m_silver = std::max(0, material->GetNeedSilver() + c.silverOver);
        // Tips add up over the cases, so a case without a tip compares the count with the one
        // before its tap.
        const size_t tipsBefore = tips().size();
        tapNode(screen->getNode("ctrl_upgrade"));
        if (c.tip)
            EXPECT_EQ(tips().back(), menu(c.tip));
        else
            EXPECT_EQ(tips().size(), tipsBefore);
        const std::vector<CDialogBuyItem*> buy = dialogs<CDialogBuyItem>();
        if (c.buyKind < 0) {
            EXPECT_TRUE(buy.empty());
        } else {
            ASSERT_EQ(buy.size(), 1u);
            EXPECT_EQ(buy[0]->GetType(), c.buyKind);
        }
        EXPECT_EQ(onHub<CUpgradeProcessView>().size(), c.runs ? 1u : 0u);
        // Waits for the reply of a started upgrade before the clean-up below takes the process
        // view away.
        EXPECT_TRUE(untilReplied(c.runs ? 1 : 0));
        hub->ClearDialogLayer();
        // The process view sits on the hub and not on its dialog layer, so it is removed
        // separately. Left there, it would be counted in the next case.
        for (CUpgradeProcessView* run : onHub<CUpgradeProcessView>())
            run->removeFromParentAndCleanup(true);
        server.clearRequests();
        // Out of the next case's grid.
        target->SetInUse(true);
        material->SetInUse(true);
    }
}

// Starts the target one level below the top and adds materials until the bar is full and beyond,
// then takes them back. The expected values come from the target's own exp methods.
TEST_F(UpgradeViewTest, ThePreviewShowsTheLevelReachedAndMaxOnce)
{
    IGameCardBase* target = addCard(e_obj_ninja, kQuality2, 1, kMaxLevel - 1);
    ninjas(6, kQuality1, 100, kMaxLevel);
    CUpgradeView* screen = openUpgrade(target, e_obj_ninja);
    ASSERT_NE(screen, nullptr);
    gx::GXNode* bar = screen->GetPanel()->getNode("sprite_expbar");
    const int cost = screen->GetCandidates()[0]->ExpCost();
    const int need = target->GetNextLevelExp();
    ASSERT_GT(cost, 0);
    // Rounds the division up: a need of 25 at a cost of 10 takes 2 + 1 = 3 cards.
    const int enough = need / cost + (need % cost ? 1 : 0);
    // The loops below use enough + 1 cards, so with six materials enough may be 5 at most.
    ASSERT_LT(enough, 6);
    tapCell(screen, 0);
    EXPECT_EQ(panelText(screen, "label_expval"), std::to_string(cost));
    EXPECT_EQ(panelText(screen, "label_needsilver"), std::to_string(screen->GetCandidates()[0]->GetNeedSilver()));
    EXPECT_EQ(panelText(screen, "label_level"), std::to_string(target->GetLevel(cost)));
    EXPECT_FLOAT_EQ(bar->getScaleX(), target->GetNextLevelRatio(cost));
    // One material must not reach the top level, or the label would be there already.
    EXPECT_EQ(bar->getChildByTag(CUpgradeCardInfoView::kMaxLabelTag), nullptr);
    // Index 0 is chosen already, so the taps on 1 to enough make enough + 1 cards. The last tap
    // previews again at the full bar, which is where a second label could pile up.
    for (int n = 1; n < enough + 1; ++n)
        tapCell(screen, n);
    EXPECT_EQ(panelText(screen, "label_level"), std::to_string(kMaxLevel));
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1.0f);
    int labels = 0;
    gx::GXArray* children = bar->getChildren();
    // The comparison counts as 0 or 1, so the sum is the number of children that carry the label's
    // tag.
    for (unsigned int i = 0; children && i < children->count(); ++i)
        labels += static_cast<gx::GXNode*>(children->objectAtIndex(i))->getTag() == CUpgradeCardInfoView::kMaxLabelTag;
    EXPECT_EQ(labels, 1) << "repeated previews do not stack labels";
    EXPECT_EQ(textOf(bar->getChildByTag(CUpgradeCardInfoView::kMaxLabelTag)), "Max");
    // A second tap on the same cells takes the cards out again. The label must go and the level
    // return to 9.
    for (int n = 0; n < enough + 1; ++n)
        tapCell(screen, n);
    EXPECT_EQ(bar->getChildByTag(CUpgradeCardInfoView::kMaxLabelTag), nullptr);
    EXPECT_EQ(panelText(screen, "label_level"), std::to_string(kMaxLevel - 1));
}

// Opens the screen once for each kind and checks which type of buy dialog the button gives. A mark
// opens none.
TEST_F(UpgradeViewTest, BuyOffersTheTargetsKindAndAMarkBuysNothing)
{
    const struct {
        int kind;
        int dataId;
        int buyKind;
    } cases[] = {{e_obj_ninja, 1, 3}, {e_obj_weapon, 1, 4}, {e_obj_armors, 2, 5}, {e_obj_accessori, 3, 6},
                 {e_obj_ninjutsu, 1, 7}, {e_obj_marks, 1, -1}};
    int guid = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        IGameCardBase* target = addCard(c.kind, c.dataId, guid++, 1);
        // The second card is the single candidate expected below, since the target is left out and
        // cards of earlier cases are of other kinds.
        addCard(c.kind, c.dataId, guid++, 1);
        CUpgradeView* screen = openUpgrade(target, c.kind);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetCandidates().size(), 1u) << "the grid lists the kind";
        tapNode(screen->getNode("ctrl_buyitem"));
        const std::vector<CDialogBuyItem*> buy = dialogs<CDialogBuyItem>();
        if (c.buyKind < 0) {
            EXPECT_TRUE(buy.empty());
        } else {
            ASSERT_EQ(buy.size(), 1u);
            EXPECT_EQ(buy[0]->GetType(), c.buyKind);
        }
        // Empties the layer so that the next case finds no dialog but its own.
        hub->ClearDialogLayer();
    }
}

TEST_F(UpgradeViewTest, ChangeOpensTheBackpackOnTheKind)
{
    IGameCardBase* target = addCard(e_obj_armors, 2, 1, 1);
    CUpgradeView* screen = openUpgrade(target, e_obj_armors);
    ASSERT_NE(screen, nullptr);
    // This button belongs to the card panel and not to the screen, so it is looked up there.
    tapNode(screen->GetPanel()->getNode("ctrl_change"));
    frame(32);
    auto* backpack = dynamic_cast<CMyBackpackView*>(hub->GetCurrentSubMenu());
    ASSERT_NE(backpack, nullptr);
    EXPECT_EQ(backpack->GetViewType(), e_obj_armors);
}

// Switching by type alone creates the screen without SetUpgradeCard, so its handlers must cope
// with a null target.
TEST_F(UpgradeViewTest, TheFactorysScreenHasNoTargetAndReadsNone)
{
    addCard(e_obj_ninja, kQuality1, 1, 1);
    hub->ChangeToSub(E_UPGRADEVIEW);
    frame(32);
    auto* screen = dynamic_cast<CUpgradeView*>(hub->GetCurrentSubMenu());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetUpgradeCard(), nullptr);
    EXPECT_EQ(screen->GetBackMenu(), E_BACKPACKVIEW);
    // The ninja in the model is free, yet it is not listed, because without a target there is
    // nothing it could be material for.
    EXPECT_EQ(screen->numberOfCellsInTableView(nullptr), 0);
    gx::GXNode* inlay = screen->GetPanel()->getNode("node_inlay_frame");
    ASSERT_NE(inlay, nullptr);
    EXPECT_FALSE(inlay->isVisible());
    tapNode(screen->getNode("ctrl_selectall"));
    EXPECT_EQ(tips().back(), menu(130));
    tapNode(screen->getNode("ctrl_upgrade"));
    EXPECT_EQ(tips().back(), menu(137));
    // Without a target the button still opens a dialog, of type 3, the same as for a ninja.
    tapNode(screen->getNode("ctrl_buyitem"));
    const std::vector<CDialogBuyItem*> buy = dialogs<CDialogBuyItem>();
    ASSERT_EQ(buy.size(), 1u);
    EXPECT_EQ(buy[0]->GetType(), 3);
}

}  // namespace
}  // namespace upgradetest
