/*
 * Checks what scripts in the engine can reach: forbidden library calls fail, precompiled chunks
 * are refused, and files load only from the engine's script folder and the file search paths.
 * SetUp builds a small tree with a folder for each of these two sources and one that belongs to
 * neither. Most tests pass a line of Lua to evaluate(), which turns a result or an error into
 * text, and then look for effects in the globals, the log or the files. The last test needs no
 * engine and checks how names become relative paths.
 */
#include "libs/lua/gx_support/GXLuaEngine.h"
#include "libs/lua/gx_support/LuaModuleReader.h"

#include "gx/platform/GXFileUtils.h"
#include "tests/libs/lua/LuaEngineFixture.h"
#include "tests/libs/lua/LuaScripts.h"
#include "tests/libs/lua/PrecompiledChunk.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gx::LuaModuleReader;

// A script folder given to the engine, a folder of the file search paths
// and, beside them, a folder the scripts must not reach.
class LuaSandboxTest : public luatest::LuaEngineFixture {
protected:
    void SetUp() override
    {
        LuaEngineFixture::SetUp();
        gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
        m_searchPaths = files->getSearchPaths();
        // The two sources are registered in different places: searched/ with the file utilities
        // here, scripts through the engine below. The outside folder is given to neither.
        files->setSearchPaths({m_root.file("searched/")});
        files->purgeCachedEntries();
        for (const char* folder : {"scripts", "searched", "outside"})
            std::filesystem::create_directories(m_root.file(folder));
        m_engine->addSearchPath(m_root.file("scripts").c_str());
        // The script sets a global as well as returning a value, so a load that got through shows
        // even if its result is lost.
        write("outside/escape.lua", "escaped = true; return 'escaped'");
        write("victim.txt", "kept");
        // The path ends with a separator, so scripts can write root .. 'victim.txt'.
        setGlobal("root", m_root.path());
    }
    void TearDown() override
    {
        gx::GXFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
        gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
        LuaEngineFixture::TearDown();
    }

    // Opened in binary mode because precompiled chunks are written with it too, and their bytes
    // must stay as they are.
    void write(const std::string& name, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(m_root.file(name)).parent_path());
        std::ofstream(m_root.file(name), std::ios::binary) << text;
    }
    // A file that is missing reads as an empty string, so a victim that was deleted would not
    // compare equal to its text.
    std::string read(const std::string& name)
    {
        std::ifstream in(m_root.file(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void setGlobal(const char* name, const std::string& value)
    {
        // The length is passed along because a precompiled chunk can contain zero bytes, where a
        // plain C string would end.
        lua_pushlstring(m_state, value.data(), value.size());
        lua_setglobal(m_state, name);
    }
    // The code's first result as text ("nil" for none), or "error: ..." when it fails.
    std::string evaluate(const std::string& code)
    {
        // A compile error and a runtime error both leave their message on top of the stack, so one
        // branch handles both. The call asks for exactly one result, which is nil if the code
        // returns nothing.
        if (luaL_loadstring(m_state, code.c_str()) != 0 || lua_pcall(m_state, 0, 1, 0) != 0) {
            const char* message = lua_tostring(m_state, -1);
            const std::string error = std::string("error: ") + (message ? message : "");
            lua_settop(m_state, 0);
            return error;
        }
        const char* text = lua_tostring(m_state, -1);
        // lua_tostring gives null for a boolean, so true and false are spelled out here; a table
        // or a function ends up as "nil".
        const std::string value = text ? text : lua_isboolean(m_state, -1) ? (lua_toboolean(m_state, -1) ? "true" : "false") : "nil";
        lua_settop(m_state, 0);
        return value;
    }

    gxtest::TempDir m_root;
    std::vector<std::string> m_searchPaths;
};

// Some library functions report failure by returning nil and a message. assert turns that into an
// error, so a call that is absent and a call that refuses look the same to the loop: a result
// beginning with "error: ".
TEST_F(LuaSandboxTest, EachForbiddenCallFailsWithoutEffect)
{
    struct Case {
        const char* what;
        const char* code;
    };
    const Case cases[] = {
        {"os.execute", "os.execute('touch ' .. root .. 'executed')"},
        {"io", "io.open(root .. 'written', 'w'):write('x')"},
        {"io.popen", "io.popen('touch ' .. root .. 'executed')"},
        {"os.exit", "os.exit(3)"},
        {"os.remove", "assert(os.remove(root .. 'victim.txt'))"},
        {"os.rename", "assert(os.rename(root .. 'victim.txt', root .. 'moved.txt'))"},
        {"os.getenv", "assert(os.getenv('HOME'))"},
        {"package.loadlib", "package.loadlib('libc.so.6', 'system')"},
        {"loadfile of an absolute path", "assert(loadfile(root .. 'outside/escape.lua'))()"},
        {"dofile of an absolute path", "dofile(root .. 'outside/escape.lua')"},
        {"loadfile climbing out", "assert(loadfile('../outside/escape.lua'))()"},
        {"dofile climbing out", "dofile('../outside/escape.lua')"},
        {"loadfile of standard input", "assert(loadfile())"},
        {"require through package.path", "package.path = root .. 'outside/?.lua'; require('escape')"},
        {"require of a native module", "package.cpath = root .. 'outside/?.so'; require('native')"},
        {"require of an absolute name", "require(root .. 'outside/escape')"},
    };
    for (const Case& c : cases) {
        const std::string result = evaluate(c.code);
        EXPECT_EQ(result.compare(0, 7, "error: "), 0) << c.what << " gave " << result;
    }
    // The error text alone does not show that nothing happened, so the global and the files are
    // checked after all the calls have run.
    EXPECT_EQ(evaluate("return escaped"), "nil");
    for (const char* name : {"executed", "written", "moved.txt"})
        EXPECT_FALSE(std::filesystem::exists(m_root.file(name))) << name;
    EXPECT_EQ(read("victim.txt"), "kept");
}

TEST_F(LuaSandboxTest, APrecompiledChunkIsRefusedEveryWayItCanBeLoaded)
{
    const std::string dumped = luatest::PrecompiledChunk("ran = true; return 'ran'");
    // Lua's binary chunks begin with the escape character. If the helper had returned source text,
    // the refusals below would test nothing.
    ASSERT_EQ(dumped[0], '\033');
    setGlobal("dumped", dumped);
    write("scripts/dumped.lua", dumped);
    // This copy is for executeScriptFile, which is given the path script/dumped.lua; the one above
    // is for loadfile, dofile and require.
    write("searched/script/dumped.lua", dumped);
    struct Case {
        const char* what;
        const char* code;
        const char* named;  // in the one log line
    };
    // loadstring, load and loadfile return nil and a message, so select(2, ...) picks the message,
    // while dofile and require raise it. The cases for load cut the chunk differently: a first
    // piece may be empty or a single byte, and the binary mark must still be noticed.
    const Case cases[] = {
        {"loadstring", "return select(2, loadstring(dumped))", "(loadstring)"},
        {"loadstring, named", "return select(2, loadstring(dumped, '=gift'))", "gift"},
        {"load, one piece", "local given; return select(2, load(function() if not given then given = true; "
                            "return dumped end end))", "(load)"},
        {"load, a byte a piece", "local at = 0; return select(2, load(function() at = at + 1; "
                                 "return dumped:sub(at, at) end, '@bytes.lua'))", "bytes.lua"},
        {"load after an empty piece", "local n = 0; return select(2, load(function() n = n + 1; "
                                      "if n == 1 then return '' end; if n == 2 then return dumped end end))",
         "(load)"},
        {"loadfile", "return select(2, loadfile('dumped.lua'))", "dumped.lua"},
        {"dofile", "dofile('dumped.lua')", "dumped.lua"},
        {"require", "require('dumped')", "dumped.lua"},
    };
    for (const Case& c : cases) {
        // Output is captured separately for each case, so the comparison below also fails if a
        // refusal is logged twice.
        testing::internal::CaptureStdout();
        const std::string result = evaluate(c.code);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(result.find("precompiled chunks are not loaded"), std::string::npos) << c.what << ": " << result;
        EXPECT_EQ(log, std::string("GX: script ") + c.named + " refused: precompiled chunks are not loaded\n")
            << c.what;
    }
    testing::internal::CaptureStdout();
    // The result is 1, as for a missing file, and not the 0 that a script gets when it was found
    // and then failed.
    EXPECT_EQ(m_engine->executeScriptFile("script/dumped.lua"), 1) << "nothing ran";
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GX: script script/dumped.lua refused: precompiled chunks are not loaded\n");
    EXPECT_EQ(evaluate("return ran"), "nil");
    EXPECT_EQ(evaluate("return type(string.dump)"), "nil");
    EXPECT_EQ(evaluate("return loadstring('return ...', '=text')('kept')"), "kept") << "text still loads";
}

TEST_F(LuaSandboxTest, TheLanguagesLibrariesAndTheClockStay)
{
    struct Case {
        const char* code;
        const char* result;
    };
    // The results do not depend on the machine: the clocks are checked by type only, and the '!'
    // in the date format asks for UTC, so second 0 falls on 1970-01-01 in any time zone.
    // pcall(error, 'x') returns false and 'x', which makes 2 values.
    const Case cases[] = {
        {"return type(os.time())", "number"},
        {"return type(os.clock())", "number"},
        {"return os.date('!%Y-%m-%d', 0)", "1970-01-01"},
        {"return os.difftime(5, 2)", "3"},
        {"return string.format('%03d', 7) .. ('ab'):upper()", "007AB"},
        {"local t = {3, 1, 2}; table.sort(t); return table.concat(t, ',')", "1,2,3"},
        {"return math.floor(2.5) + math.max(1, 4)", "6"},
        {"return coroutine.wrap(function() coroutine.yield('yielded') end)()", "yielded"},
        {"return select('#', pcall(error, 'x'))", "2"},
        {"return loadstring('return 40 + 2')()", "42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluate(c.code), c.result) << c.code;
}

TEST_F(LuaSandboxTest, DebugPrintWritesOnlyAtTheDebugLogLevel)
{
    unsetenv("VELMORA_LOG");
    testing::internal::CaptureStdout();
    EXPECT_EQ(evaluate("debugprint('GX: quiet')"), "nil");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The variable changes while the engine is already running, so the log level can't be fixed
    // when the engine is made.
    setenv("VELMORA_LOG", "debug", 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(evaluate("debugprint('GX: said'); debugprint()"), "nil");
    // The second call has no arguments and still writes its line end, which gives the empty line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GX: said\n\n");
    // The environment belongs to the whole process, so the variable is taken out again for the
    // tests that follow.
    unsetenv("VELMORA_LOG");
}

TEST_F(LuaSandboxTest, FilesInsideTheSearchPathsLoadAndRun)
{
    write("scripts/helper.lua", "return 'from the script folder'");
    write("searched/lib/tool.lua", "return 'from a search path'");
    EXPECT_EQ(evaluate("return dofile('helper.lua')"), "from the script folder");
    EXPECT_EQ(evaluate("return loadfile('lib/tool.lua')()"), "from a search path");
    EXPECT_EQ(evaluate("return require('lib.tool')"), "from a search path");
    EXPECT_EQ(evaluate("return require('helper')"), "from the script folder");
    write("scripts/broken.lua", "this is not lua");
    const std::string broken = evaluate("return require('broken')");
    EXPECT_NE(broken.find("error loading module 'broken'"), std::string::npos) << broken;
    // loadfile reports a missing file through its second result and does not raise an error.
    EXPECT_EQ(evaluate("local f, message = loadfile('missing.lua'); return message"),
              "cannot read 'missing.lua': not in the search paths");
}

TEST_F(LuaSandboxTest, AnAddedSearcherComesAfterThePreloadedModulesAndBeforeTheOthers)
{
    write("scripts/shared.lua", "return 'from the files'");
    // The outer function is the searcher: it returns a loader, which require then calls for the
    // module's value. It answers to any name, so a module gets past it only if an earlier searcher
    // has it.
    m_engine->addLuaLoader([](lua_State* state) {
        lua_pushcfunction(state, [](lua_State* inner) {
            lua_pushstring(inner, "from the added searcher");
            return 1;
        });
        return 1;
    });
    // scripts/shared.lua exists as well, so this result shows that the added searcher is asked
    // before the files.
    EXPECT_EQ(evaluate("return require('shared')"), "from the added searcher");
    EXPECT_EQ(evaluate("package.preload.early = function() return 'preloaded' end; return require('early')"),
              "preloaded");
    // The three are the preloaded modules, the added searcher and one more. Plain Lua 5.1 starts
    // with four, two of which look for native libraries.
    EXPECT_EQ(evaluate("return #package.loaders"), "3");
}

TEST(LuaModuleReaderNames, ANameThatCouldLeaveTheSearchPathsIsRefused)
{
    struct Case {
        const char* name;
        const char* module;
        const char* file;
    };
    // An empty result means refused. A module name has its dots turned into separators and gets
    // ".lua" at the end, so "script/x.lua" becomes "script/x/lua.lua". "..x" is an ordinary file
    // name, but as a module it would begin with separators and is refused.
    const Case cases[] = {
        {"a.b", "a/b.lua", "a.b"},
        {"script/x.lua", "script/x/lua.lua", "script/x.lua"},
        {"/etc/passwd", "", ""},
        {"..x", "", "..x"},
        {"a/../b", "", ""},
        {"../b", "", ""},
        {"a\\b", "", ""},
        {"a//b", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LuaModuleReader::moduleFile(c.name), c.module) << c.name;
        EXPECT_EQ(LuaModuleReader::relativeFile(c.name), c.file) << c.name;
    }
}

}  // namespace
