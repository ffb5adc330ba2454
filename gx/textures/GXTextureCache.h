#ifndef GX_TEXTURES_GXTEXTURECACHE_H
#define GX_TEXTURES_GXTEXTURECACHE_H

#include "gx/cocoa/GXObject.h"

namespace gx {

class GXDictionary;
class GXImage;
class GXTexture2D;

// The process-wide store of textures by the full path of their file, so that
// each file is decoded and uploaded once. Loads synchronously; main thread only.
class GXTextureCache : public GXObject {
public:
    GXTextureCache();
    ~GXTextureCache() override;

    static GXTextureCache* sharedTextureCache();
    // Releases the cache and every texture nothing else holds.
    static void purgeSharedTextureCache();

    // The cached texture of the file, else loaded and cached. Not retained
    // for the caller; null when the file cannot be read or decoded, or the
    // image is too large for a texture.
    GXTexture2D* addImage(const char* fileName);
    // Keyed by the path as given.
    GXTexture2D* addPVRImage(const char* path);
    // ETC files are not supported: always null.
    GXTexture2D* addETCImage(const char* path);
    // With a key: cached under the key's full path. Without one: not cached
    // and not autoreleased, the caller owns its one reference. Null when no
    // texture can be made from the image.
    GXTexture2D* addUIImage(GXImage* image, const char* key);

    GXTexture2D* textureForKey(const char* key);
    void removeTexture(GXTexture2D* texture);
    void removeTextureForKey(const char* textureKeyName);
    // Removes every texture that only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();
    void reloadAllTextures() {}
    // Writes nothing on this platform.
    void dumpCachedTextureInfo() {}

private:
    // PVR and ETC files: cached under the name as given, not the full path.
    GXTexture2D* addCompressedImage(const char* path, bool (GXTexture2D::*init)(const char*));

    GXDictionary* m_pTextures;
};

}  // namespace gx

#endif
