/*
 * Shows a text notice whose two buttons either close it or take the player to the country-war
 * screen. The layout refers to its handlers as dialogClose and rightHandler; the resolver maps
 * these to the two button methods, both of which remove the dialog.
 */
#include "Classes/scene/dlg/CWarNotice.h"

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <cstring>

bool CWarNotice::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("dlg_ui/WarNotice.ccbi", this, this, this, uifile::ScreenSize());
    // The sheets are handed over only if the layout was really added to the dialog.
    if (uifile::AddCentred(read, this))
        AddPlist(read.sheets);
    for (const char* name : {"closeButton", "rightButton"})
        addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode(name)));
    SetLabelText(GetNode("labelDescription"), m_content.c_str());
    return true;
}

void CWarNotice::onBtnClose(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (getParent())
        removeFromParentAndCleanup(true);
}

void CWarNotice::onBtnGo(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // The removal may drop the last other reference, so this one keeps the dialog alive through
    // the screen change. onBtnClose touches nothing after its removal and needs no such hold.
    retain();
    if (getParent())
        removeFromParentAndCleanup(true);
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(E_COUNTRYWARDEFAULT);
    release();
}

gx::GXNode* CWarNotice::GetNode(const char* name)
{
    auto node = m_nodes.find(name ? name : "");
    return node == m_nodes.end() ? nullptr : node->second;
}

gx::extension::SEL_GXControlHandler CWarNotice::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (!name)
        return nullptr;
    if (std::strcmp(name, "dialogClose") == 0)
        return static_cast<SEL_GXControlHandler>(&CWarNotice::onBtnClose);
    if (std::strcmp(name, "rightHandler") == 0)
        return static_cast<SEL_GXControlHandler>(&CWarNotice::onBtnGo);
    return nullptr;
}

