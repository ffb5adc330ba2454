#ifndef CLASSES_SCENE_SUBLAYER_CUPGRADECARDINFOVIEW_H
#define CLASSES_SCENE_SUBLAYER_CUPGRADECARDINFOVIEW_H

#include "Classes/scene/sublayer/ISubView.h"

class IUpgradeable;

// The upgrade screen's panel: the card being upgraded, and the preview of
// the chosen materials' exp, the level it would reach and the silver due.
class CUpgradeCardInfoView : public ISubView {
public:
    // The tag of the "Max" label on a full bar.
    static constexpr int kMaxLabelTag = 10010;

    // Reads the panel file at the parent size and fills it.
    bool init() override;
    void InitUI();
    // The preview for that much exp and silver.
    void SetUpgradeInfo(int exp, int silver);
    // "BtnChange": the backpack on the card's kind.
    void onChange(gx::GXObject* sender, unsigned int event);

    void SetCard(IUpgradeable* card) { m_card = card; }
    void SetKind(int kind) { m_kind = kind; }

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    IUpgradeable* m_card = nullptr;  // the player model's
    int m_kind = 0;
};

#endif
