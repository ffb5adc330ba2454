/*
 * Keeps one retained GXData per file name, along with its read count and check result. A read goes
 * through GetData, on a miss AddData, and after a passed check MarkChecked. A null name counts as
 * the empty one.
 */
#include "extensions/GXBReader/GXBICache.h"

#include "extensions/GXBReader/GXData.h"

#include <utility>

GXBICache::~GXBICache()
{
    for (auto& entry : m_entries) {
        if (entry.second.data) {
            entry.second.data->release();
        }
    }
}

GXBICache* GXBICache::Instance()
{
    static GXBICache* instance = new GXBICache();
    return instance;
}

gx::extension::GXData* GXBICache::GetData(const char* name)
{
    // The lookup inserts a missing name, so that misses are counted too.
    Entry& entry = m_entries[name ? name : ""];
    ++entry.reads;
    return entry.data;
}

int GXBICache::GetReadCount(const char* name) const
{
    const auto found = m_entries.find(name ? name : "");
    return found != m_entries.end() ? found->second.reads : 0;
}

void GXBICache::AddData(const char* name, gx::extension::GXData* data)
{
    Entry& entry = m_entries[name ? name : ""];
    // Returning before the retain leaves the reference count of unused data unchanged.
    if (entry.data || !data) {
        return;
    }
    data->retain();
    entry.data = data;
}

bool GXBICache::IsChecked(const char* name, std::vector<std::string>* nests) const
{
    const auto found = m_entries.find(name ? name : "");
    if (found == m_entries.end() || !found->second.checked) {
        return false;
    }
    if (nests) {
        *nests = found->second.nests;
    }
    return true;
}

void GXBICache::MarkChecked(const char* name, std::vector<std::string> nests)
{
    // Uses find, so marking an unknown name creates no entry.
    const auto found = m_entries.find(name ? name : "");
    if (found != m_entries.end() && found->second.data) {
        found->second.checked = true;
        found->second.nests = std::move(nests);
    }
}
