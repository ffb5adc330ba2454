/*
 * Checks how a layer's own opacity and colour combine with its parent's into the displayed values.
 * Each displayed channel is the own value times the parent's displayed value over 255, provided
 * the parent cascades. The results are recomputed by the setters, so the order of calls decides
 * what a test sees.
 */
#include "gx/layers_scenes_transitions_nodes/GXLayerRGBA.h"

#include "tests/gx/director/DirectorFixture.h"

namespace {

using namespace gx;

class LayerRGBATest : public gxtest::DirectorTest {};

TEST_F(LayerRGBATest, StartsWhiteOpaqueAndNotCascading)
{
    GXLayerRGBA* layer = GXLayerRGBA::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(layer->getDisplayedOpacity(), 255);
    EXPECT_EQ(layer->getColor().r, 255);
    EXPECT_FALSE(layer->isCascadeOpacityEnabled());
    EXPECT_FALSE(layer->isCascadeColorEnabled());
    EXPECT_TRUE(layer->getContentSize().equals(GXSize(kSize, kSize)));
    // A plain colour-carrying layer ignores this setter, and the getter goes on answering false.
    layer->setOpacityModifyRGB(true);
    EXPECT_FALSE(layer->isOpacityModifyRGB());
}

TEST_F(LayerRGBATest, OpacityCascadesFromACascadingParent)
{
    struct Case {
        const char* name;
        bool parentCascades;
        unsigned char own;
        unsigned char displayed;
    };
    // The product is cut to a whole number: 100 * 128 / 255 = 50.2 gives 50, and 255 * 128 / 255
    // gives 128.
    const Case cases[] = {
        {"255 under 128", true, 255, 128},
        {"100 under 128", true, 100, 50},
        {"a parent that does not cascade", false, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXLayerRGBA* parent = GXLayerRGBA::create();
        parent->setCascadeOpacityEnabled(c.parentCascades);
        parent->setOpacity(128);
        GXLayerRGBA* child = GXLayerRGBA::create();
        child->setCascadeOpacityEnabled(true);
        parent->addChild(child);
        // Set after addChild(), so that the child computes its displayed value with the parent
        // already known.
        child->setOpacity(c.own);
        EXPECT_EQ(child->getOpacity(), c.own);
        EXPECT_EQ(child->getDisplayedOpacity(), c.displayed);
    }
}

TEST_F(LayerRGBATest, ColourCascadesDownAndTheSwitchRecomputesNothing)
{
    GXLayerRGBA* parent = GXLayerRGBA::create();
    GXLayerRGBA* child = GXLayerRGBA::create();
    GXLayerRGBA* grandchild = GXLayerRGBA::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setColor(gxc3(200, 100, 50));
    parent->setColor(gxc3(128, 255, 0));
    EXPECT_EQ(child->getDisplayedColor().r, 200) << "the parent does not cascade yet";

    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor().r, 200) << "switching on recomputes nothing";
    // The same colour again, but now the setter passes it down: 200 * 128 / 255 = 100.4 gives 100,
    // 100 * 255 / 255 stays 100, and 50 * 0 gives 0.
    parent->setColor(gxc3(128, 255, 0));
    const gxColor3B shown = child->getDisplayedColor();
    EXPECT_EQ(shown.r, 100);
    EXPECT_EQ(shown.g, 100);
    EXPECT_EQ(shown.b, 0);
    EXPECT_EQ(grandchild->getDisplayedColor().r, 255) << "the child itself does not cascade";

    child->setCascadeColorEnabled(true);
    // The child's displayed colour is (100, 100, 0) under its parent, and the white grandchild
    // takes it over channel by channel, so two levels multiply through.
    child->setColor(gxc3(200, 100, 50));
    EXPECT_EQ(grandchild->getDisplayedColor().r, 100);
    EXPECT_EQ(grandchild->getDisplayedColor().b, 0);
}

}  // namespace
