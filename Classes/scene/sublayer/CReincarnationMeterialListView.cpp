/*
 * Gathers the ninjas that may be consumed for a chosen target and serves them to the table by
 * rising level. The target and the two data ids must be set before InitUI, which reads them once
 * to build the vector. Row count and row lookup then both use that vector, so they agree until the
 * next InitUI.
 */
#include "Classes/scene/sublayer/CReincarnationMeterialListView.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/sublayer/CReincarnationMeterialCardView.h"

#include <algorithm>

namespace {

bool less_func(IGameObjBase* a, IGameObjBase* b)
{
    return a->GetLevel() < b->GetLevel();
}

}  // namespace

IGameObjBase* CReincarnationMeterialListView::GetCandidate(int index) const
{
    return index >= 0 && index < static_cast<int>(m_candidates.size()) ? m_candidates[static_cast<size_t>(index)]
                                                                        : nullptr;
}

void CReincarnationMeterialListView::InitUI()
{
    // An unset target casts to null as well, so it also leaves here, before the base InitUI runs.
    auto* target = dynamic_cast<IGameCardBase*>(m_target);
    if (!target)
        return;
    m_candidates.clear();
    // One pass over the kind's list: the cards not in use, the target skipped,
    // in the model's order (what counting and fetching them by index gives).
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    const CPlayerDataMgr::CardList* cards = player ? player->GetObjectList(target->GetObjType()) : nullptr;
    for (size_t i = 0; cards && i < cards->size(); ++i) {
        IGameCardBase* card = (*cards)[i];
        auto* ninja = dynamic_cast<CPlayerNinja*>(card);
        if (!ninja || card == target || card->IsInUse())
            continue;
        const int id = ninja->GetDataID();
        // With ids 101 and 205 and a target at reincarnation level 1, a ninja 205 at level 1 is
        // listed; a ninja 205 at level 0 or a ninja 300 is not.
        if (ninja->GetReincarnationLevel() == target->GetReincarnationLevel() && (id == m_ninjaId1 || id == m_ninjaId2))
            m_candidates.push_back(ninja);
    }
    std::sort(m_candidates.begin(), m_candidates.end(), less_func);
    CGameObjListView::InitUI();
}

void CReincarnationMeterialListView::CalcRowCount()
{
    setRowCount(static_cast<int>(m_candidates.size()));
}

gx::extension::GXTableViewCell* CReincarnationMeterialListView::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                                 unsigned int idx)
{
    return cellOf<CReincarnationMeterialCardView>(table, idx);
}
