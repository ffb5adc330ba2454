#ifndef CLASSES_SCRIPT_PLAYERMODELLUA_H
#define CLASSES_SCRIPT_PLAYERMODELLUA_H

#include "Classes/gameobj/FightReward.h"
#include "Classes/script/LuaBinding.h"

VELMORA_SCRIPT_VALUE(FightReward, "FightReward")

// Registers the player model for scripts: "CPlayerDataMgr" (instance, the
// save files, the settings only scripts keep and the model's other public
// operations that take and answer what scripts can hold), its profile
// "CProfileData" (fields by name, and the six country
// identities on its class table), the records "FightReward", "CardNetData",
// "DropProData", "Struct_Playerlevel" and "CChapterList", the card handles
// "IGameCardBase" and "CActiveTeamMgr", and the constants e_con_smallcheck
// to e_con_typecount and e_obj_ninja to e_obj_count.
int tolua_PlayerModel_open(lua_State* L);

#endif
