#ifndef CLASSES_GAMEOBJ_CPLAYERNINJARECRUITMGR_H
#define CLASSES_GAMEOBJ_CPLAYERNINJARECRUITMGR_H

#include "gx/support/Singleton.h"

#include <map>

#include <pugixml.hpp>

// One ninja recruit offer of the store, as its catalogue reply gives it.
struct Struct_NinjaRecruit {
    int recruit_time = 0;
    int last_recruit_time = 0;
    int recruit_yuanbao = 0;  // price in gold
    int recruit_limit = 0;
    int cur_recruit_count = 0;
};

// An offer and the countdown the store screen keeps for it.
class CPlayerNinjaRecruit {
public:
    CPlayerNinjaRecruit() = default;
    explicit CPlayerNinjaRecruit(const Struct_NinjaRecruit& recruit) : m_recruit(recruit) {}

    void GetNinjaRecruit(Struct_NinjaRecruit& recruit) const { recruit = m_recruit; }
    void SetNinjaRecruit(Struct_NinjaRecruit recruit) { m_recruit = recruit; }

    void SetRestTime(int seconds) { m_restTime = seconds; }
    int GetRestTime() const { return m_restTime; }
    // One second less and the new value; 0 or less stays.
    int DecRestTime();

private:
    int m_restTime = 0;
    Struct_NinjaRecruit m_recruit;
};

// The store's recruit offers by recruit id. The manager owns them.
class CPlayerNinjaRecruitMgr : public Singleton<CPlayerNinjaRecruitMgr> {
public:
    CPlayerNinjaRecruitMgr() = default;
    ~CPlayerNinjaRecruitMgr() override;

    // Replaces every offer with the "recruit" entries of the root's
    // "shoplist"; a null root changes nothing.
    void InitPlayerNinjaRecruitFromXML(pugi::xml_node root);
    // One "recruit" entry, replacing an offer of the same id.
    void AddNinjaInfoFromXML(pugi::xml_node recruit);

    // The offer, or null.
    CPlayerNinjaRecruit* GetNinjaRecruitByID(int id) const;
    // Takes the offer (null drops the entry); a replaced offer is destroyed.
    void SetPlayerNinjaRecruitByID(int id, CPlayerNinjaRecruit* recruit);

private:
    void clear();

    std::map<int, CPlayerNinjaRecruit*> m_recruits;
};

#endif
