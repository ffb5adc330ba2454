/*
 * Checks how a sprite batch keeps three things in step: the tree of child sprites, the flat list
 * of descendants in draw order, and the quads of one texture atlas. Added sprites are appended and
 * reordered ones just leave a sort pending; visit() then sorts, renumbers the atlas indices and
 * rebuilds dirty quads, so most tests change sprites, visit and then compare. expectConsistent()
 * states the central invariant: a sprite's atlas index, its place in the list and its quad agree.
 * Refused calls are recognised by the message they print to standard output.
 */
#include "gx/sprite_nodes/GXSpriteBatchNode.h"

#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "tests/gx/sprite_nodes/SpriteNodesTest.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace gx;

// Exposes the pending-sort flag.
class ProbeBatch : public GXSpriteBatchNode {
public:
    // The batch comes back autoreleased, so it lives until the pool is popped; a test that needs
    // it longer has to retain it.
    static ProbeBatch* create(GXTexture2D* texture, unsigned int capacity)
    {
        ProbeBatch* batch = new ProbeBatch();
        batch->initWithTexture(texture, capacity);
        batch->autorelease();
        return batch;
    }
    bool sortPending() const { return m_bReorderChildDirty; }
};

class SpriteBatchNodeTest : public spritestest::SpriteNodesTest {
protected:
    // A sprite of the sheet at its own position, so that every quad differs.
    GXSprite* sprite(float x = 0, float y = 0)
    {
        // The sprite is centred on its position, so a 16 by 16 sprite at x = 10 covers 2 to 18.
        // The expected coordinates below rest on this size.
        GXSprite* s = GXSprite::createWithTexture(sheetTexture(), GXRect(0, 0, 16, 16));
        s->setPosition(GXPoint(x, y));
        return s;
    }
    ProbeBatch* batch(unsigned int capacity = 0) { return ProbeBatch::create(sheetTexture(), capacity); }

    struct Family {
        GXSprite* parent;
        GXSprite* child;
        GXSprite* grandchild;
    };
    // Three sprites one below the other, the parent at (10, 10) in the batch.
    Family addFamily(GXSpriteBatchNode* node)
    {
        const Family family{sprite(10, 10), sprite(1, 1), sprite(1, 1)};
        // The tree is complete before it joins, so the one addChild() on the batch has to bring in
        // all three sprites.
        family.child->addChild(family.grandchild);
        family.parent->addChild(family.child);
        node->addChild(family.parent);
        return family;
    }

    static std::vector<GXSprite*> descendants(GXSpriteBatchNode* batch)
    {
        std::vector<GXSprite*> out;
        GXArray* all = batch->getDescendants();
        for (unsigned int i = 0; i < all->count(); ++i)
            out.push_back(static_cast<GXSprite*>(all->objectAtIndex(i)));
        return out;
    }

    // Every descendant's index is its position and its quad the atlas's quad there.
    static void expectConsistent(GXSpriteBatchNode* batch)
    {
        const std::vector<GXSprite*> all = descendants(batch);
        // ASSERT_EQ leaves this helper when the counts differ, so the loop does not read quads
        // beyond those in use. The calling test still goes on after it.
        ASSERT_EQ(batch->getTextureAtlas()->getTotalQuads(), all.size());
        const gxV3F_C4B_T2F_Quad* quads = batch->getTextureAtlas()->getQuads();
        for (unsigned int i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i]->getAtlasIndex(), i);
            // The comparison covers every byte of the quad, so a stale colour or texture
            // coordinate shows up as well as a stale position.
            EXPECT_EQ(std::memcmp(&quads[i], &all[i]->getQuad(), sizeof(gxV3F_C4B_T2F_Quad)), 0) << "quad " << i;
        }
    }

    static bool degenerate(const gxV3F_C4B_T2F_Quad& q)
    {
        for (const gxV3F_C4B_T2F* corner : {&q.tl, &q.bl, &q.tr, &q.br}) {
            if (corner->vertices.x != 0 || corner->vertices.y != 0 || corner->vertices.z != 0)
                return false;
        }
        return true;
    }

    template <typename Action>
    static std::string captured(Action action)
    {
        // GoogleTest allows one capture of standard output at a time, so the action must not start
        // another.
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(SpriteBatchNodeTest, ACapacityOfZeroHoldsTwentyNineQuadsThenGrowsByAThird)
{
    GXSpriteBatchNode* node = batch(0);
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), 29u);
    // The 29 additions fill the atlas exactly and must not grow it. The 30th finds no free slot,
    // and the new capacity is (29 + 1) * 4 / 3 = 40.
    for (int i = 0; i < 29; ++i)
        node->addChild(sprite(static_cast<float>(i)));
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), 29u);
    node->addChild(sprite(30));
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), 40u);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 30u);
}

TEST_F(SpriteBatchNodeTest, AdditionsAreAppendedAndSortedAtTheNextVisit)
{
    GXSpriteBatchNode* node = batch();
    GXSprite* a = sprite(1);
    GXSprite* b = sprite(2);
    node->addChild(a, 0);
    node->addChild(b, -1);
    EXPECT_EQ(a->getAtlasIndex(), 0u);
    EXPECT_EQ(b->getAtlasIndex(), 1u);
    node->visit();
    EXPECT_EQ(b->getAtlasIndex(), 0u);
    EXPECT_EQ(a->getAtlasIndex(), 1u);
    EXPECT_EQ(descendants(node), (std::vector<GXSprite*>{b, a}));
    expectConsistent(node);
}

TEST_F(SpriteBatchNodeTest, ChildrenBelowZeroComeBeforeTheirParentAndTheRestAfter)
{
    GXSpriteBatchNode* node = batch();
    GXSprite* first = sprite(5);
    GXSprite* parent = sprite(10);
    GXSprite* above = sprite(11);
    GXSprite* below = sprite(12);
    node->addChild(first, -5);
    // A child's z is compared with its own parent and siblings, not with the whole batch: below,
    // at -1, follows first, at -5, because its parent at 0 does.
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    node->addChild(parent, 0);
    node->visit();
    EXPECT_EQ(descendants(node), (std::vector<GXSprite*>{first, below, parent, above}));
    expectConsistent(node);

    // A child added to a batched sprite joins the atlas in order.
    GXSprite* late = sprite(13);
    parent->addChild(late, -2);
    node->visit();
    EXPECT_EQ(descendants(node), (std::vector<GXSprite*>{first, late, below, parent, above}));
    expectConsistent(node);

    // Reordering a batched sprite's child is repaired at the next visit too.
    parent->reorderChild(late, 5);
    node->visit();
    EXPECT_EQ(descendants(node), (std::vector<GXSprite*>{first, below, parent, above, late}));
    expectConsistent(node);
}

TEST_F(SpriteBatchNodeTest, RemovingASpriteTakesItsSubtreeOutOfTheAtlas)
{
    GXSpriteBatchNode* node = batch();
    GXSprite* parent = sprite(1);
    GXSprite* left = sprite(2);
    GXSprite* right = sprite(3);
    GXSprite* after = sprite(4);
    parent->addChild(left, -1);
    parent->addChild(right, 1);
    node->addChild(parent, 0);
    node->addChild(after, 1);
    node->visit();
    // After the sort the indices are left 0, parent 1, right 2 and after 3. Removing the parent
    // frees three slots, so after has to drop to 0.
    ASSERT_EQ(after->getAtlasIndex(), 3u);
    parent->retain();

    node->removeChild(parent, true);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 1u);
    EXPECT_EQ(after->getAtlasIndex(), 0u);
    for (GXSprite* s : {parent, left, right}) {
        EXPECT_EQ(s->getBatchNode(), nullptr);
        EXPECT_EQ(s->getAtlasIndex(), kGXSpriteIndexNotInitialized);
        EXPECT_EQ(s->getTextureAtlas(), nullptr);
    }
    // Self-drawn again: the quad is back in the sprite's own space.
    EXPECT_FLOAT_EQ(left->getQuad().bl.vertices.x, 0);
    EXPECT_FLOAT_EQ(left->getQuad().tr.vertices.x, 16);
    node->visit();
    expectConsistent(node);

    // A node that is not a child is left alone.
    node->removeChild(parent, true);
    node->removeChild(nullptr, true);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 1u);
    parent->release();

    node->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 0u);
    EXPECT_EQ(node->getDescendants()->count(), 0u);
    EXPECT_EQ(after->getBatchNode(), nullptr);
}

TEST_F(SpriteBatchNodeTest, AnEmptyBatchDrawsNothing)
{
    GXSpriteBatchNode* node = batch();
    // The draw counter is global, so the test compares it with its value before the visit and not
    // with zero.
    const unsigned long before = g_uNumberOfDraws;
    node->visit();
    EXPECT_EQ(g_uNumberOfDraws, before);
}

TEST_F(SpriteBatchNodeTest, ReorderingToTheSameZMarksNothing)
{
    ProbeBatch* node = batch();
    GXSprite* a = sprite();
    node->addChild(a, 3);
    node->visit();
    ASSERT_FALSE(node->sortPending());
    node->reorderChild(a, 3);
    EXPECT_FALSE(node->sortPending());
    node->reorderChild(a, 4);
    EXPECT_TRUE(node->sortPending());
    node->reorderBatch(false);
    EXPECT_FALSE(node->sortPending());
}

TEST_F(SpriteBatchNodeTest, ASortThatSwapsQuadsMarksTheAtlasForUpload)
{
    GXSpriteBatchNode* node = batch();
    GXSprite* a = sprite(1);
    GXSprite* b = sprite(2);
    node->addChild(a, 0);
    node->addChild(b, 1);
    // So few quads would join the quad queue; the atlas uploads only when it draws itself.
    GXQuadQueue::sharedQueue()->setEnabled(false);
    node->visit();
    GXQuadQueue::sharedQueue()->setEnabled(true);
    ASSERT_FALSE(node->getTextureAtlas()->isDirty());
    // At z -1 the second sprite passes the first at 0, so the two quads change places in memory.
    // Without a dirty atlas the graphics buffer would keep the old order and draw it.
    node->reorderChild(b, -1);
    node->sortAllChildren();
    EXPECT_TRUE(node->getTextureAtlas()->isDirty());
    EXPECT_EQ(descendants(node), (std::vector<GXSprite*>{b, a}));
}

TEST_F(SpriteBatchNodeTest, AMoveMarksTheSubtreeOnceAndTheNextDrawRebuildsIt)
{
    GXSpriteBatchNode* node = batch();
    const Family family = addFamily(node);
    GXSprite* parent = family.parent;
    GXSprite* child = family.child;
    GXSprite* grandchild = family.grandchild;
    node->visit();
    for (GXSprite* s : {parent, child, grandchild})
        ASSERT_FALSE(s->isDirty());

    parent->setPosition(GXPoint(20, 20));
    for (GXSprite* s : {parent, child, grandchild})
        EXPECT_TRUE(s->isDirty());
    // Clearing the child by hand makes a second pass over the subtree visible: the parent is still
    // dirty, so its next move stops there. The flag is put back before the visit, which rebuilds
    // dirty sprites.
    child->setDirty(false);
    parent->setPosition(GXPoint(30, 30));
    EXPECT_FALSE(child->isDirty()) << "a second change in the frame marks nothing more";
    child->setDirty(true);

    node->visit();
    for (GXSprite* s : {parent, child, grandchild})
        EXPECT_FALSE(s->isDirty());
    expectConsistent(node);
    // Sprites are centred on their anchor: the grandchild's corner sits at
    // 30 - 8 + 1 - 8 + 1 - 8 in the batch.
    EXPECT_FLOAT_EQ(grandchild->getQuad().bl.vertices.x, 8);
    EXPECT_FLOAT_EQ(grandchild->getQuad().tr.vertices.y, 24);
}

// Draws that follow a frame with no dirty sprite skip the walk over the
// sprites; every way of making a sprite dirty must still reach the next draw.
TEST_F(SpriteBatchNodeTest, AChangeAfterAFrameWithNothingDirtyIsDrawnAtTheNextFrame)
{
    struct Case {
        const char* what;
        void (*change)(GXSprite* grandchild);
        float right;  // the grandchild's right edge in the batch afterwards
    };
    // Each case starts with the grandchild's left edge at 10 - 8 + 1 - 8 + 1 - 8 = -12 and its
    // right edge at 4. Moved to x = 5 it spans -8 to 8; cut to a width of 8 it is centred anew and
    // spans -8 to 0.
    const Case cases[] = {
        {"a move of a sprite two levels down", [](GXSprite* s) { s->setPosition(GXPoint(5, 1)); }, 8},
        {"a new texture rectangle", [](GXSprite* s) { s->setTextureRect(GXRect(0, 0, 8, 16)); }, 0},
        {"a vertex rectangle marked by hand",
         [](GXSprite* s) {
             // The vertex rectangle shrinks but not the size that centres the sprite, so the left
             // edge stays at -12 and the right one becomes -12 + 4 = -8.
             s->setVertexRect(GXRect(0, 0, 4, 16));
             s->setDirty(true);
         },
         -8},
    };
    for (const Case& c : cases) {
        GXSpriteBatchNode* node = batch();
        GXSprite* grandchild = addFamily(node).grandchild;
        node->visit();
        node->visit();  // nothing dirty: the quads stay as they are
        EXPECT_FLOAT_EQ(grandchild->getQuad().tr.vertices.x, 4) << c.what;

        c.change(grandchild);
        node->visit();
        EXPECT_FALSE(grandchild->isDirty()) << c.what;
        EXPECT_FLOAT_EQ(grandchild->getQuad().tr.vertices.x, c.right) << c.what;
        expectConsistent(node);
    }

    // A tile-map style sprite that is dirty when it is handed to the batch.
    GXSpriteBatchNode* node = batch();
    GXSprite* tile = sprite(30, 30);
    // insertQuadFromSprite() writes the quad but records no descendant, and addSpriteWithoutQuad()
    // records the sprite but writes no quad, so one tile needs both calls.
    node->insertQuadFromSprite(tile, 0);
    node->addSpriteWithoutQuad(tile, 0, 0);
    node->visit();
    // While detached, the tile is moved and marked dirty where the batch cannot notice. Handing it
    // back must itself tell the batch to rebuild, or the left edge would stay at 30 - 8 = 22
    // instead of 50 - 8 = 42.
    tile->setBatchNode(nullptr);
    tile->setPosition(GXPoint(50, 50));
    tile->setDirty(true);
    tile->setAtlasIndex(0);
    tile->setBatchNode(node);
    node->visit();
    EXPECT_FLOAT_EQ(tile->getQuad().bl.vertices.x, 42);
    EXPECT_FLOAT_EQ(node->getTextureAtlas()->getQuads()[0].bl.vertices.x, 42);
}

TEST_F(SpriteBatchNodeTest, AnInvisibleSpriteAndItsSubtreeKeepTheirSlotsAsDegenerateQuads)
{
    GXSpriteBatchNode* node = batch();
    GXSprite* parent = sprite(10, 10);
    GXSprite* child = sprite(1, 1);
    GXSprite* grandchild = sprite(1, 1);
    GXSprite* other = sprite(40, 40);
    child->addChild(grandchild);
    parent->addChild(child);
    node->addChild(parent);
    node->addChild(other);
    node->visit();

    // Visibility is set on the parent alone, and the descendants have to follow it. Slots are kept
    // so that the other sprite's index and the total of 4 stay as they were.
    parent->setVisible(false);
    node->visit();
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 4u);
    for (GXSprite* s : {parent, child, grandchild})
        EXPECT_TRUE(degenerate(s->getQuad()));
    EXPECT_FALSE(degenerate(other->getQuad()));
    expectConsistent(node);

    parent->setVisible(true);
    node->visit();
    EXPECT_FALSE(degenerate(grandchild->getQuad()));
}

TEST_F(SpriteBatchNodeTest, OnlySpritesOnTheBatchTextureAreTaken)
{
    GXSpriteBatchNode* node = batch();
    GXSprite* batched = sprite();
    node->addChild(batched);

    const std::string notSprite = captured([&] { batched->addChild(GXNode::create()); });
    // rfind with position 0 asks whether the text starts with the prefix, which is how these tests
    // recognise a refusal.
    EXPECT_EQ(notSprite.rfind("GX: ", 0), 0u) << notSprite;
    EXPECT_EQ(batched->getChildrenCount(), 0u);

    const std::string toBatch = captured([&] { node->addChild(GXNode::create()); });
    EXPECT_EQ(toBatch.rfind("GX: ", 0), 0u) << toBatch;

    std::vector<unsigned char> white(4 * 4 * 4, 255);
    GXTexture2D* other = new GXTexture2D();
    other->initWithData(white.data(), kGXTexture2DPixelFormat_RGBA8888, 4, 4, GXSize(4, 4));
    GXSprite* foreign = GXSprite::createWithTexture(other);
    other->release();
    const std::string otherTexture = captured([&] { node->addChild(foreign); });
    EXPECT_EQ(otherTexture.rfind("GX: ", 0), 0u) << otherTexture;

    // A sprite whose subtree holds something else is refused whole.
    GXSprite* mixed = sprite();
    // mixed is outside a batch, so it may hold a sprite of another texture. The subtree is checked
    // when it enters the batch, and refusing it whole avoids a half-added tree.
    mixed->addChild(foreign);
    const std::string mixedSubtree = captured([&] { node->addChild(mixed); });
    EXPECT_EQ(mixedSubtree.rfind("GX: ", 0), 0u) << mixedSubtree;

    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 1u);
    EXPECT_EQ(foreign->getBatchNode(), nullptr);
    EXPECT_EQ(mixed->getBatchNode(), nullptr);
}

TEST_F(SpriteBatchNodeTest, AFullAtlasThatCannotGrowRefusesMoreSprites)
{
    GXSpriteBatchNode* node = batch(kGXTextureAtlasMaxCapacity);
    // This claims quads without creating sprites for them, leaving one free slot. The next sprite
    // fills it, and the one after that finds a full atlas already at its largest capacity.
    node->getTextureAtlas()->increaseTotalQuadsWith(kGXTextureAtlasMaxCapacity - 1);
    node->addChild(sprite());
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), kGXTextureAtlasMaxCapacity);
    GXSprite* extra = sprite();
    const std::string refused = captured([&] { node->addChild(extra); });
    EXPECT_EQ(refused.rfind("GX: ", 0), 0u) << refused;
    EXPECT_EQ(extra->getBatchNode(), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), kGXTextureAtlasMaxCapacity);
}

TEST_F(SpriteBatchNodeTest, GrowthStopsAtTheAtlasMaximum)
{
    // Ten below the limit, growth by a third would overshoot, so it has to be cut off at the
    // limit.
    GXSpriteBatchNode* node = batch(kGXTextureAtlasMaxCapacity - 10);
    node->increaseAtlasCapacity();
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), kGXTextureAtlasMaxCapacity);
}

TEST_F(SpriteBatchNodeTest, EagerInsertionPlacesChildrenByTheirZOrder)
{
    GXSpriteBatchNode* node = batch();
    GXSprite* parent = sprite(10);
    GXSprite* below = sprite(11);
    GXSprite* above = sprite(12);
    parent->addChild(below, -1);
    parent->addChild(above, 1);
    parent->sortAllChildren();
    node->insertChild(parent, 0);
    EXPECT_EQ(descendants(node), (std::vector<GXSprite*>{below, parent, above}));
    EXPECT_EQ(below->getAtlasIndex(), 0u);
    EXPECT_EQ(parent->getAtlasIndex(), 1u);
    EXPECT_EQ(above->getAtlasIndex(), 2u);
    EXPECT_EQ(node->highestAtlasIndexInChild(parent), 2u);
    EXPECT_EQ(node->lowestAtlasIndexInChild(parent), 0u);
    EXPECT_EQ(node->atlasIndexForChild(above, 1), 2u);
    EXPECT_EQ(node->atlasIndexForChild(below, -1), 1u) << "the parent's index once the parent moved";

    // The same wrong index in three places shows that rebuildIndexInOrder() assigns each one anew.
    // It numbers below, parent and above from 0 and returns the next free index, 3.
    below->setAtlasIndex(7);
    parent->setAtlasIndex(7);
    above->setAtlasIndex(7);
    EXPECT_EQ(node->rebuildIndexInOrder(parent, 0), 3u);
    EXPECT_EQ(below->getAtlasIndex(), 0u);
    EXPECT_EQ(parent->getAtlasIndex(), 1u);
    EXPECT_EQ(above->getAtlasIndex(), 2u);
}

TEST_F(SpriteBatchNodeTest, QuadsInsertedFromSpritesAreTransformedAtOnce)
{
    // Two slots make the third insertion grow the atlas, to (2 + 1) * 4 / 3 = 4.
    GXSpriteBatchNode* node = batch(2);
    GXSprite* first = sprite(8, 8);
    node->insertQuadFromSprite(first, 0);
    node->insertQuadFromSprite(sprite(20, 20), 1);
    // Inserting at 0 shifts the earlier quads up, giving the order 40, 8, 20. The quad of first is
    // then in slot 1, spanning 8 - 8 = 0 to 16, although its stored index still says 0.
    node->insertQuadFromSprite(sprite(40, 40), 0);
    EXPECT_EQ(node->getTextureAtlas()->getCapacity(), 4u);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 3u);
    EXPECT_EQ(first->getBatchNode(), node);
    EXPECT_EQ(first->getAtlasIndex(), 0u) << "indices of earlier sprites are not touched";
    EXPECT_EQ(node->getDescendants()->count(), 0u);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_FALSE(first->isDirty());
    const gxV3F_C4B_T2F_Quad* quads = node->getTextureAtlas()->getQuads();
    EXPECT_FLOAT_EQ(quads[1].bl.vertices.x, 0);
    EXPECT_FLOAT_EQ(quads[1].tr.vertices.x, 16);

    GXSprite* far = sprite();
    const std::string refused = captured([&] { node->insertQuadFromSprite(far, 9); });
    EXPECT_EQ(refused.rfind("GX: ", 0), 0u) << refused;
    EXPECT_EQ(far->getBatchNode(), nullptr);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 3u);
}

// Tile-map style: quads placed first, sprites recorded afterwards in any order.
TEST_F(SpriteBatchNodeTest, SpritesAddedWithoutQuadsStayInAtlasOrderAndRemoveCleanly)
{
    GXSpriteBatchNode* node = batch();
    std::vector<GXSprite*> tiles;
    for (unsigned int i = 0; i < 4; ++i) {
        tiles.push_back(sprite(static_cast<float>(10 * i), 0));
        node->insertQuadFromSprite(tiles[i], i);
    }
    // The order 3, 0, 2, 1 neither rises nor falls, so the list matches tiles only if sprites are
    // placed by their atlas index and not by arrival.
    for (unsigned int i : {3u, 0u, 2u, 1u})
        EXPECT_EQ(node->addSpriteWithoutQuad(tiles[i], i, static_cast<int>(i)), node);
    EXPECT_EQ(descendants(node), tiles);
    EXPECT_EQ(tiles[2]->getZOrder(), 2);
    EXPECT_EQ(node->getChildByTag(3), tiles[3]);

    // Removing the second tile closes its slot, so the tiles behind it have to be renumbered. The
    // rest stand at 0, 20 and 30, so a stale index would lead to a different quad.
    node->removeChild(tiles[1], true);
    tiles.erase(tiles.begin() + 1);
    EXPECT_EQ(descendants(node), tiles);
    const gxV3F_C4B_T2F_Quad* quads = node->getTextureAtlas()->getQuads();
    for (GXSprite* tile : tiles) {
        const unsigned int index = tile->getAtlasIndex();
        EXPECT_EQ(std::memcmp(&quads[index], &tile->getQuad(), sizeof(gxV3F_C4B_T2F_Quad)), 0)
            << "tile at " << tile->getPositionX() << " points at another tile's quad";
    }
}

TEST_F(SpriteBatchNodeTest, SpritesThatOutliveTheirBatchDrawThemselves)
{
    GXSpriteBatchNode* node = GXSpriteBatchNode::createWithTexture(sheetTexture(), 0);
    // After this the test and the pool each hold the batch. The release and the pop together
    // destroy it, while the parent survives through its own retain and the child through the
    // parent.
    node->retain();
    GXSprite* parent = sprite(10, 10);
    GXSprite* child = sprite(1, 1);
    parent->addChild(child);
    node->addChild(parent);
    node->visit();
    parent->retain();
    node->release();
    GXPoolManager::sharedPoolManager()->pop();
    GXPoolManager::sharedPoolManager()->push();

    for (GXSprite* s : {parent, child}) {
        EXPECT_EQ(s->getBatchNode(), nullptr);
        EXPECT_EQ(s->getTextureAtlas(), nullptr);
        EXPECT_EQ(s->getAtlasIndex(), kGXSpriteIndexNotInitialized);
    }
    // These setters would write into the destroyed batch's atlas if a link to it were left, so
    // calling them is part of the test.
    parent->setColor(gxc3(1, 2, 3));
    child->setPosition(GXPoint(2, 2));
    child->setOpacity(7);
    EXPECT_FLOAT_EQ(child->getQuad().tr.vertices.x, 16) << "back in its own space";
    parent->release();
}

TEST_F(SpriteBatchNodeTest, CreationNeedsATexture)
{
    EXPECT_EQ(GXSpriteBatchNode::create("missing.png"), nullptr);
    EXPECT_EQ(GXSpriteBatchNode::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(GXSpriteBatchNode::createWithTexture(sheetTexture(), kGXTextureAtlasMaxCapacity + 1), nullptr);
    GXSpriteBatchNode* fromFile = GXSpriteBatchNode::create("sheet.png", 10);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getTexture(), sheetTexture());
    EXPECT_EQ(fromFile->getBlendFunc().src, 1u) << "premultiplied: GL_ONE";

    // init() needs no texture, unlike the create functions, and gives the default capacity. The
    // object is not autoreleased, so the test releases it.
    GXSpriteBatchNode* empty = new GXSpriteBatchNode();
    EXPECT_TRUE(empty->init());
    EXPECT_EQ(empty->getTextureAtlas()->getCapacity(), 29u);
    empty->release();
}

}  // namespace
