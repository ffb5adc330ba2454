/*
 * Ties a UI file to the view that shows it. While ReadUIFile runs, the reader hands named nodes to
 * onAssignGXBMemberVariable, which fills the map that getNode searches. The file's sheets are
 * recorded after a successful read, and the destructor gives them back.
 */
#include "Classes/scene/sublayer/ISubView.h"

#include "Classes/gameobj/UserPlistCache.h"
#include "gx/GXDirector.h"

#include <cstdio>

ISubView::~ISubView()
{
    // Frames go before textures, because a texture still held by a cached frame does not count as
    // unused.
    uifile::RemoveFrames(m_plists, uifile::IsViewResident);
    if (UserPlistCache* icons = UserPlistCache::s_instance)
        icons->RemoveAllPlist();
    uifile::FreeUnusedTextures();
}

gx::GXNode* ISubView::getNode(const char* name)
{
    // Looking up an absent name stores a null entry for it, so this call can change the map. A
    // null name is looked up as the empty one.
    return m_nodes[name ? name : ""];
}

void ISubView::AddPlist(std::set<std::string>& names)
{
    m_plists.insert(names.begin(), names.end());
}

void ISubView::setLabelText(gx::GXNode* node, int value)
{
    // The longest int, "-2147483648", needs 12 bytes with its end mark.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    setLabelText(node, text);
}

void ISubView::setLabelText(gx::GXNode* node, const char* text)
{
    uifile::SetText(node, text, false);
}

void ISubView::onMenuCallBack(CUIMessger*) {}

bool ISubView::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}

gx::extension::SEL_GXControlHandler ISubView::onResolveGXBGXControlSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

uifile::Read ISubView::ReadUIFile(const char* path, const gx::GXSize& parentSize, bool centre)
{
    uifile::Read read = uifile::ReadFile(path, this, this, this, parentSize);
    if (!read.root)
        return read;
    if (centre)
        uifile::AddCentred(read, this);
    else
        addChild(read.root);
    AddPlist(read.sheets);
    return read;
}
