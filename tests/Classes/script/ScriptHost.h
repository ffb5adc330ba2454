#ifndef TESTS_CLASSES_SCRIPT_SCRIPTHOST_H
#define TESTS_CLASSES_SCRIPT_SCRIPTHOST_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct lua_State;

namespace gx {
class GXObject;
}

namespace scripttest {

// The game's Lua engine installed as the script engine (so destroyed
// objects empty their handles) with every game binding open, as the
// application delegate opens them. Removed again at the end.
class ScriptHost {
public:
    ScriptHost();
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    lua_State* state() const { return m_state; }
    // The chunk's first result through tostring ("nil" for none), or
    // "error: " and the message. The stack is left as it was.
    std::string run(const std::string& chunk);
    // The global set to the engine object's handle, as the engine pushes it.
    void setGlobal(const char* name, gx::GXObject* object, const char* type);
    // The global set to a handle of a native object or record (not owned).
    void setGlobal(const char* name, void* native, const char* type);
    // The names the table `table` lacks.
    std::vector<std::string> missing(const char* table, const std::vector<std::string>& names);

private:
    lua_State* m_state;
};

// The chunk fails with the binding layer's error naming `function`.
testing::AssertionResult FailsNaming(ScriptHost& host, const std::string& chunk, const std::string& function);
// The chunk fails with the refusal of its self in `function`.
testing::AssertionResult RefusesSelf(ScriptHost& host, const std::string& chunk, const std::string& function);

}  // namespace scripttest

#endif
