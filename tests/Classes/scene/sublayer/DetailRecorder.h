/*
 * Stands in for the owner of a ninja or equipment detail dialog and keeps the button calls in
 * order. Every callback except the two close ones goes through act, which notes a word and may
 * then take the dialog off its parent. Both dialog kinds leave the same word for the same button.
 */
#ifndef TESTS_CLASSES_SCENE_SUBLAYER_DETAILRECORDER_H
#define TESTS_CLASSES_SCENE_SUBLAYER_DETAILRECORDER_H

#include "Classes/scene/sublayer/CEquipDetailView.h"
#include "Classes/scene/sublayer/CNinjaDetailView.h"
#include "Classes/scene/sublayer/EquipDetailDelegate.h"
#include "Classes/scene/sublayer/NinjaDetailDelegate.h"
#include "gx/base_nodes/GXNode.h"

#include <string>
#include <vector>

namespace cardpickertest {

// A detail dialogs' delegate and owner that notes each call and, when
// asked, removes the dialog in the call as the cells do.
class DetailRecorder : public gx::GXNode, public NinjaDetailDelegate, public EquipDetailDelegate {
public:
    void onClose(CNinjaDetailView*) override { calls.push_back("close"); }
    void onBtnChange(CNinjaDetailView* d) override { act("change", d); }
    void onBtnUpgrade(CNinjaDetailView* d) override { act("upgrade", d); }
    void onBtnStrength(CNinjaDetailView* d) override { act("strength", d); }
    void onEquipClose(CEquipDetailView*) override { calls.push_back("close"); }
    void onEquipBtnChange(CEquipDetailView* d) override { act("change", d); }
    void onEquipBtnUpgrade(CEquipDetailView* d) override { act("upgrade", d); }
    void onEquipBtnRemove(CEquipDetailView* d) override { act("remove", d); }

    std::vector<std::string> calls;
    // While false, calls are only noted and the dialog stays up.
    bool removes = false;

private:
    void act(const char* call, gx::GXNode* dialog)
    {
        // Noted first, since the removal may free the dialog. It happens inside the dialog's own
        // callback.
        calls.push_back(call);
        if (removes)
            dialog->removeFromParentAndCleanup(true);
    }
};

}  // namespace cardpickertest

#endif
