#include "tests/proj.linux/VelmoraProcess.h"

#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace velmoratest {

namespace {

// Colours of the sample bundle's splash picture (resources/images/splash.image):
// the sky's top, the front hill, the moon and the title plate's lower half.
const unsigned char kSky[3] = {10, 14, 44};
const unsigned char kHills[3] = {24, 36, 40};
const unsigned char kMoon[3] = {240, 236, 210};
const unsigned char kPlate[3] = {110, 24, 30};

}  // namespace

RunResult runVelmora(const gxtest::TempDir& dir, std::vector<std::string> arguments)
{
    // The runs reach no server unless a test names one.
    setenv("VELMORA_BASE_URL", "http://127.0.0.1:1", 0);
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
    // The run's own settings and caches folders: a legacy settings file of the
    // user's (or of this test process) is never read, moved or deleted.
    std::vector<std::string> variables = {"XDG_DATA_HOME=" + dir.file("xdg-data"),
                                          "XDG_CACHE_HOME=" + dir.file("xdg-cache")};
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("XDG_CACHE_HOME=", 0) != 0)
            variables.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(&variable[0]);
    envp.push_back(nullptr);
    RunResult run;
    pid_t pid = 0;
    if (posix_spawn(&pid, VELMORA_EXECUTABLE, &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        struct rusage usage {};
        if (wait4(pid, &status, 0, &usage) == pid)
            run.peakResidentBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    // The game's log reaches ctest's own check only through a failure.
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.rfind("GX: GX:", 0), 0u) << "a log line with the prefix twice: " << line;
    return run;
}

const char kQuietLaunchRoutes[] =
    "/qx_r_serverlist 2 serverlist_plain.xml\n"
    "/qx_r_version 2 version_current.xml\n";

std::string loginSteps()
{
    return "wait 65\nidle\nwait 5\nidle\nwait 2\ntap 384 432\nwait 2\nidle\n";
}

std::string sampleWorldWithoutNotice(const gxtest::TempDir& dir)
{
    const std::string path = dir.file("without_notice.txt");
    std::ofstream(path) << "/qx_r_serverlist 2 serverlist_nonotice.xml\n";
    return path;
}

std::string script(const gxtest::TempDir& dir, const std::string& text)
{
    const std::string path = dir.file("walk.txt");
    std::ofstream(path) << text;
    return path;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool pixelAt(const std::string& file, int x, int y, unsigned char rgb[3])
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return false;
    // The captures keep the framebuffer's alpha, which a window does not
    // show: the colour is read as it stands, never blended over black.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return false;
    if (x < 0 || y < 0 || static_cast<unsigned>(x) >= image.width || static_cast<unsigned>(y) >= image.height)
        return false;
    const size_t at = (static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4;
    for (int c = 0; c < 3; ++c)
        rgb[c] = pixels[at + static_cast<size_t>(c)];
    return true;
}

void expectSplashPicture(const std::string& capture, const std::string& when, bool underBusyOverlay)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, capture.c_str())) << image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    const int width = static_cast<int>(image.width);
    ASSERT_EQ(width, 480);
    ASSERT_EQ(static_cast<int>(image.height), 640);

    // The overlay's black of alpha 140 leaves 115/255 of the picture.
    const int kept = underBusyOverlay ? 115 : 255;
    auto expectAt = [&](int x, int y, const unsigned char* rgb, int share) {
        const unsigned char* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[c], rgb[c] * share / 255, 2) << "channel " << c << " at " << x << "," << y << " " << when;
        // The overlay's blending takes its alpha from the frame's too.
        if (!underBusyOverlay) {
            EXPECT_EQ(p[3], 255);
        }
    };
    // The 768 x 1024 design area fills the 480 x 640 window exactly.
    expectAt(5, 5, kSky, kept);
    expectAt(474, 5, kSky, kept);
    expectAt(5, 630, kHills, kept);
    expectAt(312, 281, kMoon, kept);
    if (!underBusyOverlay) {
        expectAt(69, 156, kPlate, kept);
        return;
    }
    // The overlay's white mark at the centre, over the plate.
    const unsigned char white[3] = {255, 255, 255};
    expectAt(240, 320, white, 255);
}

const unsigned char kHome[3] = {40, 60, 40};

std::string capture(const gxtest::TempDir& dir, const char* name)
{
    return "capture " + dir.file(std::string(name) + ".png") + "\n";
}

std::string idleStretches(int count)
{
    std::string steps;
    for (int i = 0; i < count; ++i)
        steps += "wait 60\nidle\n";
    return steps;
}

}  // namespace velmoratest
