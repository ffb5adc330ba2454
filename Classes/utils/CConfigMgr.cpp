/*
 * Copies the row with the given id into a local Struct_Normalconfig and returns its value as an
 * int.
 */
#include "Classes/utils/CConfigMgr.h"

#include "libs/gamedata/src/DatabaseMgr.h"

int CConfigMgr::GetValue(int id)
{
    DatabaseMgr* const tables = DatabaseMgr::s_instance;
    if (tables == nullptr) {
        return 0;
    }
    Struct_Normalconfig setting;
    tables->GetTable<Struct_Normalconfig>()->GetEntry(id, &setting);
    return static_cast<int>(setting.m_value);
}
