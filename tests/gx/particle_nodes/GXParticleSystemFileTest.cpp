// Particle files: every key to its field in both emitter modes, the
// refusals, and where the texture comes from.
#include "gx/cocoa/GXDictionary.h"
#include "gx/particle_nodes/GXParticleSystem.h"
#include "gx/particle_nodes/GXParticleSystemQuad.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/particle_nodes/ParticleTest.h"

#include <GLES2/gl2.h>

#include <string>

namespace {

using namespace gx;

// Loads particle files from the test bundle and compares the resulting systems with the values
// expected from them. Emitter settings are checked first, for gravity and radius mode, then the
// files that create() must refuse, then the texture. A texture may be named by the file or
// embedded in it, and the shared texture cache shows under which key it was kept. A bad emitter or
// bad embedded data makes create() return null, whereas a named texture that cannot be found
// leaves a system without one.
class ParticleFileTest : public particlestest::ParticleTest {};

// One getter's result beside its expected value. Whole numbers are converted to float so that one
// table can hold every kind of field.
struct Field {
    const char* name;
    float actual;
    float expected;
};

// Takes a pointer range because the tables differ in length. The checks do not stop at a mismatch,
// so one run names each wrong field.
void expectFields(const Field* begin, const Field* end)
{
    for (const Field* field = begin; field != end; ++field)
        EXPECT_FLOAT_EQ(field->actual, field->expected) << field->name;
}

TEST_F(ParticleFileTest, GravityFileSetsEveryField)
{
    GXParticleSystemQuad* s = GXParticleSystemQuad::create("gravity.plist");
    ASSERT_NE(s, nullptr);
    // The values set by the file differ from one another, so a key stored in the wrong field shows
    // up. The node gets the place 17, 18 while the source stays at 0, 0. The emission rate is
    // derived: 40 particles / 4 s of life = 10.
    const Field fields[] = {
        {"total particles", float(s->getTotalParticles()), 40},
        {"angle", s->getAngle(), 10},
        {"angle variance", s->getAngleVar(), 11},
        {"duration", s->getDuration(), 12},
        {"start red", s->getStartColor().r, 0.11f},
        {"start green", s->getStartColor().g, 0.12f},
        {"start blue", s->getStartColor().b, 0.13f},
        {"start alpha", s->getStartColor().a, 0.14f},
        {"start red variance", s->getStartColorVar().r, 0.21f},
        {"start green variance", s->getStartColorVar().g, 0.22f},
        {"start blue variance", s->getStartColorVar().b, 0.23f},
        {"start alpha variance", s->getStartColorVar().a, 0.24f},
        {"end red", s->getEndColor().r, 0.31f},
        {"end green", s->getEndColor().g, 0.32f},
        {"end blue", s->getEndColor().b, 0.33f},
        {"end alpha", s->getEndColor().a, 0.34f},
        {"end red variance", s->getEndColorVar().r, 0.41f},
        {"end green variance", s->getEndColorVar().g, 0.42f},
        {"end blue variance", s->getEndColorVar().b, 0.43f},
        {"end alpha variance", s->getEndColorVar().a, 0.44f},
        {"start size", s->getStartSize(), 13},
        {"start size variance", s->getStartSizeVar(), 14},
        {"end size", s->getEndSize(), 15},
        {"end size variance", s->getEndSizeVar(), 16},
        {"node x", s->getPosition().x, 17},
        {"node y", s->getPosition().y, 18},
        {"source x", s->getSourcePosition().x, 0},
        {"source y", s->getSourcePosition().y, 0},
        {"position variance x", s->getPosVar().x, 19},
        {"position variance y", s->getPosVar().y, 20},
        {"start spin", s->getStartSpin(), 21},
        {"start spin variance", s->getStartSpinVar(), 22},
        {"end spin", s->getEndSpin(), 23},
        {"end spin variance", s->getEndSpinVar(), 24},
        {"gravity x", s->getGravity().x, 25},
        {"gravity y", s->getGravity().y, 26},
        {"speed", s->getSpeed(), 27},
        {"speed variance", s->getSpeedVar(), 28},
        {"radial acceleration", s->getRadialAccel(), 29},
        {"radial acceleration variance", s->getRadialAccelVar(), 30},
        {"tangential acceleration", s->getTangentialAccel(), 31},
        {"tangential acceleration variance", s->getTangentialAccelVar(), 32},
        {"start radius (not read in gravity mode)", s->getStartRadius(), 0},
        {"life", s->getLife(), 4},
        {"life variance", s->getLifeVar(), 0.5f},
        {"emission rate: particles / life", s->getEmissionRate(), 10},
    };
    expectFields(std::begin(fields), std::end(fields));
    EXPECT_EQ(s->getEmitterMode(), kGXParticleModeGravity);
    EXPECT_TRUE(s->getRotationIsDir());
    // A blend function of the file's own is kept when the texture comes.
    EXPECT_EQ(s->getBlendFunc().src, unsigned(GL_SRC_ALPHA));
    EXPECT_EQ(s->getBlendFunc().dst, unsigned(GL_ONE));
    // The flag stays off together with the file's own blend function; colours are then not
    // multiplied by their alpha.
    EXPECT_FALSE(s->getOpacityModifyRGB());
    ASSERT_NE(s->getTexture(), nullptr);
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 8u);
    // The system keeps the full path, although create() was given only the file's name.
    EXPECT_EQ(s->getPlistFile(), bundle() + "gravity.plist");
    EXPECT_TRUE(s->isActive());
}

TEST_F(ParticleFileTest, RadiusFileSetsTheRadiusFields)
{
    GXParticleSystemQuad* s = GXParticleSystemQuad::create("radius.plist");
    ASSERT_NE(s, nullptr);
    // Fields of the other mode keep 0, as speed does here and the start radius did in the gravity
    // file. The end radius variance is 0 in this mode too, so a file cannot vary the end radius.
    const Field fields[] = {
        {"start radius", s->getStartRadius(), 41},
        {"start radius variance", s->getStartRadiusVar(), 42},
        {"end radius", s->getEndRadius(), 43},
        {"end radius variance (always 0)", s->getEndRadiusVar(), 0},
        {"rotate per second", s->getRotatePerSecond(), 45},
        {"rotate per second variance", s->getRotatePerSecondVar(), 46},
        {"speed (not read in radius mode)", s->getSpeed(), 0},
        {"emission rate", s->getEmissionRate(), 10},
    };
    expectFields(std::begin(fields), std::end(fields));
    EXPECT_EQ(s->getEmitterMode(), kGXParticleModeRadius);
    // A system without a texture is still a valid result of create().
    EXPECT_EQ(s->getTexture(), nullptr);
}

TEST_F(ParticleFileTest, NumbersAreReadFromTheStartOfTheirText)
{
    GXParticleSystemQuad* s = GXParticleSystemQuad::create("texts.plist");
    // Odd number texts do not make create() fail, unlike the broken files in the next test.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTotalParticles(), 12u);
    EXPECT_FLOAT_EQ(s->getAngle(), 1.5f);
    EXPECT_FLOAT_EQ(s->getSpeed(), 0);
    EXPECT_FALSE(s->getRotationIsDir());
}

TEST_F(ParticleFileTest, BadFilesAreRefused)
{
    const char* const files[] = {
        "broken/truncated_stream.plist",   "broken/bad_base64.plist",         "broken/not_an_image.plist",
        "broken/emitter_type_2.plist",     "broken/no_particles.plist",       "broken/negative_particles.plist",
        "broken/too_many_particles.plist", "broken/huge_particles.plist",     "missing.plist",
    };
    // The caches made on first use are not the refused systems'.
    GXParticleSystemQuad::create(files[0]);
    // Objects waiting in the pool would still be counted, so it is emptied before the baseline is
    // taken and again before the comparison.
    drainPool();
    const long before = GXObject::liveObjectCount();
    for (const char* file : files) {
        // Each file goes through both classes, so nine files make eighteen refusals, and none of
        // them may leave an object behind.
        EXPECT_EQ(GXParticleSystemQuad::create(file), nullptr) << file;
        EXPECT_EQ(GXParticleSystem::create(file), nullptr) << file;
    }
    drainPool();
    EXPECT_EQ(GXObject::liveObjectCount(), before) << "a refused system was kept";
    // The limit itself is allowed: a file asking for exactly kGXParticleMaxTotal particles loads.
    GXParticleSystemQuad* largest = GXParticleSystemQuad::create("largest.plist");
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->getTotalParticles(), kGXParticleMaxTotal);
}

TEST_F(ParticleFileTest, TheTextureNameIsResolvedInTheFilesFolder)
{
    // The width tells which image was loaded: 2 for fx/spark.png, 8 for fire.png and 6 for the
    // embedded ones. The embedded images in the last two cases are cached under a name as well.
    struct Case {
        const char* file;
        unsigned int textureWidth;  // 0: no texture
        const char* cachedUnder;
    } const cases[] = {
        {"fx/named.plist", 2, "fx/spark.png"},
        // The file's folder (none) differs from the name's: img/ is dropped.
        {"dropped_folder.plist", 8, "fire.png"},
        {"fx/same_folder.plist", 2, "fx/spark.png"},
        {"absent_texture.plist", 0, nullptr},
        {"embedded_gzip.plist", 6, "embedded_gzip.png"},
        {"embedded_zlib.plist", 6, "embedded_zlib.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GXParticleSystemQuad* s = GXParticleSystemQuad::create(c.file);
        ASSERT_NE(s, nullptr);
        if (c.textureWidth == 0) {
            EXPECT_EQ(s->getTexture(), nullptr);
            // Nothing further to compare: the system exists, but it has no texture whose width or
            // key could be checked.
            continue;
        }
        ASSERT_NE(s->getTexture(), nullptr);
        EXPECT_EQ(s->getTexture()->getPixelsWide(), c.textureWidth);
        // Compares pointers: the system must use the cached object itself, not a second texture
        // decoded from the same image.
        EXPECT_EQ(GXTextureCache::sharedTextureCache()->textureForKey(c.cachedUnder), s->getTexture());
    }
}

TEST_F(ParticleFileTest, AnUnnamedEmbeddedTextureIsNotCachedForEveryUnnamedOne)
{
    GXParticleSystemQuad* first = GXParticleSystemQuad::create("embedded_unnamed.plist");
    GXParticleSystemQuad* second = GXParticleSystemQuad::create("embedded_unnamed.plist");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 6u);
    // Loading the same file twice must give two textures. If unnamed images shared one cache key,
    // a system could receive the picture embedded in some other file.
    EXPECT_NE(first->getTexture(), second->getTexture());
    EXPECT_EQ(GXTextureCache::sharedTextureCache()->textureForKey(""), nullptr);
}

TEST_F(ParticleFileTest, WithoutAFolderTheNameIsTakenAsItIs)
{
    // One dictionary serves both systems, so the folder argument is the only difference between
    // them.
    GXDictionary* dictionary = GXDictionary::createWithContentsOfFile("fx/named.plist");
    ASSERT_NE(dictionary, nullptr);
    GXParticleSystemQuad* resolved = new GXParticleSystemQuad();
    ASSERT_TRUE(resolved->initWithDictionary(dictionary, "fx/"));
    ASSERT_NE(resolved->getTexture(), nullptr);
    EXPECT_EQ(resolved->getTexture()->getPixelsWide(), 2u);

    // "spark.png" at the bundle's root does not exist.
    GXParticleSystemQuad* asItIs = new GXParticleSystemQuad();
    // A null folder is accepted. The missing texture does not make the initialisation fail, just
    // as with absent_texture.plist above.
    ASSERT_TRUE(asItIs->initWithDictionary(dictionary, nullptr));
    EXPECT_EQ(asItIs->getTexture(), nullptr);
    // Both systems were made with new, so the test holds a reference to each and has to give it
    // up.
    resolved->release();
    asItIs->release();
}

}  // namespace
