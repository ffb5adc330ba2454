#include "tests/gx/director/DirectorFixture.h"

#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXImage.h"
#include "gx/textures/GXTexture2D.h"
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

}  // namespace
