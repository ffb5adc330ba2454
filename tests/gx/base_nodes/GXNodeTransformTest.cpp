/*
 * Checks how a node builds its matrix to the parent from position, anchor, scale, rotation and
 * skew, and how the inverse and the world conversions follow from it. The tests set properties on
 * bare nodes, then compare the six matrix entries or send a point through the matrix. The last
 * test watches the dirty flag that tells whether the cached matrix must be built again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXAffineTransform.h"

using namespace gx;

namespace {

class ProbeNode : public GXNode {
public:
    bool transformDirty() const { return m_bTransformDirty; }
};

void expectTransform(const GXAffineTransform& t, float a, float b, float c, float d, float tx, float ty)
{
    const float tolerance = 1e-5f;
    EXPECT_NEAR(t.a, a, tolerance);
    EXPECT_NEAR(t.b, b, tolerance);
    EXPECT_NEAR(t.c, c, tolerance);
    EXPECT_NEAR(t.d, d, tolerance);
    EXPECT_NEAR(t.tx, tx, tolerance);
    EXPECT_NEAR(t.ty, ty, tolerance);
}

TEST(NodeTransform, AnchorScaleAndIgnoredAnchor)
{
    GXNode* node = new GXNode();
    node->setPosition(GXPoint(100, 50));
    node->setAnchorPoint(GXPoint(0.5f, 0.5f));
    node->setContentSize(GXSize(40, 20));
    node->setScale(2);
    // The anchor is (20, 10) in points, doubled by the scale to (40, 20), so the translation is
    // (100 - 40, 50 - 20).
    expectTransform(node->nodeToParentTransform(), 2, 0, 0, 2, 60, 30);

    // The corner sits at the position when unscaled; scaling keeps the centre (120, 60).
    node->ignoreAnchorPointForPosition(true);
    // Ignoring the anchor moves it to (100 + 20, 50 + 10); taking off the scaled (40, 20) leaves
    // (80, 40).
    expectTransform(node->nodeToParentTransform(), 2, 0, 0, 2, 80, 40);
    GXPoint centre = __GXPointApplyAffineTransform(GXPoint(20, 10), node->nodeToParentTransform());
    EXPECT_NEAR(centre.x, 120, 1e-4);
    EXPECT_NEAR(centre.y, 60, 1e-4);
    node->release();
}

TEST(NodeTransform, RotationIsClockwise)
{
    GXNode* node = new GXNode();
    node->setRotation(90);
    GXPoint p = __GXPointApplyAffineTransform(GXPoint(1, 0), node->nodeToParentTransform());
    // (1, 0) lands on (0, -1), which is clockwise where y points up.
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, -1, 1e-6);
    node->release();
}

TEST(NodeTransform, SkewWithAndWithoutAnchor)
{
    GXNode* node = new GXNode();
    node->setPosition(GXPoint(10, 0));
    node->setSkewX(45);
    expectTransform(node->nodeToParentTransform(), 1, 0, 1, 1, 10, 0);

    // With an anchor the skewed node still puts its anchor at the position.
    node->setContentSize(GXSize(10, 10));
    node->setAnchorPoint(GXPoint(0.5f, 0.5f));
    // The skew sends the anchor (5, 5) to (10, 5), so the translation must be (0, -5) to bring it
    // to (10, 0).
    expectTransform(node->nodeToParentTransform(), 1, 0, 1, 1, 0, -5);
    GXPoint anchor = __GXPointApplyAffineTransform(GXPoint(5, 5), node->nodeToParentTransform());
    EXPECT_NEAR(anchor.x, 10, 1e-5);
    EXPECT_NEAR(anchor.y, 0, 1e-5);
    node->release();
}

TEST(NodeTransform, InverseAndWorldTransforms)
{
    GXNode* parent = new GXNode();
    GXNode* child = new GXNode();
    parent->setPosition(GXPoint(100, 0));
    parent->setScale(2);
    child->setPosition(GXPoint(5, 5));
    parent->addChild(child);
    child->release();  // the parent holds it

    GXPoint world = child->convertToWorldSpace(GXPoint(1, 1));
    // (1, 1) becomes (6, 6) in the parent, then 2 * 6 + 100 = 112 and 2 * 6 = 12.
    EXPECT_NEAR(world.x, 112, 1e-4);
    EXPECT_NEAR(world.y, 12, 1e-4);
    GXPoint local = child->convertToNodeSpace(world);
    EXPECT_NEAR(local.x, 1, 1e-4);
    EXPECT_NEAR(local.y, 1, 1e-4);
    GXPoint inParent = __GXPointApplyAffineTransform(GXPoint(1, 1), child->nodeToParentTransform());
    GXPoint back = __GXPointApplyAffineTransform(inParent, child->parentToNodeTransform());
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);

    child->setContentSize(GXSize(4, 2));
    GXRect box = child->boundingBox();
    // The box is in the parent's space, so the parent's scale of 2 does not widen it.
    EXPECT_EQ(box.origin.x, 5);
    EXPECT_EQ(box.size.width, 4);
    parent->release();
}

TEST(NodeTransform, EqualAnchorOrSizeKeepsTheCache)
{
    ProbeNode* node = new ProbeNode();
    node->setContentSize(GXSize(40, 20));
    node->setAnchorPoint(GXPoint(0.5f, 0.5f));
    // Called for its side effect: building the matrix clears the flag.
    node->nodeToParentTransform();
    EXPECT_FALSE(node->transformDirty());
    // Near 0.5 a float cannot hold a step of 1e-8, so the sum is 0.5 again and the anchor counts
    // as equal.
    node->setAnchorPoint(GXPoint(0.5f + 1e-8f, 0.5f));
    node->setContentSize(GXSize(40, 20));
    EXPECT_FALSE(node->transformDirty());
    node->setAnchorPoint(GXPoint(0.25f, 0.5f));
    EXPECT_TRUE(node->transformDirty());
    EXPECT_EQ(node->getAnchorPointInPoints().x, 10);
    node->release();
}

}  // namespace
