/*
 * Exercises a multiplex of three layers, of which one at a time is the child: which layer each
 * switch shows, which switches are refused and who still holds a layer afterwards. The fixture
 * keeps a reference of its own to each layer, so the retain counts can be read exactly and a layer
 * outlives its release by the multiplex. The last test covers the creation forms and layers added
 * later.
 */
#include "gx/layers_scenes_transitions_nodes/GXLayerMultiplex.h"

#include "gx/actions/GXActionInterval.h"
#include "gx/cocoa/GXArray.h"
#include "tests/gx/director/DirectorFixture.h"

namespace {

using namespace gx;

class LayerMultiplexTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        for (GXLayer*& layer : layers) {
            // Made with new, so one reference belongs to the fixture until TearDown() gives it
            // back. The retain counts in the tests include it.
            layer = new GXLayer();
            layer->init();
        }
    }
    void TearDown() override
    {
        for (GXLayer* layer : layers) {
            layer->release();
        }
        gxtest::DirectorTest::TearDown();
    }

    // Expects exactly one child, so an empty multiplex is checked through getChildrenCount()
    // instead.
    GXNode* shown(GXLayerMultiplex* multiplex)
    {
        EXPECT_EQ(multiplex->getChildrenCount(), 1u);
        return static_cast<GXNode*>(multiplex->getChildren()->objectAtIndex(0));
    }

    GXLayer* layers[3] = {};
};

TEST_F(LayerMultiplexTest, SwitchToCleansUpTheShownLayerAndKeepsIt)
{
    GXLayerMultiplex* multiplex = GXLayerMultiplex::create(layers[0], layers[1], layers[2], nullptr);
    ASSERT_NE(multiplex, nullptr);
    EXPECT_EQ(shown(multiplex), layers[0]);
    EXPECT_EQ(layers[0]->retainCount(), 3u) << "ours, the multiplex's and the parent's";
    // No frame is run in this test, so an action of five seconds can only disappear through the
    // switch's cleanup.
    layers[0]->runAction(GXActionInterval::create(5));

    multiplex->switchTo(2);
    EXPECT_EQ(shown(multiplex), layers[2]);
    EXPECT_EQ(layers[0]->numberOfRunningActions(), 0u) << "cleaned up";
    EXPECT_EQ(layers[0]->getParent(), nullptr);
    EXPECT_EQ(layers[0]->retainCount(), 2u) << "the multiplex keeps it";
    multiplex->switchTo(0);
    EXPECT_EQ(shown(multiplex), layers[0]);
}

TEST_F(LayerMultiplexTest, SwitchToAndReleaseMeLetsGoOfTheShownLayer)
{
    GXLayerMultiplex* multiplex = GXLayerMultiplex::create(layers[0], layers[1], layers[2], nullptr);
    multiplex->switchTo(2);
    // Layer 2 is shown here, so it loses both the parent's reference and the multiplex's, from 3
    // down to 1.
    multiplex->switchToAndReleaseMe(1);
    EXPECT_EQ(shown(multiplex), layers[1]);
    EXPECT_EQ(layers[2]->retainCount(), 1u) << "only ours is left";

    multiplex->switchTo(2);
    EXPECT_EQ(shown(multiplex), layers[1]) << "a released slot is refused";
    multiplex->switchTo(3);
    multiplex->switchToAndReleaseMe(7);
    EXPECT_EQ(shown(multiplex), layers[1]) << "an index past the end is refused";
    multiplex->switchToAndReleaseMe(1);
    EXPECT_EQ(shown(multiplex), layers[1]) << "the shown layer cannot release itself";
    EXPECT_EQ(layers[1]->retainCount(), 3u);
    multiplex->switchTo(0);
    EXPECT_EQ(shown(multiplex), layers[0]) << "the others still switch";
}

TEST_F(LayerMultiplexTest, CreationForms)
{
    GXLayerMultiplex* one = GXLayerMultiplex::createWithLayer(layers[1]);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(shown(one), layers[1]);
    EXPECT_TRUE(one->getContentSize().equals(GXSize(kSize, kSize)));

    GXArray* array = GXArray::create();
    // The order in the array sets the index: layers[2] becomes index 0 and is shown first,
    // layers[0] becomes index 1.
    array->addObject(layers[2]);
    array->addObject(layers[0]);
    GXLayerMultiplex* fromArray = GXLayerMultiplex::createWithArray(array);
    ASSERT_NE(fromArray, nullptr);
    EXPECT_EQ(shown(fromArray), layers[2]);
    fromArray->switchTo(1);
    EXPECT_EQ(shown(fromArray), layers[0]);

    // A null array, an empty array and a null first layer all yield no multiplex, whereas create()
    // without arguments below yields a usable empty one.
    EXPECT_EQ(GXLayerMultiplex::createWithArray(nullptr), nullptr);
    EXPECT_EQ(GXLayerMultiplex::createWithArray(GXArray::create()), nullptr);
    EXPECT_EQ(GXLayerMultiplex::create(nullptr), nullptr);

    GXLayerMultiplex* empty = GXLayerMultiplex::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    empty->switchTo(0);
    EXPECT_EQ(empty->getChildrenCount(), 0u) << "nothing to show yet";
    // Adding brings a layer within reach of switchTo() without showing it, even when nothing is
    // shown yet.
    empty->addLayer(layers[1]);
    empty->addLayer(nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u) << "added, not shown";
    empty->switchTo(0);
    EXPECT_EQ(shown(empty), layers[1]);
}

}  // namespace
