#ifndef CLASSES_LAUNCH_CDIALOGUPDATEPROGRESSVIEW_H
#define CLASSES_LAUNCH_CDIALOGUPDATEPROGRESSVIEW_H

#include "gx/base_nodes/GXNode.h"

#include <string>

class CLoginScene;

namespace gx {
namespace extension {
class AssetsManager;
}
}  // namespace gx

// The update dialog: asks to fetch the due packages (their total size, with
// no cancel when the update is forced), then shows the download's progress.
// Sizes are the server's numbers, shown in KB (MB past 1024). Until its UI
// file is read it shows nothing and confirms at once.
class CDialogUpdateProgressView : public gx::GXNode {
public:
    void SetLoginScene(CLoginScene* scene) { m_loginScene = scene; }
    void SetAssetsManager(gx::extension::AssetsManager* manager) { m_assetsManager = manager; }
    // Builds the confirmation view and, with no UI to wait on, confirms.
    bool init() override;
    // The texts of the current view.
    void InitContent();

    // The current package's percentage, kept within 1 to 100.
    void SetProgress(int percentage);
    void SetFileSize(int size) { m_fileSize = size; }
    // Another package has arrived.
    void SetFileComplete(int size) { m_completedSize += size; }
    // A download failed: the dialog stays as it is.
    void SetFailed() {}

    // Starts the download and shows the progress view.
    void onBtnConfirm(gx::GXObject* sender, unsigned int controlEvent);
    // Declines: the login scene goes on as after an update.
    void onBtnCancel(gx::GXObject* sender, unsigned int controlEvent);

    bool IsWaitingConfirm() const { return m_waitConfirm; }
    bool IsCancelShown() const { return m_waitConfirm && m_force == 0; }
    int GetTotalSize() const { return m_totalSize; }
    int GetCompletedSize() const { return m_completedSize; }
    // "label_pkg_size", "label_progress_text", "label_file_size".
    const std::string& GetPackageSizeText() const { return m_packageSizeText; }
    const std::string& GetProgressText() const { return m_progressText; }
    const std::string& GetFileSizeText() const { return m_fileSizeText; }

private:
    int m_fileSize = 0;
    int m_progress = 1;
    bool m_isKB = true;
    gx::extension::AssetsManager* m_assetsManager = nullptr;
    CLoginScene* m_loginScene = nullptr;
    bool m_waitConfirm = true;
    int m_totalSize = 0;
    int m_force = 0;
    int m_completedSize = 0;
    std::string m_packageSizeText;
    std::string m_progressText;
    std::string m_fileSizeText;
};

#endif
