#ifndef LIBS_IO_SRC_ZIPPACKET_H
#define LIBS_IO_SRC_ZIPPACKET_H

#include "libs/io/src/CPackPatchReader.h"

#include <string>

// Resolves a resource name to the full path of the file that the search
// paths give for it, after a fresh look (the path cache is purged); an
// absolute name stands for itself. Empty when no such file exists.
std::string ResolvePackPath(const char* name);

// Opens the pack of that name, as the search paths find it. Never null: a
// pack that cannot be opened gives a reader with no entries.
CPackPatchReader* ConstructZipPacket(const char* name);

// Drops one reference of the reader (deleting it at zero). Null does nothing.
void DestroyZipPacket(CPackPatchReader* reader);

#endif
