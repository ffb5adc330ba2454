#ifndef LIBS_GAMEDATA_SRC_TABLEZIPARCHIVE_H
#define LIBS_GAMEDATA_SRC_TABLEZIPARCHIVE_H

class CPackPatchReader;

// The table pack that the table manager keeps open, or null while none is:
// table files are then read as loose files.
extern CPackPatchReader* s_tableZipReader;

CPackPatchReader* GetTableZipArchieve();

#endif
