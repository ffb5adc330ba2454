#include "gx/support/GXXmlReader.h"
#include "libs/lua/gx_support/LuaXML_lib.h"

#include <lua.hpp>

#include <vector>

namespace {

using gx::GXXmlReader;

// Pushes the element's table: its name at index 0 and its attributes by name.
bool pushTable(lua_State* L, pugi::xml_node element)
{
    if (!lua_checkstack(L, 4))
        return false;
    lua_newtable(L);
    lua_pushstring(L, element.name());
    lua_rawseti(L, -2, 0);
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        lua_pushstring(L, attribute.value());
        lua_setfield(L, -2, attribute.name());
    }
    return true;
}

// Pushes the element's tree as nested tables, its child elements and texts
// at 1, 2, ... in order. The open elements' tables stand on the script
// stack, as deep as the reader lets a document be; no recursion.
bool pushElement(lua_State* L, pugi::xml_node root)
{
    struct Open {
        pugi::xml_node next;
        int index;
    };
    if (!pushTable(L, root))
        return false;
    std::vector<Open> open{{root.first_child(), 0}};
    while (!open.empty()) {
        const pugi::xml_node node = open.back().next;
        if (!node) {
            open.pop_back();
            if (!open.empty())
                lua_rawseti(L, -2, ++open.back().index);
            continue;
        }
        open.back().next = node.next_sibling();
        if (node.type() == pugi::node_element) {
            if (!pushTable(L, node))
                return false;
            open.push_back({node.first_child(), 0});
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            lua_pushstring(L, node.value());
            lua_rawseti(L, -2, ++open.back().index);
        }
    }
    return true;
}

int xmlEval(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    pugi::xml_document document;
    const pugi::xml_node root =
        GXXmlReader::Parse(document, text, length, GXXmlReader::Mode::kDocument, "script XML");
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
