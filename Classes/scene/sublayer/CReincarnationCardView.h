#ifndef CLASSES_SCENE_SUBLAYER_CREINCARNATIONCARDVIEW_H
#define CLASSES_SCENE_SUBLAYER_CREINCARNATIONCARDVIEW_H

#include "Classes/scene/sublayer/CGameObjCardView.h"

// A row of the reincarnation ninja picker: the ninja row of its owner's
// candidate at its index; no card without such an owner.
class CReincarnationCardView : public CGameObjCardView {
public:
    void initNinja() override;
};

#endif
