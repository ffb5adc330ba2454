// Particle batch nodes: the atlas runs in z order, reordering, the squares
// of dead particles, one draw call for several systems, and refusals.
#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/particle_nodes/GXParticleBatchNode.h"
#include "gx/particle_nodes/GXParticleSystemQuad.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/particle_nodes/ParticleTest.h"

#include <string>

namespace {

using namespace gx;
using gxtest::RGBA;

// Batch nodes and systems here take the same white.png from the texture cache, because one batch
// draws with one texture.
class ParticleBatchTest : public particlestest::ParticleTest {
protected:
    GXParticleBatchNode* batch(unsigned int capacity = 16)
    {
        GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage("white.png");
        return GXParticleBatchNode::createWithTexture(texture, capacity);
    }

    GXParticleSystemQuad* system(unsigned int particles)
    {
        GXParticleSystemQuad* s = steadySystem(particles);
        s->setTexture(GXTextureCache::sharedTextureCache()->addImage("white.png"));
        return s;
    }

    // A dead particle's square has all its corners at x 0, y 0, so it covers no pixels. One corner
    // elsewhere is enough to count as drawn; z is not looked at.
    static bool collapsed(const gxV3F_C4B_T2F_Quad& quad)
    {
        for (const gxV3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            if (corner->vertices.x != 0 || corner->vertices.y != 0)
                return false;
        }
        return true;
    }
};

TEST_F(ParticleBatchTest, SystemsTakeAtlasRunsInZOrder)
{
    GXParticleBatchNode* node = batch();
    GXParticleSystemQuad* a = system(3);
    GXParticleSystemQuad* b = system(2);
    // The system with the higher z goes in first, so adding b in front has to move a's run. b's 2
    // squares take 0 and 1, a's 3 start at 2, and c later follows at 2 + 3 = 5.
    node->addChild(a, 1);
    node->addChild(b, 0);
    EXPECT_EQ(node->getChildren()->objectAtIndex(0), b);
    EXPECT_EQ(b->getAtlasIndex(), 0u);
    EXPECT_EQ(a->getAtlasIndex(), 2u);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 5u);
    EXPECT_EQ(a->getBatchNode(), node);
    EXPECT_EQ(a->getQuads(), nullptr) << "a batched system has no quads of its own";

    // A system of equal z goes after those already there.
    GXParticleSystemQuad* c = system(1);
    node->addChild(c, 1);
    EXPECT_EQ(node->getChildren()->objectAtIndex(2), c);
    EXPECT_EQ(c->getAtlasIndex(), 5u);
}

TEST_F(ParticleBatchTest, ReorderingMovesTheSquaresAlong)
{
    GXParticleBatchNode* node = batch();
    GXParticleSystemQuad* a = system(3);
    GXParticleSystemQuad* b = system(2);
    // The distinct source position marks a's squares, so that they can be recognised after the
    // move.
    a->setSourcePosition(GXPoint(100, 0));
    node->addChild(a, 1);
    node->addChild(b, 0);
    // The squares get their positions in update, so both systems need one before the atlas is
    // worth reading.
    a->update(0.1f);
    b->update(0.1f);
    gxV3F_C4B_T2F_Quad* quads = node->getTextureAtlas()->getQuads();
    EXPECT_FLOAT_EQ(particlestest::ParticleTest::centre(quads[2]).x, 100);

    // a moves from squares 2..4 to 0..2 and b from 0..1 to 3..4. The contents must move too,
    // because the squares are checked without another update.
    node->reorderChild(a, -1);
    EXPECT_EQ(a->getZOrder(), -1);
    EXPECT_EQ(node->getChildren()->objectAtIndex(0), a);
    EXPECT_EQ(a->getAtlasIndex(), 0u);
    EXPECT_EQ(b->getAtlasIndex(), 3u);
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(particlestest::ParticleTest::centre(quads[i]).x, 100) << "quad " << i;
    EXPECT_FLOAT_EQ(particlestest::ParticleTest::centre(quads[3]).x, 0);

    // The same z order changes nothing.
    node->reorderChild(a, -1);
    EXPECT_EQ(a->getAtlasIndex(), 0u);
}

TEST_F(ParticleBatchTest, ADeadParticlesSquareCollapsesAndIsUsedAgain)
{
    GXParticleBatchNode* node = batch();
    GXParticleSystemQuad* s = system(2);
    // Without emission the two particles added by hand are the only ones, and their lifetimes
    // decide which dies first.
    s->setEmissionRate(0);
    // Keeps live squares away from the origin, where collapsed() would look for dead ones.
    s->setSourcePosition(GXPoint(10, 10));
    node->addChild(s);
    s->setLife(1);
    s->addParticle();
    s->setLife(5);
    s->addParticle();
    s->update(0.5f);
    gxV3F_C4B_T2F_Quad* quads = node->getTextureAtlas()->getQuads();
    EXPECT_FALSE(collapsed(quads[0]));
    EXPECT_FALSE(collapsed(quads[1]));

    s->update(1.0f);  // the first dies
    // After 0.5 + 1.0 seconds the particle with life 1 is gone and the one with life 5 has moved
    // to slot 0 of the array. Its atlas index moves along with it, so array slots and atlas
    // squares no longer match in number.
    ASSERT_EQ(s->getParticleCount(), 1u);
    EXPECT_TRUE(collapsed(quads[0]));
    EXPECT_EQ(s->getParticles()[0].atlasIndex, 1u) << "the survivor keeps drawing into its own square";
    EXPECT_FALSE(collapsed(quads[1]));

    s->addParticle();  // into the freed slot, which took the collapsed square
    s->update(0.1f);
    EXPECT_EQ(s->getParticles()[1].atlasIndex, 0u);
    EXPECT_FALSE(collapsed(quads[0]));
}

TEST_F(ParticleBatchTest, TwoSystemsDrawWithOneCall)
{
    GXParticleBatchNode* node = batch();
    GXParticleSystemQuad* left = system(1);
    GXParticleSystemQuad* right = system(1);
    for (GXParticleSystemQuad* s : {left, right}) {
        // Squares of 8 around x 16 and x 48 leave the middle of the target empty, which the last
        // probe relies on.
        s->setStartSize(8);
        s->setStartColor(gxc4f(0, 1, 0, 1));
        s->setEndColor(gxc4f(0, 1, 0, 1));
    }
    left->setPosition(GXPoint(16, 32));
    right->setPosition(GXPoint(48, 32));
    node->addChild(left);
    node->addChild(right);
    left->update(0.01f);
    right->update(0.01f);
    clear();
    const unsigned long draws = g_uNumberOfDraws;
    node->visit();
    EXPECT_EQ(g_uNumberOfDraws, draws + 1);
    EXPECT_EQ(pixel(16, 32), (RGBA{0, 255, 0, 255}));
    EXPECT_EQ(pixel(48, 32), (RGBA{0, 255, 0, 255}));
    EXPECT_EQ(pixel(32, 32), (RGBA{0, 0, 0, 0}));
}

TEST_F(ParticleBatchTest, ARemovedSystemDrawsByItselfAgain)
{
    GXParticleBatchNode* node = batch();
    GXParticleSystemQuad* a = system(3);
    GXParticleSystemQuad* b = system(2);
    node->addChild(a, 0);
    node->addChild(b, 1);
    // Keeps the system alive for the checks after the node has dropped its own reference.
    a->retain();
    node->removeChild(a, true);
    EXPECT_EQ(a->getBatchNode(), nullptr);
    EXPECT_NE(a->getQuads(), nullptr);
    EXPECT_EQ(a->getTexture(), node->getTexture());
    // Removing a's 3 squares closes the gap, so b slides from 3 to 0 and 2 squares remain.
    EXPECT_EQ(b->getAtlasIndex(), 0u);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 2u);
    a->release();

    // A null child and an index past the end are ignored, as the counts below still hold.
    node->removeChild(nullptr, true);
    node->removeChildAtIndex(5, true);
    node->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), 0u);
    EXPECT_EQ(b->getBatchNode(), nullptr);
}

TEST_F(ParticleBatchTest, OnlyQuadSystemsThatFitAreTaken)
{
    GXParticleBatchNode* node = batch();
    // Refusals show only in the log and in the unchanged child count, so the output is captured
    // around all the attempts.
    testing::internal::CaptureStdout();
    node->addChild(GXNode::create());
    node->addChild(GXParticleSystem::create("gravity.plist"));
    GXParticleSystemQuad* large = system(1);
    // This system alone fills the atlas to its limit, so the next one, with a single particle, no
    // longer fits.
    large->setTotalParticles(kGXParticleMaxTotal);
    node->addChild(large);
    GXParticleSystemQuad* oneMore = system(1);
    node->addChild(oneMore);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(node->getTextureAtlas()->getTotalQuads(), kGXParticleMaxTotal);
    EXPECT_EQ(oneMore->getBatchNode(), nullptr);
    EXPECT_NE(log.find("GX: a particle batch node takes only quad particle systems"), std::string::npos) << log;
    EXPECT_NE(log.find("GX: a particle batch node holds at most 16384"), std::string::npos) << log;
}

TEST_F(ParticleBatchTest, ABatchedSystemKeepsItsShareOfTheAtlas)
{
    GXParticleBatchNode* node = batch();
    GXParticleSystemQuad* s = system(3);
    node->addChild(s);
    // The run in the atlas is fixed once the system is added, so both a larger and a smaller total
    // are refused.
    s->setTotalParticles(200);
    EXPECT_EQ(s->getTotalParticles(), 3u);
    s->setTotalParticles(2);
    EXPECT_EQ(s->getTotalParticles(), 3u);
}

TEST_F(ParticleBatchTest, ASystemOutlivingItsBatchDrawsByItself)
{
    GXParticleBatchNode* node = batch();
    // Both objects are retained before the pool is drained, so that afterwards the test's own
    // release is what destroys the node while the system lives on.
    node->retain();
    GXParticleSystemQuad* s = system(2);
    node->addChild(s);
    s->retain();
    drainPool();
    node->release();
    EXPECT_EQ(s->getBatchNode(), nullptr);
    // The dying node must hand the system squares of its own again, or the update below would have
    // nowhere to write.
    ASSERT_NE(s->getQuads(), nullptr);
    s->update(0.1f);
    EXPECT_EQ(s->getParticleCount(), 2u);
    s->release();
}

}  // namespace
