#ifndef CLASSES_SCENE_SUBLAYER_CFIGHTCARDVIEW_H
#define CLASSES_SCENE_SUBLAYER_CFIGHTCARDVIEW_H

#include "Classes/scene/sublayer/CFightData.h"
#include "Classes/scene/sublayer/CPvpCardView.h"

// A row of the duel list: an opponent, the merit and silver a win brings,
// and the fight button.
class CFightCardView : public CPvpCardView {
public:
    bool init() override;
    void InitUI();
    void SetData(const CFightData& data) { m_data = data; }
    const CFightData& GetData() const { return m_data; }

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

protected:
    const char* ButtonName() const override { return "sprite_btn_fight"; }
    void OnPress(gx::GXNode* button) override;
    void OnRelease() override;

private:
    CFightData m_data;
};

#endif
