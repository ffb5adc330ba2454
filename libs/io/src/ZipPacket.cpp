#include "libs/io/src/ZipPacket.h"

#include "gx/platform/GXFileUtils.h"

std::string ResolvePackPath(const char* name)
{
    if (!name || !*name)
        return "";
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    files->purgeCachedEntries();
    const std::string path = files->fullPathForFilename(name);
    // The file utilities answer the name itself on a miss; that would open
    // a file relative to the working folder.
    return files->isAbsolutePath(path) && files->isFileExist(path) ? path : "";
}

CPackPatchReader* ConstructZipPacket(const char* name)
{
    return new CPackPatchReader(ResolvePackPath(name).c_str(), true, true);
}

void DestroyZipPacket(CPackPatchReader* reader)
{
    if (reader) {
        reader->drop();
    }
}
