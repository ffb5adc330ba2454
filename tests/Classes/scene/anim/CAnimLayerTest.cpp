// The animation holder: its file upright or flipped, its named nodes, its
// timelines and the sheets it gives back.
#include "Classes/scene/anim/CAnimLayer.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/ScreenFixture.h"

#include <string>
#include <vector>

namespace {

using gxtest::RGBA;

// Collects the name of every finished timeline in order, so comparing the whole vector also
// catches one that ends twice or one that nobody asked for.
class Ends : public gx::extension::GXBAnimationManagerDelegate {
public:
    void completedAnimationSequenceNamed(const char* name) override { names.push_back(name); }
    std::vector<std::string> names;
};

class HolderTest : public screentest::ScreenTest {
protected:
    // Sets the file and the parent size before init(), which is given just the flip. addChild()
    // makes the scene a second owner, so the release() drops the reference from new and leaves the
    // layer to the scene. The returned pointer is borrowed: it is good while the layer stays in
    // the scene.
    CAnimLayer* holder(const char* file, bool flip, const gx::GXSize& size = gx::GXSize(64, 64))
    {
        CAnimLayer* layer = new CAnimLayer();
        layer->SetCCBIFile(file);
        layer->SetParentSize(size);
        EXPECT_TRUE(layer->init(flip));
        scene->addChild(layer);
        layer->release();
        return layer;
    }
};

TEST_F(HolderTest, FlippedTheMarkedTopIsAtTheBottom)
{
    CAnimLayer* upright = holder("views/holder.ccbi", false);
    std::vector<RGBA> image = draw();
    EXPECT_EQ(at(image, 32, 60), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(at(image, 32, 4), (RGBA{0, 255, 0, 255}));
    // Taken out before the flipped holder is drawn, or both pictures would land in the same image.
    // The scene's reference goes with it, so the pointer is not used again.
    upright->removeFromParentAndCleanup(true);

    CAnimLayer* flipped = holder("views/holder.ccbi", true);
    flipped->setPosition(gx::GXPoint(0, 64));  // the flipped root hangs below its origin
    image = draw();
    EXPECT_EQ(at(image, 32, 4), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(at(image, 32, 60), (RGBA{0, 255, 0, 255}));
}

TEST_F(HolderTest, NamedNodesTimelinesAndTheDelegate)
{
    CAnimLayer* layer = holder("views/holder.ccbi", false);
    EXPECT_NE(layer->GetNode("layer_top"), nullptr);
    EXPECT_EQ(layer->GetNode("layer_missing"), nullptr);
    EXPECT_EQ(layer->GetNode(nullptr), nullptr);
    Ends ends;
    layer->SetAnimDelegate(&ends);
    // The unknown and the null name run first, so the list compared below also shows that neither
    // reports an end.
    layer->RunAnim("nosuchtimeline");
    layer->RunAnim(nullptr);
    layer->RunAnim("glow");
    frame(40);
    EXPECT_EQ(ends.names, std::vector<std::string>{"glow"});
    // The delegate is a local that dies here, while the layer lives on in the scene, so the layer
    // must let go of it first.
    layer->SetAnimDelegate(nullptr);
}

TEST_F(HolderTest, AHolderOfResidentSheetsOnlyRemovesNoFrames)
{
    CAnimLayer* layer = holder("views/holder.ccbi", false);
    layer->removeFromParentAndCleanup(true);
    // Objects waiting in the autorelease pool are let go before the lookup, so the check sees the
    // state after the holder's cleanup.
    drainPool();
    EXPECT_NE(gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("resident_box"), nullptr);
}

TEST_F(HolderTest, NoFileNoHolder)
{
    for (const char* file : {"", "views/missing.ccbi"}) {
        SCOPED_TRACE(file);
        CAnimLayer* layer = new CAnimLayer();
        EXPECT_TRUE(layer->GetParentSize().equals(gx::GXSize(548, 280)));
        layer->SetCCBIFile(file);
        EXPECT_FALSE(layer->init(false));
        EXPECT_EQ(layer->getChildrenCount(), 0u);
        // A holder whose init() failed still has to take a delegate, a timeline and a node lookup
        // without a loaded file behind them.
        Ends ends;
        layer->SetAnimDelegate(&ends);
        layer->RunAnim("glow");
        EXPECT_EQ(layer->GetNode("layer_top"), nullptr);
        // The layer never got a parent, so this balances the new, and it runs while the delegate
        // still exists.
        layer->release();
    }
}

}  // namespace
