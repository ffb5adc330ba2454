/*
 * Shows a price text from a layout file and reports a confirmation to whoever opened the dialog.
 * The text and the delegate must be set before init, because init reads the layout and copies the
 * text into its label at once. Either way out removes the dialog from its parent, but only the
 * confirm path calls the delegate first.
 */
#include "Classes/scene/sublayer/countrywar/CVieCostDlg.h"

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/countrywar/VieDlgDelegate.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <cstring>

bool CVieCostDlg::init()
{
    if (!CModalLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile("countrywar/VieCostDlg.ccbi", this, this, this, uifile::ScreenSize());
    if (uifile::AddCentred(read, this))
        AddPlist(read.sheets);
    InitUI();
    return true;
}

void CVieCostDlg::InitUI()
{
    SetLabelText(GetNode("labelDescription"), m_text.c_str());
    for (const char* button : {"leftButton", "rightButton", "closeButton"})
        addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode(button)));
}

void CVieCostDlg::onBtnConfirm(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    retain();  // the opener may close what holds the dialog
    // The delegate is told before the dialog removes itself, so the check of the parent afterwards
    // covers an opener that has already taken it down.
    if (m_delegate)
        m_delegate->onClick(0);
    if (getParent())
        removeFromParentAndCleanup(true);
    release();
}

void CVieCostDlg::onBtnClose(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (getParent())
        removeFromParentAndCleanup(true);
}

gx::extension::SEL_GXControlHandler CVieCostDlg::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                               const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "leftHandler") == 0)
        return static_cast<SEL_GXControlHandler>(&CVieCostDlg::onBtnConfirm);
    // The right button and the close button share one handler, so declining and closing are the
    // same to the opener: it hears nothing.
    if (std::strcmp(name, "rightHandler") == 0 || std::strcmp(name, "dialogClose") == 0)
        return static_cast<SEL_GXControlHandler>(&CVieCostDlg::onBtnClose);
    return nullptr;
}

