#ifndef CLASSES_FIGHT_CROUNDRESULTVIEW_H
#define CLASSES_FIGHT_CROUNDRESULTVIEW_H

#include "Classes/scene/dlg/CModalLayer.h"

// The result sheet that follows a fight replay. For now an empty modal
// layer the replay hands over to.
class CRoundResultView : public CModalLayer {
public:
    bool init() override;
};

#endif
