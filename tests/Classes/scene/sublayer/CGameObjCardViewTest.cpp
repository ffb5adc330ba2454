// The card cell in the picker: each kind's file and texts, stars, corners,
// the icon, reuse, the pressed look, taps and the dialogs' requests.
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/sublayer/CEquipDetailView.h"
#include "Classes/scene/sublayer/CGameObjCardView.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "Classes/scene/sublayer/CNinjaDetailView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/scene/sublayer/CUpgradeCardInfoView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "tests/Classes/scene/sublayer/CardPickerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace cardpickertest {
namespace {

class CellTest : public CardPickerTest {
protected:
    // The picker last opened, kept so that further rows of the same kind need no new screen.
    // Setting it to null makes firstRow open another, which a test needs after it has changed the
    // cards or left the screen.
    CGameObjListView* picker = nullptr;

    // A picker of every card of the kind.
    CGameObjCardView* firstRow(int kind, int row = 0)
    {
        // Asking for kind 0 row 0 and then kind 0 row 1 uses one picker; asking for kind 1 next
        // replaces it.
        if (!picker || picker->GetViewType() != kind) {
            // The hub drops a switch to the type it shows.
            if (hub->GetCurrentSubMenuType() == E_GAMEOBJLISTVIEW) {
                hub->ChangeToSub(E_DEFAULTMENU);
                // The door installs a screen about 30 frames after a switch, so 40 frames see the
                // default menu in place before the picker is asked for again.
                frame(40);
            }
            picker = openPicker(new CGameObjListView(),
                                {{"from", E_GAMEGROUPVIEW}, {"viewtype", kind}, {"viewall", 1}, {"maxselected", 1}});
        }
        // The cell belongs to the table, so the pointer is good just as long as its picker is.
        return CGameObjListView::CardViewOf(picker->GetTable()->cellAtIndex(static_cast<unsigned int>(row)));
    }
    static std::string format(const char* pattern, int a, int b)
    {
        // Both patterns in use, with one or two hyphens, need at most 25 bytes for two ints, well
        // within 48.
        char text[48];
        std::snprintf(text, sizeof text, pattern, a, b);
        return text;
    }
    static int starsShown(CGameObjCardView* cell)
    {
        int shown = 0;
        // The five star holders are in the layout whatever the quality, so a star counts as shown
        // when its holder has a child.
        for (int i = 1; i <= 5; ++i)
            shown += cell->getNode(("sprite_star" + std::to_string(i)).c_str())->getChildrenCount() > 0 ? 1 : 0;
        return shown;
    }
};

TEST_F(CellTest, EachKindReadsItsFileAndWritesItsTexts)
{
    // Kinds run from 0 for ninja to 5 for mark, and the same number picks the picker's view type,
    // the file and the texts to check.
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        CGameObjCardView* cell = firstRow(kind);
        ASSERT_NE(cell, nullptr);
        auto* shown = dynamic_cast<IGameCardBase*>(cell->GetShownCard());
        ASSERT_NE(shown, nullptr);
        // The order is by kind, so files[5] is the mark's row.
        static const char* const files[] = {"ListNinja", "ListWeapon", "ListArmor",
                                            "ListAcciess", "ListNinjutsu", "ListMark"};
        EXPECT_EQ(std::string(CGameObjCardView::FileOf(kind)), std::string("gameobjlist/") + files[kind] + ".ccbi");
        EXPECT_EQ(textOf(cell->getNode("label_name")), shown->GetName());
        EXPECT_EQ(textOf(cell->getNode("label_level")), std::to_string(shown->GetLevel()));
        // Quality is clamped to the five holders: 7 gives 5 stars and a negative value gives none.
        EXPECT_EQ(starsShown(cell), std::min(5, std::max(0, shown->GetQuality())));
        // The texts differ in form as well as in stat. Ninja and accessory ranges have one hyphen,
        // ninjutsu ranges have two, and weapon and armour show the maximum alone.
        switch (kind) {
        case 0:
            EXPECT_EQ(textOf(cell->getNode("label_attack")),
                      format("%d-%d", shown->GetAttackMin(), shown->GetAttackMax()));
            EXPECT_EQ(textOf(cell->getNode("label_defense")),
                      format("%d-%d", shown->GetDefenseMin(), shown->GetDefenseMax()));
            break;
        case 1: EXPECT_EQ(textOf(cell->getNode("label_attack")), std::to_string(shown->GetAttackMax())); break;
        case 2: EXPECT_EQ(textOf(cell->getNode("label_defense")), std::to_string(shown->GetDefenseMax())); break;
        case 3:
            EXPECT_EQ(textOf(cell->getNode("label_charkra")),
                      format("%d-%d", shown->GetChakraMin(), shown->GetChakraMax()));
            break;
        case 4:
            EXPECT_EQ(textOf(cell->getNode("label_attack")),
                      format("%d--%d", shown->GetAttackMin(), shown->GetAttackMax()));
            EXPECT_EQ(textOf(cell->getNode("label_defense")),
                      format("%d--%d", shown->GetDefenseMin(), shown->GetDefenseMax()));
            break;
        case 5: EXPECT_EQ(textOf(cell->getNode("label_desctype")), shown->GetDesc()); break;
        }
    }
    // 6 and -1 are the nearest values outside the range on either side, and both must give null.
    EXPECT_EQ(CGameObjCardView::FileOf(6), nullptr);
    EXPECT_EQ(CGameObjCardView::FileOf(-1), nullptr);
}

TEST_F(CellTest, StarsFollowTheQualityUpToFive)
{
    const struct {
        int quality;
        int stars;
    } cases[] = {{0, 0}, {3, 3}, {5, 5}, {7, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
        // The roster is emptied so that the ninja added below is the one in row 0. Index 0 is
        // taken each time because the list shortens with every removal.
        while (player->GetObjCount<CPlayerNinja>() > 0) {
            IGameCardBase* gone = player->GetObjByIndex<CPlayerNinja>(0);
            // The card leaves the player's list before it is deleted, so the list does not keep a
            // pointer to freed memory.
            player->RemoveObj(gone);
            delete gone;
        }
        auto* ninja = new QualityNinja(c.quality);
        ninja->InitFromID(1);
        player->AddObj(ninja);
        // The cast changed, so the remembered picker must not be reused.
        picker = nullptr;
        CGameObjCardView* cell = firstRow(0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(starsShown(cell), c.stars);
        // The picker is left before the next pass deletes the ninja its row is showing.
        hub->ChangeToSub(E_DEFAULTMENU);
        frame(40);
    }
}

TEST_F(CellTest, ANinjasCornersShowFromReincarnationOne)
{
    // Four rows are read for their own reincarnation level, and the expected corners follow from
    // that level rather than from the row number.
    for (int row = 0; row < 4; ++row) {
        CGameObjCardView* cell = firstRow(0, row);
        auto* ninja = dynamic_cast<CPlayerNinja*>(cell->GetShownCard());
        ASSERT_NE(ninja, nullptr);
        const int level = ninja->GetReincarnationLevel();
        SCOPED_TRACE(level);
        // The inlay frame is there at any level; the two corners are what level 1 adds.
        EXPECT_TRUE(cell->getNode("node_inlay_frame")->isVisible());
        EXPECT_EQ(cell->getNode("sprite_frame_corner1")->isVisible(), level >= 1);
        EXPECT_EQ(cell->getNode("sprite_frame_corner2")->isVisible(), level >= 1);
        if (level >= 1) {
            // The frames of the row's file may have gone with the screen before; asked again, they come back.
            auto* corner = dynamic_cast<gx::GXSprite*>(cell->getNode("sprite_frame_corner1"));
            EXPECT_TRUE(corner->isFrameDisplayed(CGameObjElement::GetTopInlayFrame(0, level)));
            auto* bottom = dynamic_cast<gx::GXSprite*>(cell->getNode("sprite_frame_corner2"));
            EXPECT_TRUE(bottom->isFrameDisplayed(CGameObjElement::GetDownInlayFrame(0, level)));
        }
    }
}

TEST_F(CellTest, TheIconSitsAtTheCentreOfItsHolder)
{
    for (int kind : {0, 1, 5}) {
        SCOPED_TRACE(kind);
        CGameObjCardView* cell = firstRow(kind);
        // The ninja's row has a holder of its own, while the other kinds hang the icon on the
        // picture sprite.
        gx::GXNode* holder = cell->getNode(kind == 0 ? "node_icon" : "sprite_ninjaicon");
        ASSERT_NE(holder, nullptr);
        gx::GXArray* children = holder->getChildren();
        // Exactly one child shows that filling the row has not stacked a second icon on the first.
        ASSERT_TRUE(children && children->count() == 1);
        auto* icon = static_cast<gx::GXNode*>(children->objectAtIndex(0));
        const gx::GXSize size = holder->getContentSize();
        // Position is half the holder's size and the anchor is the icon's middle, so the two
        // centres meet whatever the icon's scale, which is 0.88 for a mark and 1 for the others.
        EXPECT_FLOAT_EQ(icon->getPositionX(), size.width / 2);
        EXPECT_FLOAT_EQ(icon->getPositionY(), size.height / 2);
        EXPECT_FLOAT_EQ(icon->getAnchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(icon->getScale(), kind == 5 ? 0.88f : 1.0f);
    }
    // Drawn: the icon's own colour at its centre, not the frame's.
    CGameObjCardView* cell = firstRow(0);
    gx::GXNode* holder = cell->getNode("node_icon");
    const gx::GXPoint centre = holder->convertToWorldSpace(gx::GXPoint(8, 8));
    // The scene is drawn with and without the holder, so a difference at the same pixel can come
    // from nothing but the icon.
    const std::vector<gxtest::RGBA> withIcon = draw();
    holder->setVisible(false);
    const std::vector<gxtest::RGBA> without = draw();
    holder->setVisible(true);
    // World points on the 768 by 1024 screen are scaled to the small square image: x 384 lands at
    // kSize / 2, and so does y 512.
    const int x = static_cast<int>(centre.x * kSize / 768);
    const int y = static_cast<int>(centre.y * kSize / 1024);
    const gxtest::RGBA a = at(withIcon, x, y);
    const gxtest::RGBA b = at(without, x, y);
    EXPECT_FALSE(a.r == b.r && a.g == b.g && a.b == b.b) << "the icon covers the frame's centre";
}

TEST_F(CellTest, AReusedCellKeepsItsFileForItsKindAndReadsANewKindsFile)
{
    CGameObjCardView* cell = firstRow(0);
    // The node is remembered to tell a refill from a reload, since reading the file again would
    // make new nodes.
    gx::GXNode* name = cell->getNode("label_name");
    // Setting the kind the cell already has must not mark its file as stale.
    cell->SetViewType(E_TAB_NINJA);
    EXPECT_FALSE(cell->IsFileStale());
    cell->SetIndex(1);
    cell->InitUI();
    EXPECT_EQ(cell->getNode("label_name"), name) << "the same nodes, refilled";
    EXPECT_EQ(textOf(name), dynamic_cast<IGameCardBase*>(cell->GetShownCard())->GetName());
    // A new kind makes the file stale at once, but the nodes change only when InitUI runs. Until
    // then the cell still holds the ninja's layout.
    cell->SetViewType(E_TAB_MARK);
    EXPECT_TRUE(cell->IsFileStale());
    cell->SetIndex(0);
    cell->InitUI();
    EXPECT_FALSE(cell->IsFileStale());
    EXPECT_NE(cell->getNode("label_desctype"), nullptr);
    EXPECT_EQ(cell->getNode("node_icon"), nullptr) << "the mark's file";
    // A view type no file serves reads nothing and fills nothing.
    cell->SetViewType(static_cast<E_TAB_TYPE>(9));
    cell->InitUI();
    EXPECT_TRUE(cell->GetSubMenuNodes().empty());
    EXPECT_EQ(cell->getChildrenCount(), 0u);
    EXPECT_EQ(cell->GetShownCard(), nullptr);
}

TEST_F(CellTest, ThePressedLookShowsOnceWhilePressedAndGoesOnCancel)
{
    CGameObjCardView* cell = firstRow(0);
    gx::GXNode* button = cell->getNode("sprite_btn_upgrade");
    const gx::GXPoint at = centreOf(button);
    effects->clear();
    cell->ClickBegin(at);
    // The second press without a cancel must not add a second overlay, though it does play the
    // click again, hence two sounds below.
    cell->ClickBegin(at);
    EXPECT_NE(button->getChildByTag(123), nullptr);
    int pressed = 0;
    gx::GXArray* children = button->getChildren();
    // The children are counted one by one because a lookup by tag would stop at the first match
    // and miss a duplicate. The list may be null when there are no children.
    for (unsigned int i = 0; children && i < children->count(); ++i)
        pressed += static_cast<gx::GXNode*>(children->objectAtIndex(i))->getTag() == 123 ? 1 : 0;
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(effects->ids(), (std::vector<int>{1, 1}));
    cell->ClickCancel();
    EXPECT_EQ(button->getChildByTag(123), nullptr);
    // A cancel with no pressed look left has to pass quietly.
    cell->ClickCancel();
    // Through the dispatcher: a press shows it, sliding off takes it away.
    press(1, at.x, at.y);
    EXPECT_NE(button->getChildByTag(123), nullptr);
    // The finger moves 200 up, off the button, and is lifted there, so the look must go without a
    // release on the button.
    drag(1, at.x, at.y + 200);
    lift(1, at.x, at.y + 200);
    EXPECT_EQ(button->getChildByTag(123), nullptr);
    effects->clear();
    // A press on the name is outside the button, so it gives neither look nor sound.
    cell->ClickBegin(centreOf(cell->getNode("label_name")));
    EXPECT_EQ(button->getChildByTag(123), nullptr);
    EXPECT_TRUE(effects->ids().empty());
}

TEST_F(CellTest, ATapChoosesOnTheButtonOpensOnThePictureAndElsewhereDoesNothing)
{
    CGameObjCardView* cell = firstRow(0);
    gx::GXNode* button = cell->getNode("sprite_btn_upgrade");
    // The box is in the coordinates of the button's parent, so its corner points go through the
    // parent to become world points.
    const gx::GXRect box = button->boundingBox();
    gx::GXNode* parent = button->getParent();
    // One unit inside the lower left corner still chooses, while two units past the right edge
    // does not, so the whole box counts as the button and nothing beyond it.
    const struct {
        const char* name;
        gx::GXPoint at;
        bool selects;
        bool opens;
    } cases[] = {
        {"elsewhere", centreOf(cell->getNode("label_name")), false, false},
        {"the picture", centreOf(cell->getNode("sprite_ninjaicon")), false, true},
        {"the box's lower left corner", parent->convertToWorldSpace(gx::GXPoint(box.getMinX() + 1, box.getMinY() + 1)),
         true, false},
        {"just outside the box", parent->convertToWorldSpace(gx::GXPoint(box.getMaxX() + 2, box.getMidY())), false,
         false},
        {"the button", centreOf(button), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts unselected, or a choice made by an earlier tap would pass for one made
        // by this tap.
        cell->SetSelected(false);
        cell->ClickEnd(c.at);
        EXPECT_EQ(cell->IsSelected(), c.selects);
        EXPECT_EQ(dialogs().size(), c.opens ? 1u : 0u);
        // The layer is emptied so that the next case counts its own dialogs from zero.
        hub->ClearDialogLayer();
    }
}

TEST_F(CellTest, APictureOpensTheDialogOfItsKind)
{
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        CGameObjCardView* cell = firstRow(kind);
        tapNode(cell->getNode("sprite_ninjaicon"));
        ASSERT_EQ(dialogs().size(), 1u);
        // A ninja has a dialog class of its own; kinds 1 to 5 share the other one.
        if (kind == 0) {
            auto* dialog = dynamic_cast<CNinjaDetailView*>(dialogs()[0]);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetNinja(), cell->GetShownCard());
            EXPECT_EQ(dialog->GetOwner(), cell);
        } else {
            auto* dialog = dynamic_cast<CEquipDetailView*>(dialogs()[0]);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetEquip(), cell->GetShownCard());
            // The cell is the dialog's owner, which is how the dialog's buttons lead back to it.
            EXPECT_EQ(dialog->GetOwner(), cell);
            EXPECT_TRUE(dialog->GetNode("ctrl_upgrade1")->isVisible()) << "the plain set";
        }
        // Opening the picture must not choose the card as well.
        EXPECT_FALSE(cell->IsSelected());
        hub->ClearDialogLayer();
    }
}

TEST_F(CellTest, TheDialogsUpgradeAndStrengthenLeadToTheirScreensBackToTheTeam)
{
    // The same button name means different things: ctrl_upgrade1 strengthens a ninja but upgrades
    // a weapon or a mark, and a ninja's upgrade is ctrl_upgrade.
    const struct {
        int kind;
        const char* button;
        SUBMENUTYPE screen;
    } cases[] = {{0, "ctrl_upgrade", E_UPGRADEVIEW}, {0, "ctrl_upgrade1", E_STRENGTHVIEW},
                 {1, "ctrl_upgrade1", E_UPGRADEVIEW}, {5, "ctrl_upgrade1", E_UPGRADEVIEW}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.button);
        // The case before ended on another screen, so its picker cannot be used again.
        picker = nullptr;
        CGameObjCardView* cell = firstRow(c.kind);
        // The card is noted now because the cell may be gone with the picker once the new screen
        // is in.
        IGameObjBase* shown = cell->GetShownCard();
        tapNode(cell->getNode("sprite_ninjaicon"));
        ASSERT_EQ(dialogs().size(), 1u);
        effects->clear();
        gx::GXNode* button = c.kind == 0 ? dynamic_cast<CNinjaDetailView*>(dialogs()[0])->GetNode(c.button)
                                         : dynamic_cast<CEquipDetailView*>(dialogs()[0])->GetNode(c.button);
        ASSERT_NE(button, nullptr);
        tapNode(button);
        EXPECT_TRUE(dialogs().empty()) << "the cell closed the dialog";
        // The click must come first; later sounds, if there are some, are not checked.
        EXPECT_EQ(effects->ids().front(), 1);
        // 40 frames outlast the door's wait of about 30, so the new screen is installed by then.
        frame(40);
        ASSERT_EQ(hub->GetCurrentSubMenuType(), c.screen);
        if (c.screen == E_UPGRADEVIEW) {
            auto* upgrade = dynamic_cast<CUpgradeView*>(hub->GetCurrentSubMenu());
            ASSERT_NE(upgrade, nullptr);
            EXPECT_EQ(upgrade->GetUpgradeCard(), shown);
            EXPECT_EQ(upgrade->GetKind(), c.kind);
            // The way back is the team screen, although the card was opened from the picker.
            EXPECT_EQ(upgrade->GetBackMenu(), E_GAMEGROUPVIEW);
            EXPECT_EQ(textOf(upgrade->GetPanel()->getNode("label_name")), shown->GetName());
        } else {
            auto* strength = dynamic_cast<CStrengthView*>(hub->GetCurrentSubMenu());
            ASSERT_NE(strength, nullptr);
            EXPECT_EQ(strength->GetSelectedCard(), shown);
            EXPECT_EQ(strength->GetBackMenu(), E_GAMEGROUPVIEW);
            EXPECT_EQ(textOf(strength->getNode("label_card_level")), std::to_string(shown->GetStrengthLevel()));
        }
    }
}

TEST_F(CellTest, ChangeClosesTheDialogAndTheHubDropsTheNewPicker)
{
    CGameObjCardView* cell = firstRow(0);
    tapNode(cell->getNode("sprite_ninjaicon"));
    auto* dialog = dynamic_cast<CNinjaDetailView*>(dialogs().at(0));
    ASSERT_NE(dialog, nullptr);
    frame(2);
    drainPool();
    // The count is taken with the dialog up and the pool drained, so leftovers from opening it do
    // not blur the comparison.
    const long before = gx::GXObject::liveObjectCount();
    tapNode(dialog->GetNode("ctrl_change"));
    EXPECT_TRUE(dialogs().empty());
    // This is long enough for a pending picker to have been installed, had the hub accepted it.
    frame(40);
    drainPool();
    // The hub ignores a switch to the type it already shows, so the old picker stays current and
    // nothing is left waiting.
    EXPECT_EQ(hub->GetCurrentSubMenu(), picker) << "the picker stays";
    EXPECT_EQ(hub->GetPendingSubMenu(), nullptr);
    // The dialog's objects are gone, so the count must be lower; a new picker left behind would
    // push it back up.
    EXPECT_LT(gx::GXObject::liveObjectCount(), before) << "the dialog went and the new picker with it";
}

}  // namespace
}  // namespace cardpickertest
