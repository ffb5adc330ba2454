#ifndef CLASSES_SCRIPT_PACKSCRIPTLOADER_H
#define CLASSES_SCRIPT_PACKSCRIPTLOADER_H

struct lua_State;

// The game's searcher for `require`: a module through the search paths
// (the writable folder's updates first, then the bundle), else the entry
// "script/<module path>.lua" of the table pack and its override packs.
class PackScriptLoader {
public:
    static int searcher(lua_State* state);
};

#endif
