/*
 * Checks the strip of fight cards for both sides: its padding, its front, its slide in and its
 * move after a fall. A strip of n ninjas has n + 5 entries, and the padding entries carry id 0.
 * Side 0 runs forward with ninja i at index i + 1; side 1 runs backward with ninja i at index n +
 * 3 - i. The front begins on the padding next to ninja 1, and ShowMoveOut brings that ninja to the
 * front.
 */
#include "Classes/fight/CNewFightCardView.h"
#include "Classes/fight/FightTableView.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/fight/ReplayFixture.h"

#include <gtest/gtest.h>

namespace replaytest {
namespace {

class FightTableViewTest : public ReplayTest {
protected:
    // A strip of `count` ninjas (ids 1, 2...) on a 48 x 12 holder, 8 x 12 cells.
    FightTableView* makeStrip(int side, int count)
    {
        gx::GXNode* holder = gx::GXNode::create();
        holder->setContentSize(gx::GXSize(48, 12));
        scene->addChild(holder);
        std::vector<FightNinjaData> ninjas(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            ninjas[static_cast<size_t>(i)].m_id = i + 1;
        auto* strip = new FightTableView();
        strip->init();
        strip->SetListNode(holder);
        holder->addChild(strip);
        strip->SetCellSize(gx::GXSize(8, 12));
        strip->SetData(ninjas);
        strip->SetSide(side);
        strip->InitUI();
        // The holder keeps the strip alive from here, so the returned pointer stays good.
        strip->release();
        return strip;
    }
    // Compares the displayed frame with the cached one of that name. A node that is no sprite, or
    // a name missing from the cache, gives false.
    static bool shows(gx::GXNode* node, const char* frame)
    {
        auto* sprite = dynamic_cast<gx::GXSprite*>(node);
        gx::GXSpriteFrame* wanted = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        return sprite && wanted && sprite->isFrameDisplayed(wanted);
    }
};

TEST_F(FightTableViewTest, OneNinjaMakesSixEntriesAndSlidesInFromOneCellAway)
{
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        FightTableView* strip = makeStrip(side, 1);
        ASSERT_EQ(strip->GetNinjas().size(), 6u);
        EXPECT_EQ(strip->GetNinjas()[side == 1 ? 3 : 2].m_id, 1);
        EXPECT_EQ(strip->GetFrontIndex(), side == 1 ? 4 : 1);
        ASSERT_TRUE(strip->GetFrontCard());
        EXPECT_EQ(strip->GetFrontCard()->GetNinja().m_id, 0);
        // The resting offset, read before ShowMoveOut shifts the strip by one 8-point cell: side 1
        // starts at goal - 8, side 0 at goal + 8.
        const gx::GXPoint goal = strip->GetTableView()->getContentOffset();
        strip->ShowMoveOut();
        EXPECT_FLOAT_EQ(strip->GetTableView()->getContentOffset().x, goal.x + (side == 1 ? -8 : 8));
        // Frame 15 is 0.25 s in and the slide is still running; by frame 31, just past 0.5 s, it
        // has ended and the front index has moved by one.
        frame(15);
        EXPECT_EQ(strip->GetFrontIndex(), side == 1 ? 4 : 1) << "still sliding";
        frame(16);
        EXPECT_FLOAT_EQ(strip->GetTableView()->getContentOffset().x, goal.x);
        EXPECT_EQ(strip->GetFrontIndex(), side == 1 ? 3 : 2);
        ASSERT_TRUE(strip->GetFrontCard());
        EXPECT_EQ(strip->GetFrontCard()->GetNinja().m_id, 1);
    }
}

TEST_F(FightTableViewTest, ThePlayersStripRunsBackwardAndStartsAtItsFarEnd)
{
    FightTableView* strip = makeStrip(1, 4);
    ASSERT_EQ(strip->GetNinjas().size(), 9u);
    // With four ninjas id 1 sits at 4 + 3 - 1 = 6, so the front starts at 7.
    EXPECT_EQ(strip->GetNinjas()[6].m_id, 1);
    EXPECT_EQ(strip->GetNinjas()[3].m_id, 4);
    EXPECT_EQ(strip->GetFrontIndex(), 7);
    EXPECT_FLOAT_EQ(strip->GetTableView()->getContentOffset().x, strip->GetTableView()->minContainerOffset().x);
}

TEST_F(FightTableViewTest, TheLastFallLeavesAnEmptyFrontAndTheEndStaysPut)
{
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        FightTableView* strip = makeStrip(side, 1);
        strip->ShowMoveOut();
        frame(31);
        strip->ApplyFall();
        EXPECT_EQ(strip->GetFallenCount(), 1);
        // Right after the fall the dead card is still the front; the strip moves on within the
        // next 19 frames, about 0.32 s.
        ASSERT_TRUE(strip->GetFrontCard());
        EXPECT_TRUE(strip->GetFrontCard()->GetNinja().m_dead);
        frame(19);
        CNewFightCardView* front = strip->GetFrontCard();
        ASSERT_TRUE(front);
        EXPECT_EQ(front->GetNinja().m_id, 0);
        EXPECT_TRUE(shows(front->GetNode("sprite_cardframe"), side == 0 ? "core_combat_05" : "core_combat_04"));
        EXPECT_FALSE(front->GetNode("sprite_valbk")->isVisible());
        // Falls past the cards: the front stops on the list's last entry.
        for (int i = 0; i < 6; ++i) {
            strip->ApplyFall();
            frame(19);
        }
        // Side 0 has three steps from index 2 to 5 and side 1 three from 3 to 0, so the falls
        // above run well past the end.
        const int end = side == 1 ? 0 : 5;
        EXPECT_EQ(strip->GetFrontIndex(), end);
        const int fallen = strip->GetFallenCount();
        const float offset = strip->GetTableView()->getContentOffset().x;
        strip->ApplyFall();
        frame(19);
        EXPECT_EQ(strip->GetFallenCount(), fallen);
        EXPECT_FLOAT_EQ(strip->GetTableView()->getContentOffset().x, offset);
        EXPECT_EQ(strip->GetFrontIndex(), end);
    }
}

TEST_F(FightTableViewTest, TheShakeBobsWhileMarkedAndATwiceStartedShakeBobsOnce)
{
    FightTableView* strip = makeStrip(0, 1);
    CNewFightCardView* card = strip->GetFrontCard();
    ASSERT_TRUE(card);
    const float resting = card->getPositionY();
    strip->Shake(card);
    EXPECT_FALSE(card->getActionByTag(FightTableView::kShakeTag)) << "not marked: no bob";
    strip->SetShaking(true);
    strip->Shake(card);
    strip->Shake(card);
    // The second Shake must not add an action: two bobs at once could lift the card past the 4
    // points the later bounds allow.
    EXPECT_EQ(card->numberOfRunningActions(), 1u);
    frame(4);  // on its way up: 4 points in 1/15 s
    EXPECT_GT(card->getPositionY(), resting + 2);
    EXPECT_LE(card->getPositionY(), resting + 4.01f);
    frame(20);  // still bobbing, one bob at a time
    EXPECT_LE(card->getPositionY(), resting + 4.01f);
    EXPECT_GE(card->getPositionY(), resting - 0.01f);
    // Clearing the mark lets the running bob finish; cutting it short would leave the card off its
    // resting height.
    strip->SetShaking(false);
    frame(10);  // the current bob ends where it began
    EXPECT_FALSE(card->getActionByTag(FightTableView::kShakeTag));
    EXPECT_NEAR(card->getPositionY(), resting, 0.01f);
}

TEST_F(FightTableViewTest, CellsHoldTheirCardAtTag100)
{
    FightTableView* strip = makeStrip(0, 2);
    gx::extension::GXTableViewCell* cell = strip->GetTableView()->cellAtIndex(2);
    ASSERT_TRUE(cell);
    auto* card = dynamic_cast<CNewFightCardView*>(cell->getChildByTag(FightTableView::kCardTag));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->GetNinja().m_id, 1);
    EXPECT_EQ(card->GetSide(), 0);
    EXPECT_EQ(strip->numberOfCellsInTableView(strip->GetTableView()), 7u);
}

}  // namespace
}  // namespace replaytest
