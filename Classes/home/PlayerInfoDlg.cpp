#include "Classes/home/PlayerInfoDlg.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <cstring>

bool PlayerInfoDlg::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("dlg_ui/PlayerInfoDlg.ccbi", this, this, this, uifile::ScreenSize());
    if (uifile::AddCentred(read, this))
        AddPlist(read.sheets);
    for (const auto& node : m_nodes)
        addDelegate(dynamic_cast<gx::extension::GXControl*>(node.second));
    if (CPlayerDataMgr* player = Singleton<CPlayerDataMgr>::s_instance) {
        SetLabelText(GetNode("label_nick"), player->GetPlayerInfoData()->m_name.c_str());
        SetLabelText(GetNode("label_level"), player->GetPlayerInfoData()->m_level);
    }
    return true;
}

void PlayerInfoDlg::onClose(gx::GXObject*, unsigned int)
{
    if (getParent())
        removeFromParentAndCleanup(true);
}

gx::GXNode* PlayerInfoDlg::GetNode(const char* name) const
{
    return uifile::Find(m_nodes, name ? name : "");
}

gx::ObjectSelector PlayerInfoDlg::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char*)
{
    return nullptr;
}

gx::extension::SEL_GXControlHandler PlayerInfoDlg::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    if (name && (std::strcmp(name, "btnDialogClose") == 0 || std::strcmp(name, "btnClose") == 0))
        return static_cast<gx::extension::SEL_GXControlHandler>(&PlayerInfoDlg::onClose);
    return nullptr;
}

bool PlayerInfoDlg::onAssignGXBMemberVariable(gx::GXObject*, const char* name, gx::GXNode* node)
{
    uifile::KeepFirst(m_nodes, name, node);
    return true;
}
