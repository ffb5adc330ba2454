#ifndef CLASSES_HOME_CACTIVECARDVIEW_H
#define CLASSES_HOME_CACTIVECARDVIEW_H

#include "Classes/scene/sublayer/ISubView.h"

class CTeamCard;
class CUIMessger;

// One cell of the battle-team strip: the slot's ninja, an empty slot that
// opens the card picker, or a locked slot whose tap tells how it opens.
class CActiveCardView : public ISubView {
public:
    bool init() override;
    // Fills the cell for its slot index.
    void InitUI();
    void onCellClick();

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    void onMenuItem(gx::GXObject* sender);

    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    CTeamCard* GetTeamCard() const { return m_teamCard; }

private:
    // The card picker for this slot, with the bag the home screen reads back.
    void OpenPicker();

    int m_index = 0;
    CTeamCard* m_teamCard = nullptr;  // the battle team's, as of the last fill
};

#endif
