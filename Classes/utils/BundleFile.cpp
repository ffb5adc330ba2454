/*
 * Resolves the name through the engine's search paths, reads the file in binary mode and copies
 * its bytes, embedded zeros included, into a string.
 */
#include "Classes/utils/BundleFile.h"

#include "gx/platform/GXFileUtils.h"

std::string ReadBundleFile(const char* name)
{
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(name);
    unsigned long size = 0;
    unsigned char* bytes = files->getFileData(path.c_str(), "rb", &size);
    if (!bytes)
        return std::string();
    std::string text(reinterpret_cast<const char*>(bytes), size);
    delete[] bytes;
    return text;
}
