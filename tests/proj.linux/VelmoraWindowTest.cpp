// The game in a real X window: these tests run on their own Xvfb display.
#include "tests/proj.linux/VelmoraProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using velmoratest::RunResult;
using velmoratest::runVelmora;

TEST(VelmoraWindowTest, AWindowedRunDrawsTheSplashPicture)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    gxtest::TempDir dir;
    const std::string capture = dir.file("out.png");
    // Window frames take wall time: two of them stay inside the splash's
    // second even on a loaded machine.
    const RunResult run =
        runVelmora(dir, {"--frames", "2", "--capture", capture, "--writable", dir.file("writable")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("cannot open"), std::string::npos) << run.output;
    velmoratest::expectSplashPicture(capture, "in a window");
}

}  // namespace
