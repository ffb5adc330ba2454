#include "libs/lua/gx_support/LuaXML_lib.h"

#include <tinyxml2.h>

#include <lua.hpp>

namespace {

// The parser refuses documents nested deeper than 100 elements, which keeps
// the recursion and the script stack small.
bool pushElement(lua_State* L, const tinyxml2::XMLElement* element)
{
    if (!lua_checkstack(L, 4))
        return false;
    lua_newtable(L);
    lua_pushstring(L, element->Name());
    lua_rawseti(L, -2, 0);
    for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        lua_pushstring(L, attribute->Value());
        lua_setfield(L, -2, attribute->Name());
    }
    int index = 0;
    for (const tinyxml2::XMLNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (const tinyxml2::XMLElement* childElement = child->ToElement()) {
            if (!pushElement(L, childElement))
                return false;
        } else if (const tinyxml2::XMLText* text = child->ToText()) {
            lua_pushstring(L, text->Value());
        } else {
            continue;
        }
        lua_rawseti(L, -2, ++index);
    }
    return true;
}

int xmlEval(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    tinyxml2::XMLDocument document;
    const bool parsed = document.Parse(text, length) == tinyxml2::XML_SUCCESS;
    const tinyxml2::XMLElement* root = parsed ? document.RootElement() : nullptr;
    const int top = lua_gettop(L);
    if (!root || !pushElement(L, root)) {
        lua_settop(L, top);
        lua_pushnil(L);
        lua_pushstring(L, root ? "xml: out of script stack" : "xml: not a well-formed document");
        return 2;
    }
    return 1;
}

}  // namespace

int luaopen_LuaXML_lib(lua_State* L)
{
    static const luaL_Reg functions[] = {{"eval", xmlEval}, {nullptr, nullptr}};
    luaL_register(L, "xml", functions);
    lua_pop(L, 1);
    return 0;
}
