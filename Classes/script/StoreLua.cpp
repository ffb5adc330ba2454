/*
 * Opens the store to Lua: the trade manager, the records that describe goods and results, and the
 * payment helper. Scripts reach the manager through its instance function and work with the
 * records by field name. The registration binds existing C++ members directly and adds no store
 * logic of its own. No class here names a script base, unlike the screen classes.
 */
#include "Classes/script/StoreLua.h"

#include "Classes/purchase/CTradeMgr.h"
#include "Classes/purchase/PayHelperForLua.h"
#include "Classes/script/LuaBinding.h"

// The manager and the payment helper are declared as native types, the four records as values. The
// registration below follows the same split: only the records are given constructors and fields.
VELMORA_SCRIPT_NATIVE(CTradeMgr, "CTradeMgr")
VELMORA_SCRIPT_NATIVE(PayHelperForLua, "PayHelperForLua")
VELMORA_SCRIPT_VALUE(ConsumeInfo, "ConsumeInfo")
VELMORA_SCRIPT_VALUE(Struct_Useconsume, "Struct_Useconsume")
VELMORA_SCRIPT_VALUE(Struct_RetObj, "Struct_RetObj")
VELMORA_SCRIPT_VALUE(Struct_Giftinfo, "Struct_Giftinfo")

int tolua_Store_open(lua_State* L)
{
    script::Module module(L);
    // The strings are what scripts call, so renaming a C++ method must leave its string alone. A
    // wrong member pointer stops the build, but a misspelt string would only show when a script
    // runs.
    module.cls<CTradeMgr>()
        .function<&script::instance<CTradeMgr>>("instance")
        .method<&CTradeMgr::GetConsumCount>("GetConsumCount")
        .method<&CTradeMgr::GetGiftPackCount>("GetGiftPackCount")
        .method<&CTradeMgr::GetRetObj>("GetRetObj")
        .method<&CTradeMgr::SetConsum>("SetConsum")
        .method<&CTradeMgr::GetGift>("GetGift")
        .method<&CTradeMgr::GetConsum>("GetConsum")
        .method<&CTradeMgr::GetUseConsume>("GetUseConsume")
        .method<&CTradeMgr::HasConsum>("HasConsum")
        .method<&CTradeMgr::GetUID>("GetUID")
        .method<&CTradeMgr::GetCMD>("GetCMD")
        .method<&CTradeMgr::GetStatus>("GetStatus")
        .method<&CTradeMgr::SetStatus>("SetStatus")
        .method<&CTradeMgr::GetConsumItemCount>("GetConsumItemCount")
        .method<&CTradeMgr::SetConsumItemCount>("SetConsumItemCount");

    // Each field string matches its C++ member. Scripts depend on these spellings, so they must
    // stay even if a member is renamed.
    module.cls<ConsumeInfo>()
        .constructors<ConsumeInfo>()
        .field<&ConsumeInfo::m_id>("m_id")
        .field<&ConsumeInfo::m_namestr>("m_namestr")
        .field<&ConsumeInfo::m_icon>("m_icon")
        .field<&ConsumeInfo::m_needgold>("m_needgold")
        .field<&ConsumeInfo::m_needsilver>("m_needsilver")
        .field<&ConsumeInfo::m_consumedesc>("m_consumedesc")
        .field<&ConsumeInfo::m_consumetype>("m_consumetype")
        .field<&ConsumeInfo::m_bagnum>("m_bagnum")
        .field<&ConsumeInfo::m_para1>("m_para1")
        .field<&ConsumeInfo::m_para2>("m_para2")
        .field<&ConsumeInfo::m_para3>("m_para3")
        .field<&ConsumeInfo::m_para4>("m_para4")
        .field<&ConsumeInfo::m_para5>("m_para5");
    // Holds four fields: what remains of the item, and the silver, m_addAp and m_addSp amounts.
    module.cls<Struct_Useconsume>()
        .constructors<Struct_Useconsume>()
        .field<&Struct_Useconsume::m_remainConsume>("m_remainConsume")
        .field<&Struct_Useconsume::m_addSilver>("m_addSilver")
        .field<&Struct_Useconsume::m_addAp>("m_addAp")
        .field<&Struct_Useconsume::m_addSp>("m_addSp");
    // Type, id and count stand beside separate gold and silver costs, so a script can read both
    // prices from one result.
    module.cls<Struct_RetObj>()
        .constructors<Struct_RetObj>()
        .field<&Struct_RetObj::m_retType>("m_retType")
        .field<&Struct_RetObj::m_costGold>("m_costGold")
        .field<&Struct_RetObj::m_costSilver>("m_costSilver")
        .field<&Struct_RetObj::m_retID>("m_retID")
        .field<&Struct_RetObj::m_retCount>("m_retCount");
    // The names differ from ConsumeInfo's: prices are m_price_gold and m_price_silver, not
    // m_needgold and m_needsilver, and the parameters end at m_para4, not m_para5. A script
    // handling both records can't share field names for these.
    module.cls<Struct_Giftinfo>()
        .constructors<Struct_Giftinfo>()
        .field<&Struct_Giftinfo::m_id>("m_id")
        .field<&Struct_Giftinfo::m_giftname>("m_giftname")
        .field<&Struct_Giftinfo::m_icon>("m_icon")
        .field<&Struct_Giftinfo::m_price_gold>("m_price_gold")
        .field<&Struct_Giftinfo::m_price_silver>("m_price_silver")
        .field<&Struct_Giftinfo::m_giftdesc>("m_giftdesc")
        .field<&Struct_Giftinfo::m_gifttype>("m_gifttype")
        .field<&Struct_Giftinfo::m_para1>("m_para1")
        .field<&Struct_Giftinfo::m_para2>("m_para2")
        .field<&Struct_Giftinfo::m_para3>("m_para3")
        .field<&Struct_Giftinfo::m_para4>("m_para4");

    // Both payments are registered as functions, so a script needs no helper object to start one.
    module.cls<PayHelperForLua>()
        .function<&PayHelperForLua::goldPay>("goldPay")
        .function<&PayHelperForLua::monthCardPay>("monthCardPay");
    return 0;
}
