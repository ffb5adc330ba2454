#ifndef CLASSES_LAUNCH_CLAUNCHSCENE_H
#define CLASSES_LAUNCH_CLAUNCHSCENE_H

#include "gx/layers_scenes_transitions_nodes/GXScene.h"

class CTimeOutDlg;

// A scene of the launch flow (boot, login, new character). Each keeps its
// own time-out dialog and takes the round events itself, one per frame: a
// failed request adds the dialog at z 4 (once) and hands it the request;
// every other event is dropped.
class CLaunchScene : public gx::GXScene {
public:
    CLaunchScene() = default;
    ~CLaunchScene() override;

    bool init() override;
    void update(float delta) override;

    CTimeOutDlg* GetTimeOutDlg() const { return m_pTimeOutDlg; }

private:
    CTimeOutDlg* m_pTimeOutDlg = nullptr;  // retained
};

#endif
