// Particle steps: where emitted particles go when the emitter moves, the
// radius mode, the packed pool, invisible systems, life 0, restarts and
// the system leaving its parent when its last particle dies.
#include "gx/GXDirector.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/particle_nodes/GXParticleSystemQuad.h"
#include "tests/gx/particle_nodes/ParticleTest.h"

#include <cmath>

namespace {

using namespace gx;

// Advances particles by known amounts of time and compares their state, or their quads, with
// values worked out by hand. Most tests call update() directly on a system from steadySystem();
// one lets the director's scheduler do it. A step both ages particles and emits new ones, and
// afterwards the live ones occupy the front of the pool without gaps. The last two tests follow a
// system that removes itself from its parent, and there the lifetime of the objects matters as
// much as the numbers.
class ParticleStepTest : public particlestest::ParticleTest {};

TEST_F(ParticleStepTest, PositionTypesDecideWhereEmittedParticlesStay)
{
    // The result is in the system's own space, so a particle fixed in the world appears to move
    // the opposite way. In the first case it stays at x = 10 while the system goes to 30, so it is
    // drawn at 10 - 30 = -20.
    struct Case {
        tGXPositionType type;
        GXPoint moveSystem;
        GXPoint moveParent;
        GXPoint drawn;  // in the system's space
    } const cases[] = {
        // Free: fixed in the world, whatever moves.
        {kGXPositionTypeFree, GXPoint(20, 0), GXPoint(0, 0), GXPoint(-20, 0)},
        {kGXPositionTypeFree, GXPoint(0, 0), GXPoint(5, 3), GXPoint(-5, -3)},
        // Relative: fixed in the parent's space, so they follow the parent.
        {kGXPositionTypeRelative, GXPoint(20, 0), GXPoint(0, 0), GXPoint(-20, 0)},
        {kGXPositionTypeRelative, GXPoint(0, 0), GXPoint(5, 3), GXPoint(0, 0)},
        // Grouped: they move with the system.
        {kGXPositionTypeGrouped, GXPoint(20, 0), GXPoint(5, 3), GXPoint(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " system +" << c.moveSystem.x << " parent +"
                                        << c.moveParent.x);
        GXNode* parent = GXNode::create();
        GXParticleSystemQuad* system = steadySystem(1);
        system->setPositionType(c.type);
        system->setPosition(GXPoint(10, 0));
        parent->addChild(system);
        system->update(0.01f);
        ASSERT_EQ(system->getParticleCount(), 1u);
        // Before anything moves, the particle lies on the emitter whatever the position type.
        EXPECT_NEAR(centre(system->getQuads()[0]).x, 0, 1e-4);

        system->setPosition(system->getPosition() + c.moveSystem);
        parent->setPosition(parent->getPosition() + c.moveParent);
        system->update(0.01f);
        const GXPoint drawn = centre(system->getQuads()[0]);
        EXPECT_NEAR(drawn.x, c.drawn.x, 1e-4);
        EXPECT_NEAR(drawn.y, c.drawn.y, 1e-4);
        parent->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(ParticleStepTest, RadiusModeCirclesTheSource)
{
    GXParticleSystemQuad* system = steadySystem(1);
    system->setEmitterMode(kGXParticleModeRadius);
    system->setStartRadius(10);
    system->setEndRadius(20);
    system->setRotatePerSecond(90);
    system->setAngle(0);
    system->update(1.0f);  // born, then a quarter turn and 1 point outwards
    ASSERT_EQ(system->getParticleCount(), 1u);
    const sGXParticle& p = system->getParticles()[0];
    // Despite its name the field holds radians per second: 90 degrees are pi / 2.
    EXPECT_NEAR(p.modeB.degreesPerSecond, 3.14159265f / 2, 1e-5);
    EXPECT_NEAR(p.modeB.radius, 11, 1e-4);
    EXPECT_NEAR(p.pos.x, 0, 1e-4);
    // A quarter turn from angle 0 ends directly below the source, not above it.
    EXPECT_NEAR(p.pos.y, -11, 1e-4);

    // This constant stands for "no change": after a full second the radius is still the start
    // radius of 10. The two steps let the old particle go and a new one be born with the new
    // setting.
    system->setEndRadius(kGXParticleStartRadiusEqualToEndRadius);
    system->resetSystem();
    system->update(0.5f);
    system->update(0.5f);
    EXPECT_NEAR(system->getParticles()[0].modeB.radius, 10, 1e-4);
}

TEST_F(ParticleStepTest, TheLastLiveParticleTakesADeadOnesPlace)
{
    GXParticleSystemQuad* system = steadySystem(3);
    // With a rate of 0 only addParticle() fills the pool, so the order of the three particles is
    // known. Each takes the life and size set just before it is added.
    system->setEmissionRate(0);
    const float lives[] = {3, 1, 5};
    const float sizes[] = {2, 4, 6};
    for (int i = 0; i < 3; ++i) {
        system->setLife(lives[i]);
        system->setStartSize(sizes[i]);
        ASSERT_TRUE(system->addParticle());
    }
    EXPECT_FALSE(system->addParticle()) << "the pool is full";
    // After 1.5 s only the particle with life 1 is dead. It was at index 1, and the last one, of
    // size 6, is moved there. A particle's index can therefore change in any step and must not be
    // used to identify it.
    system->update(1.5f);
    ASSERT_EQ(system->getParticleCount(), 2u);
    EXPECT_EQ(system->getParticleIndex(), 2u);
    EXPECT_FLOAT_EQ(system->getParticles()[0].size, 2);
    EXPECT_FLOAT_EQ(system->getParticles()[1].size, 6) << "the youngest now draws second";
    const gxV3F_C4B_T2F_Quad& second = system->getQuads()[1];
    EXPECT_FLOAT_EQ(second.tr.vertices.x - second.bl.vertices.x, 6);
}

TEST_F(ParticleStepTest, AnInvisibleSystemEmitsButItsParticlesStandStill)
{
    GXParticleSystemQuad* system = steadySystem(2);
    system->setSpeed(10);
    system->setVisible(false);
    system->update(0.5f);
    system->update(0.5f);
    ASSERT_EQ(system->getParticleCount(), 2u) << "emission fills the pool";
    // The pool holds two particles, but none of them was stepped, so there is nothing to draw.
    EXPECT_EQ(system->getParticleIndex(), 0u);
    EXPECT_FLOAT_EQ(system->getParticles()[0].timeToLive, 10);
    EXPECT_FLOAT_EQ(system->getParticles()[0].pos.x, 0);

    system->setVisible(true);
    system->update(0.5f);
    // The hidden second did not count: life goes from 10 to 9.5, and the move is 10 × 0.5 = 5
    // points.
    EXPECT_FLOAT_EQ(system->getParticles()[0].timeToLive, 9.5f);
    EXPECT_NEAR(system->getParticles()[0].pos.x, 5, 1e-4);
}

TEST_F(ParticleStepTest, WithoutALifeEveryParticleDiesInItsOwnStep)
{
    GXParticleSystemQuad* system = GXParticleSystemQuad::create("no_life.plist");
    ASSERT_NE(system, nullptr);
    // The rate is particles / life, and dividing by a life of 0 gives infinity. The number of
    // particles emitted in a step must then be limited by the pool alone.
    EXPECT_TRUE(std::isinf(system->getEmissionRate()));
    for (int step = 0; step < 3; ++step) {
        system->update(1.0f / 60);
        EXPECT_EQ(system->getParticleCount(), 0u);
        EXPECT_EQ(system->getParticleIndex(), 0u);
    }
}

TEST_F(ParticleStepTest, ResetSystemEndsTheLiveParticlesAndEmitsAgain)
{
    GXParticleSystemQuad* system = steadySystem(5);
    system->update(0.1f);
    ASSERT_EQ(system->getParticleCount(), 5u);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // Too short a step to emit anything, so the count of 0 shows that the five old particles have
    // ended.
    system->update(0.001f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 5u);
}

TEST_F(ParticleStepTest, AFinishedSystemLeavesItsParentAfterItsStep)
{
    GXScheduler* scheduler = GXDirector::sharedDirector()->getScheduler();
    GXNode* parent = GXNode::create();
    parent->retain();
    // The parent is entered before the child is added, so the system is running from the start and
    // the scheduler steps it; the test never calls its update() itself.
    parent->onEnter();
    GXParticleSystemQuad* system = steadySystem(10);
    system->setDuration(0.1f);
    system->setLife(0.5f);
    system->setEmissionRate(100);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);

    int ticks = 0;
    bool stopped = false;
    // The limit of 100 ticks keeps the test from hanging if the system never leaves.
    while (parent->getChildrenCount() > 0 && ticks < 100) {
        scheduler->update(0.05f);
        ++ticks;
        // Also read after the tick in which the system left its parent, so the object has to
        // outlive that tick.
        if (!system->isActive() && !stopped) {
            stopped = true;
            EXPECT_GT(ticks * 0.05f, 0.1f - 1e-4f) << "emission stops once 0.1 s have passed";
            EXPECT_LE(ticks * 0.05f, 0.15f + 1e-4f);
        }
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Emission ends by 0.15 s, the last life adds 0.5 s, and one more tick is allowed for: 0.7 s,
    // or 14 ticks.
    EXPECT_LE(ticks * 0.05f, 0.15f + 0.5f + 0.05f) << "the last particle dies within its life";
    parent->onExit();
    parent->release();
}

TEST_F(ParticleStepTest, AFinishedSystemStepsSafelyWhenItsParentHeldItLast)
{
    GXNode* parent = GXNode::create();
    GXParticleSystemQuad* system = steadySystem(2);
    system->setDuration(0.05f);
    system->setLife(0.2f);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // Must come before the pool is drained, which would otherwise release the parent and the
    // system with it.
    parent->retain();
    drainPool();  // now the parent and the scheduler hold the system

    const long before = GXObject::liveObjectCount();
    // The condition reads the system after each step, including the one in which it removes
    // itself. Twenty steps make 1 s, well beyond 0.05 s of emission and 0.2 s of life.
    for (int step = 0; step < 20 && system->getParent(); ++step)
        system->update(0.05f);
    // The system removed itself in its own step; it lives until the frame ends.
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // An unchanged count shows that removal has not destroyed the system yet. Once the pool is
    // drained below, the pointer must not be used any more.
    EXPECT_EQ(GXObject::liveObjectCount(), before);
    drainPool();
    EXPECT_LT(GXObject::liveObjectCount(), before) << "the system is gone after the frame";
    parent->release();
}

}  // namespace
