// Adventure and tower progress of the player model.
#include "Classes/gameobj/CPlayerDataMgr.h"

#include "Classes/gameobj/CardTables.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"
#include "libs/gamedata/src/records/Struct_Rushtower.h"

namespace {

// Floors of one tower; progress one above is a cleared tower.
constexpr int kTowerFloors = 7;

}  // namespace

void CPlayerDataMgr::InitRoundInfoFromXML(pugi::xml_node root)
{
    if (!root) {
        return;
    }
    // Values missing here read 0 and replace the old position, unlike the "user" element, where a
    // missing child keeps its field.
    pugi::xml_node normal = root.child("normal");
    m_profile.m_normalchapterid = ChildInt(normal, "chapid");
    m_profile.m_normalroundid = ChildInt(normal, "roundid");
    m_profile.m_normalsubroundid = ChildInt(normal, "subroundid");
    m_profile.m_normalrestback = ChildInt(normal, "restback");
    m_profile.m_normalmaxround = ChildInt(normal, "maxround");
    // Cleared before "chaplist" is looked up, so a reply without that list leaves no hard-level
    // entries and IsNormalHardLevel is then true for every chapter.
    m_chapterProgress.clear();
    pugi::xml_node list = root.child("chaplist");
    if (!list) {
        return;
    }
    for (pugi::xml_node chap = list.child("chap"); chap;
         chap = chap.next_sibling("chap")) {
        CChapterList entry;
        entry.m_id = ChildInt(chap, "id");
        entry.m_hardLevel = ChildInt(chap, "hardLevel");
        entry.m_roundid = ChildInt(chap, "roundid");
        entry.m_subroundid = ChildInt(chap, "subroundid");
        entry.m_maxround = ChildInt(chap, "maxround");
        // The first entry of an id stays.
        m_chapterProgress.emplace(entry.m_id, entry);
    }
}

CChapterList CPlayerDataMgr::GetChapterInfo(int chapter) const
{
    const auto it = m_chapterProgress.find(chapter);
    return it != m_chapterProgress.end() ? it->second : CChapterList();
}

bool CPlayerDataMgr::IsNormalHardLevel(int chapter) const
{
    return m_chapterProgress.count(chapter) == 0;
}

void CPlayerDataMgr::SetHardCompleteprocess(int chapter, int round, int subround)
{
    // The lookup creates a default entry for an unknown chapter, after which IsNormalHardLevel is
    // false for it. An existing entry keeps its m_hardLevel and m_maxround.
    CChapterList& entry = m_chapterProgress[chapter];
    entry.m_id = chapter;
    entry.m_roundid = round;
    entry.m_subroundid = subround;
}

void CPlayerDataMgr::SetNormalCompleteProcess(int chapter, int round, int subround)
{
    // m_normalrestback and m_normalmaxround keep the values last read from a reply.
    m_profile.m_normalchapterid = chapter;
    m_profile.m_normalroundid = round;
    m_profile.m_normalsubroundid = subround;
}

void CPlayerDataMgr::GetNormalCompleteProcess(int* chapter, int* round, int* subround) const
{
    if (chapter != nullptr) {
        *chapter = m_profile.m_normalchapterid;
    }
    if (round != nullptr) {
        *round = m_profile.m_normalroundid;
    }
    if (subround != nullptr) {
        *subround = m_profile.m_normalsubroundid;
    }
}

void CPlayerDataMgr::ReadChapterProcessFromXML(pugi::xml_node root)
{
    if (!root) {
        return;
    }
    // Old progress goes even when "duplist" is missing, which leaves no tower held.
    m_towerProgress.clear();
    pugi::xml_node list = root.child("duplist");
    if (!list) {
        return;
    }
    // Without "maxchap" at most one tower is read.
    const int most = AttributeInt(list, "maxchap", 1);
    // Towers come in order from 1; the first one out of order ends the list.
    for (pugi::xml_node dup = list.child("dup");
         dup && GetMaxChapter() < most; dup = gx::GXXmlReader::NextElement(dup)) {
        // Each stored tower raises GetMaxChapter and with it the id expected next. Ids 1, 2, 4, 3
        // store two towers: 4 is not the expected 3, so reading stops and the later 3 is not
        // reached.
        if (ChildInt(dup, "chapid") != GetMaxChapter() + 1) {
            break;
        }
        m_towerProgress.push_back(ChildInt(dup, "process"));
    }
}

void CPlayerDataMgr::ChapterProcessForward(int tower, int)
{
    if (tower < 1 || tower > GetMaxChapter()) {
        return;
    }
    // Tower n sits at index n - 1. A tower at floor 3 moves to 4. With towers 1 and 2 held, tower
    // 2 at floor 7 becomes 8 and tower 3 is appended at 1. The last tower of the table stays at 7.
    int& progress = m_towerProgress[static_cast<size_t>(tower - 1)];
    if (progress != kTowerFloors) {
        progress = cardtables::SaturatedAdd(progress, 1);
    } else if (tower != cardtables::RowCount<Struct_Rushtower>()) {
        // Cleared; the next tower opens at its first floor.
        progress = kTowerFloors + 1;
        // `progress` refers into this vector, and push_back may move its storage, so the cleared
        // value has to be written before this call and the reference not used after it.
        m_towerProgress.push_back(1);
    }
}

int CPlayerDataMgr::GetChapterProcess(int tower) const
{
    // The range test runs before the index is used, so any tower number may be passed.
    return tower >= 1 && tower <= GetMaxChapter() ? m_towerProgress[static_cast<size_t>(tower - 1)] : 0;
}
