#ifndef CLASSES_SCENE_SUBLAYER_ARENA_CARENAAWARDRULEDIALOGVIEW_H
#define CLASSES_SCENE_SUBLAYER_ARENA_CARENAAWARDRULEDIALOGVIEW_H

#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

// The arena's award rules, one label for each rule of the rule table.
class CArenaAwardRuleDialogView : public CUIFileDialog {
public:
    bool init() override;
    void InitUI();
    void onBtnClose(gx::GXObject* sender, unsigned int event);

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
};

#endif
