// Parallax nodes: each child moves by its own ratio of the node's absolute
// movement.
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/gxCArray.h"
#include "gx/tilemap_parallax_nodes/GXParallaxNode.h"
#include "gx/tilemap_parallax_nodes/GXPointObject.h"
#include "tests/gx/tilemap_parallax_nodes/TileMapTest.h"

namespace {

using namespace gx;

class ParallaxNodeTest : public tilemaptest::TileMapTest {};

// The expected positions follow from child = offset + ratio × absolute − absolute. With the node
// at x 100, half gets 0 + 50 − 100 = −50, with gets 10 + 100 − 100 = 10, and fixed gets 3 + 0 −
// 100 = −97. Once the world stands at y 40, fixed gets 4 + 0 − 40 = −36.
TEST_F(ParallaxNodeTest, ChildrenMoveByTheirRatioOfTheNodesMovement)
{
    GXNode* world = GXNode::create();
    GXParallaxNode* parallax = GXParallaxNode::create();
    world->addChild(parallax);
    GXNode* half = GXNode::create();
    GXNode* with = GXNode::create();
    GXNode* fixed = GXNode::create();
    parallax->addChild(half, 0, GXPoint(0.5f, 1), GXPoint(0, 0));
    parallax->addChild(with, 1, GXPoint(1, 1), GXPoint(10, 20));
    parallax->addChild(fixed, 2, GXPoint(0, 0), GXPoint(3, 4));
    EXPECT_EQ(parallax->getParallaxArray()->count, 3u);
    EXPECT_EQ(with->getPosition().x, 10) << "placed at once from the node's own position";

    struct Step {
        GXPoint node, world;
        GXPoint half, with, fixed;  // positions inside the parallax node
    } const steps[] = {
        {GXPoint(0, 0), GXPoint(0, 0), GXPoint(0, 0), GXPoint(10, 20), GXPoint(3, 4)},
        // Moved 100 to the right: the half child moves 50 on screen.
        {GXPoint(100, 0), GXPoint(0, 0), GXPoint(-50, 0), GXPoint(10, 20), GXPoint(-97, 4)},
        // The ancestors' positions count as well.
        {GXPoint(100, 0), GXPoint(0, 40), GXPoint(-50, 0), GXPoint(10, 20), GXPoint(-97, -36)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "node " << step.node.x << "," << step.node.y);
        parallax->setPosition(step.node);
        world->setPosition(step.world);
        // Visited from the root after both moves, so the positions read below reflect the
        // ancestor's move as well as the node's own.
        world->visit();
        for (const auto& expected : {std::make_pair(half, step.half), std::make_pair(with, step.with),
                                     std::make_pair(fixed, step.fixed)}) {
            EXPECT_FLOAT_EQ(expected.first->getPosition().x, expected.second.x);
            EXPECT_FLOAT_EQ(expected.first->getPosition().y, expected.second.y);
        }
    }
}

// A visit repositions children only when the node has moved since the position it remembers, and
// (-100, -100) is what it remembers at the start. The child therefore keeps its hand-set 7 through
// the first visit. At x −90 the movement is noticed, and ratio 0 with offset 0 gives 0 − (−90) =
// 90.
TEST_F(ParallaxNodeTest, ANodeAtTheStartingPositionPlacesItsChildrenOnlyOnceItMoves)
{
    GXParallaxNode* parallax = GXParallaxNode::create();
    parallax->setPosition(GXPoint(-100, -100));
    GXNode* child = GXNode::create();
    parallax->addChild(child, 0, GXPoint(0, 0), GXPoint(0, 0));
    child->setPosition(GXPoint(7, 7));
    parallax->visit();
    EXPECT_EQ(child->getPosition().x, 7);
    parallax->setPosition(GXPoint(-90, -100));
    parallax->visit();
    EXPECT_EQ(child->getPosition().x, 90);
}

TEST_F(ParallaxNodeTest, OnlyChildrenWithARatioAreTakenAndRemovalForgetsThem)
{
    GXParallaxNode* parallax = GXParallaxNode::create();
    GXNode* plain = GXNode::create();
    // This overload carries no ratio or offset, so the node refuses the child and the count stays
    // 0.
    parallax->addChild(plain, 0u, 5);
    EXPECT_EQ(parallax->getChildrenCount(), 0u);

    GXNode* a = GXNode::create();
    GXNode* b = GXNode::create();
    parallax->addChild(a, 0, GXPoint(1, 1), GXPoint(0, 0));
    parallax->addChild(b, 0, GXPoint(1, 1), GXPoint(0, 0));
    parallax->removeChild(a, true);
    EXPECT_EQ(parallax->getChildrenCount(), 1u);
    // The ratio entries live in an array beside the children, and removal has to drop the matching
    // entry from both. Checking that b is the one left shows that a's entry went, not merely one
    // of the two.
    ASSERT_EQ(parallax->getParallaxArray()->count, 1u);
    EXPECT_EQ(static_cast<GXPointObject*>(parallax->getParallaxArray()->items[0])->getChild(), b);
    parallax->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parallax->getChildrenCount(), 0u);
    EXPECT_EQ(parallax->getParallaxArray()->count, 0u);
}

}  // namespace
