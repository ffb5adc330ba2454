// The team rows: what each kind of row shows, the taps on it, its dialogs'
// buttons and the gear removal.
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CTeamCard.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CEquipDetailView.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "Classes/scene/sublayer/CMyGroupCardView.h"
#include "Classes/scene/sublayer/CMyGroupView.h"
#include "Classes/scene/sublayer/CNinjaDetailView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/cards/CardScreensFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace cardstest {
namespace {

// Checks the rows of the team screen: what they draw, where taps on them lead and how they take a
// gear removal. SetUp opens the screen for each test, showRow scrolls a row into view and returns
// it, and the tests then tap its nodes or call its dialog callbacks directly. Results are read
// from the row's nodes, from the bag or card handed to the next screen, or from the request that
// reached the fake server. A tap that switches screens ends the use of the current row pointer, so
// such tests call reopen and then showRow again.
constexpr float kRowHeight = 380;

class GroupCardViewTest : public CardScreensTest {
protected:
    void SetUp() override
    {
        CardScreensTest::SetUp();
        // Cleared before the screen opens; the removal tests later wait for reply number 1 and
        // mean the reply to their own request.
        CPlayerDataMgr::s_instance->GetActiveTeam()->SetNeedReload(false);
        screen = openTeam();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use screen
        // without checking it.
        ASSERT_NE(screen, nullptr);
    }
    // Scrolls the list so that the row lies at its top (or as near as the list goes); the row.
    CMyGroupCardView* showRow(unsigned int index)
    {
        gx::extension::GXTableView* list = screen->GetTable();
        const float rows = static_cast<float>(screen->numberOfCellsInTableView(list));
        // Row 0 gives the list's top offset, and each further index adds one row height. With five
        // rows, index 1 gives the view height minus 4 * 380 = 1520.
        const float top = list->getViewSize().height - (rows - static_cast<float>(index)) * kRowHeight;
        // The last rows cannot reach the top of the view, so their offset is held at the end of
        // the list.
        const float y = std::min(std::max(top, list->minContainerOffset().y), list->maxContainerOffset().y);
        list->setContentOffset(gx::GXPoint(0, y), false);
        // The table gets its frames to place the rows before the pointer is fetched; a row pointer
        // from before the scroll may by now stand for another index.
        frame(2);
        return teamRow(screen, index);
    }
    // The bag of the picker the hub is switching to; null for none.
    CUIMessger* pickerBag() const
    {
        // Right after a tap the switch may still be pending, so a picker that is not yet shown
        // counts too.
        auto* picker = shownOrPending<CGameObjListView>();
        return picker ? picker->GetInitMessager() : nullptr;
    }
    static bool showsFrame(gx::GXNode* node, const char* frame)
    {
        // A null node or one that is no sprite makes the cast null, and the answer is then false
        // instead of a crash.
        auto* sprite = dynamic_cast<gx::GXSprite*>(node);
        return sprite &&
               sprite->isFrameDisplayed(gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
    }
    static int maxLabels(gx::GXNode* bar)
    {
        int count = 0;
        gx::GXArray* children = bar->getChildren();
        // A node that never had a child may have no array at all, hence the null test in the loop
        // condition.
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* child = dynamic_cast<gx::GXNode*>(children->objectAtIndex(i));
            count += child && child->getTag() == CMyGroupCardView::kMaxLabelTag ? 1 : 0;
        }
        return count;
    }
    // Back to the team screen after a switch away.
    void reopen()
    {
        // Lets the switch away finish before the team screen is opened again. Row pointers taken
        // earlier belong to the former screen and must be fetched anew.
        frame(40);
        screen = openTeam();
        // The assertion leaves only this helper, not the test that called it.
        ASSERT_NE(screen, nullptr);
    }

    CMyGroupView* screen = nullptr;
};

TEST_F(GroupCardViewTest, ANinjaRowShowsItsTeamSlotAndNinja)
{
    CMyGroupCardView* row = showRow(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->getNode("layer_ninja")->isVisible());
    EXPECT_FALSE(row->getNode("layer_tip")->isVisible());
    // Compared as drawn text, so the format counts too, such as the dash in the value ranges.
    const std::map<std::string, std::string> texts = {
        {"label_ninjaattack", "420-510"}, {"label_ninjadefense", "300-360"}, {"label_ninjacharkra", "200-240"},
        {"label_ninjagroup", "2/1"},      {"label_ninjaname", "Tekari"},     {"label_level", "30"}};
    for (const auto& text : texts)
        EXPECT_EQ(textOf(row->getNode(text.first.c_str())), text.second) << text.first;
    EXPECT_TRUE(row->getNode("sprite_star01")->isVisible());
    for (const char* star : {"sprite_star02", "sprite_star03", "sprite_star04", "sprite_star05"})
        EXPECT_FALSE(row->getNode(star)->isVisible()) << star;
    EXPECT_TRUE(row->getNode("sprite_strength_level_icon")->isVisible());
    EXPECT_TRUE(showsFrame(row->getNode("sprite_strength_level_icon"), "cards_level_small_3"));
    EXPECT_TRUE(showsFrame(row->getNode("sprite_ninjacamp"), "com_text_water_icon"));
    EXPECT_TRUE(row->getNode("sprite_ninjaicon")->isVisible());
    EXPECT_FALSE(row->getNode("sprite_noninja")->isVisible());
    gx::GXNode* pictures = row->getNode("layer_icon");
    // Exactly one picture: a second one would mean that an earlier drawing was left in place. The
    // check also guards the access to child 0 below.
    ASSERT_EQ(pictures->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(static_cast<gx::GXNode*>(pictures->getChildren()->objectAtIndex(0))->getScale(), 0.5f);
    // The first ready bond's text.
    EXPECT_TRUE(row->getNode("layer_morecom")->isVisible());
    EXPECT_EQ(textOf(row->getNode("label_morecom")), "Tekari shares a friend's edge.");
}

TEST_F(GroupCardViewTest, GearSlotsShowTheirCardsLevelsAndIcons)
{
    CMyGroupCardView* row = showRow(0);
    ASSERT_NE(row, nullptr);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const std::string s = std::to_string(n);
        // Node names count from 1 and the team slot's cards from 0, so label_equip1 belongs to
        // card 0. Cards 0 to 4 are set and 5 to 7 are empty.
        const bool worn = n <= 5;  // weapon, armour, accessory, mark, the first ninjutsu
        EXPECT_EQ(row->getNode(("label_equip" + s).c_str())->isVisible(), worn);
        EXPECT_EQ(row->getNode(("sprite_equipbar" + s).c_str())->isVisible(), worn);
        gx::GXNode* icons = row->getNode(("node_icon" + s).c_str());
        IGameCardBase* card = slot(0)->GetCard(n - 1);
        ASSERT_EQ(card != nullptr, worn);
        // Not every card need have a frame, so the expected number of children comes from the card
        // itself: two with frame and picture, one with the picture alone, none for an empty slot.
        const bool framed = card && card->GetCardFrame(0);
        const bool pictured = card && card->GetCardIcon(0);
        EXPECT_TRUE(!worn || pictured) << "the bundle has the card's small picture";
        ASSERT_EQ(icons->getChildrenCount(), (framed ? 1u : 0u) + (pictured ? 1u : 0u)) << "its frame and picture";
        if (pictured) {
            // The picture is the last child because it is added after the frame and so lies on top
            // of it.
            auto* picture = static_cast<gx::GXNode*>(icons->getChildren()->lastObject());
            EXPECT_FLOAT_EQ(picture->getScale(), 0.9f);
        }
    }
    EXPECT_EQ(textOf(row->getNode("label_equip1")), "LV:20");
    EXPECT_EQ(textOf(row->getNode("label_equip4")), "LV:5");
}

TEST_F(GroupCardViewTest, AFullBarCarriesOneMaxLabelHoweverOftenItIsDrawn)
{
    CMyGroupCardView* row = showRow(0);
    ASSERT_NE(row, nullptr);
    auto* ninja = dynamic_cast<CPlayerNinja*>(slot(0)->GetCard(e_team_ninja));
    ASSERT_NE(ninja, nullptr);
    ninja->SetLevel(ninja->GetMaxLevel());
    // Drawing three times shows that a redraw does not stack labels; one added per draw would give
    // 3.
    for (int i = 0; i < 3; ++i)
        row->InitUI();
    gx::GXNode* bar = row->getNode("sprite_ninjaexp");
    EXPECT_EQ(maxLabels(bar), 1);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1.0f);
    // The same row drawing a ninja below the maximum.
    row->SetTeamIndex(1);
    // The same row object is drawn for another team slot, so whatever the full bar left behind has
    // to go: the label is removed and the scale drops from 1 to the level's ratio.
    row->InitUI();
    EXPECT_EQ(maxLabels(bar), 0);
    auto* low = dynamic_cast<CPlayerNinja*>(slot(1)->GetCard(e_team_ninja));
    EXPECT_FLOAT_EQ(bar->getScaleX(), low->GetNextLevelRatio());
    EXPECT_FALSE(row->getNode("sprite_strength_level_icon")->isVisible()) << "strength 0 hides the badge";
    EXPECT_FALSE(row->getNode("layer_morecom")->isVisible()) << "no ready bond";
}

TEST_F(GroupCardViewTest, ARowReusedForAnEmptySeatShowsNothingOfTheNinja)
{
    CMyGroupCardView* row = showRow(0);
    ASSERT_NE(row, nullptr);
    // The window's pixel in the big picture's blue backdrop, the upper half of a
    // water ninja's card beside its figure's head, 20 points from the box's left
    // and 130 up (design points to the 64 x 64 window).
    auto pictureCentre = [&](const std::vector<gxtest::RGBA>& image) {
        // Turns a point inside the box into world coordinates and scales these down to the window.
        // The world point (384, 512), for instance, falls on pixel (32, 32).
        const gx::GXPoint at = row->getNode("node_ninjabox")->convertToWorldSpace(gx::GXPoint(20, 130));
        return this->at(image, static_cast<int>(at.x * kSize / 768), static_cast<int>(at.y * kSize / 1024));
    };
    // Sampled before the row is reused: the blue found here proves that the spot lies on the
    // picture, so its absence later means something.
    const gxtest::RGBA ninja = pictureCentre(draw());
    EXPECT_GT(ninja.b, 200) << "the ninja's blue picture";
    // Seat 2 has no ninja. The row object stays the same, so anything InitUI fails to clear would
    // still be visible.
    row->SetTeamIndex(2);
    row->InitUI();
    const gxtest::RGBA seat = pictureCentre(draw());
    EXPECT_LT(seat.b, 150) << "no ninja pixels on the seat";
    EXPECT_FALSE(row->getNode("sprite_ninjaicon")->isVisible()) << "with the ninja's picture, level, badge and bar";
    EXPECT_TRUE(row->getNode("sprite_noninja")->isVisible());
    EXPECT_EQ(textOf(row->getNode("label_ninjaname")), "?");
    EXPECT_EQ(textOf(row->getNode("label_ninjaattack")), "");
    for (int s = 0; s < CMyGroupCardView::kGearSlots; ++s)
        EXPECT_EQ(row->GetHitArea(s).handler, nullptr) << "no gear area on a seat, slot " << s;
    EXPECT_FALSE(row->getNode("sprite_star01")->isVisible());
}

TEST_F(GroupCardViewTest, TheSeatsPictureOpensTheNinjaPicker)
{
    CMyGroupCardView* row = showRow(2);
    ASSERT_NE(row, nullptr);
    // A fractional offset travels truncated toward zero.
    gx::extension::GXTableView* list = screen->GetTable();
    // Shifts the list by a fraction so that truncation shows: an offset of -300.75 has to travel
    // as -300.
    list->setContentOffset(gx::GXPoint(0, list->getContentOffset().y - 0.75f), false);
    frame();
    const int offsetY = static_cast<int>(list->getContentOffset().y);
    // If the offset were whole after all, the test could not tell truncation from a plain copy.
    ASSERT_NE(static_cast<float>(offsetY), list->getContentOffset().y);
    tapNode(row->getNode("sprite_ninjaicon"));
    CUIMessger* bag = pickerBag();
    ASSERT_NE(bag, nullptr);
    // Seq is the row's index counted from 0, here 2, and oldid is 0 because the seat has no ninja
    // to replace. Slot type 8 stands for the ninja itself, after the gear slots 0 to 7.
    const std::map<std::string, int> expected = {
        {"viewtype", 0}, {"viewall", 0}, {"maxselected", 1}, {"from", 3}, {"eqiuptype", 8},
        {"Seq", 2},      {"cmd", 2300},  {"oldid", 0},       {"offsetx", 0},
        {"offsety", offsetY}};
    for (const auto& key : expected)
        EXPECT_EQ(bag->GetData(key.first.c_str()), key.second) << key.first;
}

TEST_F(GroupCardViewTest, TheNextPositionsPictureDoesNothing)
{
    CMyGroupCardView* row = showRow(4);
    ASSERT_NE(row, nullptr);
    tapNode(row->getNode("sprite_ninjaicon"));
    // Gives a switch or a dialog time to appear before both are found absent.
    frame(2);
    EXPECT_EQ(pickerBag(), nullptr);
    EXPECT_TRUE(dialogs<CNinjaDetailView>().empty());
}

TEST_F(GroupCardViewTest, EachEmptyGearSlotOpensThePickerOfItsKind)
{
    // The command is 2301 plus the slot, while the kind does not follow the slot: slot 3 lists
    // kind 5, and the four slots 4 to 7 share kind 4.
    const struct {
        const char* area;
        int slot;
        int kind;
        int cmd;
    } cases[] = {
        {"sprite_weaponicon", 0, 1, 2301}, {"sprite_armoricon", 1, 2, 2302}, {"sprite_accesicon", 2, 3, 2303},
        {"sprite_markicon", 3, 5, 2304},   {"sprite_skill1", 4, 4, 2305},    {"sprite_skill2", 5, 4, 2306},
        {"sprite_skill3", 6, 4, 2307},     {"sprite_skill4", 7, 4, 2308},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        // Fetched in each pass, because the tap leads to the picker and reopen replaces the screen
        // with its rows.
        CMyGroupCardView* row = showRow(1);
        ASSERT_NE(row, nullptr);
        tapNode(row->getNode(c.area));
        CUIMessger* bag = pickerBag();
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(bag->GetData("viewtype"), c.kind);
        EXPECT_EQ(bag->GetData("cmd"), c.cmd);
        EXPECT_EQ(bag->GetData("eqiuptype"), c.slot);
        EXPECT_EQ(bag->GetData("Seq"), 1);
        EXPECT_EQ(bag->GetData("oldid"), 0);
        // The next pass needs the team screen again, and the picker of this pass must be gone
        // before the next bag is read.
        reopen();
    }
}

TEST_F(GroupCardViewTest, AFilledSlotOpensItsDialogsAndTheirButtonsLeadOn)
{
    CMyGroupCardView* row = showRow(0);
    ASSERT_NE(row, nullptr);
    tapNode(row->getNode("sprite_weaponicon"));
    ASSERT_EQ(dialogs<CEquipDetailView>().size(), 1u) << "the equipment dialog, not the picker";
    EXPECT_EQ(pickerBag(), nullptr);
    CEquipDetailView* gear = dialogs<CEquipDetailView>()[0];
    EXPECT_EQ(gear->GetEquip()->GetGUID(), 2001);
    // Calls the row's callback directly with the open dialog as its argument. The row has to close
    // the dialog and then switch to the card of the slot tapped before.
    row->onEquipBtnUpgrade(gear);
    EXPECT_TRUE(dialogs<CEquipDetailView>().empty());
    auto* upgrade = shownOrPending<CUpgradeView>();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->GetUpgradeCard()->GetGUID(), 2001);
    EXPECT_EQ(upgrade->GetKind(), 1);
    EXPECT_EQ(upgrade->GetBackMenu(), E_GAMEGROUPVIEW);
    EXPECT_EQ(upgrade->GetInitMessager(), nullptr) << "the gear upgrade carries no offsets";
    reopen();

    row = showRow(0);
    // Read before the tap, since the team screen's table is not to be used once the upgrade has
    // taken over.
    const int offsetY = static_cast<int>(screen->GetTable()->getContentOffset().y);
    tapNode(row->getNode("sprite_ninjaicon"));
    ASSERT_EQ(dialogs<CNinjaDetailView>().size(), 1u);
    row->onBtnUpgrade(dialogs<CNinjaDetailView>()[0]);
    EXPECT_TRUE(dialogs<CNinjaDetailView>().empty());
    upgrade = shownOrPending<CUpgradeView>();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->GetUpgradeCard()->GetGUID(), 1001);
    EXPECT_EQ(upgrade->GetKind(), 0);
    // Unlike the gear upgrade above, the ninja's carries a bag, so that the list offset can come
    // back with it.
    ASSERT_NE(upgrade->GetInitMessager(), nullptr);
    EXPECT_EQ(upgrade->GetInitMessager()->GetData("from"), 3);
    EXPECT_EQ(upgrade->GetInitMessager()->GetData("offsety"), offsetY);
    reopen();

    row = showRow(0);
    tapNode(row->getNode("sprite_ninjaicon"));
    ASSERT_EQ(dialogs<CNinjaDetailView>().size(), 1u);
    row->onBtnStrength(dialogs<CNinjaDetailView>()[0]);
    EXPECT_TRUE(dialogs<CNinjaDetailView>().empty());
    auto* strength = shownOrPending<CStrengthView>();
    ASSERT_NE(strength, nullptr);
    EXPECT_EQ(strength->GetSelectedCard()->GetGUID(), 1001);
    EXPECT_EQ(strength->GetBackMenu(), E_GAMEGROUPVIEW);
    ASSERT_NE(strength->GetInitMessager(), nullptr);
    EXPECT_EQ(strength->GetInitMessager()->GetData("from"), 3);
    reopen();

    row = showRow(0);
    tapNode(row->getNode("sprite_ninjaicon"));
    ASSERT_EQ(dialogs<CNinjaDetailView>().size(), 1u);
    // Changing a ninja leads to the same picker as an empty seat, with the same command and slot
    // type, but oldid names the ninja being replaced.
    row->onBtnChange(dialogs<CNinjaDetailView>()[0]);
    EXPECT_TRUE(dialogs<CNinjaDetailView>().empty());
    ASSERT_NE(pickerBag(), nullptr);
    EXPECT_EQ(pickerBag()->GetData("cmd"), 2300);
    EXPECT_EQ(pickerBag()->GetData("eqiuptype"), 8);
    EXPECT_EQ(pickerBag()->GetData("oldid"), 1001);
    reopen();

    row = showRow(0);
    tapNode(row->getNode("sprite_armoricon"));
    ASSERT_EQ(dialogs<CEquipDetailView>().size(), 1u);
    row->onEquipBtnChange(dialogs<CEquipDetailView>()[0]);
    EXPECT_TRUE(dialogs<CEquipDetailView>().empty());
    ASSERT_NE(pickerBag(), nullptr);
    // The armour slot was tapped this time, so kind, command and old id must all be the armour's
    // and not left over from the weapon.
    EXPECT_EQ(pickerBag()->GetData("viewtype"), 2);
    EXPECT_EQ(pickerBag()->GetData("cmd"), 2302);
    EXPECT_EQ(pickerBag()->GetData("oldid"), 3001);
    reopen();

    row = showRow(0);
    tapNode(row->getNode("sprite_ninjaicon"));
    // Closing one dialog must leave the row usable, so the mark is tapped on the same row straight
    // afterwards.
    row->onClose(dialogs<CNinjaDetailView>()[0]);
    tapNode(row->getNode("sprite_markicon"));
    row->onEquipClose(dialogs<CEquipDetailView>()[0]);
    EXPECT_TRUE(dialogs<CNinjaDetailView>().empty());
    EXPECT_TRUE(dialogs<CEquipDetailView>().empty());
    // Closing leads nowhere: the hub still shows the very screen the dialogs were opened from.
    EXPECT_EQ(hub->GetCurrentSubMenu(), screen);
}

TEST_F(GroupCardViewTest, RemovingGearSendsNewIdZeroAndRedrawsOnlyThisRow)
{
    // The route has to stand before the remove button is used, because that sends the request.
    answer("/qx_w_ninjalist", 2301, "remove_weapon.xml");
    CMyGroupCardView* row = showRow(0);
    ASSERT_NE(row, nullptr);
    CMyGroupCardView* other = teamRow(screen, 1);
    ASSERT_NE(other, nullptr);
    // A marker text in the neighbouring row: if the whole list were redrawn, the ninja's name
    // would overwrite it.
    other->setLabelText(other->getNode("label_ninjaname"), "untouched");
    tapNode(row->getNode("sprite_weaponicon"));
    ASSERT_EQ(dialogs<CEquipDetailView>().size(), 1u);
    row->onEquipBtnRemove(dialogs<CEquipDetailView>()[0]);
    EXPECT_TRUE(dialogs<CEquipDetailView>().empty());
    EXPECT_FALSE(hub->IsLoadingShown()) << "no busy overlay";
    ASSERT_TRUE(untilReplied(1));
    // The reply has reached the client, but its effect on the model and the row is checked only
    // after two more frames.
    frame(2);
    const auto removals = requestsTo("/qx_w_ninjalist");
    ASSERT_EQ(removals.size(), 1u);
    // Here Seq counts from 1, so row 0 sends "1", whereas the picker's bag carries the plain
    // index. A NewID of 0 takes the card off without a replacement.
    EXPECT_EQ(ownFields(removals[0]),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Cmd", "2301"}, {"Seq", "1"}, {"OldID", "2001"}, {"NewID", "0"}}));
    EXPECT_EQ(slot(0)->GetCard(e_team_weapon), nullptr);
    EXPECT_FALSE(row->getNode("label_equip1")->isVisible());
    // The level label is hidden, but frame and picture must leave the icon node altogether.
    EXPECT_EQ(row->getNode("node_icon1")->getChildrenCount(), 0u);
    EXPECT_EQ(textOf(other->getNode("label_ninjaname")), "untouched");
}

TEST_F(GroupCardViewTest, ARemoveReplyAfterAnotherSlotWasTappedIsIgnored)
{
    server.addRoute(gxtest::FakeRoute("/qx_w_ninjalist", 2301, "remove_weapon.xml", 200, 300));
    CMyGroupCardView* row = showRow(0);
    ASSERT_NE(row, nullptr);
    tapNode(row->getNode("sprite_weaponicon"));
    row->onEquipBtnRemove(dialogs<CEquipDetailView>()[0]);
    // Tapped while the weapon's removal is still unanswered. The row now stands on the armour
    // slot, so the reply no longer matches the slot tapped last.
    tapNode(row->getNode("sprite_armoricon"));
    ASSERT_EQ(dialogs<CEquipDetailView>().size(), 1u);
    ASSERT_TRUE(untilReplied(1));
    frame(2);
    EXPECT_TRUE(row->getNode("label_equip1")->isVisible()) << "the row keeps its weapon";
    // The model keeps the weapon as well, so row and team data still agree after the reply is
    // ignored.
    EXPECT_NE(slot(0)->GetCard(e_team_weapon), nullptr);
    row->onEquipClose(dialogs<CEquipDetailView>()[0]);
}

TEST_F(GroupCardViewTest, UnusableRemoveRepliesChangeNothing)
{
    for (const char* file : {"change_refused.xml", "noroot.xml", "truncated.xml"}) {
        SCOPED_TRACE(file);
        answer("/qx_w_ninjalist", 2301, file);
        // The server's count runs on through the loop, so each pass waits for one reply more than
        // there were requests before it.
        const size_t before = server.requestCount();
        CMyGroupCardView* row = showRow(0);
        ASSERT_NE(row, nullptr);
        tapNode(row->getNode("sprite_weaponicon"));
        ASSERT_EQ(dialogs<CEquipDetailView>().size(), 1u);
        row->onEquipBtnRemove(dialogs<CEquipDetailView>()[0]);
        ASSERT_TRUE(untilReplied(before + 1));
        frame(2);
        EXPECT_TRUE(row->getNode("label_equip1")->isVisible());
        // The weapon must still be in place for the next pass too, which taps the same slot and
        // expects its dialog rather than the picker.
        EXPECT_NE(slot(0)->GetCard(e_team_weapon), nullptr);
    }
}

}  // namespace
}  // namespace cardstest
