/*
 * Maps the class names found in UI-file records to the loaders that build those nodes.
 * Registration fills a single map and takes a reference on each loader stored there, lookup hands
 * back a borrowed pointer, and the destructor gives the references up. A library is either fresh
 * and autoreleased or the one instance shared by the process, and both start with the same default
 * set.
 */
#include "extensions/GXBReader/GXNodeLoaderLibrary.h"

#include "extensions/GXBReader/GXBFileLoader.h"
#include "extensions/GXBReader/GXControlButtonLoader.h"
#include "extensions/GXBReader/GXLabelBMFontLoader.h"
#include "extensions/GXBReader/GXLabelTTFLoader.h"
#include "extensions/GXBReader/GXLayerColorLoader.h"
#include "extensions/GXBReader/GXLayerGradientLoader.h"
#include "extensions/GXBReader/GXLayerLoader.h"
#include "extensions/GXBReader/GXMenuItemImageLoader.h"
#include "extensions/GXBReader/GXMenuLoader.h"
#include "extensions/GXBReader/GXNodeLoader.h"
#include "extensions/GXBReader/GXParticleSystemQuadLoader.h"
#include "extensions/GXBReader/GXScale9SpriteLoader.h"
#include "extensions/GXBReader/GXScrollViewLoader.h"
#include "extensions/GXBReader/GXSpriteLoader.h"

namespace gx {
namespace extension {

GXNodeLoaderLibrary::~GXNodeLoaderLibrary()
{
    // Balances the retain made at registration: one release per entry, as a refused duplicate was
    // never retained.
    for (auto& entry : m_loaders) {
        entry.second->release();
    }
}

GXNodeLoaderLibrary* GXNodeLoaderLibrary::newDefaultGXNodeLoaderLibrary()
{
    GXNodeLoaderLibrary* library = new GXNodeLoaderLibrary();
    library->registerDefaultGXNodeLoaders();
    library->autorelease();
    return library;
}

GXNodeLoaderLibrary* GXNodeLoaderLibrary::sharedGXNodeLoaderLibrary()
{
    // The initialiser runs once, on the first call. The reference from new is kept and not
    // autoreleased, so the instance outlives every pool drain.
    static GXNodeLoaderLibrary* shared = [] {
        GXNodeLoaderLibrary* library = new GXNodeLoaderLibrary();
        library->registerDefaultGXNodeLoaders();
        return library;
    }();
    return shared;
}

void GXNodeLoaderLibrary::registerDefaultGXNodeLoaders()
{
    // Names already in the map keep their loaders, so a custom loader registered before this call
    // wins over the default.
    registerGXNodeLoader("CCNode", GXNodeLoader::create());
    registerGXNodeLoader("CCLayer", GXLayerLoader::create());
    registerGXNodeLoader("CCLayerColor", GXLayerColorLoader::create());
    registerGXNodeLoader("CCLayerGradient", GXLayerGradientLoader::create());
    registerGXNodeLoader("CCSprite", GXSpriteLoader::create());
    registerGXNodeLoader("CCLabelBMFont", GXLabelBMFontLoader::create());
    registerGXNodeLoader("CCLabelTTF", GXLabelTTFLoader::create());
    registerGXNodeLoader("CCScale9Sprite", GXScale9SpriteLoader::create());
    registerGXNodeLoader("CCScrollView", GXScrollViewLoader::create());
    registerGXNodeLoader("CCBFile", GXBFileLoader::create());
    registerGXNodeLoader("CCMenu", GXMenuLoader::create());
    registerGXNodeLoader("CCMenuItemImage", GXMenuItemImageLoader::create());
    registerGXNodeLoader("CCControlButton", GXControlButtonLoader::create());
    registerGXNodeLoader("CCParticleSystemQuad", GXParticleSystemQuadLoader::create());
}

void GXNodeLoaderLibrary::registerGXNodeLoader(const char* className, GXNodeLoader* loader)
{
    if (!className || !loader) {
        return;
    }
    // emplace never overwrites. A second "CCSprite" leaves inserted.second false and its loader
    // unretained, which keeps the destructor's releases matched.
    auto inserted = m_loaders.emplace(className, loader);
    if (inserted.second) {
        loader->retain();
    }
}

GXNodeLoader* GXNodeLoaderLibrary::getGXNodeLoader(const char* className) const
{
    if (!className) {
        return nullptr;
    }
    auto found = m_loaders.find(className);
    return found == m_loaders.end() ? nullptr : found->second;
}

}  // namespace extension
}  // namespace gx
