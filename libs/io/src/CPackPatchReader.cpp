/*
 * Lays override packs over a base pack by redirecting entries in the merged index. Adding a pack
 * stores its number and entry index in the header offset field, and opening by name decodes that
 * field to choose the pack to read from.
 */
#include "libs/io/src/CPackPatchReader.h"

CPackPatchReader::CPackPatchReader(const char* path, bool ignoreCase, bool ignorePaths)
    : CPackResReader(path, ignoreCase, ignorePaths)
{
}

CPackPatchReader::~CPackPatchReader()
{
    for (CPackResReader* pack : m_overrides) {
        pack->drop();
    }
}

IReadResFile* CPackPatchReader::openFile(const char* name)
{
    int index = findFile(name);
    if (index < 0) {
        return nullptr;
    }
    const uint32_t reference = m_entries[static_cast<size_t>(index)].m_localHeaderOffset;
    if ((reference & SPackResFileEntry::kOverrideBit) == 0) {
        return CPackResReader::openFile(index);
    }
    const size_t pack = (reference & ~SPackResFileEntry::kOverrideBit) >> 16;
    if (pack >= m_overrides.size()) {
        return nullptr;
    }
    // The low 16 bits index the override pack's own sorted list, so that list must not change
    // after the pack was added.
    return m_overrides[pack]->openFile(static_cast<int>(reference & 0xFFFFu));
}

bool CPackPatchReader::addPackPatchFile(const char* path, bool ignoreCase, bool ignorePaths)
{
    // The pack number has 15 bits, between the override bit and the 16-bit entry index.
    if (m_overrides.size() >= kMaxOverridePacks) {
        return false;
    }
    IReadResFile* file = createReadFile(path);
    if (!file) {
        return false;
    }
    CPackResReader* pack = new CPackResReader(file, ignoreCase, ignorePaths);
    // The pack reader took its own reference, so the one from createReadFile is released.
    file->drop();
    if (pack->getFileCount() > kMaxOverrideEntries) {
        pack->drop();
        return false;
    }
    const uint32_t number = static_cast<uint32_t>(m_overrides.size());
    m_overrides.push_back(pack);

    std::vector<SPackResFileEntry> added;
    for (int n = 0; n < pack->getFileCount(); ++n) {
        SPackResFileEntry entry = *pack->getFileInfo(n);
        // Entry 5 of pack 2 becomes the override bit plus 0x20005. The copied name still points
        // into that pack's name pool, so the pack must live as long as this index.
        entry.m_localHeaderOffset = SPackResFileEntry::kOverrideBit | (number << 16) | static_cast<uint32_t>(n);
        int existing = findFile(entry.m_name);
        if (existing >= 0) {
            // Name and hash stay as they are, so the sort order holds. A pack added later takes
            // over from earlier ones.
            m_entries[static_cast<size_t>(existing)].m_localHeaderOffset = entry.m_localHeaderOffset;
        } else {
            // Held back until the loop ends, because appending now would break the hash order
            // findFile searches by.
            added.push_back(entry);
        }
    }
    if (!added.empty()) {
        m_entries.insert(m_entries.end(), added.begin(), added.end());
        sortEntries();
    }
    return true;
}
