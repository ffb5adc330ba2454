#ifndef CLASSES_SCENE_SUBLAYER_CREINCARNATIONLISTVIEW_H
#define CLASSES_SCENE_SUBLAYER_CREINCARNATIONLISTVIEW_H

#include "Classes/scene/sublayer/CGameObjListView.h"

#include <vector>

// The picker of the ninja to reincarnate: every ninja at its maximum level,
// in the team or not, lowest quality first. Choosing, Back and the answer
// are the picker's.
class CReincarnationListView : public CGameObjListView {
public:
    void InitUI() override;
    void CalcRowCount() override;
    gx::extension::GXTableViewCell* tableCellAtIndex(gx::extension::GXTableView* table, unsigned int idx) override;

    const std::vector<IGameObjBase*>& GetCandidates() const { return m_candidates; }
    // The candidate of a row; null outside the list.
    IGameObjBase* GetCandidate(int index) const;

private:
    std::vector<IGameObjBase*> m_candidates;  // the player model's
};

#endif
