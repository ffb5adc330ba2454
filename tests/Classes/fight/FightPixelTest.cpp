/*
 * Draws parts of the fight presentation and checks single pixels of the result, so scale,
 * placement, colour and flipping are tested as they reach the screen. The tests build a view by
 * hand or run the hub up to a wanted frame, call draw, then read the image, mostly at points given
 * in a node's own space. The points sit where a wrong size or layer would change the colour.
 */
#include "Classes/fight/CNewFightCardView.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/fight/CRoundTeamFightView.h"
#include "Classes/fight/FightTableView.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/FightEffectView.h"
#include "tests/Classes/fight/ReplayFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace replaytest {
namespace {

class FightPixelTest : public ReplayTest {
protected:
    // Compares red, green and blue and leaves alpha out. With the default tolerance of 2, an
    // expected 76 accepts 74 to 78, which absorbs small rounding differences.
    static bool near(const gxtest::RGBA& c, int r, int g, int b, int tolerance = 2)
    {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }
    // The pixel under a node-space point of the node.
    gxtest::RGBA under(const std::vector<gxtest::RGBA>& image, gx::GXNode* node, float x, float y) const
    {
        // World points are read as image pixels, and the cast drops the fraction: x 20.5 reads
        // column 20.
        const gx::GXPoint p = node->convertToWorldSpace(gx::GXPoint(x, y));
        return at(image, static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_F(FightPixelTest, TheIntroShowsEachLeadsPictureAtHalfScaleOnItsIconsCentre)
{
    makeHub();
    ASSERT_TRUE(loadFight(reply("plain_won")));
    auto* intro = new CRoundFightView();
    intro->init();
    hub->addChild(intro, 4);
    intro->release();
    const std::vector<gxtest::RGBA> image = draw();
    for (const char* name : {"sprite_myicon", "sprite_enemyicon"}) {
        SCOPED_TRACE(name);
        gx::GXNode* icon = intro->GetNode(name);
        // The 16 x 16 blue picture at half scale covers the icon's middle 8 x 8.
        EXPECT_TRUE(near(under(image, icon, 8, 8), 0, 0, 255)) << under(image, icon, 8, 8);
        // Blue should span 4 to 12 on both axes, so 5 is just inside and 2 is outside. At full
        // scale the picture would span 0 to 16 and turn the point at 2 blue.
        EXPECT_TRUE(near(under(image, icon, 5, 8), 0, 0, 255));
        EXPECT_TRUE(near(under(image, icon, 2, 8), 128, 128, 128)) << under(image, icon, 2, 8);
        EXPECT_TRUE(near(under(image, icon, 8, 14), 128, 128, 128));
    }
}

TEST_F(FightPixelTest, AFallenCardsRedPictureReadsGrey)
{
    FightNinjaData ninja;
    ninja.m_id = 1;
    // A dead ninja's picture goes through the grey program: 255 x 0.299 is 76.2, drawn as 76.
    ninja.m_dead = true;
    auto* card = new CNewFightCardView();
    card->SetParentSize(gx::GXSize(8, 12));
    card->SetNinja(ninja);
    card->init();
    card->InitUI();
    card->setPosition(gx::GXPoint(20, 20));
    scene->addChild(card);
    card->release();
    const std::vector<gxtest::RGBA> image = draw();
    // The 16 x 16 picture reaches past the 8 x 12 card's other parts.
    EXPECT_TRUE(near(under(image, card, 12, 14), 76, 76, 76)) << under(image, card, 12, 14);
    // The same card is filled again, so this also checks that InitUI takes the grey off.
    ninja.m_dead = false;
    card->SetNinja(ninja);
    card->InitUI();
    const std::vector<gxtest::RGBA> standing = draw();
    EXPECT_TRUE(near(under(standing, card, 12, 14), 255, 0, 0)) << under(standing, card, 12, 14);
}

TEST_F(FightPixelTest, ATopMarkedEffectFlippedShowsItsMarkAtTheBottom)
{
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        auto* view = new FightEffectView();
        view->SetCCBIFile("animations/skill_water.ccbi");
        view->SetParentSize(gx::GXSize(64, 64));
        view->setPosition(gx::GXPoint(32, 32));
        scene->addChild(view);
        view->release();
        ASSERT_TRUE(view->InitUI(flip));
        const std::vector<gxtest::RGBA> image = draw();
        const gxtest::RGBA top = at(image, 32, 48);
        const gxtest::RGBA bottom = at(image, 32, 16);
        EXPECT_EQ(near(top, 0, 255, 255), !flip) << top;
        EXPECT_EQ(near(bottom, 0, 255, 255), flip) << bottom;
        // The view leaves before the next pass, so the unflipped effect can't show through the
        // flipped one.
        view->removeFromParentAndCleanup(true);
    }
}

TEST_F(FightPixelTest, BothFrontBordersLightUp)
{
    // The run stops on the first frame with both borders lit, and that moment is what gets drawn.
    presentUntil(reply("plain_won"), [](const FightFrame& f) { return f.myLit && f.enemyLit; });
    CRoundTeamFightView* view = replay();
    ASSERT_TRUE(view);
    const std::vector<gxtest::RGBA> image = draw();
    for (FightTableView* strip : {view->GetMyTable(), view->GetEnemyTable()}) {
        CNewFightCardView* card = strip->GetFrontCard();
        ASSERT_TRUE(card);
        gx::GXNode* border = card->GetNode("sprite_redbounder");
        // The yellow border lies over the card's left column.
        EXPECT_TRUE(near(under(image, border, 0.5f, 6), 255, 255, 0)) << under(image, border, 0.5f, 6);
    }
}

}  // namespace
}  // namespace replaytest
