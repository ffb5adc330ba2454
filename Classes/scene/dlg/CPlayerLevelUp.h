#ifndef CLASSES_SCENE_DLG_CPLAYERLEVELUP_H
#define CLASSES_SCENE_DLG_CPLAYERLEVELUP_H

#include "Classes/scene/dlg/CModalClickOnceLayer.h"

// The level-up sheet: the level before and after; a tap closes it.
class CPlayerLevelUp : public CModalClickOnceLayer {
public:
    void SetData(int from, int to)
    {
        m_from = from;
        m_to = to;
    }
    bool init() override;
    int GetFromLevel() const { return m_from; }
    int GetToLevel() const { return m_to; }

private:
    int m_from = 0;
    int m_to = 0;
};

#endif
