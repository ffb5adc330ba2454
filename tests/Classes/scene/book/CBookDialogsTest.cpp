// The collection book's two read-only dialogs: the card dialog of gear and
// ninjutsu, the ninja dialog with its combinations; both close themselves.
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CGameCardEquipment.h"
#include "Classes/scene/sublayer/CNinjasuDetailView.h"
#include "gx/cocoa/GXArray.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hubtest {
namespace {

// Opens the card dialog and the ninja dialog on a running hub from rows of the loaded tables and
// reads them back through their named nodes. The helpers build a dialog, give it a record, put it
// on the hub's dialog layer and run one frame; the card dialog takes its record before init, the
// ninja dialog after it. The layer then keeps the dialog alive, so a returned pointer is good only
// until the dialog closes or the layer is cleared. Tests that open several empty the layer in
// between.
class BookDialogsTest : public HubTest {
protected:
    template <typename T>
    static T row(int id)
    {
        T record;
        DatabaseMgr::s_instance->GetTable<T>()->GetEntry(id, &record);
        return record;
    }
    // The type picks the table as well as the look, so one id has two meanings: 2 is the Padded
    // Vest among gear and a different record among ninjutsu.
    CGameCardEquipment* openCard(GAMECARDVIEWTYPE type, int id)
    {
        auto* dialog = new CGameCardEquipment();
        dialog->SetViewType(type);
        if (type == GAMECARDVIEW_EQUIPMENT)
            dialog->SetWeapon(row<Struct_Equipmentinfo>(id));
        else
            dialog->SetNinjutsu(row<Struct_Ninjutsuinfo>(id));
        dialog->init();
        hub->AddDialog(dialog, 3);
        // Drops the reference that new gave the test. The dialog has to be on the layer first, or
        // this would destroy it.
        dialog->release();
        frame(1);
        return dialog;
    }
    CNinjasuDetailView* openNinja(int id)
    {
        auto* dialog = new CNinjasuDetailView();
        dialog->init();
        dialog->SetNinja(row<Struct_Ninjainfo>(id));
        hub->AddDialog(dialog, 3);
        dialog->release();
        frame(1);
        return dialog;
    }
    // False as well when the node is no sprite or the cache has no frame of that name, so a
    // misspelt frame name fails the test instead of crashing it.
    static bool shows(gx::GXNode* sprite, const char* frame)
    {
        gx::GXSpriteFrame* f = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        auto* s = dynamic_cast<gx::GXSprite*>(sprite);
        return s && f && s->isFrameDisplayed(f);
    }
    // Slot 0 of the result is sprite_star1, so a quality of 3 reads true, true, true, false,
    // false. The nodes are used unchecked: the layout must hold all five.
    template <typename Dialog>
    static std::vector<bool> stars(Dialog* dialog)
    {
        std::vector<bool> shown;
        for (int n = 1; n <= 5; ++n)
            shown.push_back(dialog->GetNode(("sprite_star" + std::to_string(n)).c_str())->isVisible());
        return shown;
    }
    size_t openDialogs() const { return hub->GetDialogLayer()->getChildrenCount(); }
    // The texts of the labels under `root` that draw: each with its parents up to the root shown.
    static std::vector<std::string> shownTexts(gx::GXNode* root)
    {
        std::vector<std::string> texts;
        gx::GXArray* children = root->isVisible() ? root->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* child = dynamic_cast<gx::GXNode*>(children->objectAtIndex(i));
            // Skipping a hidden child drops its whole subtree, which keeps a label under a hidden
            // parent out of the list.
            if (!child || !child->isVisible())
                continue;
            if (dynamic_cast<gx::GXLabelTTF*>(child) || dynamic_cast<gx::GXLabelBMFont*>(child))
                texts.push_back(textOf(child));
            for (const std::string& text : shownTexts(child))
                texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(BookDialogsTest, AnArmoursDialogShowsItsRangesStarsAndBigFrame)
{
    CGameCardEquipment* dialog = openCard(GAMECARDVIEW_EQUIPMENT, 2);
    EXPECT_EQ(textOf(dialog->GetNode("label_name")), "Padded Vest");
    // An armour fills only the defence range; the other two read 0-0, unlike the ninjutsu dialog,
    // which hides what it does not use.
    EXPECT_EQ(textOf(dialog->GetNode("label_attackval")), "0-0");
    EXPECT_EQ(textOf(dialog->GetNode("label_defenseval")), "12-20");
    EXPECT_EQ(textOf(dialog->GetNode("label_charkraval")), "0-0");
    EXPECT_EQ(stars(dialog), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(shows(dialog->GetNode("sprite_frameicon"), "frame_big_03"));
    for (const char* name : {"ctrl_upgrade", "ctrl_change", "ctrl_remove", "label_change", "label_upgrade",
                             "label_upgrade1", "label_remove", "label_barlevel", "sprite_expval", "sprite_exp1",
                             "sprite_exp2"}) {
        gx::GXNode* node = dialog->GetNode(name);
        // A layout may leave these nodes out altogether; one that is there has to be hidden.
        if (node) {
            EXPECT_FALSE(node->isVisible()) << name;
        }
    }
    EXPECT_TRUE(dialog->GetNode("ctrl_upgrade1")->isVisible());
    EXPECT_EQ(dialog->GetNode("layer_icon")->getChildrenCount(), 1u);
}

TEST_F(BookDialogsTest, TheBooksDialogShowsNoLevelExperienceOrActionCaptions)
{
    for (GAMECARDVIEWTYPE type : {GAMECARDVIEW_EQUIPMENT, GAMECARDVIEW_NINJUTSU}) {
        SCOPED_TRACE(type);
        CGameCardEquipment* dialog = openCard(type, 2);
        EXPECT_FALSE(dialog->GetNode("node_level")->isVisible()) << "the level, the bar, its track and captions";
        // Hiding node_level covers only what lies beneath it, so the drawn texts of the whole
        // dialog are searched for captions placed elsewhere.
        const std::vector<std::string> texts = shownTexts(dialog);
        for (const char* text : {"Lv", "Exp", "Swap", "Feed", "Take off"})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 0) << text;
        // Finding the name exactly once shows that the search does reach drawn labels; the zero
        // counts above would also pass on an empty list.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), textOf(dialog->GetNode("label_name"))), 1);
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(BookDialogsTest, ANinjutsusDialogShowsOneNumber)
{
    CGameCardEquipment* dialog = openCard(GAMECARDVIEW_NINJUTSU, 3);
    EXPECT_EQ(textOf(dialog->GetNode("label_name")), "Jutsu 3");
    EXPECT_EQ(textOf(dialog->GetNode("label_attackval")), "90");
    for (const char* name : {"label_defenseval", "label_charkraval", "sprite_defenseicon", "sprite_charklaicon"})
        EXPECT_FALSE(dialog->GetNode(name)->isVisible()) << name;
}

TEST_F(BookDialogsTest, BothButtonsOfEitherDialogClose)
{
    const struct {
        bool ninja;
        const char* control;
    } cases[] = {{false, "ctrl_close"}, {false, "ctrl_upgrade1"}, {true, "ctrl_close"}, {true, "ctrl_down_close"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        gx::GXNode* control = c.ninja ? openNinja(1)->GetNode(c.control)
                                      : openCard(GAMECARDVIEW_EQUIPMENT, 1)->GetNode(c.control);
        ASSERT_NE(control, nullptr);
        // Also proves that the case before closed its dialog, as one left open would make two
        // here.
        ASSERT_EQ(openDialogs(), 1u);
        // Taken before the tap, because the control goes away with its dialog.
        const gx::GXPoint at = centreOf(control);
        tap(at.x, at.y);
        frame(1);
        EXPECT_EQ(openDialogs(), 0u);
    }
}

TEST_F(BookDialogsTest, ALongDescriptionWrapsAtItsArea)
{
    CNinjasuDetailView* ninja = openNinja(20);
    auto* label = dynamic_cast<gx::GXLabelTTF*>(ninja->GetNode("label_desc"));
    ASSERT_NE(label, nullptr);
    const float width = ninja->GetNode("layer_textdesc")->getContentSize().width;
    // The label's fixed width is what makes it wrap, so it has to equal the width of the text
    // area.
    EXPECT_EQ(label->getDimensions().width, width);
    EXPECT_LE(label->getContentSize().width, width);
    // Twice 22 is 44, so the text has to stand taller than 44.
    EXPECT_GT(label->getContentSize().height, 2 * 22.0f) << "more than one line";
    hub->ClearDialogLayer();
    CGameCardEquipment* card = openCard(GAMECARDVIEW_EQUIPMENT, 2);
    label = dynamic_cast<gx::GXLabelTTF*>(card->GetNode("label_desc"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getDimensions().width, card->GetNode("layer_textdesc")->getContentSize().width);
}

TEST_F(BookDialogsTest, TheNinjaDialogShowsTheFiveLowestCombinations)
{
    CNinjasuDetailView* dialog = openNinja(21);
    std::vector<Struct_Ninjamatch> all;
    dialog->GetAllCombination(all);
    ASSERT_EQ(all.size(), 5u);
    for (int i = 1; i <= 5; ++i) {
        // The list counts from 0 and the labels from 1: slot 0 holds match 1 and fills
        // label_combatname1 and label_combat1.
        EXPECT_EQ(all[static_cast<size_t>(i - 1)].m_id, static_cast<uint32_t>(i));
        EXPECT_EQ(textOf(dialog->GetNode(("label_combatname" + std::to_string(i)).c_str())), "Bond " + std::to_string(i));
        EXPECT_EQ(textOf(dialog->GetNode(("label_combat" + std::to_string(i)).c_str())),
                  "Tekari fights beside friend " + std::to_string(i) + ".");
    }
    EXPECT_EQ(stars(dialog), std::vector<bool>(5, true)) << "a quality above 5 shows five";
    hub->ClearDialogLayer();

    dialog = openNinja(1);
    EXPECT_EQ(textOf(dialog->GetNode("label_combatname1")), "Twin Blades");
    EXPECT_EQ(textOf(dialog->GetNode("label_combatname2")), "Old Friends");
    // This ninja has two combinations, so pairs 3 to 5 have to be blank rather than keep a text
    // from the layout.
    for (int i = 3; i <= 5; ++i) {
        EXPECT_EQ(textOf(dialog->GetNode(("label_combatname" + std::to_string(i)).c_str())), "") << i;
        EXPECT_EQ(textOf(dialog->GetNode(("label_combat" + std::to_string(i)).c_str())), "") << i;
    }
    hub->ClearDialogLayer();

    dialog = openNinja(22);
    EXPECT_EQ(stars(dialog), std::vector<bool>(5, false)) << "a quality below 1 shows none";
}

TEST_F(BookDialogsTest, TheNinjaDialogShowsItsRangesStarsPictureAndFrame)
{
    CNinjasuDetailView* dialog = openNinja(20);
    EXPECT_EQ(textOf(dialog->GetNode("label_name")), "Sora the Swift");
    EXPECT_EQ(textOf(dialog->GetNode("label_attack")), "120-150");
    EXPECT_EQ(textOf(dialog->GetNode("label_defense")), "12-20");
    EXPECT_EQ(textOf(dialog->GetNode("label_charkra")), "30-40");
    EXPECT_EQ(stars(dialog), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_TRUE(shows(dialog->GetNode("sprite_iconframe"), "frame_big_04"));
    gx::GXNode* holder = dialog->GetNode("layer_icon");
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    auto* icon = static_cast<gx::GXNode*>(holder->getChildren()->objectAtIndex(0));
    // Anchor 0 at x 0 puts the picture's left edge on the holder's left edge. The vertical
    // placement is not checked.
    EXPECT_EQ(icon->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(icon->getPosition().x, 0.0f);
}

}  // namespace
}  // namespace hubtest
