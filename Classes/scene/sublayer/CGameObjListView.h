#ifndef CLASSES_SCENE_SUBLAYER_CGAMEOBJLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CGAMEOBJLISTVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

// The card picker, until it is built: it answers the first unused card of
// the kind its bag asks for ("BtnPick"), or nothing ("BtnBack").
class CGameObjListView : public CPlaceholderView {
public:
    CGameObjListView() : CPlaceholderView("CGameObjListView", E_GAMEOBJLISTVIEW) {}

    bool init() override;
    void onBtnPick(gx::GXObject* sender, unsigned int event);
    void onBtnCancel(gx::GXObject* sender, unsigned int event);
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    // Back to the screen the bag names, with the answer.
    void Answer(int select);

    int m_viewType = 0;
    bool m_viewAll = false;
    int m_maxSelected = 0;
};

#endif
