/*
 * Copies pointers to the ninjas standing at their maximum level from the player model into one
 * sorted vector, then serves the table's row count and cards from it. InitUI fills and sorts the
 * vector before it calls the base InitUI, so whatever the base builds already sees the final
 * order. The ninjas stay the model's property, and this list never deletes them.
 */
#include "Classes/scene/sublayer/CReincarnationListView.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/sublayer/CReincarnationCardView.h"

#include <algorithm>

namespace {

// A strict less-than, as std::sort requires; ninjas of equal quality may end up in either order.
bool reincarnation_less_func(IGameObjBase* a, IGameObjBase* b)
{
    return a->GetQuality() < b->GetQuality();
}

}  // namespace

IGameObjBase* CReincarnationListView::GetCandidate(int index) const
{
    return index >= 0 && index < static_cast<int>(m_candidates.size()) ? m_candidates[static_cast<size_t>(index)]
                                                                        : nullptr;
}

void CReincarnationListView::InitUI()
{
    m_candidates.clear();
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance) {
        const int count = player->GetObjCount<CPlayerNinja>();
        for (int i = 0; i < count; ++i) {
            CPlayerNinja* ninja = player->GetObjByIndex<CPlayerNinja>(i);
            if (ninja && ninja->GetLevel() == ninja->GetMaxLevel())
                m_candidates.push_back(ninja);
        }
    }
    std::sort(m_candidates.begin(), m_candidates.end(), reincarnation_less_func);
    CGameObjListView::InitUI();
}

void CReincarnationListView::CalcRowCount()
{
    setRowCount(static_cast<int>(m_candidates.size()));
}

gx::extension::GXTableViewCell* CReincarnationListView::tableCellAtIndex(gx::extension::GXTableView* table,
                                                                         unsigned int idx)
{
    return cellOf<CReincarnationCardView>(table, idx);
}
