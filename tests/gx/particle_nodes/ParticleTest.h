#ifndef TESTS_GX_PARTICLE_NODES_PARTICLETEST_H
#define TESTS_GX_PARTICLE_NODES_PARTICLETEST_H

#include "gx/cocoa/GXGeometry.h"
#include "gx/gxTypes.h"
#include "tests/support/NodeTest.h"

namespace gx {
class GXParticleSystemQuad;
}

namespace particlestest {

// Node tests over the particle fixtures: textures fire.png (8 × 8, red),
// img/fire.png (4 × 4), fx/spark.png (2 × 2), embedded.png (6 × 6) and
// white.png (16 × 16, opaque white), and the particle files written from
// fixtures/*.plistsrc. rand() is seeded with 1 for every test.
class ParticleTest : public gxtest::NodeTest {
protected:
    explicit ParticleTest(int width = 64, int height = 64);
    void SetUp() override;

    // A quad system of n particles whose values are all fixed (no variance):
    // size 2, life 10, colour opaque white, speed 0, at the node's origin,
    // emitting 1000 a second. Autoreleased.
    static gx::GXParticleSystemQuad* steadySystem(unsigned int particles);
    // The centre of a square of the given quad.
    static gx::GXPoint centre(const gx::gxV3F_C4B_T2F_Quad& quad);
};

}  // namespace particlestest

#endif
