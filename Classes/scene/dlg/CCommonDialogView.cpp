/*
 * Shows a confirm dialog and calls the opener back when its confirm button is tapped. The setters
 * only store values; InitUI, run from init, copies them into the labels and the count panel. The
 * other two buttons share a handler that closes the dialog without a callback. The callback target
 * is a bare pointer, so it must stay alive as long as the dialog can be tapped.
 */
#include "Classes/scene/dlg/CCommonDialogView.h"

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "gx/label_nodes/GXLabelTTF.h"

#include <cstring>

void CCommonDialogView::SetCallbackFunc(gx::GXObject* target, Callback callback)
{
    m_callbackTarget = target;
    m_callback = callback;
}

bool CCommonDialogView::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("dlg_ui/CommonDialogView.ccbi", this, this, this, uifile::ScreenSize());
    uifile::AddCentred(read, this);
    InitUI();
    return true;
}

void CCommonDialogView::InitUI()
{
    for (const char* button : {"closeButton", "leftButton", "rightButton"})
        addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode(button)));
    // An empty title or description leaves the label as the file has it.
    if (!m_title.empty())
        SetLabelText(GetNode("labelTitle"), m_title.c_str());
    if (!m_description.empty()) {
        gx::GXNode* label = GetNode("labelDescription");
        gx::GXNode* content = GetNode("node_content");
        if (auto* system = dynamic_cast<gx::GXLabelTTF*>(label)) {
            // A height of 0 leaves the height open, so the text wraps at the content node's width
            // and takes the lines it needs.
            if (content)
                system->setDimensions(gx::GXSize(content->getContentSize().width, 0));
        }
        SetLabelText(label, m_description.c_str());
    }
    // The panel is only ever turned on here; otherwise it keeps the visibility set in the file.
    if (m_showProtect) {
        if (gx::GXNode* panel = GetNode("layer_protect"))
            panel->setVisible(true);
        SetLabelText(GetNode("label_lastcount"), m_protectLastCount);
    }
}

void CCommonDialogView::onConfirmBtnClick(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    // With no target or no callback the tap only sounds and the dialog stays open.
    if (!m_callbackTarget || !m_callback)
        return;
    retain();  // the callback may close what holds the dialog
    (m_callbackTarget->*m_callback)();
    // The callback may already have taken the dialog off its parent.
    if (getParent())
        removeFromParentAndCleanup(true);
    release();
}

void CCommonDialogView::onBtnClose(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (getParent())
        removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler CCommonDialogView::onResolveGXBGXControlSelector(gx::GXObject*,
                                                                                      const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (!name)
        return nullptr;
    if (std::strcmp(name, "leftHandler") == 0)
        return static_cast<SEL_GXControlHandler>(&CCommonDialogView::onConfirmBtnClick);
    if (std::strcmp(name, "rightHandler") == 0 || std::strcmp(name, "dialogClose") == 0)
        return static_cast<SEL_GXControlHandler>(&CCommonDialogView::onBtnClose);
    return nullptr;
}

