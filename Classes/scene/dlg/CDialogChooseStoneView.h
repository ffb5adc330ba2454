#ifndef CLASSES_SCENE_DLG_CDIALOGCHOOSESTONEVIEW_H
#define CLASSES_SCENE_DLG_CDIALOGCHOOSESTONEVIEW_H

#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

class CStrengthView;

// The choice of the star stone the strengthening screen stakes: it opens
// on the small stone whatever the screen has; confirm hands the choice to
// the screen and refreshes it, close leaves the screen as it was.
class CDialogChooseStoneView : public CUIFileDialog {
public:
    CDialogChooseStoneView() = default;
    ~CDialogChooseStoneView() override;

    // Before init. The dialog holds the screen until it goes, so a switch
    // while it is up never leaves it calling a freed screen.
    void SetCellOwner(CStrengthView* owner);
    bool init() override;

    void onSmallStoneClick(gx::GXObject* sender, unsigned int event);
    void onBigStoneClick(gx::GXObject* sender, unsigned int event);
    void onConfirmBtnClick(gx::GXObject* sender, unsigned int event);
    void onBtnClose(gx::GXObject* sender, unsigned int event);

    int GetChosenStone() const { return m_stone; }

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    void InitUI();
    void Mark(int stone);
    // Leaves the dialog layer; the dialog lives until its handler returns.
    void Close();

    CStrengthView* m_owner = nullptr;            // retained
    int m_stone = 7;
};

#endif
