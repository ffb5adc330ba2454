#ifndef CLASSES_GAMEOBJ_CPLAYINGROUNDMGR_H
#define CLASSES_GAMEOBJ_CPLAYINGROUNDMGR_H

#include "gx/support/Singleton.h"
#include "libs/gamedata/src/records/Struct_Roundinfo.h"

#include <string>

// The adventure sub-round being played: a copy of its Struct_Roundinfo row.
class CPlayingRoundMgr : public Singleton<CPlayingRoundMgr> {
public:
    CPlayingRoundMgr() = default;
    ~CPlayingRoundMgr() override = default;

    void InitWithData(const Struct_Roundinfo& row) { m_round = row; }
    void GetCurrentRoundInfo(Struct_Roundinfo& row) const { row = m_round; }

    // True when the sub-round is the last of its chapter: the table has no
    // next row, or the next row belongs to another chapter.
    bool IsStoryEnd() const;
    // The round's name and description, which its first sub-round's row
    // holds; both stay as they were when the table lacks that row.
    void GetCurrentRoundName(std::string& name, std::string& text) const;

private:
    Struct_Roundinfo m_round;
};

#endif
