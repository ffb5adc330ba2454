#include "libs/io/src/ZipPacket.h"

#include "gx/platform/GXFileUtils.h"

std::string ResolvePackPath(const char* name)
{
    return name ? gx::GXFileUtils::sharedFileUtils()->fullPathForFilename(name) : "";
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
