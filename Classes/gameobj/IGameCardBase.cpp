/*
 * Gives owned cards their shared in-use flag and their way to the player's data; calls that need
 * CPlayerDataMgr do nothing while it does not exist.
 */
#include "Classes/gameobj/IGameCardBase.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"

bool IGameCardBase::IsInUse()
{
    return m_inUse != 0;
}

int IGameCardBase::GetBookID()
{
    return 0;
}

void IGameCardBase::SetInUse(bool inUse)
{
    m_inUse = inUse ? 1 : 0;
}

void IGameCardBase::EatByOther()
{
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->RemoveObj(this);
}

void IGameCardBase::RequestTeamReload()
{
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->GetActiveTeam()->SetNeedReload(true);
}
