// Runs the game executable the way CI does and checks what it leaves behind.
#include "proj.linux/DemoApplication.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace {

using velmora::DemoApplication;

struct RunResult {
    int status = -1;
    std::string output;
};

// Runs velmora with the arguments, standard output and error into a file.
RunResult runVelmora(const gxtest::TempDir& dir, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), VELMORA_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    const std::string log = dir.file("velmora.log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    RunResult run;
    pid_t pid = 0;
    if (posix_spawn(&pid, VELMORA_EXECUTABLE, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

TEST(VelmoraExecutableTest, HeadlessTenFramesCaptureShowsTheClearColourAndTheQuad)
{
    gxtest::TempDir dir;
    const std::string capture = dir.file("out.png");
    const RunResult run = runVelmora(dir, {"--headless", "--frames", "10", "--capture", capture});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;

    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, capture.c_str())) << image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    ASSERT_GT(width, 8);
    ASSERT_GT(height, 8);

    auto expectAt = [&](int x, int y, const unsigned char* rgb) {
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], rgb[c], 1) << "channel " << c << " at " << x << "," << y;
        EXPECT_EQ(p[3], 255);
    };
    // The quad covers the middle half of each side.
    expectAt(width / 2, height / 2, DemoApplication::kQuad);
    expectAt(width / 4 + 2, height / 4 + 2, DemoApplication::kQuad);
    expectAt(3 * width / 4 - 3, 3 * height / 4 - 3, DemoApplication::kQuad);
    expectAt(2, 2, DemoApplication::kClear);
    expectAt(width - 3, height - 3, DemoApplication::kClear);
    expectAt(width / 2, 3, DemoApplication::kClear);
}

TEST(VelmoraExecutableTest, UnknownOptionIsAnErrorWithAUsageLine)
{
    gxtest::TempDir dir;
    const RunResult run = runVelmora(dir, {"--headless", "--bogus"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("unknown option --bogus"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("usage: velmora"), std::string::npos) << run.output;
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
