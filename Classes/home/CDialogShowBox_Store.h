#ifndef CLASSES_HOME_CDIALOGSHOWBOX_STORE_H
#define CLASSES_HOME_CDIALOGSHOWBOX_STORE_H

#include "Classes/fight/CDialogShowBox.h"
#include "Classes/gameobj/CardNetData.h"

// The pop-up of one card received in the store: the reward box showing
// that card alone (or a mark fragment's mark), closed by the first tap
// after its opening. A card of data id 0, of a type outside 1 to 5 or one
// the player model lacks shows the box without details.
class CDialogShowBox_Store : public CDialogShowBox {
public:
    CDialogShowBox_Store();

    // Before init.
    void SetData(const CardNetData& card);
    const CardNetData& GetData() const { return m_card; }

private:
    CardNetData m_card;
};

#endif
