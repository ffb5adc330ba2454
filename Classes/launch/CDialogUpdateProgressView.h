#ifndef CLASSES_LAUNCH_CDIALOGUPDATEPROGRESSVIEW_H
#define CLASSES_LAUNCH_CDIALOGUPDATEPROGRESSVIEW_H

#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

class CLoginScene;

namespace gx {
namespace extension {
class AssetsManager;
}
}  // namespace gx

// The update dialog: asks to fetch the due packages (their total size;
// "cancel" does nothing when the update is forced), then shows the
// download's progress. Sizes are KB, shown in MB past 1024. Above every
// other modal layer: nothing under it gets a touch while it is up.
class CDialogUpdateProgressView : public CUIFileDialog {
public:
    static constexpr int kTouchPriority = -138;
    static constexpr const char* kFile = "dlg_ui/UpdateProgressDialogView.ccbi";

    ~CDialogUpdateProgressView() override;

    void SetLoginScene(CLoginScene* scene) { m_loginScene = scene; }
    void SetAssetsManager(gx::extension::AssetsManager* manager) { m_assetsManager = manager; }
    bool init() override;
    void onEnter() override;
    void InitUI();
    // The texts of the current view.
    void InitContent();

    // The current package's percentage, kept within 1 to 100.
    void SetProgress(int percentage);
    // The current package's size in KB.
    void SetFileSize(int size);
    // Another package has arrived.
    void SetFileComplete(int size) { m_completedSize += size; }
    // A download failed: back to the confirmation view with what is still
    // due, so the player can retry (or decline, unless forced).
    void SetFailed();

    // Starts the download and shows the progress view.
    void onBtnConfirm(gx::GXObject* sender, unsigned int controlEvent);
    // Declines unless forced: the login scene closes the dialog.
    void onBtnCancel(gx::GXObject* sender, unsigned int controlEvent);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

    bool IsWaitingConfirm() const { return m_waitConfirm; }
    int GetTotalSize() const { return m_totalSize; }
    int GetForce() const { return m_force; }
    int GetProgress() const { return m_progress; }

private:
    void SetButtonsEnabled(bool enabled);

    int m_fileSize = 0;
    int m_progress = 1;
    bool m_isKB = true;
    gx::extension::AssetsManager* m_assetsManager = nullptr;
    CLoginScene* m_loginScene = nullptr;
    bool m_waitConfirm = true;
    int m_totalSize = 0;
    int m_force = 0;
    int m_completedSize = 0;
};

#endif
