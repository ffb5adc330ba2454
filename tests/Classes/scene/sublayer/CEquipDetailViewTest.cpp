// The detail dialog of the cards that are no ninja, on the bundle's layout:
// the stats of each kind, the mark's effect, the two button sets and the
// delegate.
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/sublayer/CEquipDetailView.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "tests/Classes/scene/sublayer/CardPickerFixture.h"
#include "tests/Classes/scene/sublayer/DetailRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace cardpickertest {
namespace {

// A card of a kind outside 1 to 5.
class OtherKindCard : public CPlayerWeapon {
public:
    // Everything else comes from the weapon, so a difference in what the dialog shows is due to
    // the kind alone.
    int GetObjType() override { return 7; }
};

class EquipDialogTest : public CardPickerTest {
protected:
    // The returned dialog is kept alive by the hub's layer, not by the caller. A test that reads
    // it after it has left the layer must retain it first.
    CEquipDetailView* open(IGameCardBase* shown, bool group, EquipDetailDelegate* delegate = nullptr,
                           gx::GXNode* owner = nullptr)
    {
        auto* dialog = new CEquipDetailView();
        dialog->init();
        // Card, button set and delegate are all given before the dialog joins the hub, so it is
        // complete by the first frame it runs.
        dialog->SetEquip(shown);
        dialog->IsGroupView(group);
        dialog->SetDelegate(delegate, owner);
        hub->AddDialog(dialog, 3);
        // This gives up the reference from new. From here, removing the dialog from its parent is
        // enough to free it.
        dialog->release();
        frame(2);
        return dialog;
    }
    static std::string range(int a, int b)
    {
        // Two ints of at most 11 characters, the two hyphens and the terminator need 25 bytes, so
        // 32 cannot overflow.
        char text[32];
        std::snprintf(text, sizeof text, "%d--%d", a, b);
        return text;
    }
};

TEST_F(EquipDialogTest, TheStatAreaFollowsTheKind)
{
    // The order matches the shown flags in the table below: three icons first, then their three
    // value labels.
    const char* const nodes[] = {"sprite_attackicon", "sprite_defenseicon", "sprite_charklaicon",
                                 "label_attackval",   "label_defenseval",   "label_charkraval"};
    OtherKindCard other;
    // Weapon, armour and accessory share the first icon and label, and just the picture tells
    // which stat it is. Ninjutsu adds the second pair, a mark hides all six, and an unknown kind
    // leaves all six showing. A null icon skips the picture check.
    const struct {
        const char* name;
        IGameCardBase* card;
        bool shown[6];
        const char* icon;
    } cases[] = {
        {"weapon", card(201), {true, false, false, true, false, false}, "com_attack_icon"},
        {"armour", card(301), {true, false, false, true, false, false}, "com_defense_icon"},
        {"accessory", card(401), {true, false, false, true, false, false}, "com_text_chakra"},
        {"ninjutsu", card(601), {true, true, false, true, true, false}, "com_attack_icon"},
        {"mark", card(501), {false, false, false, false, false, false}, nullptr},
        {"kind 7", &other, {true, true, true, true, true, true}, "com_attack_icon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.card, nullptr);
        CEquipDetailView* dialog = open(c.card, false);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(dialog->GetNode(nodes[i])->isVisible(), c.shown[i]) << nodes[i];
        if (c.icon) {
            EXPECT_TRUE(shows(dialog->GetNode("sprite_attackicon"), c.icon));
        }
        const std::string first = textOf(dialog->GetNode("label_attackval"));
        // The first label holds attack, defense or chakra depending on the kind. For armour, for
        // example, label_attackval must read the defense range, not the attack range.
        switch (c.card->GetObjType()) {
        case 1: EXPECT_EQ(first, range(c.card->GetAttackMin(), c.card->GetAttackMax())); break;
        case 2: EXPECT_EQ(first, range(c.card->GetDefenseMin(), c.card->GetDefenseMax())); break;
        case 3: EXPECT_EQ(first, range(c.card->GetChakraMin(), c.card->GetChakraMax())); break;
        case 4:
            EXPECT_EQ(first, range(c.card->GetAttackMin(), c.card->GetAttackMax()));
            EXPECT_EQ(textOf(dialog->GetNode("label_defenseval")),
                      range(c.card->GetDefenseMin(), c.card->GetDefenseMax()));
            break;
        // The mark and kind 7 both end up here: no stat is written for them, so the layout's own
        // text has to survive.
        default: EXPECT_EQ(first, "-") << "left as the layout has it"; break;
        }
        EXPECT_EQ(textOf(dialog->GetNode("label_name")), c.card->GetName());
        EXPECT_EQ(textOf(dialog->GetNode("label_barlevel")), std::to_string(c.card->GetLevel()));
        // The dialog is removed at the end of each pass, so the next case does not open on top of
        // it.
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(EquipDialogTest, AMarkShowsItsEffectAndTheOthersNone)
{
    // The effect text is read through the mark's own type, hence the cast from the general card.
    auto* mark = dynamic_cast<CPlayerMark*>(card(501));
    ASSERT_NE(mark, nullptr);
    CEquipDetailView* dialog = open(mark, false);
    EXPECT_EQ(textOf(dialog->GetNode("label_markdesc")), mark->GetEffectDesc());
    EXPECT_EQ(textOf(dialog->GetNode("label_desc")), mark->GetDesc());
    dialog->removeFromParentAndCleanup(true);
    // The same label on a weapon has to be emptied, or it would keep whatever text the layout
    // gives it.
    dialog = open(card(201), false);
    EXPECT_EQ(textOf(dialog->GetNode("label_markdesc")), "");
}

TEST_F(EquipDialogTest, TheBarIsEmptyWithoutExpAndFullWithMaxAtTheTop)
{
    IGameCardBase* fresh = card(601);  // ninjutsu level 1, no exp
    CEquipDetailView* dialog = open(fresh, false);
    // The bar's fill is its horizontal scale, from 0 with no exp to 1 at the top level.
    EXPECT_FLOAT_EQ(dialog->GetNode("sprite_expval")->getScaleX(), 0.0f);
    dialog->removeFromParentAndCleanup(true);
    dialog = open(card(602), false);  // ninjutsu level 10 of 10
    EXPECT_FLOAT_EQ(dialog->GetNode("sprite_expval")->getScaleX(), 1.0f);
    // At level 10 of 10 the full bar also carries a child under tag 199.
    EXPECT_NE(dialog->GetNode("sprite_expval")->getChildByTag(199), nullptr);
    for (const char* name : {"node_level", "label_barlevel", "sprite_expval"})
        EXPECT_TRUE(dialog->GetNode(name)->isVisible()) << name << ": the level and its bar show here";
}

TEST_F(EquipDialogTest, TheSlotAndPlainSetsShowAndHearTheirButtonsOnly)
{
    // Each row lists what the set shows, what it hides, and the taps to try. The taps include
    // buttons of the other set, which must stay silent although their nodes exist in the same
    // layout.
    const struct {
        bool group;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        std::vector<std::pair<const char*, const char*>> taps;  // button, call ("" none)
    } cases[] = {
        {true,
         {"ctrl_upgrade", "ctrl_close", "ctrl_change", "ctrl_remove"},
         {"ctrl_upgrade1", "label_upgrade1", "label_close"},
         {{"ctrl_upgrade1", ""}, {"ctrl_change", "change"}, {"ctrl_remove", "remove"}, {"ctrl_upgrade", "upgrade"}}},
        {false,
         {"ctrl_close", "ctrl_upgrade1"},
         {"ctrl_upgrade", "ctrl_change", "label_upgrade", "label_change", "ctrl_remove", "label_remove", "label_close"},
         {{"ctrl_change", ""}, {"ctrl_remove", ""}, {"ctrl_upgrade", ""}, {"ctrl_upgrade1", "upgrade"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group ? "slot set" : "plain set");
        for (const auto& tapped : c.taps) {
            SCOPED_TRACE(tapped.first);
            // One recorder serves as both delegate and owner node. A new one for each tap keeps
            // its list of calls down to that tap.
            DetailRecorder* owner = new DetailRecorder();
            CEquipDetailView* dialog = open(card(201), c.group, owner, owner);
            for (const char* name : c.shown)
                EXPECT_TRUE(dialog->GetNode(name)->isVisible()) << name;
            for (const char* name : c.hidden)
                EXPECT_FALSE(dialog->GetNode(name)->isVisible()) << name;
            if (c.group) {
                // In the slot set the plain upgrade button is disabled as well as hidden.
                EXPECT_FALSE(dynamic_cast<gx::extension::GXControl*>(dialog->GetNode("ctrl_upgrade1"))->isEnabled());
            }
            // Sounds from opening the dialog are dropped, so what is left comes from the tap.
            effects->clear();
            tapNode(dialog->GetNode(tapped.first));
            // A button of the set in use gives exactly one call and one click, effect 1. A button
            // of the other set gives neither, so both lists must be empty.
            const std::string call = tapped.second;
            EXPECT_EQ(owner->calls, call.empty() ? std::vector<std::string>{} : std::vector<std::string>{call});
            EXPECT_EQ(effects->ids(), call.empty() ? std::vector<int>{} : std::vector<int>{1});
            EXPECT_EQ(dialog->GetEquip(), card(201));
            dialog->removeFromParentAndCleanup(true);
            // The dialog is removed first, then the test gives up its own reference to the
            // recorder.
            owner->release();
            frame(2);
        }
    }
}

TEST_F(EquipDialogTest, EachButtonWithoutADelegatePlaysTheClickAndOnlyCloseCloses)
{
    for (const char* button : {"ctrl_close", "ctrl_change", "ctrl_upgrade", "ctrl_remove"}) {
        SCOPED_TRACE(button);
        CEquipDetailView* dialog = open(card(201), true);
        // Closing takes the dialog off its layer, and this reference keeps it readable for the
        // parent check that follows.
        dialog->retain();
        effects->clear();
        tapNode(dialog->GetNode(button));
        const bool close = std::string(button) == "ctrl_close";
        // Close is the silent one of the four; the others play effect 1 even with nobody to call.
        EXPECT_EQ(effects->ids(), close ? std::vector<int>{} : std::vector<int>{1});
        EXPECT_EQ(dialog->getParent() == nullptr, close);
        // The other three buttons leave the dialog up, so the test takes it down itself before the
        // next pass.
        if (!close)
            dialog->removeFromParentAndCleanup(true);
        dialog->release();
        frame(2);
    }
}

TEST_F(EquipDialogTest, TheOwnerIsHeldUntilTheDialogGoesHoweverItGoes)
{
    // Each row is one way for the dialog to go. The last has no button, as the whole layer is
    // cleared instead. The lambda opens a dialog whose delegate and owner are the recorder it is
    // handed, and the shared check then follows that recorder's lifetime.
    expectOwnerHeldUntilGone({{"a delegate that removes the dialog", "ctrl_remove", false, false},
                              {"a second press", "ctrl_upgrade", true, false},
                              {"close", "ctrl_close", false, false},
                              {"the dialog layer cleared", nullptr, false, true}},
                             [&](DetailRecorder* owner) { return open(card(201), true, owner, owner); });
}

}  // namespace
}  // namespace cardpickertest
