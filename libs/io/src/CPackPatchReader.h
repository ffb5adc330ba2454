#ifndef LIBS_IO_SRC_CPACKPATCHREADER_H
#define LIBS_IO_SRC_CPACKPATCHREADER_H

#include "libs/io/src/CPackResReader.h"

#include <vector>

// A pack reader over which further override packs can be laid: an entry of
// an override pack replaces the base entry of the same name or is added.
class CPackPatchReader : public CPackResReader {
public:
    static constexpr size_t kMaxOverridePacks = 32768;
    static constexpr int kMaxOverrideEntries = 65536;

    CPackPatchReader(const char* path, bool ignoreCase, bool ignorePaths);
    ~CPackPatchReader() override;

    using CPackResReader::openFile;
    IReadResFile* openFile(const char* name) override;
    virtual bool addPackPatchFile(const char* path, bool ignoreCase, bool ignorePaths);

private:
    std::vector<CPackResReader*> m_overrides;
};

#endif
