// The eleven presets: their counts, rates and placement, and the default
// texture they share.
#include "gx/GXDirector.h"
#include "gx/particle_nodes/GXParticlePresets.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/particle_nodes/ParticleTest.h"

#include <GLES2/gl2.h>

#include <functional>

namespace {

using namespace gx;

// Creates each preset against a fixed 480 × 320 window and checks what it was configured with. The
// window size must be set before a preset is made, because the expected places follow from it:
// 240, 160 is the middle, and snow sits 10 points above the top edge. The director is shared, so
// SetUp keeps its old size and TearDown puts it back before the base fixture is torn down. The
// later tests look at the default texture through the shared texture cache, and therefore depend
// on what that cache holds when they start.
class ParticlePresetsTest : public particlestest::ParticleTest {
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        m_savedWinSize = GXDirector::sharedDirector()->getWinSize();
        GXDirector::sharedDirector()->setWinSize(GXSize(480, 320));
    }

    void TearDown() override
    {
        GXDirector::sharedDirector()->setWinSize(m_savedWinSize);
        ParticleTest::TearDown();
    }

private:
    GXSize m_savedWinSize;
};

TEST_F(ParticlePresetsTest, EachPresetHasItsCountRateAndPlace)
{
    struct Case {
        const char* name;
        // Each create() returns its own type; the std::function converts the pointer to the common
        // base, so that one table can hold all the presets.
        std::function<GXParticleSystemQuad*()> create;
        unsigned int count;
        // Rates that are not round are written as the division behind them, such as 250 / 3.0f for
        // fire. The explosion's 7000 is its 700 particles spread over a duration of 0.1 s.
        float emissionRate;
        float duration;
        GXPoint position;
        bool additive;
    } const cases[] = {
        {"fire", [] { return GXParticleFire::create(); }, 250, 250 / 3.0f, -1, GXPoint(240, 60), true},
        {"fireworks", [] { return GXParticleFireworks::create(); }, 1500, 1500 / 3.5f, -1, GXPoint(240, 160), false},
        {"sun", [] { return GXParticleSun::create(); }, 350, 350, -1, GXPoint(240, 160), true},
        {"galaxy", [] { return GXParticleGalaxy::create(); }, 200, 50, -1, GXPoint(240, 160), true},
        {"flower", [] { return GXParticleFlower::create(); }, 250, 62.5f, -1, GXPoint(240, 160), true},
        {"meteor", [] { return GXParticleMeteor::create(); }, 150, 75, -1, GXPoint(240, 160), true},
        {"spiral", [] { return GXParticleSpiral::create(); }, 500, 500 / 12.0f, -1, GXPoint(240, 160), false},
        {"explosion", [] { return GXParticleExplosion::create(); }, 700, 7000, 0.1f, GXPoint(240, 160), false},
        {"smoke", [] { return GXParticleSmoke::create(); }, 200, 50, -1, GXPoint(240, 0), false},
        {"snow", [] { return GXParticleSnow::create(); }, 700, 10, -1, GXPoint(240, 330), false},
        {"rain", [] { return GXParticleRain::create(); }, 1000, 20, -1, GXPoint(240, 320), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXParticleSystemQuad* preset = c.create();
        // The lines below dereference the pointer, so a null preset ends the whole test and the
        // cases after it are not run.
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(preset->getTotalParticles(), c.count);
        EXPECT_FLOAT_EQ(preset->getEmissionRate(), c.emissionRate);
        EXPECT_FLOAT_EQ(preset->getDuration(), c.duration);
        EXPECT_FLOAT_EQ(preset->getPosition().x, c.position.x);
        EXPECT_FLOAT_EQ(preset->getPosition().y, c.position.y);
        EXPECT_EQ(preset->isBlendAdditive(), c.additive);
        EXPECT_EQ(preset->getEmitterMode(), kGXParticleModeGravity);
        EXPECT_FLOAT_EQ(preset->getEndSize(), kGXParticleStartSizeEqualToEndSize);
        EXPECT_NE(preset->getTexture(), nullptr);
    }
}

TEST_F(ParticlePresetsTest, TheRateFollowsTheCountGivenExceptForSnowAndRain)
{
    // Snow made with 50 particles keeps the rate of 10 that it has with 700. Fire reaches the same
    // number by division: 30 particles over 3 s.
    GXParticleSnow* snow = new GXParticleSnow();
    ASSERT_TRUE(snow->initWithTotalParticles(50));
    EXPECT_FLOAT_EQ(snow->getEmissionRate(), 10);
    GXParticleFire* fire = new GXParticleFire();
    ASSERT_TRUE(fire->initWithTotalParticles(30));
    EXPECT_FLOAT_EQ(fire->getEmissionRate(), 10);
    EXPECT_EQ(fire->getTotalParticles(), 30u);
    snow->release();
    fire->release();
}

TEST_F(ParticlePresetsTest, AnExplosionStopsAfterATenthOfASecond)
{
    GXParticleExplosion* explosion = GXParticleExplosion::create();
    explosion->update(0.05f);
    EXPECT_TRUE(explosion->isActive());
    // 0.05 + 0.06 = 0.11 s, just past the duration of 0.1 s.
    explosion->update(0.06f);
    EXPECT_FALSE(explosion->isActive());
    const unsigned int emitted = explosion->getParticleCount();
    EXPECT_GT(emitted, 0u);
    // A further second must neither add particles, as emission has ended, nor remove any.
    explosion->update(1.0f);
    EXPECT_EQ(explosion->getParticleCount(), emitted) << "the particles live on for 3 s at least";
}

TEST_F(ParticlePresetsTest, TheDefaultTextureIsDecodedOncePerCache)
{
    GXTextureCache* cache = GXTextureCache::sharedTextureCache();
    // Holds only if no earlier test has left the default texture in the shared cache.
    EXPECT_EQ(cache->textureForKey(kGXParticleDefaultTextureKey), nullptr);
    GXParticleFire* fire = GXParticleFire::create();
    GXTexture2D* texture = cache->textureForKey(kGXParticleDefaultTextureKey);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 32u);
    EXPECT_EQ(texture->getPixelsHigh(), 32u);
    EXPECT_EQ(fire->getTexture(), texture);
    // A second preset must get the very same object, not an equal copy.
    EXPECT_EQ(GXParticleSmoke::create()->getTexture(), texture);

    // The purge ends the use of the pointers taken above, so the lines below ask for the shared
    // cache again instead of reusing the local one.
    GXTextureCache::purgeSharedTextureCache();
    EXPECT_EQ(GXTextureCache::sharedTextureCache()->textureForKey(kGXParticleDefaultTextureKey), nullptr);
    GXParticleRain::create();
    EXPECT_NE(GXTextureCache::sharedTextureCache()->textureForKey(kGXParticleDefaultTextureKey), nullptr);
}

TEST_F(ParticlePresetsTest, TheSunBlendsAdditivelyBeforeItTakesTheTexture)
{
    // Both presets are additive and share a texture, so the order of the two settings shows only
    // in the opacity flag: on for fire, off for the sun.
    GXParticleSun* sun = GXParticleSun::create();
    GXParticleFire* fire = GXParticleFire::create();
    ASSERT_TRUE(fire->getTexture()->hasPremultipliedAlpha());
    EXPECT_TRUE(fire->getOpacityModifyRGB());
    EXPECT_FALSE(sun->getOpacityModifyRGB());
    EXPECT_EQ(sun->getBlendFunc().src, unsigned(GL_SRC_ALPHA));
    EXPECT_EQ(sun->getBlendFunc().dst, unsigned(GL_ONE));
}

}  // namespace
