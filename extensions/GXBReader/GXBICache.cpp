#include "extensions/GXBReader/GXBICache.h"

#include "extensions/GXBReader/GXData.h"

GXBICache::~GXBICache()
{
    for (auto& entry : m_entries) {
        if (entry.second) {
            entry.second->release();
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
    return m_entries[name ? name : ""];
}

void GXBICache::AddData(const char* name, gx::extension::GXData* data)
{
    gx::extension::GXData*& entry = m_entries[name ? name : ""];
    if (entry || !data) {
        return;
    }
    data->retain();
    entry = data;
}
