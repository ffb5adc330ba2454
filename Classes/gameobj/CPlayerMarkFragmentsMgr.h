#ifndef CLASSES_GAMEOBJ_CPLAYERMARKFRAGMENTSMGR_H
#define CLASSES_GAMEOBJ_CPLAYERMARKFRAGMENTSMGR_H

#include "gx/support/Singleton.h"

#include <map>

class CPlayerMark;
#include <pugixml.hpp>

// The fragments (chips) the player holds of one mark. The entry owns its
// mark card, which is made from the mark's row and is not in the player's
// card lists.
class CPlayerMarkFragment {
public:
    CPlayerMarkFragment(CPlayerMark* mark, int count) : m_mark(mark), m_count(count) {}
    ~CPlayerMarkFragment();
    CPlayerMarkFragment(const CPlayerMarkFragment&) = delete;
    CPlayerMarkFragment& operator=(const CPlayerMarkFragment&) = delete;

    CPlayerMark* GetMark() const { return m_mark; }
    int GetCount() const { return m_count; }
    // One fragment more.
    void AddOne();

private:
    CPlayerMark* m_mark;
    int m_count;
};

// A mark being merged from fragments and the seconds until it is finished.
// The entry owns its mark card.
class CPlayerMergeMark {
public:
    CPlayerMergeMark(CPlayerMark* mark, int restTime) : m_mark(mark), m_restTime(restTime) {}
    ~CPlayerMergeMark();
    CPlayerMergeMark(const CPlayerMergeMark&) = delete;
    CPlayerMergeMark& operator=(const CPlayerMergeMark&) = delete;

    CPlayerMark* GetMark() const { return m_mark; }
    int GetRestTime() const { return m_restTime; }
    // One second less and the new value; 0 or less stays.
    int DecRestTime();

private:
    CPlayerMark* m_mark;
    int m_restTime;
};

// The player's mark fragments and merges by mark id, as the mark reply
// gives them; fight and activity rewards add single fragments. The manager
// owns its entries.
class CPlayerMarkFragmentsMgr : public Singleton<CPlayerMarkFragmentsMgr> {
public:
    CPlayerMarkFragmentsMgr() = default;
    ~CPlayerMarkFragmentsMgr() override;

    // Replaces both maps from "chiplist" and "markmerge"; null reads nothing.
    void InitPlayerMarksFromXMl(pugi::xml_node root);
    // One "chip" ("id", "count") or merging "mark" ("id", "resttime"),
    // replacing the entry of the same id; null adds nothing.
    void AddFragmentFromXML(pugi::xml_node chip);
    void AddMergeMarkFromXML(pugi::xml_node mark);
    // One fragment more of that mark, its entry made when missing.
    void AddFragment(int markId);

    // The entry, or null.
    CPlayerMarkFragment* GetFragment(int markId) const;
    CPlayerMergeMark* GetMergeMark(int markId) const;

private:
    void clear();

    std::map<int, CPlayerMarkFragment*> m_fragments;
    std::map<int, CPlayerMergeMark*> m_merges;
};

#endif
