#ifndef CLASSES_SCENE_SUBLAYER_CROUNDFIGHTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CROUNDFIGHTVIEW_H

#include "Classes/scene/dlg/CModalClickOnceLayer.h"

// The presentation of one fight. Until the replay is built: a sheet that
// marks the hub in fight from its construction; a tap ends the fight,
// lets the current screen refresh and closes it.
class CRoundFightView : public CModalClickOnceLayer {
public:
    CRoundFightView();
    void Start() {}
    void OnClicked() override;
};

#endif
