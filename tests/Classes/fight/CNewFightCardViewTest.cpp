/*
 * Builds single fight cards with a chosen ninja, side, role and round, and reads back what their
 * nodes show. Cards come from makeCard, which fills the setters, runs init and InitUI and leaves
 * the card in the fixture's scene; the tests then call further card methods and look at the nodes
 * again. Pictures are compared with frames of the shared sprite frame cache, so a frame has to be
 * loaded there before a check on its name can succeed.
 */
#include "Classes/fight/CNewFightCardView.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "tests/Classes/fight/ReplayFixture.h"

#include <gtest/gtest.h>

namespace replaytest {
namespace {

class CNewFightCardViewTest : public ReplayTest {
protected:
    // The setters run before init and InitUI because the value label is checked right after this
    // call, with no later update. The scene takes its own reference in addChild, so release leaves
    // the scene as owner and the returned pointer is good only while the card stays there.
    CNewFightCardView* makeCard(int id, int side, int role = 0, int attri = 1, bool dead = false, int star = 0)
    {
        FightNinjaData ninja;
        ninja.m_id = id;
        ninja.m_attri = attri;
        ninja.m_dead = dead;
        ninja.m_starlevel = star;
        FightRoundData round;
        // Four different numbers keep the sides and stages apart: a card that showed the other
        // side's value, or a final one, could not pass for 300 or 280.
        round.m_myValue = 300;
        round.m_enemyValue = 280;
        round.m_myFinal = 330;
        round.m_enemyFinal = 310;
        auto* card = new CNewFightCardView();
        card->SetParentSize(gx::GXSize(8, 12));
        card->SetNinja(ninja);
        card->SetSide(side);
        card->SetMyFightType(role);
        card->SetRound(round);
        card->init();
        card->InitUI();
        scene->addChild(card);
        card->release();
        return card;
    }
    // A name the cache does not hold gives false here instead of reaching isFrameDisplayed as
    // null.
    static bool shows(gx::GXNode* node, const char* frame)
    {
        gx::GXSpriteFrame* wanted = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        if (!wanted)
            return false;
        if (auto* sprite = dynamic_cast<gx::GXSprite*>(node))
            return sprite->isFrameDisplayed(wanted);
        return false;
    }
    static bool visible(gx::GXNode* node) { return node && node->isVisible(); }
    static gx::GXNode* picture(CNewFightCardView* card)
    {
        return card->GetNode("node_fightcardicon")->getChildByTag(CNewFightCardView::kPictureTag);
    }
};

TEST_F(CNewFightCardViewTest, FramesFollowTheQualityAndIconsTheSideRoleAndAttribute)
{
    struct Case {
        int id, side, role, attri;
        const char* frame;
        const char* type;
        const char* camp;  // null: hidden
    };
    // The quality frame follows the id, from 06 for ninja 1 to 10 for ninja 5. The attack icon
    // belongs to side 1 with role 0 and to side 0 with role 1; the other pairs, role 2 among them,
    // get the defense icon. Attributes 1 to 5 have a camp icon, while 0 and 7 lie outside that
    // range and hide the node.
    for (const Case& c : {Case{1, 1, 0, 1, "core_combat_06", "com_small_attack_icon", "com_text_water_icon"},
                          Case{2, 0, 0, 2, "core_combat_07", "com_small_defense_icon", "com_text_fire_icon"},
                          Case{3, 1, 1, 3, "core_combat_08", "com_small_defense_icon", "com_text_wind_icon"},
                          Case{4, 0, 1, 4, "core_combat_09", "com_small_attack_icon", "com_text_soild_icon"},
                          Case{5, 1, 2, 5, "core_combat_10", "com_small_defense_icon", "com_text_thunder_icon"},
                          Case{1, 1, 0, 0, "core_combat_06", "com_small_attack_icon", nullptr},
                          Case{1, 1, 0, 7, "core_combat_06", "com_small_attack_icon", nullptr}}) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " side " << c.side << " role " << c.role << " attri "
                                        << c.attri);
        CNewFightCardView* card = makeCard(c.id, c.side, c.role, c.attri);
        EXPECT_TRUE(shows(card->GetNode("sprite_cardframe"), c.frame));
        EXPECT_TRUE(shows(card->GetNode("sprite_attacktype"), c.type));
        EXPECT_EQ(visible(card->GetNode("sprite_ninjacamp")), c.camp != nullptr);
        if (c.camp) {
            EXPECT_TRUE(shows(card->GetNode("sprite_ninjacamp"), c.camp));
        }
        // Side 1 is the player's and takes m_myValue, side 0 takes m_enemyValue.
        EXPECT_EQ(LabelText(card->GetNode("label_effectval")), c.side == 1 ? "300" : "280");
        ASSERT_TRUE(picture(card));
        EXPECT_TRUE(shows(picture(card), c.id == 1 ? "ninja_001_combat" : c.id == 2 ? "ninja_002_combat"
                                                           : c.id == 3   ? "ninja_003_combat"
                                                           : c.id == 4   ? "ninja_004_combat"
                                                                         : "ninja_005_combat"));
        card->removeFromParentAndCleanup(true);
    }
}

TEST_F(CNewFightCardViewTest, AnUnknownNinjaShowsNothingNewButItsState)
{
    // No ninja of the table test uses frames 11 or 12, so seeing them here means the lookup for
    // 555 changed neither sprite.
    CNewFightCardView* standing = makeCard(555, 1);
    EXPECT_FALSE(picture(standing));
    EXPECT_TRUE(shows(standing->GetNode("sprite_cardframe"), "core_combat_11"));
    EXPECT_TRUE(shows(standing->GetNode("sprite_ninjacamp"), "core_combat_12"));
    EXPECT_EQ(LabelText(standing->GetNode("label_effectval")), "");
    EXPECT_FALSE(visible(standing->GetNode("sprite_fightfail")));
    // The dead flag works without a known ninja: the fail mark and the zero come from the state
    // alone.
    CNewFightCardView* fallen = makeCard(555, 1, 0, 1, true);
    EXPECT_TRUE(visible(fallen->GetNode("sprite_fightfail")));
    EXPECT_EQ(LabelText(fallen->GetNode("label_effectval")), "0");
}

TEST_F(CNewFightCardViewTest, AFallenCardIsGreyAndShowsZero)
{
    // Star level 3 and a round value of 300 are both given, yet the fallen state wins: the label
    // reads 0 and the inlay frame is hidden.
    CNewFightCardView* card = makeCard(1, 1, 0, 1, true, 3);
    EXPECT_EQ(LabelText(card->GetNode("label_effectval")), "0");
    EXPECT_TRUE(IsGrey(picture(card)));
    EXPECT_TRUE(IsGrey(card->GetNode("sprite_cardframe")));
    EXPECT_TRUE(visible(card->GetNode("sprite_fightfail")));
    // The value plate shows on a fallen card without HighLight, unlike on a standing one.
    EXPECT_TRUE(visible(card->GetNode("sprite_valbk")));
    EXPECT_FALSE(visible(card->GetNode("node_shadow_back")));
    EXPECT_FALSE(visible(card->GetNode("node_inlay_frame")));
}

TEST_F(CNewFightCardViewTest, AStandingCardHasItsGlowOnceAndThePlateOnlyWhenLit)
{
    CNewFightCardView* card = makeCard(1, 0, 0, 1, false, 3);
    EXPECT_FALSE(IsGrey(picture(card)));
    EXPECT_FALSE(visible(card->GetNode("sprite_valbk")));
    EXPECT_EQ(card->GetNode("node_shadow_back")->getChildrenCount(), 1u);
    // InitUI may run again on a living card, so it must not stack a second glow on the first; both
    // shadow nodes stay at one child.
    card->InitUI();
    EXPECT_EQ(card->GetNode("node_shadow_back")->getChildrenCount(), 1u);
    EXPECT_EQ(card->GetNode("node_shadow_front")->getChildrenCount(), 1u);
    card->HighLight();
    EXPECT_TRUE(visible(card->GetNode("sprite_redbounder")));
    EXPECT_TRUE(visible(card->GetNode("sprite_valbk")));
    // The plate's state outlives InitUI but the red border does not: after HighLight a refresh
    // keeps the plate and drops the border. UnHighLight clears the remembered state, so the
    // refresh after it leaves the plate hidden.
    card->InitUI();
    EXPECT_TRUE(visible(card->GetNode("sprite_valbk")));
    EXPECT_FALSE(visible(card->GetNode("sprite_redbounder")));
    card->UnHighLight();
    EXPECT_FALSE(card->IsValuePlateShown());
    card->InitUI();
    EXPECT_FALSE(visible(card->GetNode("sprite_valbk")));
}

TEST_F(CNewFightCardViewTest, AnEmptySlotShowsItsSidesFrameOnly)
{
    // Id 0 means an empty slot and differs from an unknown id such as 555: it gets a frame of its
    // own for each side.
    for (int side : {0, 1}) {
        CNewFightCardView* card = makeCard(0, side);
        EXPECT_TRUE(shows(card->GetNode("sprite_cardframe"), side == 0 ? "core_combat_05" : "core_combat_04"));
        for (const char* name : {"sprite_valbk", "sprite_ninjacamp", "node_shadow_back", "node_shadow_front",
                                 "node_inlay_frame", "sprite_fightfail"})
            EXPECT_FALSE(visible(card->GetNode(name))) << name;
        EXPECT_FALSE(picture(card));
    }
}

TEST_F(CNewFightCardViewTest, ValueChangesStayAtZeroOrAbove)
{
    CNewFightCardView* card = makeCard(1, 1);
    // Changes add up on the current value: 300 - 25 = 275, then 275 - 1000 is held at 0. The last
    // step proves that 0 is what was stored, since 5 on top of -725 could not show as 5.
    card->SetReConver(-25);
    EXPECT_EQ(LabelText(card->GetNode("label_effectval")), "275");
    card->SetReConver(-1000);
    EXPECT_EQ(card->GetEffectValue(), 0);
    EXPECT_EQ(LabelText(card->GetNode("label_effectval")), "0");
    card->SetReConver(5);
    EXPECT_EQ(LabelText(card->GetNode("label_effectval")), "5");
}

TEST_F(CNewFightCardViewTest, RunAnimSignsItsValueAndLeavesTheLabelForZero)
{
    struct Case {
        int value;
        const char* text;
    };
    for (const Case& c : {Case{0, "kept"}, Case{7, "+7"}, Case{-3, "-3"}}) {
        CNewFightCardView* card = makeCard(1, 0);
        // The label is filled beforehand so that a value of 0, which must not write to it, can be
        // told from one that does. The timeline starts in all three cases.
        uifile::SetText(card->GetNode("label_hurtval"), "kept", false);
        card->RunAnim("gethurt", "label_hurtval", c.value);
        EXPECT_EQ(LabelText(card->GetNode("label_hurtval")), c.text);
        EXPECT_STREQ(card->GetAnimationManager()->getRunningSequenceName(), "gethurt");
    }
}

TEST_F(CNewFightCardViewTest, TheFinalMarginGoesToTheHigherSide)
{
    struct Case {
        int mine, theirs;
        const char* myText;
        const char* theirText;
    };
    // The higher side shows the difference and the other 0: 330 - 310 = 20 for the player, 390 -
    // 300 = 90 for the enemy. The last case spans the whole int range, 2147483647 + 2147483648 =
    // 4294967295, which a 32-bit signed subtraction cannot hold.
    for (const Case& c : {Case{330, 310, "20", "0"}, Case{300, 390, "0", "90"}, Case{300, 300, "0", "0"},
                          Case{2147483647, -2147483647 - 1, "4294967295", "0"}}) {
        for (int side : {1, 0}) {
            CNewFightCardView* card = makeCard(1, side);
            FightRoundData round;
            round.m_myFinal = c.mine;
            round.m_enemyFinal = c.theirs;
            // The new round replaces the one from makeCard, and the margin has to appear without
            // another InitUI.
            card->SetRound(round);
            card->SetFinalData();
            EXPECT_EQ(LabelText(card->GetNode("label_effectval")), side == 1 ? c.myText : c.theirText);
        }
    }
}

}  // namespace
}  // namespace replaytest
