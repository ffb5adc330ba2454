#ifndef CLASSES_SCRIPT_STORELUA_H
#define CLASSES_SCRIPT_STORELUA_H

struct lua_State;

// Registers the store for scripts: "CTradeMgr" (instance and its catalogue
// queries), the records "ConsumeInfo", "Struct_Useconsume", "Struct_RetObj"
// (without its two lists) and "Struct_Giftinfo" with their fields by name,
// and "PayHelperForLua" (goldPay and monthCardPay, five texts each).
int tolua_Store_open(lua_State* L);

#endif
