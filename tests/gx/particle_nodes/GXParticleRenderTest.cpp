// Particles drawn for real on the headless context.
#include "gx/particle_nodes/GXParticleSystemQuad.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/particle_nodes/ParticleTest.h"

namespace {

using namespace gx;
using gxtest::RGBA;

// Emits a single particle, draws it with visit() and compares the pixels read back with a square
// computed from its position and size. Start and end colour are equal, so the particle's age has
// no effect on the result.
class ParticleRenderTest : public particlestest::ParticleTest {};

TEST_F(ParticleRenderTest, OneParticleShowsAsASquareOfItsSizeAndColour)
{
    struct Case {
        GXPoint at;
        float size;
        gxColor4F colour;
        RGBA expected;
    } const cases[] = {
        {GXPoint(32, 32), 10, gxc4f(1, 0, 0, 1), {255, 0, 0, 255}},
        {GXPoint(20, 40), 6, gxc4f(0, 0, 1, 1), {0, 0, 255, 255}},
        // Premultiplied: half-transparent white over transparent black.
        {GXPoint(40, 16), 8, gxc4f(1, 1, 1, 0.5f), {127, 127, 127, 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y << " size " << c.size);
        GXParticleSystemQuad* system = steadySystem(1);
        system->setTexture(GXTextureCache::sharedTextureCache()->addImage("white.png"));
        system->setStartSize(c.size);
        system->setStartColor(c.colour);
        system->setEndColor(c.colour);
        system->setPosition(c.at);
        // The particle is born in this step; without it visit() would have nothing to show.
        system->update(0.01f);
        clear();
        system->visit();
        const std::vector<RGBA> image = pixels();
        // For size 10 at 32, 32: half is 5, left is 27, and the square covers pixels 27 to 36.
        const int half = static_cast<int>(c.size / 2);
        const int left = static_cast<int>(c.at.x) - half;
        const int bottom = static_cast<int>(c.at.y) - half;
        // The loops run one pixel past the square on each side, 26 to 37 in that example, so a
        // square drawn too large fails as well.
        for (int y = bottom - 1; y <= bottom + static_cast<int>(c.size); ++y) {
            for (int x = left - 1; x <= left + static_cast<int>(c.size); ++x) {
                const bool inside = x >= left && x < left + c.size && y >= bottom && y < bottom + c.size;
                // A difference of 1 per channel is allowed for rounding, as with 0.5 × 255 =
                // 127.5.
                ASSERT_TRUE(gxtest::near(at(image, x, y), inside ? c.expected : RGBA{0, 0, 0, 0}, 1))
                    << "pixel " << x << "," << y << " is " << at(image, x, y);
            }
        }
        system->cleanup();
    }
}

}  // namespace
