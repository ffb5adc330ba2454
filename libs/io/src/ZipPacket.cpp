#include "libs/io/src/ZipPacket.h"

std::string ResolvePackPath(const char* name)
{
    return name ? name : "";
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
