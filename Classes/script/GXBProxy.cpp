/*
 * Loads UI files for scripts and collects the sheets of each load in one set, so a sheet used by
 * several files is listed once. The destructor works from that set, and only if the release flag
 * was raised beforehand.
 */
#include "Classes/script/GXBProxy.h"

#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/scene/sublayer/UIFileSupport.h"

namespace {

bool isProxyResident(const std::string& sheet)
{
    return sheet == "com_res/Resident.plist" || sheet == "com_res/small_icon_frame.plist" ||
           sheet == "ccbResources/vip_res.plist";
}

}  // namespace

GXBProxy* GXBProxy::create()
{
    GXBProxy* proxy = new GXBProxy();
    if (!proxy->init()) {
        delete proxy;
        return nullptr;
    }
    proxy->autorelease();
    return proxy;
}

GXBProxy::~GXBProxy()
{
    if (!m_releaseFlag)
        return;
    uifile::RemoveFrames(m_sheets, isProxyResident);
    if (UserPlistCache* icons = UserPlistCache::s_instance)
        icons->RemoveAllPlist();
    // Textures come last: the frames removed above hold references that would keep their textures
    // in use.
    uifile::FreeUnusedTextures();
}

gx::GXNode* GXBProxy::readNodeGraphFromFile(const char* path)
{
    uifile::Read read = uifile::ReadFile(path, this, nullptr, nullptr, uifile::WindowSize());
    m_sheets.insert(read.sheets.begin(), read.sheets.end());
    return read.root;
}
