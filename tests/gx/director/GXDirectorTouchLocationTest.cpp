#include "tests/gx/director/DirectorFixture.h"

#include "gx/base_nodes/GXNode.h"
#include "gx/touch_dispatcher/GXTouch.h"

namespace {

using namespace gx;

class DirectorTouchLocationTest : public gxtest::DirectorTest {};

// View points (origin top left) become GL points (origin bottom left) of the
// running projection, and nodes see them in their own space.
TEST_F(DirectorTouchLocationTest, TouchLocationsFollowTheProjection)
{
    m_director->setProjection(kGXDirectorProjection2D);
    GXTouch* touch = new GXTouch();
    touch->setTouchInfo(1, 10, 20);
    touch->setTouchInfo(1, 14, 17);
    EXPECT_NEAR(touch->getPreviousLocation().x, 10, 1e-3f);
    EXPECT_NEAR(touch->getPreviousLocation().y, kSize - 20, 1e-3f);
    EXPECT_NEAR(touch->getLocation().x, 14, 1e-3f);
    EXPECT_NEAR(touch->getLocation().y, kSize - 17, 1e-3f);
    EXPECT_NEAR(touch->getDelta().x, 4, 1e-3f);
    EXPECT_NEAR(touch->getDelta().y, 3, 1e-3f) << "moving up the screen is a positive GL delta";

    GXNode* node = GXNode::create();
    node->setPosition(GXPoint(4, 7));
    node->setContentSize(GXSize(20, 10));
    node->setAnchorPoint(GXPoint(0.5f, 0.5f));
    // The node's corner sits at (4, 7) - (10, 5) = (-6, 2).
    const GXPoint corner = node->convertTouchToNodeSpace(touch);
    EXPECT_NEAR(corner.x, 14 + 6, 1e-3f);
    EXPECT_NEAR(corner.y, kSize - 17 - 2, 1e-3f);
    const GXPoint fromAnchor = node->convertTouchToNodeSpaceAR(touch);
    EXPECT_NEAR(fromAnchor.x, 14 - 4, 1e-3f);
    EXPECT_NEAR(fromAnchor.y, kSize - 17 - 7, 1e-3f);
    touch->release();
}

}  // namespace
