/*
 * Opens the player's model to scripts: the manager, its profile, team and cards, and the records
 * around them. Scripts start at the manager's instance function and get from it handles to objects
 * the model owns. When Convert reads such a handle back, the Liveness specialisations ask the
 * current model, reached through s_instance, whether it still holds the object. The open function
 * passes one Module through three helpers and then adds the enumeration constants.
 */
#include "Classes/script/PlayerModelLua.h"

#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/FightReward.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "Classes/script/LuaBinding.h"

#include <algorithm>

// The kind settles who owns what a script receives. A native goes out as a pointer to the game's
// own object, and pushing one by value stops at the static_assert in Convert. A value may also go
// out as a copy, which Lua then frees.
VELMORA_SCRIPT_NATIVE(CPlayerDataMgr, "CPlayerDataMgr")
VELMORA_SCRIPT_NATIVE(CProfileData, "CProfileData")
VELMORA_SCRIPT_NATIVE(IGameCardBase, "IGameCardBase")
VELMORA_SCRIPT_NATIVE(CActiveTeamMgr, "CActiveTeamMgr")
VELMORA_SCRIPT_VALUE(CardNetData, "CardNetData")
VELMORA_SCRIPT_VALUE(DropProData, "DropProData")
VELMORA_SCRIPT_VALUE(Struct_Playerlevel, "Struct_Playerlevel")
VELMORA_SCRIPT_VALUE(CChapterList, "CChapterList")

// The profile and the team are the current model's; a card is one it lists.
template <>
struct script::Liveness<CProfileData> {
    // The address is compared and never dereferenced, so the question can be asked about a profile
    // that is already deleted. While no model is current the answer is false, and Convert then
    // reads the handle as null.
    static bool live(const CProfileData* profile)
    {
        CPlayerDataMgr* model = CPlayerDataMgr::s_instance;
        return model && model->GetPlayerInfoData() == profile;
    }
};
template <>
struct script::Liveness<CActiveTeamMgr> {
    // The current model is asked anew at each call and no pointer is kept here, so a handle stops
    // being accepted once GetActiveTeam returns a different address.
    static bool live(const CActiveTeamMgr* team)
    {
        CPlayerDataMgr* model = CPlayerDataMgr::s_instance;
        return model && model->GetActiveTeam() == team;
    }
};
template <>
struct script::Liveness<IGameCardBase> {
    // Cards are spread over several lists, so the address is looked for in one after another. The
    // search is longest for a card that is gone, and Convert's check and get each run it, so an
    // argument that is checked and then read costs two searches.
    static bool live(const IGameCardBase* card)
    {
        CPlayerDataMgr* model = CPlayerDataMgr::s_instance;
        // The model test is part of the condition: with no current model the body never runs and
        // the card counts as gone. The model must have a list for each type from 0 to e_obj_count
        // - 1, because the pointer is used at once; a new kind needs its list too.
        for (int type = 0; model && type < e_obj_count; ++type) {
            const CPlayerDataMgr::CardList* list = model->GetObjectList(type);
            if (std::find(list->begin(), list->end(), card) != list->end())
                return true;
        }
        return false;
    }
};

namespace {

using Progress = script::Results<int, int, int>;
using ProgressGetter = void (CPlayerDataMgr::*)(int*, int*, int*) const;

// The three numbers given, as the model writes over them.
template <ProgressGetter Getter>
Progress completeProcess(CPlayerDataMgr* model, int chapter, int round, int subround)
{
    (model->*Getter)(&chapter, &round, &subround);
    // The parameters are copies, so the getter writes into this call's own variables and the
    // script receives three results, since Lua has no int pointers to pass. A number the getter
    // leaves alone comes back as given: with 3, 2, 1 passed and just the round set to 5, the
    // answer is 3, 5, 1.
    return Progress{{chapter, round, subround}};
}

// A copy of the list of that kind; nil for a kind outside the lists.
std::optional<CPlayerDataMgr::CardList> getObjectList(CPlayerDataMgr* model, int type)
{
    const CPlayerDataMgr::CardList* list = model->GetObjectList(type);
    // The empty optional becomes nil, which a script can tell from the empty table it gets for a
    // kind without cards.
    if (!list)
        return std::nullopt;
    // The list is copied but the card pointers in it are the same, so a script may reorder or cut
    // its table without touching the model, while each entry still leads to the model's own card.
    return *list;
}

using ByIdAndType = IGameCardBase* (CPlayerDataMgr::*)(int, int);
using ById = IGameCardBase* (CPlayerDataMgr::*)(int);

// No constructor is bound: a script gets the profile from the model's GetPlayerInfoData, and its
// fields are those of the model's own object, not of a copy. The country and boss name lookups are
// bound as functions, so they can be called on the class without a profile.
void openProfile(script::Module& module)
{
    module.cls<CProfileData>()
        .field<&CProfileData::m_name>("m_name")
        .field<&CProfileData::m_countrytype>("m_countrytype")
        .field<&CProfileData::m_avatar>("m_avatar")
        .field<&CProfileData::m_level>("m_level")
        .field<&CProfileData::m_exp>("m_exp")
        .field<&CProfileData::m_bodyvalue>("m_bodyvalue")
        .field<&CProfileData::m_fightcount>("m_fightcount")
        .field<&CProfileData::m_gold>("m_gold")
        .field<&CProfileData::m_silver>("m_silver")
        .field<&CProfileData::m_maxmembersize>("m_maxmembersize")
        .field<&CProfileData::m_uid>("m_uid")
        .field<&CProfileData::m_maxTowerFloor>("m_maxTowerFloor")
        .field<&CProfileData::m_meritlevel>("m_meritlevel")
        .field<&CProfileData::m_meritexp>("m_meritexp")
        .field<&CProfileData::m_runtowercount>("m_runtowercount")
        .field<&CProfileData::m_attactlow>("m_attactlow")
        .field<&CProfileData::m_attacthigh>("m_attacthigh")
        .field<&CProfileData::m_defenselow>("m_defenselow")
        .field<&CProfileData::m_defensehigh>("m_defensehigh")
        .field<&CProfileData::m_chakralow>("m_chakralow")
        .field<&CProfileData::m_chakrahigh>("m_chakrahigh")
        .field<&CProfileData::m_caneat>("m_caneat")
        .field<&CProfileData::m_normalchapterid>("m_normalchapterid")
        .field<&CProfileData::m_normalroundid>("m_normalroundid")
        .field<&CProfileData::m_normalsubroundid>("m_normalsubroundid")
        .field<&CProfileData::m_normalrestback>("m_normalrestback")
        .field<&CProfileData::m_normalmaxround>("m_normalmaxround")
        .field<&CProfileData::m_warpower>("m_warpower")
        .field<&CProfileData::m_totallog>("m_totallog")
        .field<&CProfileData::m_continuelog>("m_continuelog")
        .function<&CProfileData::GetCountryLayoutName>("GetCountryLayoutName")
        .function<&CProfileData::GetCountryName>("GetCountryName")
        .function<&CProfileData::GetCountryLabel>("GetCountryLabel")
        .function<&CProfileData::GetCountryIcon>("GetCountryIcon")
        .function<&CProfileData::GetRealCountryName>("GetRealCountryName")
        .function<&CProfileData::GetBossName>("GetBossName");
}

// Unlike the profile, the records have constructors, so a script can make one and fill it itself.
// The quoted name and the member pointer beside it are not compared by the compiler: a field
// paired with the wrong name still builds and misleads scripts.
void openRecords(script::Module& module)
{
    module.cls<CardNetData>()
        .constructors<CardNetData>()
        .field<&CardNetData::m_dataid>("m_dataid")
        .field<&CardNetData::m_exp>("m_exp")
        .field<&CardNetData::m_guid>("m_guid")
        .field<&CardNetData::m_isused>("m_isused")
        .field<&CardNetData::m_type>("m_type")
        .field<&CardNetData::m_count>("m_count")
        .field<&CardNetData::m_level>("m_level")
        .field<&CardNetData::m_camp>("m_camp")
        .field<&CardNetData::m_strengthLevel>("m_strengthLevel")
        .field<&CardNetData::m_reincarnationLevel>("m_reincarnationLevel");
    module.cls<DropProData>()
        .constructors<DropProData>()
        .field<&DropProData::m_id>("m_id")
        .field<&DropProData::m_count>("m_count");
    // The one record here with methods: its cards and props are not bound as fields, so scripts
    // add to them with pushCard and pushProp and read back their counts.
    module.cls<FightReward>()
        .constructors<FightReward>()
        .field<&FightReward::m_dropid>("m_dropid")
        .field<&FightReward::m_silver>("m_silver")
        .field<&FightReward::m_exp>("m_exp")
        .field<&FightReward::m_gold>("m_gold")
        .field<&FightReward::m_markchip>("m_markchip")
        .field<&FightReward::m_bodyvalue>("m_bodyvalue")
        .field<&FightReward::m_fightvalue>("m_fightvalue")
        .field<&FightReward::m_merit>("m_merit")
        .field<&FightReward::m_rewardtype>("m_rewardtype")
        .method<&FightReward::pushCard>("pushCard")
        .method<&FightReward::cardCount>("cardCount")
        .method<&FightReward::pushProp>("pushProp")
        .method<&FightReward::propCount>("propCount");
    module.cls<Struct_Playerlevel>()
        .constructors<Struct_Playerlevel>()
        .field<&Struct_Playerlevel::m_id>("m_id")
        .field<&Struct_Playerlevel::m_needexp>("m_needexp")
        .field<&Struct_Playerlevel::m_maxpk>("m_maxpk")
        .field<&Struct_Playerlevel::m_maxenergy>("m_maxenergy")
        .field<&Struct_Playerlevel::m_teamsize>("m_teamsize")
        .field<&Struct_Playerlevel::m_attack>("m_attack")
        .field<&Struct_Playerlevel::m_defence>("m_defence")
        .field<&Struct_Playerlevel::m_plunderwinexp>("m_plunderwinexp")
        .field<&Struct_Playerlevel::m_plunderloseexp>("m_plunderloseexp")
        .field<&Struct_Playerlevel::m_plunderwinsilver>("m_plunderwinsilver")
        .field<&Struct_Playerlevel::m_plunderlosesilver>("m_plunderlosesilver")
        .field<&Struct_Playerlevel::m_para11>("m_para11")
        .field<&Struct_Playerlevel::m_para12>("m_para12")
        .field<&Struct_Playerlevel::m_para13>("m_para13")
        .field<&Struct_Playerlevel::m_para14>("m_para14");
    module.cls<CChapterList>()
        .constructors<CChapterList>()
        .field<&CChapterList::m_id>("m_id")
        .field<&CChapterList::m_hardLevel>("m_hardLevel")
        .field<&CChapterList::m_roundid>("m_roundid")
        .field<&CChapterList::m_subroundid>("m_subroundid")
        .field<&CChapterList::m_maxround>("m_maxround");
    // No members are added here. Registering the class gives tolua++ the type name that isHandle
    // looks for, so scripts can hold cards and the team and pass them back to C++.
    module.cls<IGameCardBase>();
    module.cls<CActiveTeamMgr>();
}

// The model is replaced at log-out, so scripts should call instance again afterwards and not keep
// the earlier handle.
void openModel(script::Module& module)
{
    using M = CPlayerDataMgr;
    // GetObjectByID and GetObjCount are cast to an exact signature because the bare name of an
    // overloaded member does not say which one is meant. Scripts get both forms of GetObjectByID,
    // the one with a type listed first, but just the int form of GetObjCount. The three
    // complete-process getters go through completeProcess because they answer through pointers.
    module.cls<CPlayerDataMgr>()
        .function<&script::instance<M>>("instance")
        // Only scripts call these.
        .method<&M::IsFirstTimeGameLoad>("IsFirstTimeGameLoad")
        .method<&M::InitDefaultData>("InitDefaultData")
        .method<&M::SavePlayerData>("SavePlayerData")
        .method<&M::LoadPlayerData>("LoadPlayerData")
        .method<&M::saveInfoData>("saveInfoData")
        .method<&M::loadInfoData>("loadInfoData")
        .method<&M::saveTeamInfo>("saveTeamInfo")
        .method<&M::loadTeamInfo>("loadTeamInfo")
        .method<&M::InitPlayerInfoData>("InitPlayerInfoData")
        .method<&M::GetLotteryProgress>("GetLotteryProgress")
        .method<&M::SetLotteryProgress>("SetLotteryProgress")
        .method<&M::SetTokaraOpened>("SetTokaraOpened")
        .method<&M::SetNanOpened>("SetNanOpened")
        // The profile and its figures.
        .method<&M::GetPlayerInfoData>("GetPlayerInfoData")
        .method<&M::GetActiveTeam>("GetActiveTeam")
        .method<&M::GetCountryType>("GetCountryType")
        .method<&M::SetCountryType>("SetCountryType")
        .method<&M::GetVipLevel>("GetVipLevel")
        .method<&M::SetVipLevel>("SetVipLevel")
        .method<&M::GetMeritLevel>("GetMeritLevel")
        .method<&M::GetMaxTeamMembers>("GetMaxTeamMembers")
        .method<&M::SetTotalLoginDay>("SetTotalLoginDay")
        .method<&M::GetTotalLoginDay>("GetTotalLoginDay")
        .method<&M::SetContinueLoginDays>("SetContinueLoginDays")
        .method<&M::GetContinueLoginDays>("GetContinueLoginDays")
        .method<&M::SetActivityNewsNum>("SetActivityNewsNum")
        .method<&M::GetActivityNewsNum>("GetActivityNewsNum")
        .method<&M::SetMoraOpen>("SetMoraOpen")
        .method<&M::GetMoraOpen>("GetMoraOpen")
        .method<&M::GetTokaraOpened>("GetTokaraOpened")
        .method<&M::GetNanOpened>("GetNanOpened")
        // Currencies, energy, PK points, consumables, exp and merit.
        .method<&M::AddSilver>("AddSilver")
        .method<&M::SetGold>("SetGold")
        .method<&M::AddGold>("AddGold")
        .method<&M::AddBodyValue>("AddBodyValue")
        .method<&M::SetBodyValue>("SetBodyValue")
        .method<&M::AddAttackVal>("AddAttackVal")
        .method<&M::SetAttackVal>("SetAttackVal")
        .method<&M::FullRecover>("FullRecover")
        .method<&M::CanFight>("CanFight")
        .method<&M::GetConsumableCount>("GetConsumableCount")
        .method<&M::AddConsumableCount>("AddConsumableCount")
        .method<&M::AddExp>("AddExp")
        .method<&M::AddMerit>("AddMerit")
        .method<&M::GetMaxBodyValue>("GetMaxBodyValue")
        .method<&M::GetMaxAttackCount>("GetMaxAttackCount")
        .method<&M::GetNextLevelExp>("GetNextLevelExp")
        .method<&M::GetLevelRatio>("GetLevelRatio")
        .method<&M::GetPlayerLevelInfo>("GetPlayerLevelInfo")
        .method<&M::GetPlayerAttack>("GetPlayerAttack")
        .method<&M::GetPlayerDefense>("GetPlayerDefense")
        .method<&M::GetCurrentMerit>("GetCurrentMerit")
        .method<&M::GetMeritIcon>("GetMeritIcon")
        // Recovery timers.
        .method<&M::SetEnergyPassTime>("SetEnergyPassTime")
        .method<&M::SetPkPassTime>("SetPkPassTime")
        .method<&M::UpdateEnergyPassTime>("UpdateEnergyPassTime")
        .method<&M::UpdatePkPassTime>("UpdatePkPassTime")
        .method<&M::GetTotalEnergyRestTime>("GetTotalEnergyRestTime")
        .method<&M::GetTotalPkRestTime>("GetTotalPkRestTime")
        .method<&M::GetEnergyRestTimeText>("GetEnergyRestTimeText")
        .method<&M::GetPkRestTimeText>("GetPkRestTimeText")
        .function<&M::GetTimeText>("GetTimeText")
        // Adventure and tower progress.
        .method<&M::GetChapterInfo>("GetChapterInfo")
        .method<&M::IsNormalHardLevel>("IsNormalHardLevel")
        .method<&M::SetHardCompleteprocess>("SetHardCompleteprocess")
        .method<&M::SetNormalCompleteProcess>("SetNormalCompleteProcess")
        .method<&completeProcess<&M::GetNormalCompleteProcess>>("GetNormalCompleteProcess")
        .method<&completeProcess<&M::GetHardCompleteProcess>>("GetHardCompleteProcess")
        .method<&completeProcess<&M::GetHeroCompleteProcess>>("GetHeroCompleteProcess")
        .method<&M::ChapterProcessForward>("ChapterProcessForward")
        .method<&M::GetMaxChapter>("GetMaxChapter")
        .method<&M::GetChapterProcess>("GetChapterProcess")
        // Cards: the model keeps them; scripts add theirs as records.
        .method<&M::AddObjFromNetCardData>("AddObjFromNetCardData")
        .method<&M::AddDataFromReward>("AddDataFromReward")
        .method<static_cast<ByIdAndType>(&M::GetObjectByID), static_cast<ById>(&M::GetObjectByID)>(
            "GetObjectByID")
        .method<&getObjectList>("GetObjectList")
        .method<static_cast<int (M::*)(int)>(&M::GetObjCount)>("GetObjCount")
        .method<&M::GetObjectNotUesedByIndex>("GetObjectNotUesedByIndex")
        .method<&M::GetObjWithoutTarget>("GetObjWithoutTarget")
        .method<&M::GetObjWithoutTargetNotInUse>("GetObjWithoutTargetNotInUse")
        .method<&M::GetWithoutTargetNotInUseCount>("GetWithoutTargetNotInUseCount")
        .method<&M::GetEquipWithoutTargetNotInUse>("GetEquipWithoutTargetNotInUse")
        .method<&M::GetTargetCountByDataID>("GetTargetCountByDataID")
        .method<&M::GetTargetNotInUseCountByDataID>("GetTargetNotInUseCountByDataID");
}

}  // namespace

int tolua_PlayerModel_open(lua_State* L)
{
    script::Module module(L);
    openProfile(module);
    openRecords(module);
    openModel(module);
    // The values come from the C++ enumerators, so scripts that use the names follow a
    // renumbering. A Lua for loop includes its last value, so one over the card lists runs from 0
    // to e_obj_count - 1, like the loop in the card's Liveness.
    module.constant("e_con_smallcheck", e_con_smallcheck)
        .constant("e_con_bigcheck", e_con_bigcheck)
        .constant("e_con_smallbody", e_con_smallbody)
        .constant("e_con_bigbody", e_con_bigbody)
        .constant("e_con_smallfight", e_con_smallfight)
        .constant("e_con_bigfight", e_con_bigfight)
        .constant("e_con_typecount", e_con_typecount)
        .constant("e_obj_ninja", e_obj_ninja)
        .constant("e_obj_weapon", e_obj_weapon)
        .constant("e_obj_armors", e_obj_armors)
        .constant("e_obj_accessori", e_obj_accessori)
        .constant("e_obj_ninjutsu", e_obj_ninjutsu)
        .constant("e_obj_marks", e_obj_marks)
        .constant("e_obj_count", e_obj_count);
    return 0;
}
