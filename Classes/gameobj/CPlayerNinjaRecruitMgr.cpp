#include "Classes/gameobj/CPlayerNinjaRecruitMgr.h"

#include "Classes/utils/ReplyValues.h"

#include <tinyxml.h>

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
    for (auto& entry : m_recruits) {
        delete entry.second;
    }
    m_recruits.clear();
}

void CPlayerNinjaRecruitMgr::InitPlayerNinjaRecruitFromXML(TiXmlElement* root)
{
    if (root == nullptr) {
        return;
    }
    clear();
    TiXmlElement* list = root->FirstChildElement("shoplist");
    if (list == nullptr) {
        return;
    }
    for (TiXmlElement* recruit = list->FirstChildElement("recruit"); recruit != nullptr;
         recruit = recruit->NextSiblingElement("recruit")) {
        AddNinjaInfoFromXML(recruit);
    }
}

void CPlayerNinjaRecruitMgr::AddNinjaInfoFromXML(TiXmlElement* recruit)
{
    if (recruit == nullptr) {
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
        if (it->second == recruit) {
            return;
        }
        delete it->second;
        m_recruits.erase(it);
    }
    if (recruit != nullptr) {
        m_recruits[id] = recruit;
    }
}
