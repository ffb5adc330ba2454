#ifndef EXTENSIONS_GXBREADER_GXNODELOADERLIBRARY_H
#define EXTENSIONS_GXBREADER_GXNODELOADERLIBRARY_H

#include "gx/cocoa/GXObject.h"

#include <map>
#include <string>

namespace gx {
namespace extension {

class GXNodeLoader;

// The node loaders by the class names of UI-file records.
class GXNodeLoaderLibrary : public GXObject {
public:
    GXNodeLoaderLibrary() = default;
    ~GXNodeLoaderLibrary() override;

    // A new autoreleased library with the default loaders: the one to take for each file read.
    static GXNodeLoaderLibrary* newDefaultGXNodeLoaderLibrary();
    // The process's library, with the default loaders; never released.
    static GXNodeLoaderLibrary* sharedGXNodeLoaderLibrary();

    void registerDefaultGXNodeLoaders();
    // Retains the loader; a name registered already keeps its first loader.
    void registerGXNodeLoader(const char* className, GXNodeLoader* loader);
    // Null for a name never registered.
    GXNodeLoader* getGXNodeLoader(const char* className) const;

private:
    std::map<std::string, GXNodeLoader*> m_loaders;  // retained
};

}  // namespace extension
}  // namespace gx

#endif
