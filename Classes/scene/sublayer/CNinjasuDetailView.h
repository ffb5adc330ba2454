#ifndef CLASSES_SCENE_SUBLAYER_CNINJASUDETAILVIEW_H
#define CLASSES_SCENE_SUBLAYER_CNINJASUDETAILVIEW_H

#include "Classes/scene/dlg/CUIFileDialog.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "libs/gamedata/src/records/Struct_Ninjainfo.h"
#include "libs/gamedata/src/records/Struct_Ninjamatch.h"

#include <map>
#include <string>
#include <vector>

namespace gx {
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

// The collection book's read-only dialog of a ninja definition: name, base
// ranges, stars, description, the big picture in the big frame of its
// quality and up to five of its combinations. Both buttons close it.
class CNinjasuDetailView : public CUIFileDialog,
                           public gx::extension::GXBAnimationManagerDelegate {
public:
    // Before SetNinja.
    bool init() override;
    // Copies the row and lays the dialog out.
    void SetNinja(const Struct_Ninjainfo& row);
    void InitUI();
    // Appends the ninja's combinations, the five lowest ids at most.
    void GetAllCombination(std::vector<Struct_Ninjamatch>& out);
    void onBtnClose(gx::GXObject* sender, unsigned int event);
    // The timeline player holds its delegate: the dialog is it only while on stage.
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    Struct_Ninjainfo m_ninja;
    gx::extension::GXBAnimationManager* m_animationManager = nullptr;  // the file's root keeps it
};

#endif
