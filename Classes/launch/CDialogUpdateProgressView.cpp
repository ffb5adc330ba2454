#include "Classes/launch/CDialogUpdateProgressView.h"

#include "Classes/launch/CLoginScene.h"
#include "extensions/AssetsManager/AssetsManager.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kKBPerMB = 1024;

std::string formatted(const char* format, int a, int b = 0, const char* unit = "")
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, unit);
    return text;
}

}  // namespace

bool CDialogUpdateProgressView::init()
{
    if (!GXNode::init())
        return false;
    InitContent();
    onBtnConfirm(nullptr, 0);
    return true;
}

void CDialogUpdateProgressView::InitContent()
{
    if (m_waitConfirm) {
        m_totalSize = m_assetsManager ? m_assetsManager->getTotalPackageSize(&m_force) : 0;
        m_isKB = m_totalSize <= kKBPerMB;
        m_packageSizeText = m_isKB ? formatted("%dKB", m_totalSize) : formatted("%dMB", m_totalSize / kKBPerMB);
        return;
    }
    const double downloaded = m_progress / 100.0 * m_fileSize + m_completedSize;
    const int percent = m_totalSize > 0 ? static_cast<int>(downloaded / m_totalSize * 100.0) : 0;
    m_progressText = formatted("%d%%", percent);
    if (m_isKB)
        m_fileSizeText = formatted("%d/%d%s", static_cast<int>(downloaded), m_totalSize, "KB");
    else
        m_fileSizeText = formatted("%d/%d%s", static_cast<int>(downloaded) / kKBPerMB, m_totalSize / kKBPerMB, "MB");
}

void CDialogUpdateProgressView::SetProgress(int percentage)
{
    m_progress = std::min(100, std::max(1, percentage));
}

void CDialogUpdateProgressView::onBtnConfirm(gx::GXObject*, unsigned int)
{
    if (!m_waitConfirm)
        return;
    m_waitConfirm = false;
    InitContent();
    if (m_assetsManager)
        m_assetsManager->startDownload();
}

void CDialogUpdateProgressView::onBtnCancel(gx::GXObject*, unsigned int)
{
    if (m_waitConfirm && m_force == 0 && m_loginScene)
        m_loginScene->onSuccess();
}
