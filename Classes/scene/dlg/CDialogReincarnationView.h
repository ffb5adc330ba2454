#ifndef CLASSES_SCENE_DLG_CDIALOGREINCARNATIONVIEW_H
#define CLASSES_SCENE_DLG_CDIALOGREINCARNATIONVIEW_H

#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

class CPlayerNinja;
class CReincarnationView;

// The sheet after a successful reincarnation: the ninja at its previous
// and at its new reincarnation level side by side. Closing it rebuilds the
// screen that opened it.
class CDialogReincarnationView : public CUIFileDialog {
public:
    CDialogReincarnationView() = default;
    ~CDialogReincarnationView() override;

    // Both before init. The ninja stays the player model's; the dialog
    // holds the screen until it goes.
    void SetNinja(CPlayerNinja* ninja) { m_ninja = ninja; }
    void SetOwner(CReincarnationView* owner);
    bool init() override;
    // Fills both faces; the card ends exactly as it was.
    void InitUI();
    void onBtnClose(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    // One face ("_before" or "_after") at a reincarnation level.
    void FillFace(const char* suffix, int reincarnation);
    void FillRanges(const char* side);
    void FillPercentages(int reincarnation);
    gx::GXNode* Face(const char* name, const char* suffix) const;

    CPlayerNinja* m_ninja = nullptr;           // the player model's
    CReincarnationView* m_owner = nullptr;     // retained
};

#endif
