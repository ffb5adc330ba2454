// The two reincarnation pickers: which ninjas each lists, in which order,
// and the answer they give as the card picker does.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CReincarnationCardView.h"
#include "Classes/scene/sublayer/CReincarnationListView.h"
#include "Classes/scene/sublayer/CReincarnationMeterialCardView.h"
#include "Classes/scene/sublayer/CReincarnationMeterialListView.h"
#include "tests/Classes/scene/sublayer/CardPickerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cardpickertest {
namespace {

// Base SetUp loads the sample cards, and this one then strips the ninjas out again, so row counts
// and order depend only on what a case adds through ninjas(). Cards of other kinds stay. The cases
// name cards by seq, the unique id that card() looks up and seqs() reads back.
class ReincarnationTest : public CardPickerTest {
protected:
    void SetUp() override
    {
        CardPickerTest::SetUp();
        // Only the ninjas of each case.
        CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
        // Index 0 is read afresh on each pass because removal shifts the list. The card leaves the
        // manager before it is deleted, so the list does not hold a freed pointer.
        while (player->GetObjCount<CPlayerNinja>() > 0) {
            IGameCardBase* gone = player->GetObjByIndex<CPlayerNinja>(0);
            player->RemoveObj(gone);
            delete gone;
        }
    }
    // <card> elements of ninjas: data id, unique id, level, reincarnation, in use.
    struct Ninja {
        int id;
        int seq;
        int level;
        int newlife;
        bool used;
    };
    // Goes through the same XML parser as the sample cards. For example {3, 11, 10, 0, false}
    // becomes a card of type 1 with id 3, seq 11, level 10, newlife 0 and status 0; a ninja in use
    // gets status 1.
    static void ninjas(const std::vector<Ninja>& list)
    {
        std::string xml = "<VELMORA>";
        for (const Ninja& n : list)
            xml += "<card><type>1</type><id>" + std::to_string(n.id) + "</id><seq>" + std::to_string(n.seq) +
                   "</seq><level>" + std::to_string(n.level) + "</level><newlife>" + std::to_string(n.newlife) +
                   "</newlife><status>" + (n.used ? "1" : "0") + "</status></card>";
        addCards(xml + "</VELMORA>");
    }
    // Keeps the order of the list, so comparing the result with a literal vector checks the
    // sorting as well as the members.
    static std::vector<int> seqs(const std::vector<IGameObjBase*>& list)
    {
        std::vector<int> out;
        for (IGameObjBase* card : list)
            out.push_back(card->GetGUID());
        return out;
    }
    // Runs 40 frames after the switch so that it can play out before the next picker is opened.
    void home()
    {
        hub->ChangeToSub(E_DEFAULTMENU);
        frame(40);
    }
};

TEST_F(ReincarnationTest, TheNinjaPickerListsNinjasAtTheirTopLevelLowestQualityFirst)
{
    // Renji (quality 3), Tekari (1), Kaede (2) at level 10 of 10; Mio one level short; Gen in the team.
    ninjas({{3, 11, 10, 0, false}, {1, 12, 10, 0, false}, {2, 13, 10, 1, false}, {7, 14, 9, 0, false},
            {6, 15, 10, 0, true}});
    auto* picker = new CReincarnationListView();
    openPicker(picker, {{"from", E_REINCARNATIONVIEW}, {"viewall", 1}, {"maxselected", 1}});
    const std::vector<int> listed = seqs(picker->GetCandidates());
    // Five ninjas less seq 14 leaves four. The assertion stops the test before listed[3] could be
    // read from a shorter list. Only the two ends are checked for quality: 1 first, 3 last.
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(card(listed[0])->GetQuality(), 1);
    EXPECT_EQ(card(listed[3])->GetQuality(), 3);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 14), 0) << "one level short";
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 15), 1) << "a team member at its top level";
    EXPECT_EQ(picker->GetRowCount(), 4);
    // Row n has to show candidate n, which ties the table's cells to the sorted list. The cast
    // also proves that the rows are built with the ninja picker's own cell type.
    for (unsigned int row = 0; row < 4; ++row) {
        auto* cell =
            dynamic_cast<CReincarnationCardView*>(CGameObjListView::CardViewOf(picker->GetTable()->cellAtIndex(row)));
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->GetShownCard(), picker->GetCandidate(static_cast<int>(row)));
        EXPECT_EQ(textOf(cell->getNode("label_name")), card(listed[row])->GetName());
    }
    // The choice answers as the picker does.
    auto* first = CGameObjListView::CardViewOf(picker->GetTable()->cellAtIndex(0));
    // The button of row 0 stands for choosing listed[0]. The hub must then be back on the screen
    // named by the opening bag's "from", and the answer's own "from" now names the list view
    // instead.
    tapNode(first->getNode("sprite_btn_upgrade"));
    frame(40);
    ASSERT_EQ(hub->GetCurrentSubMenuType(), E_REINCARNATIONVIEW);
    EXPECT_EQ(hub->GetCurrentSubMenu()->GetInitMessager()->GetData("select"), listed[0]);
    EXPECT_EQ(hub->GetCurrentSubMenu()->GetInitMessager()->GetData("from"), E_GAMEOBJLISTVIEW);
}

TEST_F(ReincarnationTest, TheMaterialPickerListsFreeNinjasOfTheTargetsLevelAndIdsLowestLevelFirst)
{
    // Target: Tekari (id 1) at reincarnation 1.
    ninjas({{1, 20, 10, 1, false},
            {1, 21, 7, 1, false}, {2, 22, 2, 1, false}, {1, 23, 4, 1, false},  // listed: 23, 21, then 22
            {1, 24, 3, 0, false},                                             // another reincarnation level
            {2, 25, 1, 1, true},                                              // in the team
            {3, 26, 1, 1, false}});                                           // another data id
    // Both cases use the same cards. By level, ids 1 and 2 give 22 (level 2), 23 (4), 21 (7); with
    // id 1 alone, 22 drops out. The excluded cards have low levels on purpose: 25 and 26 are level
    // 1 and would head the list if they were let in.
    const struct {
        const char* name;
        int id1;
        int id2;
        std::vector<int> listed;
    } cases[] = {{"ids 1 and 2", 1, 2, {22, 23, 21}}, {"equal ids", 1, 1, {23, 21}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* picker = new CReincarnationMeterialListView();
        // Target and ids are set before the picker is opened, because its candidates are read
        // straight afterwards.
        picker->SetSelectedCard(card(20));
        picker->SetNinjaId1(c.id1);
        picker->SetNinjaId2(c.id2);
        openPicker(picker, {{"from", E_REINCARNATIONVIEW}, {"meterial", 1}, {"selectedCard", 20}, {"maxselected", 1}});
        EXPECT_EQ(seqs(picker->GetCandidates()), c.listed);
        EXPECT_EQ(picker->GetRowCount(), static_cast<int>(c.listed.size()));
        auto* cell = dynamic_cast<CReincarnationMeterialCardView*>(
            CGameObjListView::CardViewOf(picker->GetTable()->cellAtIndex(0)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetShownCard(), card(c.listed[0]));
        // Leaves the picker, so that the second case also starts from the default menu.
        home();
    }
}

TEST_F(ReincarnationTest, TheTargetItselfIsNoMaterial)
{
    // Both ninjas share data id and reincarnation level, so only the unique id tells the target
    // from a material. Seq 30 has the lower level and would come first if it were not left out.
    ninjas({{1, 30, 5, 0, false}, {1, 31, 6, 0, false}});
    auto* picker = new CReincarnationMeterialListView();
    picker->SetSelectedCard(card(30));
    picker->SetNinjaId1(1);
    picker->SetNinjaId2(1);
    openPicker(picker, {{"from", E_REINCARNATIONVIEW}, {"maxselected", 1}});
    EXPECT_EQ(seqs(picker->GetCandidates()), std::vector<int>{31});
}

TEST_F(ReincarnationTest, WithoutATargetTheMaterialPickerShowsNoListAndBackAnswers)
{
    ninjas({{1, 40, 5, 0, false}});
    auto* picker = new CReincarnationMeterialListView();
    // No SetSelectedCard call comes before this, yet the picker must still be installed with a
    // working back button.
    openPicker(picker, {{"from", E_REINCARNATIONVIEW}, {"meterial", 1}, {"maxselected", 1}});
    EXPECT_EQ(picker->GetTable(), nullptr);
    EXPECT_TRUE(picker->GetCandidates().empty());
    tapNode(picker->getNode("ctrl_back"));
    frame(40);
    ASSERT_EQ(hub->GetCurrentSubMenuType(), E_REINCARNATIONVIEW);
    CUIMessger* answer = hub->GetCurrentSubMenu()->GetInitMessager();
    // Backing out gives -1 for the choice, while "meterial" comes through from the opening bag.
    EXPECT_EQ(answer->GetData("select"), -1);
    EXPECT_EQ(answer->GetData("meterial"), 1);
}

TEST_F(ReincarnationTest, ACellOfAnotherOwnerShowsNoCard)
{
    ninjas({{1, 50, 10, 0, false}});
    auto* plain =
        openPicker(new CGameObjListView(), {{"from", E_REINCARNATIONVIEW}, {"viewall", 1}, {"maxselected", 1}});
    // The casts give both cells one element type, which the braced list needs. The owner here is a
    // plain CGameObjListView, not either of the reincarnation pickers.
    for (CGameObjCardView* cell : {static_cast<CGameObjCardView*>(new CReincarnationCardView()),
                                   static_cast<CGameObjCardView*>(new CReincarnationMeterialCardView())}) {
        cell->SetParentSize(plain->GetCellSize());
        cell->SetOwner(plain);
        cell->init();
        EXPECT_EQ(cell->GetShownCard(), nullptr);
        EXPECT_FALSE(cell->getNode("node_inlay_frame")->isVisible());
        // Second round on the same cell: with no owner at all, InitUI must again end without a
        // card.
        cell->SetOwner(nullptr);
        cell->InitUI();
        EXPECT_EQ(cell->GetShownCard(), nullptr);
        // The cells were never added to a parent, so the test holds the reference from new and has
        // to give it back.
        cell->cleanup();
        cell->release();
    }
}

}  // namespace
}  // namespace cardpickertest
