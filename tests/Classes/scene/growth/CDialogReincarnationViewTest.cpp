// The reincarnation result dialog: both faces, the ranges, the percentages,
// the card left as it was, and closing onto its screen.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/dlg/CDialogReincarnationView.h"
#include "Classes/scene/sublayer/CReincarnationView.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Newlifeprop.h"
#include "libs/gamedata/src/records/Struct_Ninjafiveprop.h"
#include "libs/io/src/ByteBuffer.h"
#include "tests/Classes/scene/growth/GrowthFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace growthtest {
namespace {

constexpr int kDaichi = 8;  // quality 3

// Opens the result dialog directly on a card that already carries its new level. The dialog has to
// work out the level before by itself, and the helpers compare its labels with the card's own
// getters and the table rows.
class ReincarnationDialogTest : public GrowthTest {
protected:
    CDialogReincarnationView* openDialog(CPlayerNinja* card, CReincarnationView* owner = nullptr)
    {
        // Ninja and owner must be set before init, which fills both faces from them. Once the
        // dialog is added, the hub keeps it alive and the creating reference is dropped, so
        // callers get a borrowed pointer that is good only while the dialog stays open.
        auto* dialog = new CDialogReincarnationView();
        dialog->SetNinja(card);
        dialog->SetOwner(owner);
        dialog->init();
        hub->AddDialog(dialog, 3);
        dialog->release();
        return dialog;
    }
    static std::string text(CDialogReincarnationView* dialog, const char* name)
    {
        return textOf(dialog->GetNode(name));
    }
    static std::string range(int minimum, int maximum)
    {
        // Joins the bounds as the labels do: range(12, 15) gives "12-15".
        return std::to_string(minimum) + "-" + std::to_string(maximum);
    }
    // Everything a card shows, as one comparable record.
    static std::vector<int> state(CPlayerNinja* card)
    {
        // Only the length of the serialised card enters the record. A change that keeps the length
        // is noticed only through one of the getters listed here.
        ByteBuffer buffer;
        card->OutPutBuffer(buffer);
        std::vector<int> fields = {card->GetReincarnationLevel(), card->GetLevel(), card->GetCurrExp(),
                                   card->GetStrengthLevel(), card->GetAttackMin(), card->GetAttackMax(),
                                   card->GetDefenseMin(), card->GetDefenseMax(), card->GetChakraMin(),
                                   card->GetChakraMax(), card->GetNeedSilver(), card->ExpCost(),
                                   card->GetNextLevelExp(), static_cast<int>(buffer.size())};
        return fields;
    }
};

TEST_F(ReincarnationDialogTest, EachLevelShowsItsFacesRangesAndPercentages)
{
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        // The card starts one level lower so that its old attack range can be noted. It is then
        // raised to r and reloaded from its data id, which brings its getters to the new level.
        // The before face must still show the noted range, although the card no longer holds it.
        CPlayerNinja* card = addNinja(9000 + r, kDaichi, 1, 4, r - 1);
        const std::string plainAttack = range(card->GetAttackMin(), card->GetAttackMax());
        card->SetReincarnationLevel(r);
        card->InitFromID(card->GetDataID());
        CDialogReincarnationView* dialog = openDialog(card);
        EXPECT_EQ(text(dialog, "label_before_attack"), plainAttack) << "the ranges of the level before";
        EXPECT_EQ(text(dialog, "label_after_attack"), range(card->GetAttackMin(), card->GetAttackMax()));
        EXPECT_EQ(text(dialog, "label_after_defense"), range(card->GetDefenseMin(), card->GetDefenseMax()));
        EXPECT_EQ(text(dialog, "label_after_charkra"), range(card->GetChakraMin(), card->GetChakraMax()));
        EXPECT_EQ(text(dialog, "label_name_before"), card->GetName());
        EXPECT_EQ(text(dialog, "label_name_after"), card->GetName());
        // Rows lie five apart per level, with the quality as offset: quality 3 reads row 3 at
        // level 1, row 8 at level 2 and row 13 at level 3.
        const Struct_Newlifeprop after = prop(3 + 5 * (r - 1));
        EXPECT_EQ(text(dialog, "label_after_restrain"),
                  std::to_string(static_cast<int>(basePercent() + after.m_restrainadd * 100)) + "%");
        // The bonus is a fraction added to a base of 15 percent, and the cast drops what is left
        // after the point: a bonus of 0.25 gives 15 + 25, shown as "40%".
        EXPECT_EQ(text(dialog, "label_after_skill_trigger"),
                  std::to_string(static_cast<int>(15 + after.m_skilltriggeradd * 100)) + "%");
        // At r = 1 the level before is 0, which has no row, so the before face shows the bare base
        // values. From r = 2 on it reads the row one level down: row 3 for r = 2, row 8 for r = 3.
        if (r == 1) {
            EXPECT_EQ(text(dialog, "label_before_restrain"), std::to_string(basePercent()) + "%");
            EXPECT_EQ(text(dialog, "label_before_skill_trigger"), "15%");
            EXPECT_FALSE(dialog->GetNode("sprite_dragon_icon_before")->isVisible()) << "no ornament at level 0";
            EXPECT_FALSE(dialog->GetNode("sprite_frame_corner1_before")->isVisible());
        } else {
            const Struct_Newlifeprop before = prop(3 + 5 * (r - 2));
            EXPECT_EQ(text(dialog, "label_before_restrain"),
                      std::to_string(static_cast<int>(basePercent() + before.m_restrainadd * 100)) + "%");
            EXPECT_EQ(text(dialog, "label_before_skill_trigger"),
                      std::to_string(static_cast<int>(15 + before.m_skilltriggeradd * 100)) + "%");
        }
        // Kept to the quality: stars 1 to 3 are visible, 4 and 5 hidden.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(dialog->GetNode(("sprite_star0" + std::to_string(i) + "_after").c_str())->isVisible(), i <= 3);
        EXPECT_TRUE(dialog->GetNode("node_inlay_frame_after")->isVisible());
        EXPECT_NE(text(dialog, "label_before_attack"), text(dialog, "label_after_attack"))
            << "at level 1 the ranges differ by the factors only";
        // Removes this round's dialog, so the next level opens on an empty layer.
        hub->ClearDialogLayer();
    }
}

TEST_F(ReincarnationDialogTest, WithoutANinjaOrOutsideOneToThreeOnlyTheClosersAreWired)
{
    CPlayerNinja* zero = addNinja(9100, kDaichi, 1, 0, 0);
    CPlayerNinja* four = addNinja(9101, kDaichi, 1, 0, 4);
    // The cast gives all three entries one type; with a bare nullptr the list's type could not be
    // deduced. Levels 0 and 4 lie just outside the range the dialog shows, and the trace prints -1
    // for the null card.
    for (CPlayerNinja* card : {static_cast<CPlayerNinja*>(nullptr), zero, four}) {
        SCOPED_TRACE(card ? card->GetReincarnationLevel() : -1);
        CDialogReincarnationView* dialog = openDialog(card);
        for (const char* name : {"label_before_attack", "label_after_attack", "label_name_before",
                                 "label_after_restrain", "label_before_skill_trigger"})
            EXPECT_EQ(text(dialog, name), "-") << name;
        // The close button must work even though the faces were left unfilled.
        tapNode(dialog->GetNode("btnDialogClose"));
        EXPECT_TRUE(dialogs<CDialogReincarnationView>().empty());
    }
}

TEST_F(ReincarnationDialogTest, TheCardEndsExactlyAsItWasAlsoWithAFactorRowMissing)
{
    CPlayerNinja* card = addNinja(9200, kDaichi, 1, 3, 2);
    card->InitFromID(card->GetDataID());
    // Recorded before the dialog opens, because showing the level before must leave no trace on
    // the card.
    const std::vector<int> before = state(card);
    openDialog(card);
    EXPECT_EQ(state(card), before);
    hub->ClearDialogLayer();

    // Level 2's row gone: a reload at level 2 would keep level 1's factors.
    DatabaseMgr::s_instance->GetTable<Struct_Newlifeprop>()->RemoveEntry(3 + 5);
    // Created after the row was removed, and not reloaded by the test. If the dialog restored the
    // card by loading it again, its figures could differ from those recorded here.
    CPlayerNinja* other = addNinja(9201, kDaichi, 1, 3, 2);
    const std::vector<int> kept = state(other);
    openDialog(other);
    EXPECT_EQ(state(other), kept);
}

TEST_F(ReincarnationDialogTest, ClosingRebuildsTheOwnerAndAReplacedOwnerIsNotTouched)
{
    CPlayerNinja* card = addNinja(9300, kDaichi, 10);
    auto* created = new CReincarnationView();
    CUIMessger* bag = bagOf({{"from", 12}, {"select", 9300}});
    created->SetInitMessager(bag);
    bag->release();
    CReincarnationView* screen = open(created, E_REINCARNATIONVIEW);
    // The card changes after the screen was built, so the screen still shows its old text until
    // the dialog closes: "1" is the next level for a card at 0, and "2" after the rebuild for a
    // card at 1.
    card->SetReincarnationLevel(1);
    card->InitFromID(card->GetDataID());
    card->SetLevel(1);
    CDialogReincarnationView* dialog = openDialog(card, screen);
    EXPECT_EQ(textOf(screen->getNode("label_rlevel")), "1");
    effects.clear();
    tapNode(dialog->GetNode("btnClose"));
    EXPECT_EQ(effects.ids(), std::vector<int>{1});
    EXPECT_EQ(textOf(screen->getNode("label_rlevel")), "2");
    EXPECT_EQ(textOf(screen->getNode("label_ninja_level")), "1");

    dialog = openDialog(card, screen);
    // The hub moves on while the dialog is open, so only the dialog's reference is sure to keep
    // the screen alive. Closing must then neither rebuild the replaced screen nor fail. The
    // handler is called directly, and screen is not used afterwards.
    hub->ChangeToSub(E_DEFAULTMENU);
    seconds(1);
    EXPECT_NE(hub->GetCurrentSubMenu(), screen);
    EXPECT_GE(screen->retainCount(), 1u) << "the dialog holds the screen";
    dialog->onBtnClose(nullptr, 0);
    EXPECT_TRUE(dialogs<CDialogReincarnationView>().empty());
}

}  // namespace
}  // namespace growthtest
