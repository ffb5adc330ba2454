/*
 * Turns the store's XML catalogue into heap-allocated offers kept in a map by recruit id, and
 * frees them again. Reading goes from the root through its list to one entry at a time, and each
 * entry ends in SetPlayerNinjaRecruitByID, the one place that adds to the map. A pointer from the
 * getter dies when its offer is replaced or the catalogue is read again.
 */
#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"

#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"

int CPlayerNinjaRecruit::DecRestTime()
{
    if (m_restTime > 0) {
        --m_restTime;
    }
    return m_restTime;
}

CPlayerNinjaRecruitMgr::~CPlayerNinjaRecruitMgr()
{
    clear();
}

void CPlayerNinjaRecruitMgr::clear()
{
    // The map holds raw pointers, so emptying it alone would leak the offers.
    for (auto& entry : m_recruits) {
        delete entry.second;
    }
    m_recruits.clear();
}

void CPlayerNinjaRecruitMgr::InitPlayerNinjaRecruitFromXML(pugi::xml_node root)
{
    if (!root) {
        return;
    }
    // The old offers go before the list is looked up, so a root without "shoplist" leaves no
    // offers.
    clear();
    pugi::xml_node list = root.child("shoplist");
    if (!list) {
        return;
    }
    for (pugi::xml_node recruit = list.child("recruit"); recruit;
         recruit = recruit.next_sibling("recruit")) {
        AddNinjaInfoFromXML(recruit);
    }
}

void CPlayerNinjaRecruitMgr::AddNinjaInfoFromXML(pugi::xml_node recruit)
{
    if (!recruit) {
        return;
    }
    Struct_NinjaRecruit offer;
    offer.recruit_yuanbao = ChildInt(recruit, "recruit_yuanbao");
    offer.recruit_time = ChildInt(recruit, "recruit_time");
    offer.last_recruit_time = ChildInt(recruit, "last_recruit_time");
    offer.recruit_limit = ChildInt(recruit, "recruit_limit");
    offer.cur_recruit_count = ChildInt(recruit, "cur_recruit_count");
    SetPlayerNinjaRecruitByID(ChildInt(recruit, "recruit_id"), new CPlayerNinjaRecruit(offer));
}

CPlayerNinjaRecruit* CPlayerNinjaRecruitMgr::GetNinjaRecruitByID(int id) const
{
    const auto it = m_recruits.find(id);
    return it != m_recruits.end() ? it->second : nullptr;
}

void CPlayerNinjaRecruitMgr::SetPlayerNinjaRecruitByID(int id, CPlayerNinjaRecruit* recruit)
{
    const auto it = m_recruits.find(id);
    if (it != m_recruits.end()) {
        // Without this return, setting the stored pointer again would delete the object and then
        // put it back.
        if (it->second == recruit) {
            return;
        }
        delete it->second;
        m_recruits.erase(it);
    }
    // Null is not stored, so a null from GetNinjaRecruitByID means the id has no entry.
    if (recruit != nullptr) {
        m_recruits[id] = recruit;
    }
}
