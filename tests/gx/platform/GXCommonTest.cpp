/*
 * Pins the exact text the logging functions write by capturing standard output around each call
 * and comparing whole strings.
 */
#include "gx/platform/GXCommon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(GXLogTest, PrefixesAndEndsTheLine)
{
    testing::internal::CaptureStdout();
    gx::GXLog("loaded %d of %s", 3, "tables.bin");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "GX: loaded 3 of tables.bin\n");
}

TEST(GXLogTest, CutsLongMessagesAt16383Characters)
{
    std::string message(20000, 'x');
    testing::internal::CaptureStdout();
    gx::GXLog("%s", message.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    // 16383 characters of message, with the four of the prefix and the newline added outside that
    // limit.
    EXPECT_EQ(out, "GX: " + std::string(16383, 'x') + "\n");
}

TEST(GXLogTest, DebugLinesOnlyWhenTheLogLevelIsDebug)
{
    const struct {
        const char* level;  // null: unset
        // An empty string means that nothing may be printed.
        const char* out;
    } cases[] = {{nullptr, ""}, {"", ""}, {"info", ""}, {"DEBUG", ""}, {"debug", "GX: step 3\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level ? c.level : "unset");
        // The variable changes between rounds of one process, so the level cannot be cached at
        // first use.
        if (c.level)
            setenv("VELMORA_LOG", c.level, 1);
        else
            unsetenv("VELMORA_LOG");
        testing::internal::CaptureStdout();
        gx::GXLogDebug("step %d", 3);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        // The expected flag follows from the expected text: a level that prints nothing must also
        // report debug logging as off.
        EXPECT_EQ(gx::GXLogDebugEnabled(), *c.out != '\0');
    }
    unsetenv("VELMORA_LOG");
}

TEST(GXLogTest, LuaLogHasNoPrefix)
{
    testing::internal::CaptureStdout();
    gx::GXLuaLog("hello");
    // A null message still ends its line, which gives the second newline.
    gx::GXLuaLog(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello\n\n");
}

}  // namespace
