/*
 * Checks which key a loaded texture is stored under, who holds references to it, and what remains
 * after a failed load. Tests write small files with put(), load them through the shared cache, and
 * compare pointers to tell a cached entry from a second copy. Reference counts and glIsTexture
 * show whether an object and its GL texture are still alive. Several tests replace shared
 * singletons, so later steps fetch them again instead of keeping a pointer.
 */
#include "gx/textures/GXTextureCache.h"

#include "gx/GXConfiguration.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXImage.h"
#include "gx/textures/GXTexture2D.h"
#include "tests/gx/platform/files/ImageWriters.h"
#include "tests/gx/textures/TexturesTest.h"

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

using namespace gx;
using texturestest::fixture;

// Reads in binary mode so that no byte is translated. A file that cannot be opened yields an empty
// string.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class TextureCacheTest : public texturestest::TexturesTest {
protected:
    // Popping releases what was autoreleased so far; the push puts a new pool in place for the
    // objects that follow.
    static void drainPool()
    {
        GXPoolManager::sharedPoolManager()->pop();
        GXPoolManager::sharedPoolManager()->push();
    }

    // Asks for the singleton on every call, so it stays valid after a purge, when the next call
    // makes a new cache.
    GXTextureCache* cache() { return GXTextureCache::sharedTextureCache(); }

    // Opaque, with red and green rising by 40 per pixel. From 7 pixels on the value wraps (7 * 40
    // = 280 becomes 24), which does no harm since only sizes and identity are checked.
    std::string png(int width = 2, int height = 2)
    {
        const gxtest::Picture picture = gxtest::makePicture(width, height, [](int x, int y, uint8_t out[4]) {
            out[0] = static_cast<uint8_t>(x * 40);
            out[1] = static_cast<uint8_t>(y * 40);
            out[2] = 7;
            out[3] = 255;
        });
        return gxtest::encodePng(picture, gxtest::PngKind::Rgba8);
    }
};

TEST_F(TextureCacheTest, AFileIsLoadedOncePerFullPath)
{
    const std::string full = put("hero.png", png());
    GXTexture2D* first = cache()->addImage("hero.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache()->addImage("hero.png"), first);
    EXPECT_EQ(cache()->addImage(full.c_str()), first) << "the full path finds the same entry";
    EXPECT_EQ(cache()->textureForKey("hero.png"), first);
    EXPECT_EQ(cache()->textureForKey(full.c_str()), first);
    EXPECT_EQ(first->retainCount(), 1u) << "only the cache holds it";

    // Once loaded, the file is not read again: replacing it changes nothing.
    put("hero.png", "not an image any more");
    EXPECT_EQ(cache()->addImage("hero.png"), first);
}

TEST_F(TextureCacheTest, ImageKindsAreFoundIgnoringCase)
{
    const std::string full = put("LOUD.PNG", png(3, 1));
    GXTexture2D* loud = cache()->addImage("LOUD.PNG");
    ASSERT_NE(loud, nullptr);
    // The picture's own width of 3 is reported, not one rounded up to a power of two.
    EXPECT_EQ(loud->getPixelsWide(), 3u);
    EXPECT_EQ(cache()->textureForKey(full.c_str()), loud) << "keyed by the full path in its own case";

    // No known extension: the decoder decides.
    put("plain_bytes", png(1, 1));
    EXPECT_NE(cache()->addImage("plain_bytes"), nullptr);

    // ".pvr" anywhere, also in a folder name, goes to the PVR reader.
    mkdir(bundle().file("sheets.pvr.d").c_str(), 0755);
    put("sheets.pvr.d/atlas", fileBytes(fixture("v2_rgb565.pvr")));
    GXTexture2D* pvr = cache()->addImage("sheets.pvr.d/atlas");
    ASSERT_NE(pvr, nullptr);
    // The file name itself has no extension, so the RGB565 format shows that the folder name sent
    // it to the PVR reader.
    EXPECT_EQ(pvr->getPixelFormat(), kGXTexture2DPixelFormat_RGB565);

    put("etc.pkm", png(1, 1));
    EXPECT_EQ(cache()->addImage("etc.pkm"), nullptr) << "ETC files are refused even holding a PNG";
    EXPECT_EQ(cache()->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache()->addImage(""), nullptr);
    // Four bytes are too few for a header. The failed load must leave no entry under the key.
    put("broken.pvr", "PVR!");
    EXPECT_EQ(cache()->addImage("broken.pvr"), nullptr);
    EXPECT_EQ(cache()->textureForKey("broken.pvr"), nullptr);
}

TEST_F(TextureCacheTest, PvrEntriesAreKeyedByThePathAsGiven)
{
    put("hero.pvr", fileBytes(fixture("v2_rgba8888.pvr")));
    GXTexture2D* relative = cache()->addPVRImage("hero.pvr");
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(cache()->addPVRImage("hero.pvr"), relative);
    // textureForKey looks up the full path, while addPVRImage stored the text "hero.pvr". addImage
    // therefore misses that entry too and loads a second texture under the full path.
    EXPECT_EQ(cache()->textureForKey("hero.pvr"), nullptr) << "a relative PVR key is not a full path";
    GXTexture2D* byAddImage = cache()->addImage("hero.pvr");
    ASSERT_NE(byAddImage, nullptr);
    EXPECT_NE(byAddImage, relative);
    EXPECT_EQ(cache()->textureForKey("hero.pvr"), byAddImage);
    EXPECT_EQ(cache()->addETCImage("hero.pkm"), nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesDeletesOnlyTheUnused)
{
    put("used.png", png());
    put("unused.png", png());
    GXTexture2D* used = cache()->addImage("used.png");
    GXTexture2D* unused = cache()->addImage("unused.png");
    ASSERT_NE(used, nullptr);
    ASSERT_NE(unused, nullptr);
    // Raises the count to 2. The cache treats a texture as unused when its own reference is the
    // only one.
    used->retain();  // a sprite holds it
    // Taken now, because the texture object is gone after the removal and can no longer be asked.
    const GLuint unusedName = unused->getName();
    EXPECT_TRUE(glIsTexture(unusedName));

    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->textureForKey("used.png"), used);
    EXPECT_EQ(cache()->textureForKey("unused.png"), nullptr);
    EXPECT_FALSE(glIsTexture(unusedName)) << "the unused texture's GL texture is deleted";
    EXPECT_TRUE(glIsTexture(used->getName()));

    // Removed while still used: the user keeps a working texture, a later
    // load makes a second copy.
    cache()->removeTexture(used);
    EXPECT_EQ(cache()->textureForKey("used.png"), nullptr);
    EXPECT_TRUE(glIsTexture(used->getName()));
    GXTexture2D* second = cache()->addImage("used.png");
    // The comparison is sound because the first texture is still retained, so its address cannot
    // have been reused for the second.
    EXPECT_NE(second, used);
    used->release();

    cache()->removeTextureForKey("used.png");
    EXPECT_EQ(cache()->textureForKey("used.png"), nullptr);
    cache()->removeTexture(nullptr);
    cache()->removeTextureForKey(nullptr);
    cache()->removeUnusedTextures();  // empty: nothing happens
}

TEST_F(TextureCacheTest, AnImageTooLargeForATextureLeavesNothing)
{
    // A configuration that has not gathered the GL facts allows no texture,
    // while images still decode up to their own limit.
    put("wide.png", png(9, 2));
    GXConfiguration::purgeConfiguration();
    GXConfiguration::sharedConfiguration();
    // Makes the cache and empties the pool before counting, so that neither changes the number of
    // live objects during the check.
    cache();
    drainPool();
    const long live = GXObject::liveObjectCount();
    EXPECT_EQ(cache()->addImage("wide.png"), nullptr);
    EXPECT_EQ(cache()->textureForKey("wide.png"), nullptr);
    // Autoreleased objects still count as live until the pool is drained.
    drainPool();
    EXPECT_EQ(GXObject::liveObjectCount(), live) << "no texture or image left over";

    // Restores the shared configuration, which this test and others running afterwards need to
    // load textures.
    GXConfiguration::sharedConfiguration()->gatherGPUInfo();
    EXPECT_NE(cache()->addImage("wide.png"), nullptr) << "nothing was cached, so a later load tries again";
}

TEST_F(TextureCacheTest, UIImagesWithAndWithoutAKey)
{
    GXImage* image = new GXImage();
    const std::string bytes = png(4, 4);
    // The init call takes a non-const pointer, hence the cast.
    ASSERT_TRUE(image->initWithImageData(const_cast<char*>(bytes.data()), static_cast<int>(bytes.size())));

    // Without a key nothing is cached: two calls give two textures, and the caller must release
    // each.
    GXTexture2D* loose1 = cache()->addUIImage(image, nullptr);
    GXTexture2D* loose2 = cache()->addUIImage(image, nullptr);
    ASSERT_NE(loose1, nullptr);
    EXPECT_NE(loose1, loose2);
    EXPECT_EQ(loose1->retainCount(), 1u) << "the caller owns the only reference";
    loose1->release();
    loose2->release();

    // With a key the cache owns the texture, so it is not released here, and a second call returns
    // the same one.
    GXTexture2D* keyed = cache()->addUIImage(image, "drawn");
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(cache()->addUIImage(image, "drawn"), keyed);
    EXPECT_EQ(cache()->textureForKey("drawn"), keyed);

    EXPECT_EQ(cache()->addUIImage(nullptr, "nothing"), nullptr);
    EXPECT_EQ(cache()->textureForKey("nothing"), nullptr) << "no texture made, none cached";
    image->release();
}

TEST_F(TextureCacheTest, PurgeReleasesEverythingNothingElseHolds)
{
    put("a.png", png());
    GXTexture2D* kept = cache()->addImage("a.png");
    ASSERT_NE(kept, nullptr);
    kept->retain();
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->textureForKey("a.png"), nullptr);
    EXPECT_TRUE(glIsTexture(kept->getName()));
    kept->release();
    // The cache is empty at this point; both calls must cope with having no entries.
    cache()->reloadAllTextures();
    cache()->dumpCachedTextureInfo();
    GXTextureCache::purgeSharedTextureCache();
    EXPECT_NE(cache(), nullptr) << "a new cache after a purge";
}

}  // namespace
