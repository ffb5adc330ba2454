// 100,000 calls of a bound getter from one Lua loop: an operation on a
// manager and a field of a record.
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/script/GameLua.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>
#include <tolua++.h>

namespace {

// Times Lua scripts that go through the tolua bindings. Each benchmark passes its script to
// runLoop, which compiles it once in a new Lua state and then runs it once per iteration under a
// protected call. The CTradeMgr instance exists before the script runs and is deleted only after
// the state is closed.
void runLoop(benchmark::State& state, const char* loop)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    tolua_Game_open(L);
    CTradeMgr::s_instance = new CTradeMgr();
    if (luaL_loadstring(L, loop) != 0) {
        state.SkipWithError(lua_tostring(L, -1));
    } else {
        // luaL_ref pops the compiled function into the registry, so each pass pushes it back by
        // number instead of compiling again.
        const int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
        for (auto _ : state) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
            if (lua_pcall(L, 0, 1, 0) != 0) {
                state.SkipWithError(lua_tostring(L, -1));
                break;
            }
            benchmark::DoNotOptimize(lua_tonumber(L, -1));
            lua_pop(L, 1);
        }
    }
    // Must match the loop bound written in both scripts.
    state.SetItemsProcessed(state.iterations() * 100000);
    lua_close(L);
    delete CTradeMgr::s_instance;
    CTradeMgr::s_instance = nullptr;
}

void BM_BoundGetter100k(benchmark::State& state)
{
    runLoop(state, "local t = CTradeMgr:instance() local s = 0 "
                   "for i = 1, 100000 do s = s + t:GetStatus() end return s");
}
BENCHMARK(BM_BoundGetter100k)->Unit(benchmark::kMillisecond);

void BM_BoundField100k(benchmark::State& state)
{
    runLoop(state, "local g = Struct_Giftinfo() g.m_price_gold = 3 local s = 0 "
                   "for i = 1, 100000 do s = s + g.m_price_gold end return s");
}
BENCHMARK(BM_BoundField100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
