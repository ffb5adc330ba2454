/*
 * Holds the process-wide pointer to the open table pack, which DatabaseMgr sets, swaps during
 * loads and clears; the getter returns its current value.
 */
#include "libs/gamedata/src/TableZipArchive.h"

CPackPatchReader* s_tableZipReader = nullptr;

CPackPatchReader* GetTableZipArchieve()
{
    return s_tableZipReader;
}
