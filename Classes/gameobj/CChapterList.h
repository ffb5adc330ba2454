#ifndef CLASSES_GAMEOBJ_CCHAPTERLIST_H
#define CLASSES_GAMEOBJ_CCHAPTERLIST_H

// The hard-level progress of one adventure chapter, as the progress reply's
// "chap" entry gives it. The defaults are what a chapter without an entry
// reads as.
struct CChapterList {
    int m_id = -1;         // "id"
    int m_hardLevel = 1;   // "hardLevel"
    int m_roundid = -1;    // "roundid"
    int m_subroundid = -1; // "subroundid"
    int m_maxround = 0;    // "maxround"
};

#endif
