/*
 * Holds one opponent's data and a chip id for a list row, and supplies the base card with its
 * button and press handling.
 */
#ifndef CLASSES_SCENE_SUBLAYER_CPLUNDERCARDVIEW_H
#define CLASSES_SCENE_SUBLAYER_CPLUNDERCARDVIEW_H

#include "Classes/scene/sublayer/CPvpCardView.h"
#include "Classes/scene/sublayer/CPlunderData.h"

// A row of the plunder list: a holder of the chip, the chance of taking it
// and the plunder button.
class CPlunderCardView : public CPvpCardView {
public:
    bool init() override;
    // Can run again on a card already built, as FillCard does.
    void InitUI();
    // Stores a copy and draws nothing; the labels change at the next InitUI, so set it before
    // init.
    void SetData(const CPlunderData& data) { m_data = data; }
    const CPlunderData& GetData() const { return m_data; }
    void SetMarkID(int chipId) { m_chipId = chipId; }
    void onMenuItem(gx::GXObject* sender);

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

protected:
    const char* ButtonName() const override { return "sprite_btn_plunder"; }
    void OnPress(gx::GXNode* button) override;
    void OnRelease() override;

private:
    CPlunderData m_data;
    int m_chipId = 0;
};

#endif
