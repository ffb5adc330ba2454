#ifndef CLASSES_SCENE_SUBLAYER_CMATERIALCARDINFOVIEW_H
#define CLASSES_SCENE_SUBLAYER_CMATERIALCARDINFOVIEW_H

#include "Classes/scene/sublayer/ISubView.h"

class IUpgradeable;

// One material card in the upgrade run: its stars and large picture.
class CMaterialCardInfoView : public ISubView {
public:
    // Reads the file at the parent size and fills it.
    bool init() override;
    void InitUI();

    // Null leaves the holder's file empty of a card.
    void SetCard(IUpgradeable* card) { m_card = card; }

private:
    IUpgradeable* m_card = nullptr;  // the player model's
};

#endif
