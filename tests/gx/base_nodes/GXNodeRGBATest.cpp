#include <gtest/gtest.h>

#include "gx/base_nodes/GXNodeRGBA.h"

using namespace gx;

namespace {

struct Family {
    Family()
    {
        grandparent = new GXNodeRGBA();
        node = new GXNodeRGBA();
        child = new GXNodeRGBA();
        grandparent->addChild(node);
        node->addChild(child);
        node->release();
        child->release();
    }
    ~Family() { grandparent->release(); }

    GXNodeRGBA* grandparent;  // does not cascade
    GXNodeRGBA* node;
    GXNodeRGBA* child;
};

TEST(NodeRGBA, OpacityCascadesFromACascadingNode)
{
    Family f;
    f.grandparent->setOpacity(10);
    f.child->setOpacity(200);
    f.node->setCascadeOpacityEnabled(true);
    f.node->setOpacity(128);
    EXPECT_EQ(f.node->getDisplayedOpacity(), 128);  // the parent does not cascade: 255 counts
    EXPECT_EQ(f.child->getDisplayedOpacity(), 100);  // 200 * 128 / 255, truncated
    EXPECT_EQ(f.child->getOpacity(), 200);
}

TEST(NodeRGBA, NoCascadeLeavesChildrenAlone)
{
    Family f;
    f.child->setOpacity(200);
    f.node->setOpacity(128);
    EXPECT_EQ(f.child->getDisplayedOpacity(), 200);

    // Turning the flag on recomputes nothing by itself.
    f.node->setCascadeOpacityEnabled(true);
    EXPECT_EQ(f.child->getDisplayedOpacity(), 200);
}

TEST(NodeRGBA, ColourCascadesPerChannel)
{
    Family f;
    f.grandparent->setCascadeColorEnabled(true);
    f.node->setCascadeColorEnabled(true);
    f.child->setColor(gxc3(255, 100, 0));
    f.grandparent->setColor(gxc3(128, 255, 51));
    // The grandparent pushes into the node, which pushes on.
    EXPECT_EQ(f.node->getDisplayedColor().r, 128);
    EXPECT_EQ(f.child->getDisplayedColor().r, 128);
    EXPECT_EQ(f.child->getDisplayedColor().g, 100);
    EXPECT_EQ(f.child->getDisplayedColor().b, 0);
    EXPECT_EQ(f.child->getColor().g, 100);

    // setColor of a node under a cascading parent starts from the parent's displayed colour.
    f.node->setColor(gxc3(255, 255, 255));
    EXPECT_EQ(f.node->getDisplayedColor().r, 128);
    EXPECT_EQ(f.node->getDisplayedColor().b, 51);
}

}  // namespace
