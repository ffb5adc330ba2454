#ifndef CLASSES_SCENE_SUBLAYER_CREINCARNATIONMETERIALCARDVIEW_H
#define CLASSES_SCENE_SUBLAYER_CREINCARNATIONMETERIALCARDVIEW_H

#include "Classes/scene/sublayer/CGameObjCardView.h"

// A row of the reincarnation material picker: the ninja row of its owner's
// candidate at its index; no card without such an owner.
class CReincarnationMeterialCardView : public CGameObjCardView {
public:
    void initNinja() override;
};

#endif
