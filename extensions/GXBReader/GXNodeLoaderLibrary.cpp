#include "extensions/GXBReader/GXNodeLoaderLibrary.h"

#include "extensions/GXBReader/GXBFileLoader.h"
#include "extensions/GXBReader/GXNodeLoader.h"

namespace gx {
namespace extension {

GXNodeLoaderLibrary::~GXNodeLoaderLibrary()
{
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
    static GXNodeLoaderLibrary* shared = [] {
        GXNodeLoaderLibrary* library = new GXNodeLoaderLibrary();
        library->registerDefaultGXNodeLoaders();
        return library;
    }();
    return shared;
}

void GXNodeLoaderLibrary::registerDefaultGXNodeLoaders()
{
    registerGXNodeLoader("CCNode", GXNodeLoader::create());
    registerGXNodeLoader("CCBFile", GXBFileLoader::create());
}

void GXNodeLoaderLibrary::registerGXNodeLoader(const char* className, GXNodeLoader* loader)
{
    if (!className || !loader) {
        return;
    }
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
