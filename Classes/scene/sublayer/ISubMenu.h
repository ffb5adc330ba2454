#ifndef CLASSES_SCENE_SUBLAYER_ISUBMENU_H
#define CLASSES_SCENE_SUBLAYER_ISUBMENU_H

#include "Classes/scene/sublayer/ISubView.h"

namespace gx {
class GXProgressTimer;
}

// The base of the full-screen hub screens: it takes the bag it was opened
// with, decides whether the door runs for it and whether it shows as soon
// as it is installed, and fills the common header.
class ISubMenu : public ISubView {
public:
    // Z order of the door on the hub.
    static constexpr int kDoorZ = 3;

    ISubMenu() = default;
    ~ISubMenu() override;

    // Retains the bag; a second one replaces (and releases) the first.
    virtual void SetInitMessager(CUIMessger* bag);
    CUIMessger* GetInitMessager() const { return m_initMessager; }
    virtual void RunOpenDoor();
    virtual void RunCloseDoor();
    virtual void InitNormalHeader();

    void SetRunDoor(bool runDoor) { m_runDoor = runDoor; }
    bool IsRunDoor() const { return m_runDoor; }
    bool IsOpenAtEnter() const { return m_openAtEnter; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // Leaves the screen empty.
    void onExit() override;

    // A bar from the left showing `ratio` (0 to 1) in place of the placeholder sprite.
    void SetProgress(gx::GXProgressTimer*& bar, float ratio, gx::GXNode* placeholder);
    // The header's player button: the player-information dialog.
    void OnShowUserInfo(gx::GXObject* sender, unsigned int event);

    gx::GXProgressTimer* GetLevelProgress() const { return m_levelProgress; }
    gx::GXProgressTimer* GetBodyProgress() const { return m_bodyProgress; }
    gx::GXProgressTimer* GetAttackProgress() const { return m_attackProgress; }

protected:
    gx::GXProgressTimer* m_levelProgress = nullptr;
    gx::GXProgressTimer* m_bodyProgress = nullptr;
    gx::GXProgressTimer* m_attackProgress = nullptr;
    CUIMessger* m_initMessager = nullptr;  // retained
    bool m_openAtEnter = true;
    bool m_runDoor = true;
};

#endif
