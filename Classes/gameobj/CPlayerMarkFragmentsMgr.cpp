/*
 * Keeps two maps by mark id, one of fragment counts and one of running merges, and owns their
 * entries, each of which owns a mark card in turn. InitPlayerMarksFromXMl empties and refills both
 * maps from a reply, while AddFragment raises or creates single entries in between. Pointers from
 * GetFragment and GetMergeMark die with their entry, so they must not be kept across the next
 * reply.
 */
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"

#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CardTables.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"

namespace {

// A mark card of the mark's row; an empty mark without one.
CPlayerMark* makeMark(int markId)
{
    Struct_Markinfo row;
    cardtables::ReadRow(markId, &row);
    CPlayerMark* mark = new CPlayerMark();
    mark->InitWithData(row);
    return mark;
}

template <typename Entry>
void replace(std::map<int, Entry*>& map, int id, Entry* entry)
{
    // A new id gets a null slot, and deleting null does nothing, so adding and replacing share one
    // path.
    Entry*& slot = map[id];
    delete slot;
    slot = entry;
}

template <typename Entry>
void destroyAll(std::map<int, Entry*>& map)
{
    for (auto& item : map) {
        delete item.second;
    }
    map.clear();
}

template <typename Entry>
Entry* find(const std::map<int, Entry*>& map, int id)
{
    const auto it = map.find(id);
    return it != map.end() ? it->second : nullptr;
}

}  // namespace

CPlayerMarkFragment::~CPlayerMarkFragment()
{
    delete m_mark;
}

void CPlayerMarkFragment::AddOne()
{
    // Stops at the largest int instead of wrapping to a negative count.
    m_count = cardtables::SaturatedAdd(m_count, 1);
}

CPlayerMergeMark::~CPlayerMergeMark()
{
    delete m_mark;
}

int CPlayerMergeMark::DecRestTime()
{
    if (m_restTime > 0) {
        --m_restTime;
    }
    return m_restTime;
}

CPlayerMarkFragmentsMgr::~CPlayerMarkFragmentsMgr()
{
    clear();
}

void CPlayerMarkFragmentsMgr::clear()
{
    destroyAll(m_fragments);
    destroyAll(m_merges);
}

void CPlayerMarkFragmentsMgr::InitPlayerMarksFromXMl(pugi::xml_node root)
{
    if (!root) {
        return;
    }
    // After the null check, so a missing root keeps the old entries, whereas a root without
    // "chiplist" leaves no fragments.
    clear();
    if (pugi::xml_node chips = root.child("chiplist")) {
        for (pugi::xml_node chip = chips.child("chip"); chip;
             chip = gx::GXXmlReader::NextElement(chip)) {
            AddFragmentFromXML(chip);
        }
    }
    if (pugi::xml_node merges = root.child("markmerge")) {
        for (pugi::xml_node mark = merges.child("mark"); mark;
             mark = gx::GXXmlReader::NextElement(mark)) {
            AddMergeMarkFromXML(mark);
        }
    }
}

void CPlayerMarkFragmentsMgr::AddFragmentFromXML(pugi::xml_node chip)
{
    if (!chip) {
        return;
    }
    const int id = ChildInt(chip, "id");
    // An id listed twice keeps its later count: 2 and then 5 gives 5, not 7.
    replace(m_fragments, id, new CPlayerMarkFragment(makeMark(id), ChildInt(chip, "count")));
}

void CPlayerMarkFragmentsMgr::AddMergeMarkFromXML(pugi::xml_node mark)
{
    if (!mark) {
        return;
    }
    const int id = ChildInt(mark, "id");
    replace(m_merges, id, new CPlayerMergeMark(makeMark(id), ChildInt(mark, "resttime")));
}

void CPlayerMarkFragmentsMgr::AddFragment(int markId)
{
    if (CPlayerMarkFragment* fragment = GetFragment(markId)) {
        fragment->AddOne();
        return;
    }
    // The id is known to be absent here, so no entry is overwritten and leaked.
    m_fragments[markId] = new CPlayerMarkFragment(makeMark(markId), 1);
}

CPlayerMarkFragment* CPlayerMarkFragmentsMgr::GetFragment(int markId) const
{
    return find(m_fragments, markId);
}

CPlayerMergeMark* CPlayerMarkFragmentsMgr::GetMergeMark(int markId) const
{
    return find(m_merges, markId);
}
