/*
 * Keeps loaded textures in one dictionary and answers repeat requests from it. addImage resolves
 * the full path, tries the dictionary, then sends PVR and ETC names to addCompressedImage and
 * decodes the rest through GXImage; addUIImage joins in with an image that is already decoded. A
 * texture enters the dictionary only after its init succeeded, so a failed load leaves no entry
 * and is tried again at the next request. The dictionary holds its own reference to each texture,
 * and the remove methods give up that reference only.
 */
#include "gx/textures/GXTextureCache.h"

#include "gx/cocoa/GXDictionary.h"
#include "gx/platform/GXCommon.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/GXImage.h"
#include "gx/textures/GXTexture2D.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace gx {

namespace {

GXTextureCache* s_sharedTextureCache = nullptr;

std::string fullPathFor(const char* name)
{
    return GXFileUtils::sharedFileUtils()->fullPathForFilename(name);
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

GXTextureCache::GXTextureCache() : m_pTextures(new GXDictionary()) {}

GXTextureCache::~GXTextureCache()
{
    m_pTextures->release();
}

GXTextureCache* GXTextureCache::sharedTextureCache()
{
    if (!s_sharedTextureCache)
        s_sharedTextureCache = new GXTextureCache();
    return s_sharedTextureCache;
}

void GXTextureCache::purgeSharedTextureCache()
{
    // The pointer is cleared after the release so that a later sharedTextureCache builds a new,
    // empty cache instead of returning the old one.
    if (s_sharedTextureCache)
        s_sharedTextureCache->release();
    s_sharedTextureCache = nullptr;
}

GXTexture2D* GXTextureCache::addImage(const char* fileName)
{
    if (!fileName)
        return nullptr;
    const std::string fullPath = fullPathFor(fileName);
    if (fullPath.empty())
        return nullptr;
    if (GXTexture2D* cached = static_cast<GXTexture2D*>(m_pTextures->objectForKey(fullPath)))
        return cached;

    // Only this copy is lowered for the extension tests; the key and the file access keep the case
    // of the path. The lambda takes unsigned char because tolower is undefined for negative
    // values.
    std::string lowerCase = fullPath;
    std::transform(lowerCase.begin(), lowerCase.end(), lowerCase.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The test finds the text anywhere in the path, so "a.pvr.ccz" and "a.pvr.gz" reach the PVR
    // reader too.
    if (contains(lowerCase, ".pvr"))
        return addPVRImage(fullPath.c_str());
    if (contains(lowerCase, ".pkm"))
        return addETCImage(fullPath.c_str());

    // A name with no listed extension is still tried, with the format left as unknown.
    GXImage::EImageFormat format = GXImage::kFmtUnKnown;
    if (contains(lowerCase, ".png"))
        format = GXImage::kFmtPng;
    else if (contains(lowerCase, ".jpg") || contains(lowerCase, ".jpeg"))
        format = GXImage::kFmtJpg;
    else if (contains(lowerCase, ".tif") || contains(lowerCase, ".tiff"))
        format = GXImage::kFmtTiff;
    else if (contains(lowerCase, ".webp"))
        format = GXImage::kFmtWebp;

    GXImage* image = new GXImage();
    GXTexture2D* texture = nullptr;
    if (image->initWithImageFile(fullPath.c_str(), format)) {
        texture = new GXTexture2D();
        if (texture->initWithImage(image)) {
            // The dictionary must take its reference before the creator's one is released, or the
            // release would destroy the texture. The returned pointer is then kept alive by the
            // cache alone.
            m_pTextures->setObject(texture, fullPath);
            texture->release();
        } else {
            GXLog("Couldn't create texture for file:%s in GXTextureCache", fileName);
            texture->release();
            texture = nullptr;
        }
    }
    image->release();
    return texture;
}

GXTexture2D* GXTextureCache::addPVRImage(const char* path)
{
    return addCompressedImage(path, &GXTexture2D::initWithPVRFile);
}

GXTexture2D* GXTextureCache::addETCImage(const char* path)
{
    return addCompressedImage(path, &GXTexture2D::initWithETCFile);
}

GXTexture2D* GXTextureCache::addCompressedImage(const char* path, bool (GXTexture2D::*init)(const char*))
{
    if (!path)
        return nullptr;
    // The key is the path as given, while the file is opened by its full path. From addImage both
    // are the same; after a direct addPVRImage with a short name, textureForKey, which resolves
    // its key, looks under a different string.
    const std::string key = path;
    if (GXTexture2D* cached = static_cast<GXTexture2D*>(m_pTextures->objectForKey(key)))
        return cached;
    GXTexture2D* texture = new GXTexture2D();
    if (!(texture->*init)(fullPathFor(path).c_str())) {
        texture->release();
        return nullptr;
    }
    m_pTextures->setObject(texture, key);
    // The creator's reference lasts until the pool drains. Until then the count is above one, and
    // removeUnusedTextures passes the texture over.
    texture->autorelease();
    return texture;
}

GXTexture2D* GXTextureCache::addUIImage(GXImage* image, const char* key)
{
    std::string fullPath;
    if (key) {
        fullPath = fullPathFor(key);
        if (GXTexture2D* cached = static_cast<GXTexture2D*>(m_pTextures->objectForKey(fullPath)))
            return cached;
    }
    GXTexture2D* texture = new GXTexture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    if (key) {
        m_pTextures->setObject(texture, fullPath);
        texture->autorelease();
    }
    return texture;
}

// Looks up only and never loads; null for a null or unknown key.
GXTexture2D* GXTextureCache::textureForKey(const char* key)
{
    return key ? static_cast<GXTexture2D*>(m_pTextures->objectForKey(fullPathFor(key))) : nullptr;
}

void GXTextureCache::removeTexture(GXTexture2D* texture)
{
    if (!texture)
        return;
    // One texture can be stored under several keys, so all of them are removed.
    if (GXArray* keys = m_pTextures->allKeysForObject(texture))
        m_pTextures->removeObjectsForKeys(keys);
}

void GXTextureCache::removeTextureForKey(const char* textureKeyName)
{
    if (textureKeyName)
        m_pTextures->removeObjectForKey(fullPathFor(textureKeyName));
}

void GXTextureCache::removeUnusedTextures()
{
    if (m_pTextures->count() == 0)
        return;
    // Collect first: removing while walking would invalidate the walk.
    std::vector<std::string> unused;
    for (const GXDictElement& element : *m_pTextures) {
        // A count of one is the dictionary's own reference, so nobody else has retained the
        // texture.
        if (element.getObject()->retainCount() == 1)
            unused.emplace_back(element.getStrKey());
    }
    for (const std::string& key : unused)
        m_pTextures->removeObjectForKey(key);
}

void GXTextureCache::removeAllTextures()
{
    m_pTextures->removeAllObjects();
}

}  // namespace gx
