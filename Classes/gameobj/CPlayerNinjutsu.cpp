/*
 * Gives a ninjutsu card a single power figure, worked out from its row and level, and reports it
 * as both ends of its attack and defence ranges.
 */
#include "Classes/gameobj/CPlayerNinjutsu.h"

#include "libs/gamedata/src/TruncateToInt.h"

CPlayerNinjutsu::CPlayerNinjutsu()
    : CItemCard("skill/")
{
}

int CPlayerNinjutsu::GetObjType()
{
    return e_obj_ninjutsu;
}

int CPlayerNinjutsu::power()
{
    // With attack 10 and growth 4, level 3 gives 10 + 4 * 2 = 18.
    return TruncateToInt(static_cast<double>(row().m_attack) +
                         static_cast<double>(row().m_attackgrow) * (GetLevel() - 1.0));
}

int CPlayerNinjutsu::GetAttackMin()
{
    return power();
}

int CPlayerNinjutsu::GetAttackMax()
{
    return power();
}

int CPlayerNinjutsu::GetDefenseMin()
{
    return power();
}

int CPlayerNinjutsu::GetDefenseMax()
{
    return power();
}

int CPlayerNinjutsu::GetChakraMin()
{
    return 0;
}

int CPlayerNinjutsu::GetChakraMax()
{
    return 0;
}

Struct_Ninjutsuinfo CPlayerNinjutsu::GetData() const
{
    return row();
}
