/*
 * Hands FillNinja the material candidate at this row's index, or null when the owner is another
 * kind of list.
 */
#include "Classes/scene/sublayer/CReincarnationMeterialCardView.h"

#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/sublayer/CReincarnationMeterialListView.h"

void CReincarnationMeterialCardView::initNinja()
{
    auto* owner = dynamic_cast<CReincarnationMeterialListView*>(GetOwner());
    FillNinja(owner ? dynamic_cast<CPlayerNinja*>(owner->GetCandidate(GetIndex())) : nullptr);
}
