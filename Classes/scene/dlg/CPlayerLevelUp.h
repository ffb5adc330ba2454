#ifndef CLASSES_SCENE_DLG_CPLAYERLEVELUP_H
#define CLASSES_SCENE_DLG_CPLAYERLEVELUP_H

#include "gx/base_nodes/GXNode.h"

// The level-up sheet: the level before and after. It shows nothing until
// its UI file is read.
class CPlayerLevelUp : public gx::GXNode {
public:
    // Autoreleased.
    static CPlayerLevelUp* create(int from, int to)
    {
        CPlayerLevelUp* sheet = new CPlayerLevelUp();
        sheet->init();
        sheet->SetData(from, to);
        sheet->autorelease();
        return sheet;
    }

    void SetData(int from, int to)
    {
        m_from = from;
        m_to = to;
    }
    int GetFromLevel() const { return m_from; }
    int GetToLevel() const { return m_to; }

private:
    int m_from = 0;
    int m_to = 0;
};

#endif
