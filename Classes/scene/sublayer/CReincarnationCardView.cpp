/*
 * Binds a picker row to its list through two runtime casts; a failed cast or an index outside the
 * candidates hands null to FillNinja.
 */
#include "Classes/scene/sublayer/CReincarnationCardView.h"

#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/sublayer/CReincarnationListView.h"

void CReincarnationCardView::initNinja()
{
    auto* owner = dynamic_cast<CReincarnationListView*>(GetOwner());
    FillNinja(owner ? dynamic_cast<CPlayerNinja*>(owner->GetCandidate(GetIndex())) : nullptr);
}
