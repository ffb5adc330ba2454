/*
 * Sets up the repeatable starting state for particle tests: SetUp reseeds rand() after the base
 * set-up, and steadySystem builds a system whose particles keep one size and colour.
 */
#include "tests/gx/particle_nodes/ParticleTest.h"

#include "gx/particle_nodes/GXParticleSystemQuad.h"

#include <cstdlib>

namespace particlestest {

ParticleTest::ParticleTest(int width, int height)
    : gxtest::NodeTest(gxtest::folderFromEnvironment("VELMORA_PARTICLE_FIXTURES"), width, height)
{
}

void ParticleTest::SetUp()
{
    gxtest::NodeTest::SetUp();
    std::srand(1);
}

gx::GXParticleSystemQuad* ParticleTest::steadySystem(unsigned int particles)
{
    gx::GXParticleSystemQuad* system = gx::GXParticleSystemQuad::create();
    system->setTotalParticles(particles);
    system->setDuration(gx::kGXParticleDurationInfinity);
    system->setLife(10);
    system->setStartSize(2);
    // The sentinel keeps a particle at its start size of 2 for its whole life.
    system->setEndSize(gx::kGXParticleStartSizeEqualToEndSize);
    system->setStartColor(gx::gxc4f(1, 1, 1, 1));
    system->setEndColor(gx::gxc4f(1, 1, 1, 1));
    system->setEmissionRate(1000);
    return system;
}

gx::GXPoint ParticleTest::centre(const gx::gxV3F_C4B_T2F_Quad& quad)
{
    // The midpoint of a diagonal: corners (1, 1) and (3, 3) give (2, 2), also when the square is
    // turned.
    return gx::GXPoint((quad.bl.vertices.x + quad.tr.vertices.x) / 2, (quad.bl.vertices.y + quad.tr.vertices.y) / 2);
}

}  // namespace particlestest
