// The ninja detail dialog on the bundle's layout: what it shows of a
// ninja, its four buttons and its delegate, and the tutorial's step.
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "Classes/scene/dlg/CDialogShowGuideTips.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "Classes/scene/sublayer/CNinjaDetailView.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "libs/gamedata/src/rules/StrengthRows.h"
#include "tests/Classes/scene/sublayer/CardPickerFixture.h"
#include "tests/Classes/scene/sublayer/DetailRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace cardpickertest {
namespace {

// Opens the ninja detail dialog on the hub for cards of the fixture and reads its nodes by name,
// comparing them with the ninja's own values. The open helper fills the dialog before adding it,
// then gives up its own reference, so the hub keeps the dialog alive and a test that reads it
// after its removal must retain it. Button tests pass a recorder as both delegate and owner and
// compare the calls it noted. Loops remove their dialog, and any mask or tip, before the next
// case, since later checks count what is on the hub.
class NinjaDialogTest : public CardPickerTest {
protected:
    CNinjaDetailView* open(CPlayerNinja* ninja, const std::vector<int>& combin = {},
                           NinjaDetailDelegate* delegate = nullptr, gx::GXNode* owner = nullptr)
    {
        auto* dialog = new CNinjaDetailView();
        dialog->init();
        // The active combinations go in ahead of the ninja, so they are already known when the
        // ninja is set and the rows are filled.
        dialog->SetCombin(combin);
        dialog->SetNinja(ninja);
        dialog->IsGroupView(false);
        dialog->SetDelegate(delegate, owner);
        hub->AddDialog(dialog, 3);
        dialog->release();
        frame(2);
        return dialog;
    }
    // Gives null when the card is not a ninja as well as when there is no such card.
    CPlayerNinja* ninja(int seq) { return dynamic_cast<CPlayerNinja*>(card(seq)); }
    // Joins both ends with a hyphen, so 101 and 200 give "101-200". Two ints with sign need at
    // most 23 characters, which fits the buffer.
    static std::string range(int a, int b)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%d-%d", a, b);
        return text;
    }
    // The plus sign is put in front whatever the value, so a bonus of zero reads "+0" and is not
    // left blank.
    static std::string bonus(int value) { return "+" + std::to_string(value); }
    // Looks at direct children only. A node that has had no child may return no array at all,
    // which the loop condition takes as zero.
    static int tagged(gx::GXNode* node, int tag)
    {
        int found = 0;
        gx::GXArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            found += static_cast<gx::GXNode*>(children->objectAtIndex(i))->getTag() == tag ? 1 : 0;
        return found;
    }
    // Counts visible stars without regard to which ones they are. The layout must have all five
    // nodes, as each is read without a check.
    static int shownStars(CNinjaDetailView* dialog)
    {
        int shown = 0;
        for (int i = 1; i <= 5; ++i)
            shown += dialog->GetNode(("sprite_star" + std::to_string(i)).c_str())->isVisible() ? 1 : 0;
        return shown;
    }
};

TEST_F(NinjaDialogTest, TheStrengthBonusIsTheFactorOfTheLevelsRowOverTheRange)
{
    // The range 101 to 200 has its middle at 150.5. Half of that is 75.25, shown as 75 at level
    // 10, and a tenth is 15.05, shown as 15 at level 2. Levels 0, 11 and -1 give 0; a level beyond
    // the rows does not fall back to the nearest one.
    const struct {
        int level;
        int minimum;
        int maximum;
        int bonus;
    } cases[] = {{0, 101, 200, 0}, {10, 101, 200, 75}, {2, 101, 200, 15}, {11, 101, 200, 0}, {-1, 101, 200, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CNinjaDetailView::StrengthBonus(c.level, c.minimum, c.maximum), c.bonus) << c.level;
}

TEST_F(NinjaDialogTest, ShowsTheStatsTheBonusTheBadgeAndTheGlowOfTheStrengthLevel)
{
    // Badge and glow depend on the strength level being above zero, the bonus on a row existing
    // for it. Level 11 shows the difference: it has its badge and glow, but a factor of 0 and so
    // "+0" three times.
    const struct {
        int seq;
        float factor;
        bool badge;
        const char* badgeFrame;
        bool glow;
    } cases[] = {
        {101, 0.0f, false, nullptr, false},             // strength 0
        {102, 0.15f, true, "cards_level_big_3", true},  // strength 3
        {103, 0.0f, true, "cards_level_big_11", true},  // strength 11: no row
        {104, 0.5f, true, "cards_level_big_10", true},  // strength 10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seq);
        CPlayerNinja* shown = ninja(c.seq);
        ASSERT_NE(shown, nullptr);
        CNinjaDetailView* dialog = open(shown);
        EXPECT_EQ(textOf(dialog->GetNode("label_name")), shown->GetName());
        EXPECT_EQ(textOf(dialog->GetNode("label_barlevel")), std::to_string(shown->GetLevel()));
        EXPECT_EQ(textOf(dialog->GetNode("label_attack")), range(shown->GetAttackMin(), shown->GetAttackMax()));
        EXPECT_EQ(textOf(dialog->GetNode("label_defense")), range(shown->GetDefenseMin(), shown->GetDefenseMax()));
        EXPECT_EQ(textOf(dialog->GetNode("label_charkra")), range(shown->GetChakraMin(), shown->GetChakraMax()));
        // The expected gain comes from the case's factor and the ninja's own range, so changed
        // card stats do not break the test, while a changed strength row does.
        EXPECT_EQ(textOf(dialog->GetNode("label_current_attack_plus")),
                  bonus(StrengthGain(c.factor, shown->GetAttackMin(), shown->GetAttackMax())));
        EXPECT_EQ(textOf(dialog->GetNode("label_current_defense_plus")),
                  bonus(StrengthGain(c.factor, shown->GetDefenseMin(), shown->GetDefenseMax())));
        EXPECT_EQ(textOf(dialog->GetNode("label_current_chakra_plus")),
                  bonus(StrengthGain(c.factor, shown->GetChakraMin(), shown->GetChakraMax())));
        EXPECT_EQ(dialog->GetNode("sprite_strength_level_frame")->isVisible(), c.badge);
        EXPECT_EQ(dialog->GetNode("sprite_strength_level_icon")->isVisible(), c.badge);
        // At strength 0 the icon is hidden, and which frame it holds does not matter.
        if (c.badgeFrame) {
            EXPECT_TRUE(shows(dialog->GetNode("sprite_strength_level_icon"), c.badgeFrame));
        }
        EXPECT_EQ(dialog->GetNode("node_shadow_back")->getChildrenCount() > 0, c.glow);
        EXPECT_EQ(dialog->GetNode("node_shadow_front")->getChildrenCount() > 0, c.glow);
        EXPECT_TRUE(dialog->GetNode("layer_icon")->getChildrenCount() == 1) << "the big picture";
        dialog->removeFromParentAndCleanup(true);
    }
    // Checks the literal text once, independently of the bonus helper that built the expected
    // strings above.
    EXPECT_EQ(textOf(open(ninja(101))->GetNode("label_current_attack_plus")), "+0");
}

TEST_F(NinjaDialogTest, StarsFollowTheQualityUpToFive)
{
    // The layout has five stars, so quality 6 must stop at 5 and not ask for a sixth node.
    const struct {
        int quality;
        int stars;
    } cases[] = {{0, 0}, {1, 1}, {5, 5}, {6, 5}};
    for (const auto& c : cases) {
        // This ninja lives on the stack of the loop body. The dialog shows it by pointer, so it is
        // removed, and a frame run, before the body ends and the ninja is destroyed.
        QualityNinja shown(c.quality);
        shown.InitFromID(1);
        CNinjaDetailView* dialog = open(&shown);
        EXPECT_EQ(shownStars(dialog), c.stars) << c.quality;
        dialog->removeFromParentAndCleanup(true);
        frame(1);
    }
}

TEST_F(NinjaDialogTest, TheAttributeIconIsTheBigOneOfAttributesOneToFive)
{
    // Values on both sides of the valid range, 0, -1 and 9, show the empty slot, while 3 has an
    // icon of its own.
    const struct {
        int attribute;
        const char* frame;
    } cases[] = {{0, "cardlist_slot"}, {-1, "cardlist_slot"}, {3, "com_text_wind_big_icon"}, {9, "cardlist_slot"}};
    int seq = 800;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        // The seq is raised before use, giving 801 to 804. Each case thus finds its own new card
        // and not the one of the case before.
        addCards("<r><card><type>1</type><id>2</id><seq>" + std::to_string(++seq) + "</seq><attri>" +
                 std::to_string(c.attribute) + "</attri></card></r>");
        CNinjaDetailView* dialog = open(ninja(seq));
        EXPECT_TRUE(shows(dialog->GetNode("sprite_ninjacamp"), c.frame));
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(NinjaDialogTest, CombinationsFillFiveRowsAndTheActiveOnesAreRed)
{
    const gx::gxColor3B red = {255, 0, 0};
    // The active list holds combination ids, not row numbers: id 10 turns Kaede's second row red.
    // For Tekari 2, 4 and 6 are active, but with five rows the last of them has no row to colour.
    const struct {
        int seq;
        std::vector<int> active;
        int rows;
        std::vector<int> redRows;
    } cases[] = {
        {103, {}, 0, {}},                // Renji: no combination
        {102, {10}, 2, {2}},             // Kaede: two
        {101, {2, 4, 6}, 5, {2, 4}},     // Tekari: five of seven; 6 is not shown
        {101, {}, 5, {}},                // from the backpack or the picker: none red
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seq);
        // A ninja without combinations leaves the labels as the layout colours them. Row 1 is read
        // as the reference for the five rows, so the layout's colours need not be written into the
        // test.
        CNinjaDetailView* plain = open(ninja(103));
        const gx::gxColor3B nameColour = dynamic_cast<gx::GXLabelTTF*>(plain->GetNode("label_combatname1"))->getColor();
        const gx::gxColor3B descColour = dynamic_cast<gx::GXLabelTTF*>(plain->GetNode("label_combat1"))->getColor();
        plain->removeFromParentAndCleanup(true);
        CNinjaDetailView* dialog = open(ninja(c.seq), c.active);
        for (int i = 1; i <= 5; ++i) {
            auto* name =
                dynamic_cast<gx::GXLabelTTF*>(dialog->GetNode(("label_combatname" + std::to_string(i)).c_str()));
            auto* desc = dynamic_cast<gx::GXLabelTTF*>(dialog->GetNode(("label_combat" + std::to_string(i)).c_str()));
            ASSERT_NE(name, nullptr);
            ASSERT_NE(desc, nullptr);
            // Compares in both directions: rows up to the count must have text, and the rows after
            // it must be empty, not left with text from the layout.
            EXPECT_EQ(std::string(name->getString()).empty(), i > c.rows) << i;
            EXPECT_EQ(std::string(desc->getString()).empty(), i > c.rows) << i;
            const bool isRed = std::find(c.redRows.begin(), c.redRows.end(), i) != c.redRows.end();
            const gx::gxColor3B wantName = isRed ? red : nameColour;
            const gx::gxColor3B wantDesc = isRed ? red : descColour;
            // The colour is a plain struct of three bytes, so its parts are compared one by one.
            EXPECT_TRUE(name->getColor().r == wantName.r && name->getColor().g == wantName.g &&
                        name->getColor().b == wantName.b)
                << i;
            EXPECT_TRUE(desc->getColor().r == wantDesc.r && desc->getColor().g == wantDesc.g &&
                        desc->getColor().b == wantDesc.b)
                << i;
        }
        // Names the last visible row by its text, which shows that seven combinations are cut
        // after the fifth and that the order is kept.
        if (c.seq == 101) {
            EXPECT_STREQ(dynamic_cast<gx::GXLabelTTF*>(dialog->GetNode("label_combatname5"))->getString(),
                         "Old Oath");
        }
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(NinjaDialogTest, TheBarIsFullWithMaxOnceAtTheHighestLevel)
{
    CNinjaDetailView* dialog = open(ninja(101));  // level 10 of 10
    gx::GXNode* bar = dialog->GetNode("sprite_expval");
    // Fills the dialog a second time on purpose: the "Max" label is added as a child of the bar,
    // and a refill must not add another one with the same tag.
    dialog->InitUI();
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1.0f);
    EXPECT_EQ(tagged(bar, 199), 1);
    auto* max = dynamic_cast<gx::GXLabelTTF*>(bar->getChildByTag(199));
    ASSERT_NE(max, nullptr);
    EXPECT_STREQ(max->getString(), "Max");
    dialog->removeFromParentAndCleanup(true);

    // Below the highest level the bar is scaled to the ninja's own progress and has no "Max"
    // label. The anchor at x 0 keeps its left end fixed while the scale changes.
    CPlayerNinja* growing = ninja(102);  // level 5
    dialog = open(growing);
    // Fetched again, because the earlier pointer belongs to the dialog just removed.
    bar = dialog->GetNode("sprite_expval");
    EXPECT_FLOAT_EQ(bar->getScaleX(), growing->GetNextLevelRatio());
    EXPECT_FLOAT_EQ(bar->getAnchorPoint().x, 0.0f);
    EXPECT_EQ(tagged(bar, 199), 0);
}

// Without the optional ornaments, as a layout that lacks them.
class BareNinjaDialog : public CNinjaDetailView {
public:
    // Returning true reports the name as handled without passing it to the base class, so the
    // member stays unset, just as if the layout had no such node. Other names go on to the base
    // class.
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override
    {
        if (std::string(name) == "node_inlay_frame" || std::string(name) == "sprite_dragon_icon")
            return true;
        return CNinjaDetailView::onAssignGXBMemberVariable(target, name, node);
    }
};

TEST_F(NinjaDialogTest, ReincarnationShowsItsInlaysAndDragonWhenTheLayoutHasThem)
{
    // Covers level 0, where the ornaments are hidden, and two levels whose number picks the
    // picture: level 2 shows big_top_inlay_frame2, big_down_inlay_frame2 and big_dragon2.
    const struct {
        int seq;
        int level;
    } cases[] = {{101, 0}, {102, 2}, {103, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        CNinjaDetailView* dialog = open(ninja(c.seq));
        const bool ornaments = c.level >= 1;
        // The holder stays visible even at level 0; what is hidden then are its two corners and
        // the dragon.
        EXPECT_TRUE(dialog->GetNode("node_inlay_frame")->isVisible());
        EXPECT_EQ(dialog->GetNode("sprite_frame_corner1")->isVisible(), ornaments);
        EXPECT_EQ(dialog->GetNode("sprite_frame_corner2")->isVisible(), ornaments);
        EXPECT_EQ(dialog->GetNode("sprite_dragon_icon")->isVisible(), ornaments);
        if (ornaments) {
            const std::string level = std::to_string(c.level);
            EXPECT_TRUE(shows(dialog->GetNode("sprite_frame_corner1"), ("big_top_inlay_frame" + level).c_str()));
            EXPECT_TRUE(shows(dialog->GetNode("sprite_frame_corner2"), ("big_down_inlay_frame" + level).c_str()));
            EXPECT_TRUE(shows(dialog->GetNode("sprite_dragon_icon"), ("big_dragon" + level).c_str()));
        }
        dialog->removeFromParentAndCleanup(true);

        // The same ninjas go into a dialog without these nodes. Setting the ninja has to pass over
        // the missing ones at level 0 and also at levels 2 and 3, where there would be something
        // to show.
        auto* bare = new BareNinjaDialog();
        bare->init();
        bare->SetNinja(ninja(c.seq));
        EXPECT_EQ(bare->GetNode("node_inlay_frame"), nullptr);
        EXPECT_EQ(bare->GetNode("sprite_dragon_icon"), nullptr);
        // Never on stage: its glow's actions go with a clean-up.
        bare->cleanup();
        bare->release();
    }
}

TEST_F(NinjaDialogTest, WithoutANinjaOnlyTheButtonsWork)
{
    // The recorder serves as delegate and as owner. The test keeps its own reference until the
    // end, so the calls can be read after the dialog has closed.
    DetailRecorder* owner = new DetailRecorder();
    CNinjaDetailView* dialog = open(nullptr, {}, owner, owner);
    EXPECT_EQ(textOf(dialog->GetNode("label_name")), "-");
    // Upgrade comes first because it leaves the dialog open; after close there would be no button
    // left to press.
    tapNode(dialog->GetNode("ctrl_upgrade"));
    tapNode(dialog->GetNode("ctrl_close"));
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"upgrade", "close"}));
    EXPECT_EQ(dialog->getParent(), nullptr);
    owner->release();
}

TEST_F(NinjaDialogTest, EachButtonReachesTheDelegateWithTheClickButClose)
{
    // Close is the only button that removes the dialog, and the only one without the click sound.
    // The other three leave closing to whoever receives the call.
    const struct {
        const char* button;
        const char* call;
        bool closes;
    } cases[] = {{"ctrl_close", "close", true},
                 {"ctrl_change", "change", false},
                 {"ctrl_upgrade", "upgrade", false},
                 {"ctrl_upgrade1", "strength", false}};
    for (const auto& c : cases) {
        // Without a delegate the buttons must do the same to dialog and sound, with nobody told:
        // the recorder is then not handed over and its list stays empty.
        for (bool withDelegate : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.button << (withDelegate ? " with" : " without") << " a delegate");
            DetailRecorder* owner = new DetailRecorder();
            CNinjaDetailView* dialog = withDelegate ? open(ninja(101), {}, owner, owner) : open(ninja(101));
            EXPECT_EQ(dialog->GetOwner(), withDelegate ? owner : nullptr);
            // Close takes the dialog off the hub, which may hold the last reference. This one
            // keeps it readable for the checks below and is given back at the end of the case.
            dialog->retain();
            effects->clear();
            tapNode(dialog->GetNode(c.button));
            EXPECT_EQ(effects->ids(), c.closes ? std::vector<int>{} : std::vector<int>{1});
            EXPECT_EQ(owner->calls, withDelegate ? std::vector<std::string>{c.call} : std::vector<std::string>{});
            EXPECT_EQ(dialog->getParent() == nullptr, c.closes);
            EXPECT_EQ(dialog->GetNinja(), ninja(101));
            // Close has already removed the dialog; in the other cases it is still up and would
            // stay on the hub for the next round.
            if (!c.closes)
                dialog->removeFromParentAndCleanup(true);
            dialog->release();
            owner->release();
            frame(2);
        }
    }
}

TEST_F(NinjaDialogTest, TheOwnerIsHeldUntilTheDialogGoesHoweverItGoes)
{
    // Four ways for a dialog to go are tried, the last of them without a button press. The lambda
    // opens a new dialog for the recorder it is given, which is delegate and owner at once.
    expectOwnerHeldUntilGone({{"a delegate that removes the dialog", "ctrl_upgrade", false, false},
                              {"a second press", "ctrl_change", true, false},
                              {"close", "ctrl_close", true, false},
                              {"the dialog layer cleared", nullptr, false, true}},
                             [&](DetailRecorder* owner) { return open(ninja(101), {}, owner, owner); });
}

TEST_F(NinjaDialogTest, TheTutorialMasksItsNodeOrShowsATipAfterTheFill)
{
    // The border decides whether there is a mask, the button whether touches pass through it. A
    // label as button still gives a mask, but one without a delegate; a missing border gives no
    // mask and switches the guide off.
    const struct {
        const char* name;
        int action;
        const char* border;
        const char* button;
        size_t masks;
        size_t controls;
        size_t tips;
        bool enabled;
    } cases[] = {
        {"mask", 0, "ctrl_upgrade", "ctrl_upgrade", 1, 1, 0, true},
        {"a mask button that is no control", 0, "ctrl_upgrade", "label_name", 1, 0, 0, true},
        {"no such border", 0, "node_nowhere", "ctrl_upgrade", 0, 0, 0, false},
        {"tip", 1, "", "", 0, 0, 1, true},
        {"another action", 2, "ctrl_upgrade", "ctrl_upgrade", 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog opens, since the step is carried out as part of opening it.
        guideStep(3, E_DEFAULTMENU, c.action, c.border, c.button);
        CNinjaDetailView* dialog = open(ninja(101));
        const auto masks = onHub<CMaskModalLayer>();
        EXPECT_EQ(masks.size(), c.masks);
        if (!masks.empty()) {
            ASSERT_EQ(masks[0]->GetDelegates().size(), c.controls);
            if (c.controls) {
                // The cast brings the node to the type the mask stores, so the two pointers can be
                // compared as the same object.
                EXPECT_EQ(masks[0]->GetDelegates()[0],
                          dynamic_cast<gx::GXTouchDelegate*>(dialog->GetNode(c.button)));
            }
        }
        EXPECT_EQ(onHub<CDialogShowGuideTips>().size(), c.tips);
        EXPECT_EQ(CUserGuideManager::s_instance->IsEnabled(), c.enabled);
        // Masks and tips sit on the hub, not in the dialog, so removing the dialog would leave
        // them to be counted in the next case.
        for (CMaskModalLayer* mask : masks)
            mask->removeFromParentAndCleanup(true);
        for (CDialogShowGuideTips* tip : onHub<CDialogShowGuideTips>())
            tip->removeFromParentAndCleanup(true);
        dialog->removeFromParentAndCleanup(true);
        frame(2);
    }
}

}  // namespace
}  // namespace cardpickertest
