#ifndef CLASSES_PURCHASE_CTRADEMGR_H
#define CLASSES_PURCHASE_CTRADEMGR_H

#include "Classes/purchase/ConsumeInfo.h"
#include "gx/support/Singleton.h"

#include <vector>

// The store manager, so far only the consumable list that rewards update:
// the catalogue requests, purchases and the buy dialog are not built yet,
// and nothing fills the list but its owner.
class CTradeMgr : public Singleton<CTradeMgr> {
public:
    int GetConsumCount() const { return static_cast<int>(m_consumes.size()); }
    // 0-based positions; outside the list nothing is read or written.
    void GetConsum(int index, ConsumeInfo& info) const
    {
        if (inRange(index))
            info = m_consumes[static_cast<size_t>(index)];
    }
    void SetConsum(int index, const ConsumeInfo& info)
    {
        if (inRange(index))
            m_consumes[static_cast<size_t>(index)] = info;
    }

    // The catalogue's consumables in catalogue order: the one of id n at n - 1.
    std::vector<ConsumeInfo> m_consumes;

private:
    bool inRange(int index) const { return index >= 0 && static_cast<size_t>(index) < m_consumes.size(); }
};

#endif
