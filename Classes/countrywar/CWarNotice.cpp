/*
 * Builds the bulletin dialog from a UI file and closes it when a button is pressed. While the file
 * is read, the reader calls back into this object to store named nodes and to look up button
 * handlers; init then finds the label and buttons among those nodes. Closing takes the dialog off
 * its parent.
 */
#include "Classes/countrywar/CWarNotice.h"

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <cstring>

bool CWarNotice::init()
{
    if (!CModalLayer::init())
        return false;
    // The read fills m_nodes through onAssignGXBMemberVariable, so the GetNode calls below must
    // come after it. Without a root the dialog stays empty, yet init still succeeds.
    uifile::Read read = uifile::ReadFile(kUIFile, this, this, this, uifile::ScreenSize());
    if (read.root) {
        const gx::GXSize window = uifile::WindowSize();
        read.root->setPosition(gx::GXPoint(window.width / 2, window.height / 2));
        addChild(read.root);
        AddPlist(read.sheets);
    }
    for (const char* button : {"btn_close", "btn_go"})
        addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode(button)));
    SetLabelText(GetNode("labelDescription"), m_content.c_str());
    return true;
}

gx::GXNode* CWarNotice::GetNode(const char* name) const
{
    // A null name is replaced first, since a std::string key cannot be built from a null pointer.
    const auto found = m_nodes.find(name ? name : "");
    return found == m_nodes.end() ? nullptr : found->second;
}

void CWarNotice::onBtnClose(gx::GXObject*, unsigned int)
{
    // Removal may free the dialog, so nothing may touch its members afterwards. Without a parent
    // the call does nothing.
    if (getParent())
        removeFromParentAndCleanup(true);
}

void CWarNotice::onBtnGoToWar(gx::GXObject* sender, unsigned int event)
{
    // The war screen opens through the hub's switch, which lands with the hub.
    onBtnClose(sender, event);
}

gx::ObjectSelector CWarNotice::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

gx::extension::SEL_GXControlHandler CWarNotice::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (!name)
        return nullptr;
    if (std::strcmp(name, "dialogClose") == 0)
        return static_cast<SEL_GXControlHandler>(&CWarNotice::onBtnClose);
    if (std::strcmp(name, "rightHandler") == 0)
        return static_cast<SEL_GXControlHandler>(&CWarNotice::onBtnGoToWar);
    return nullptr;
}

bool CWarNotice::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
