/*
 * Switches one dialog between a confirmation view and a progress view, chosen by m_waitConfirm.
 * InitContent redraws whichever is current; the progress setters only store numbers, so a caller
 * must follow them with InitContent to show the change. The confirmation view asks the assets
 * manager for the total, which the progress view then divides by. Confirming starts the download,
 * and SetFailed leads back to the question.
 */
#include "Classes/launch/CDialogUpdateProgressView.h"

#include "Classes/launch/CLoginScene.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/AssetsManager/AssetsManager.h"
#include "extensions/GUI/GXControlExtension/GXControl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kKBPerMB = 1024;

void SetShown(gx::GXNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

}  // namespace

CDialogUpdateProgressView::~CDialogUpdateProgressView() = default;

bool CDialogUpdateProgressView::init()
{
    GXLayer::init();
    uifile::Read read = uifile::ReadFile(kFile, this, this, this, uifile::ScreenSize());
    if (uifile::AddCentred(read, this)) {
        read.root->ignoreAnchorPointForPosition(false);
        AddPlist(read.sheets);
    }
    // Fills the first view at once, so the assets manager must be set before init; without one the
    // size reads "0KB".
    InitUI();
    return true;
}

void CDialogUpdateProgressView::onEnter()
{
    GXLayer::onEnter();
    // Registers at the dialog's own priority each time it enters the scene, after the base class
    // has done its part.
    registerAt(kTouchPriority);
}

void CDialogUpdateProgressView::InitUI()
{
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("btn_confirm")));
    addDelegate(dynamic_cast<gx::extension::GXControl*>(GetNode("btn_cancel")));
    InitContent();
}

void CDialogUpdateProgressView::SetButtonsEnabled(bool enabled)
{
    for (const char* name : {"btn_confirm", "btn_cancel"}) {
        if (auto* button = dynamic_cast<gx::extension::GXControl*>(GetNode(name)))
            button->setEnabled(enabled);
    }
}

void CDialogUpdateProgressView::InitContent()
{
    SetShown(GetNode("node_update_container"), !m_waitConfirm);
    SetShown(GetNode("node_confirm_container"), m_waitConfirm);
    // The buttons work only while the question is up, so a second tap cannot start the download
    // twice.
    SetButtonsEnabled(m_waitConfirm);
    char text[32];
    if (m_waitConfirm) {
        m_force = 0;
        // The call also writes m_force, which onBtnCancel reads later; it is zeroed first so that
        // no old value survives without a manager.
        m_totalSize = m_assetsManager ? m_assetsManager->getTotalPackageSize(&m_force) : 0;
        // 1024 still reads "1024KB", while 1025 becomes "1MB", as the division drops the
        // remainder: 3000 shows "2MB".
        m_isKB = m_totalSize <= kKBPerMB;
        if (m_isKB)
            std::snprintf(text, sizeof text, "%dKB", m_totalSize);
        else
            std::snprintf(text, sizeof text, "%dMB", m_totalSize / kKBPerMB);
        SetLabelText(GetNode("label_pkg_size"), text);
        return;
    }
    // Finished packages count in full and the current one by its percentage. With 300 KB finished,
    // a 400 KB package at 50 and a total of 1000, that is 500 KB, shown as 50% and "500/1000KB".
    const double downloaded = m_progress / 100.0 * m_fileSize + m_completedSize;
    // Nothing to fetch reads as nothing done; a server's sizes that do not
    // add up never show more than all of it.
    int percent = m_totalSize > 0 ? static_cast<int>(std::min(100.0, downloaded / m_totalSize * 100.0)) : 0;
    percent = std::max(0, percent);
    std::snprintf(text, sizeof text, "%d%%", percent);
    SetLabelText(GetNode("label_progress_text"), text);
    // Converting a double beyond the int range is undefined, so the value is capped at the largest
    // int first.
    const int done = static_cast<int>(std::min(downloaded, 2147483647.0));
    if (m_isKB)
        std::snprintf(text, sizeof text, "%d/%d%s", done, m_totalSize, "KB");
    else
        std::snprintf(text, sizeof text, "%d/%d%s", done / kKBPerMB, m_totalSize / kKBPerMB, "MB");
    SetLabelText(GetNode("label_file_size"), text);
    // The bar's scale runs from 0 to 1, following the clamped percentage.
    if (gx::GXNode* bar = GetNode("sprite_bar"))
        bar->setScaleX(percent / 100.0f);
}

void CDialogUpdateProgressView::SetProgress(int percentage)
{
    m_progress = std::min(100, std::max(1, percentage));
}

void CDialogUpdateProgressView::SetFileSize(int size)
{
    m_fileSize = size;
    // A single package over 1024 KB switches the text to MB; only the next confirmation view can
    // switch it back.
    if (size > kKBPerMB)
        m_isKB = false;
}

void CDialogUpdateProgressView::SetFailed()
{
    // The flag and the counters are reset before the redraw, which then asks the manager for the
    // total anew. Finished packages are cleared too, so they are not counted against that new
    // total.
    m_waitConfirm = true;
    m_fileSize = 0;
    m_progress = 1;
    m_completedSize = 0;
    InitContent();
}

void CDialogUpdateProgressView::onBtnConfirm(gx::GXObject*, unsigned int)
{
    // The progress view is drawn before the download starts, so it is already in place when the
    // first progress arrives.
    m_waitConfirm = false;
    InitContent();
    if (m_assetsManager)
        m_assetsManager->startDownload();
}

void CDialogUpdateProgressView::onBtnCancel(gx::GXObject*, unsigned int)
{
    // Only the value 1 forces the update; the button then stays enabled but has no effect.
    if (m_force == 1 || !m_loginScene)
        return;
    m_loginScene->onSuccess();
}

gx::extension::SEL_GXControlHandler CDialogUpdateProgressView::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                             const char* name)
{
    using gx::extension::SEL_GXControlHandler;
    if (target != this || !name)
        return nullptr;
    if (std::strcmp(name, "BtnConfirm") == 0)
        return static_cast<SEL_GXControlHandler>(&CDialogUpdateProgressView::onBtnConfirm);
    if (std::strcmp(name, "ClickCancel") == 0)
        return static_cast<SEL_GXControlHandler>(&CDialogUpdateProgressView::onBtnCancel);
    return nullptr;
}

