// Runs the game executable the way CI does and checks what it leaves behind.
#include "tests/proj.linux/VelmoraProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using velmoratest::RunResult;
using velmoratest::runVelmora;

TEST(VelmoraExecutableTest, HeadlessCaptureShowsTheSplashPicture)
{
    gxtest::TempDir dir;
    const std::string capture = dir.file("out.png");
    // 120 frames run past the splash's second into the boot scene, which
    // keeps the picture up.
    for (const char* frames : {"30", "120"}) {
        const RunResult run = runVelmora(dir, {"--headless", "--frames", frames, "--capture", capture, "--writable",
                                               dir.file("writable")});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
        velmoratest::expectSplashPicture(capture, std::string("after ") + frames + " frames");
    }
}

TEST(VelmoraExecutableTest, DumpStatePrintsTheStartUpState)
{
    gxtest::TempDir dir;
    const std::string writable = dir.file("writable") + "/";
    const RunResult run =
        runVelmora(dir, {"--headless", "--frames", "1", "--dump-state", "--writable", dir.file("writable")});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string expected = "design size: 768 x 1024\n"
                                 "visible size: 768 x 1024\n"
                                 "visible origin: 0, 0\n"
                                 "search path: " + writable + "velmora/script/\n"
                                 "search path: " + writable + "velmora/\n"
                                 "search path: \n"
                                 "search path: script/\n"
                                 "search path: " + writable + "velmora_res/script/\n"
                                 "search path: " + writable + "velmora_res/\n"
                                 "lua path: ";
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
    const std::string scripts = ";" + writable + "velmora/script//?.lua;script//?.lua;" + writable +
                                "velmora_res/script//?.lua\n";
    EXPECT_NE(run.output.find(scripts), std::string::npos) << run.output;
}

TEST(VelmoraExecutableTest, ASplashSceneThatCannotInitialiseEndsTheRunWithAnError)
{
    gxtest::TempDir dir;
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "5", "--resources", dir.path(), "--writable",
                                           dir.file("writable")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("GX: the splash scene did not initialise"), std::string::npos) << run.output;
}

TEST(VelmoraExecutableTest, StartUpLogsTheScheduleButNoSecret)
{
    gxtest::TempDir dir;
    setenv("VELMORA_SDK_APP_KEY", "SECRET42", 1);
    setenv("VELMORA_ANALYTICS_KEY", "0123456789abcdef01234567", 1);
    const RunResult run =
        runVelmora(dir, {"--headless", "--frames", "1", "--writable", dir.file("writable")});
    unsetenv("VELMORA_SDK_APP_KEY");
    unsetenv("VELMORA_ANALYTICS_KEY");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("local notification noodlesNotification at "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("local notification countryWarNotification at "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("channel sulvane"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SECRET42"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("0123456789abcdef01234567"), std::string::npos) << run.output;
}

TEST(VelmoraExecutableTest, UnknownOptionIsAnErrorWithAUsageLine)
{
    gxtest::TempDir dir;
    const RunResult run = runVelmora(dir, {"--headless", "--bogus"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("unknown option --bogus"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("usage: velmora"), std::string::npos) << run.output;
}

// Unsets an environment variable for the scope.
class ScopedUnset {
public:
    explicit ScopedUnset(const char* name) : m_name(name)
    {
        if (const char* value = std::getenv(name))
            m_value = value, m_wasSet = true;
        unsetenv(name);
    }
    ~ScopedUnset()
    {
        if (m_wasSet)
            setenv(m_name, m_value.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_value;
    bool m_wasSet = false;
};

TEST(VelmoraExecutableTest, WithoutADisplayAWindowedRunSaysSoInOneLineAndFails)
{
    gxtest::TempDir dir;
    ScopedUnset display("DISPLAY");
    ScopedUnset wayland("WAYLAND_DISPLAY");
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        if (value)
            setenv("DISPLAY", value, 1);
        const RunResult run = runVelmora(dir, {"--writable", dir.file("writable")});
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    }
    // Headless needs none.
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "1", "--writable", dir.file("writable")});
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(VelmoraExecutableTest, CaptureIntoAMissingFolderFails)
{
    gxtest::TempDir dir;
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "1", "--capture", dir.file("no/such/out.png")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("GX: cannot write"), std::string::npos) << run.output;
}

TEST(VelmoraExecutableTest, ResourcesMustBeAFolder)
{
    gxtest::TempDir dir;
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "1", "--resources", dir.file("missing")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("GX: not a folder"), std::string::npos) << run.output;
}

}  // namespace
