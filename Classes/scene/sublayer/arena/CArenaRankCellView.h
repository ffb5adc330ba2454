#ifndef CLASSES_SCENE_SUBLAYER_ARENA_CARENARANKCELLVIEW_H
#define CLASSES_SCENE_SUBLAYER_ARENA_CARENARANKCELLVIEW_H

#include "Classes/scene/sublayer/ISubView.h"
#include "Classes/scene/sublayer/arena/CRankData.h"

// One row of the arena ranking: name, level and rank on a background of
// alternating frames; the first three with their cup and name colour.
class CArenaRankCellView : public ISubView {
public:
    static constexpr int kCups = 3;

    void SetData(const CRankData& data) { m_data = data; }
    const CRankData& GetData() const { return m_data; }

    bool init() override;
    void InitUI();

private:
    CRankData m_data;
};

#endif
