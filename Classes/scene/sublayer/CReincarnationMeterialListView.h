#ifndef CLASSES_SCENE_SUBLAYER_CREINCARNATIONMETERIALLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CREINCARNATIONMETERIALLISTVIEW_H

#include "Classes/scene/sublayer/CGameObjListView.h"

#include <vector>

// The picker of the material ninja a reincarnation consumes: the ninjas
// not in use, other than the target, at the target's reincarnation level
// and of one of the two allowed data ids, lowest level first. Without a
// target it shows no list (Back still answers). Choosing, Back and the
// answer are the picker's.
class CReincarnationMeterialListView : public CGameObjListView {
public:
    void SetSelectedCard(IGameObjBase* target) { m_target = target; }
    void SetNinjaId1(int id) { m_ninjaId1 = id; }
    void SetNinjaId2(int id) { m_ninjaId2 = id; }
    IGameObjBase* GetSelectedCard() const { return m_target; }

    void InitUI() override;
    void CalcRowCount() override;
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;

    const std::vector<IGameObjBase*>& GetCandidates() const { return m_candidates; }
    // The candidate of a row; null outside the list.
    IGameObjBase* GetCandidate(int index) const;

private:
    std::vector<IGameObjBase*> m_candidates;  // the player model's
    IGameObjBase* m_target = nullptr;         // the player model's
    int m_ninjaId1 = 0;
    int m_ninjaId2 = 0;
};

#endif
