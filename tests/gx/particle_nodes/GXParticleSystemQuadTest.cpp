// The squares of a quad particle system: corners, colours, texture
// coordinates, resizing and drawing with nothing alive.
#include "gx/GXDirector.h"
#include "gx/particle_nodes/GXParticleSystemQuad.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/particle_nodes/ParticleTest.h"

#include <GLES2/gl2.h>

namespace {

using namespace gx;
using gxtest::RGBA;

// Steps small systems and inspects the quads they write: one quad per particle, with position,
// colour and texture coordinates at its four corners. Positions and colours are read after an
// update(), while texture coordinates are expected as soon as the texture or rectangle is set. The
// later tests change the number of particles, then draw with an empty pool and with rebuilt
// buffers. The steps are short compared with a particle's life, so a particle born in one is still
// alive when its quad is read.
class ParticleQuadTest : public particlestest::ParticleTest {};

TEST_F(ParticleQuadTest, ARotationOf90PutsTheBottomLeftCornerAtTheTopLeft)
{
    GXParticleSystemQuad* system = steadySystem(1);
    system->setStartSize(4);  // s = 2
    system->setStartSpin(90);
    // Equal start and end spin keep the angle at 90 degrees whatever the particle's age.
    system->setEndSpin(90);
    system->setSourcePosition(GXPoint(10, 20));
    system->update(0.01f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    const gxV3F_C4B_T2F_Quad& quad = system->getQuads()[0];
    // The turn is clockwise: an offset x, y from the centre becomes y, -x. The bottom-left corner
    // at -2, -2 moves to -2, 2, which around the source 10, 20 gives 8, 22.
    struct Corner {
        const char* name;
        const gxVertex3F& vertex;
        float x, y;
    } const corners[] = {
        {"bottom-left", quad.bl.vertices, 8, 22},
        {"bottom-right", quad.br.vertices, 8, 18},
        {"top-right", quad.tr.vertices, 12, 18},
        {"top-left", quad.tl.vertices, 12, 22},
    };
    for (const Corner& c : corners) {
        // The tolerance covers the float cosine of 90 degrees, which is not exactly 0.
        EXPECT_NEAR(c.vertex.x, c.x, 1e-4) << c.name;
        EXPECT_NEAR(c.vertex.y, c.y, 1e-4) << c.name;
        EXPECT_EQ(c.vertex.z, 0) << c.name;
    }
}

TEST_F(ParticleQuadTest, ColoursArePremultipliedOnlyWhenOpacityModifiesRGB)
{
    // Fractions are cut off, not rounded. Green with the flag on is 0.5 × 0.5 × 255 = 63.75,
    // stored as 63; with it off, 0.5 × 255 = 127.5 gives 127. Alpha is 127 either way.
    struct Case {
        bool opacityModifiesRGB;
        gxColor4B expected;
    } const cases[] = {
        {true, {127, 63, 31, 127}},
        {false, {255, 127, 63, 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacityModifiesRGB);
        GXParticleSystemQuad* system = steadySystem(1);
        system->setStartColor(gxc4f(1, 0.5f, 0.25f, 0.5f));
        system->setEndColor(gxc4f(1, 0.5f, 0.25f, 0.5f));
        system->setOpacityModifyRGB(c.opacityModifiesRGB);
        system->update(0.01f);
        for (const gxV3F_C4B_T2F* corner : {&system->getQuads()[0].tl, &system->getQuads()[0].br}) {
            EXPECT_EQ(corner->colors.r, c.expected.r);
            EXPECT_EQ(corner->colors.g, c.expected.g);
            EXPECT_EQ(corner->colors.b, c.expected.b);
            EXPECT_EQ(corner->colors.a, c.expected.a);
        }
    }
}

TEST_F(ParticleQuadTest, APremultipliedTextureMakesOpacityModifyRGB)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage("white.png");
    ASSERT_NE(texture, nullptr);
    GXParticleSystemQuad* system = steadySystem(1);
    system->setTexture(texture);
    EXPECT_EQ(system->getOpacityModifyRGB(), texture->hasPremultipliedAlpha());
    // Only a texture whose colours are not premultiplied needs the blend function that multiplies
    // them by alpha while drawing.
    if (!texture->hasPremultipliedAlpha()) {
        EXPECT_EQ(system->getBlendFunc().src, unsigned(GL_SRC_ALPHA));
        EXPECT_EQ(system->getBlendFunc().dst, unsigned(GL_ONE_MINUS_SRC_ALPHA));
    }
    system->setBlendAdditive(true);
    EXPECT_TRUE(system->isBlendAdditive());
}

TEST_F(ParticleQuadTest, TextureCoordinatesFollowTheRectangle)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage("white.png");  // 16 × 16
    ASSERT_NE(texture, nullptr);
    GXParticleSystemQuad* system = steadySystem(3);
    // In 16ths of the texture: u runs from 4 / 16 = 0.25 to 8 / 16 = 0.5, and v from 8 / 16 = 0.5
    // at the top to 16 / 16 = 1 at the bottom.
    system->setTextureWithRect(texture, GXRect(4, 8, 4, 8));
    for (unsigned int i = 0; i < 3; ++i) {
        const gxV3F_C4B_T2F_Quad& quad = system->getQuads()[i];
        EXPECT_FLOAT_EQ(quad.tl.texCoords.u, 0.25f);
        EXPECT_FLOAT_EQ(quad.tl.texCoords.v, 0.5f);
        EXPECT_FLOAT_EQ(quad.br.texCoords.u, 0.5f);
        EXPECT_FLOAT_EQ(quad.br.texCoords.v, 1.0f);
    }
    // The whole texture; a frame of the same texture changes nothing.
    system->setTexture(texture);
    EXPECT_FLOAT_EQ(system->getQuads()[0].br.texCoords.u, 1.0f);
    GXSpriteFrame* frame = GXSpriteFrame::createWithTexture(texture, GXRect(0, 0, 8, 8));
    // If the frame's 8 × 8 rectangle were applied, u would end at 0.5, so the 1.0 below shows that
    // it is ignored.
    system->setDisplayFrame(frame);
    EXPECT_FLOAT_EQ(system->getQuads()[0].br.texCoords.u, 1.0f);
    EXPECT_EQ(system->getTexture(), texture);
}

TEST_F(ParticleQuadTest, SetTotalParticlesResizesAndRestarts)
{
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addImage("white.png");
    GXParticleSystemQuad* system = steadySystem(4);
    system->setTexture(texture);
    system->update(0.1f);
    ASSERT_EQ(system->getParticleCount(), 4u);

    // Smaller: the buffers stay, the system restarts.
    system->setTotalParticles(2);
    EXPECT_EQ(system->getTotalParticles(), 2u);
    // The old particles end in this step, and 0.001 s is too short for a new one to be emitted.
    system->update(0.001f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 2u);

    // Larger than the pool: everything grows and the texture stays mapped.
    system->setTotalParticles(400);
    EXPECT_EQ(system->getTotalParticles(), 400u);
    system->update(1.0f);
    EXPECT_EQ(system->getParticleCount(), 400u);
    // The last quad exists only since the pool grew, so it shows that the new quads were given
    // texture coordinates too.
    EXPECT_FLOAT_EQ(system->getQuads()[399].br.texCoords.u, 1.0f);

    // Beyond what 16-bit indices reach: nothing changes.
    system->setTotalParticles(kGXParticleMaxTotal + 1);
    EXPECT_EQ(system->getTotalParticles(), 400u);
    EXPECT_EQ(system->getParticleCount(), 400u);
}

TEST_F(ParticleQuadTest, InitialisationRefusesCountsBeyondTheIndices)
{
    // Four vertices per quad and 16-bit indices allow at most 65536 / 4 = 16384 quads. The same
    // object is used throughout: a refused count must leave it fit for a later valid one.
    GXParticleSystemQuad* system = new GXParticleSystemQuad();
    EXPECT_FALSE(system->initWithTotalParticles(0));
    EXPECT_FALSE(system->initWithTotalParticles(kGXParticleMaxTotal + 1));
    EXPECT_TRUE(system->initWithTotalParticles(kGXParticleMaxTotal));
    system->release();
}

TEST_F(ParticleQuadTest, WithNothingAliveItDrawsNoElements)
{
    GXParticleSystemQuad* system = steadySystem(3);
    system->setTexture(GXTextureCache::sharedTextureCache()->addImage("white.png"));
    system->setEmissionRate(0);
    system->update(0.1f);
    EXPECT_EQ(system->getParticleIndex(), 0u);
    clear();
    // A running total, so the test compares the change and not the value. An empty system still
    // adds one draw.
    const unsigned long draws = g_uNumberOfDraws;
    system->visit();
    EXPECT_EQ(g_uNumberOfDraws, draws + 1);
    EXPECT_EQ(glGetError(), unsigned(GL_NO_ERROR));
    for (const RGBA& pixel : pixels())
        ASSERT_EQ(pixel, (RGBA{0, 0, 0, 0}));
}

TEST_F(ParticleQuadTest, ComingBackToTheForegroundRebuildsTheBuffers)
{
    GXParticleSystemQuad* system = steadySystem(1);
    system->setTexture(GXTextureCache::sharedTextureCache()->addImage("white.png"));
    system->setStartSize(8);
    system->setPosition(GXPoint(32, 32));
    // Sent by name through the shared centre, as on a real return to the foreground. The step
    // after it fills the quad that the rebuilt buffers have to draw.
    GXNotificationCenter::sharedNotificationCenter()->postNotification("event_come_to_foreground");
    system->update(0.01f);
    clear();
    system->visit();
    EXPECT_EQ(glGetError(), unsigned(GL_NO_ERROR));
    EXPECT_EQ(pixel(32, 32), (RGBA{255, 255, 255, 255}));
}

}  // namespace
