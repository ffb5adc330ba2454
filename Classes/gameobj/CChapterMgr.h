#ifndef CLASSES_GAMEOBJ_CCHAPTERMGR_H
#define CLASSES_GAMEOBJ_CCHAPTERMGR_H

#include "gx/support/Singleton.h"
#include "libs/gamedata/src/records/Struct_Roundinfo.h"

#include <map>

// Where each adventure chapter's rows lie in Struct_Roundinfo: six rows
// (sub-rounds) make a round, and a chapter's rows follow those of the
// chapters before it. Built after each sign-in from the tables.
class CChapterMgr : public Singleton<CChapterMgr> {
public:
    CChapterMgr() = default;
    ~CChapterMgr() override = default;

    // Builds both indexes afresh from Struct_Roundinfo and Struct_Storyinfo.
    void InitRoundInfo();

    // The row of sub-round `subround` of round `round` (both from 1); a
    // round or sub-round of 1000 or more (a completed chapter) gives the
    // chapter's first row. A row the table lacks, or a position before the
    // first row, gives an empty record.
    Struct_Roundinfo GetRoundInfo(int chapter, int round, int subround) const;
    // The chapter's rounds: its rows divided by six.
    int GetChapterCount(int chapter) const;

private:
    std::map<int, int> m_offsets;  // rows before the chapter's first row
    std::map<int, int> m_counts;   // rows of the chapter
};

#endif
