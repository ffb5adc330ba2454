#ifndef CLASSES_SCENE_DLG_CNOTOUCHTIMEOUTDLG_H
#define CLASSES_SCENE_DLG_CNOTOUCHTIMEOUTDLG_H

#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

// The idle dialog: a permanent, normally hidden child of the hub that sees
// every touch at -134 without taking it. After 90 s without a touch on a
// feature screen (from level 5), or when the hub's busy overlay is stuck,
// it covers everything and offers the way back to the home screen.
class CNoTouchTimeOutDlg : public CUIFileDialog {
public:
    static constexpr int kTouchPriority = -134;
    static constexpr float kIdleLimit = 90.0f;
    static constexpr int kWatchLevel = 5;

    ~CNoTouchTimeOutDlg() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float delta) override;
    // Shows the dialog (swallowing) when asked; always closes the busy overlay.
    void DoEffect(bool show);
    void ResetTime() { m_idleTime = 0; }
    float GetIdleTime() const { return m_idleTime; }

    bool gxTouchBegan(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchMoved(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchEnded(gx::GXTouch* touch, gx::GXEvent* event) override;
    void gxTouchCancelled(gx::GXTouch* touch, gx::GXEvent* event) override;

    // Back to the home screen.
    void onBtnReTry(gx::GXObject* sender, unsigned int controlEvent);

    gx::GXNode* GetNode(const char* name);
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    void Show();
    // Registration at -134, swallowing or not.
    void RegisterWatch(bool swallow);

    float m_idleTime = 0;
};

#endif
