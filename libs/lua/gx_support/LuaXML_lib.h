#ifndef LIBS_LUA_GX_SUPPORT_LUAXML_LIB_H
#define LIBS_LUA_GX_SUPPORT_LUAXML_LIB_H

struct lua_State;

// Registers the global table "xml" with `xml.eval(text)`: the document's
// root element as a table whose [0] is the tag name, whose named fields are
// the attributes and whose entries 1..n are the child elements (tables) and
// texts in document order; nil and a message for text that is no XML.
// Answers 0 and leaves the stack as it was.
int luaopen_LuaXML_lib(lua_State* L);

#endif
