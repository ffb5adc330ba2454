#include "tests/gx/director/DirectorFixture.h"

#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/particle_nodes/GXParticleSystemQuad.h"
#include "gx/platform/GXImage.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/textures/GXTextureCache.h"

namespace {

using namespace gx;

using DirectorTextureTest = gxtest::DirectorTest;

// Low memory: the director drops the textures that only the cache holds.
TEST_F(DirectorTextureTest, PurgeCachedDataRemovesUnusedTextures)
{
    unsigned char pixels[4 * 4 * 4] = {};
    GXImage* image = new GXImage();
    ASSERT_TRUE(image->initWithImageData(pixels, sizeof(pixels), GXImage::kFmtRawData, 4, 4));
    GXTextureCache* cache = GXTextureCache::sharedTextureCache();
    GXTexture2D* used = cache->addUIImage(image, "used");
    ASSERT_NE(used, nullptr);
    ASSERT_NE(cache->addUIImage(image, "unused"), nullptr);
    image->release();
    used->retain();
    GXPoolManager::sharedPoolManager()->pop();  // the frame's autoreleases are gone

    m_director->purgeCachedData();
    EXPECT_EQ(cache->textureForKey("used"), used);
    EXPECT_EQ(cache->textureForKey("unused"), nullptr);

    used->release();
    GXTextureCache::purgeSharedTextureCache();
}

// An atlas or a particle system still in the autorelease pool when the
// director purges itself goes with the director's last pool, after the
// notification centre: it must not make a new one.
TEST_F(DirectorTextureTest, NodesStillPooledAtThePurgeBringNoNotificationCentreBack)
{
    unsigned char pixels[4 * 4 * 4] = {};
    GXImage* image = new GXImage();
    ASSERT_TRUE(image->initWithImageData(pixels, sizeof(pixels), GXImage::kFmtRawData, 4, 4));
    GXTexture2D* texture = GXTextureCache::sharedTextureCache()->addUIImage(image, "atlas");
    image->release();
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(GXTextureAtlas::createWithTexture(texture, 4), nullptr);
    ASSERT_NE(GXParticleSystemQuad::create(), nullptr);

    purgeDirector();
    EXPECT_EQ(GXNotificationCenter::currentNotificationCenter(), nullptr);
    EXPECT_EQ(GXObject::liveObjectCount(), m_liveObjects);
}

}  // namespace
