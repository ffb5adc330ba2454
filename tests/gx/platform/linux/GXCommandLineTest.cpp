/*
 * Checks how GXCommandLine turns an argument list into options, and what it refuses. Each test
 * hands its arguments to the parse helper, which adds the program name, and then looks at the
 * public fields, the error text or usesVirtualTime. The later tests cover options that affect each
 * other, such as --dump-state setting a frame count that --frames overrides.
 */
#include "gx/platform/linux/GXCommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gx::GXCommandLine;

// The list is taken by value, so adding argv[0] here leaves the caller's table of cases untouched.
bool parse(std::vector<const char*> args, GXCommandLine* options, std::string* error)
{
    args.insert(args.begin(), "velmora");
    return options->parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(GXCommandLineTest, ReadsEveryOption)
{
    GXCommandLine options;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--size", "320x200", "--frames", "10", "--capture", "out.png", "--resources",
                       "res", "--writable", "/tmp/w", "--dump-state", "--touch-script", "walk.txt"},
                      &options, &error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.width, 320);
    EXPECT_EQ(options.height, 200);
    EXPECT_EQ(options.frames, 10);
    EXPECT_EQ(options.capture, "out.png");
    EXPECT_EQ(options.resources, "res");
    EXPECT_EQ(options.writable, "/tmp/w");
    EXPECT_TRUE(options.dumpState);
    EXPECT_EQ(options.touchScript, "walk.txt");
}

TEST(GXCommandLineTest, DefaultsToAWindowRunningUntilClosed)
{
    GXCommandLine options;
    std::string error;
    ASSERT_TRUE(parse({}, &options, &error));
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.dumpState);
    EXPECT_EQ(options.frames, 0);
    EXPECT_GT(options.width, 0);
    EXPECT_GT(options.height, 0);
}

TEST(GXCommandLineTest, RefusesUnknownOptionsAndBadValues)
{
    // These cover a missing value, a missing half of WxH, zero and negative numbers, trailing
    // characters, a size that is too large and an empty path. A frame count of 0 is refused when
    // given, although 0 is also the default that means no limit.
    const std::vector<std::vector<const char*>> bad = {
        {"--fullscreen"}, {"headless"},         {"--size"},         {"--size", "320"},      {"--size", "0x200"},
        {"--size", "320x"}, {"--size", "x200"}, {"--size", "-5x5"}, {"--size", "320x200px"}, {"--size", "99999x2"},
        {"--frames"},     {"--frames", "0"},    {"--frames", "-1"}, {"--frames", "ten"},    {"--capture"},
        {"--capture", ""}, {"--resources"},     {"--writable"},
    };
    for (const auto& args : bad) {
        GXCommandLine options;
        std::string error;
        EXPECT_FALSE(parse(args, &options, &error)) << args[0] << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
    EXPECT_NE(std::string(GXCommandLine::usage()).find("--headless"), std::string::npos);
}

TEST(GXCommandLineTest, HelpIsAnOptionAndDescribesEveryOptionOnItsOwnLine)
{
    GXCommandLine options;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--help"}, &options, &error)) << error;
    EXPECT_TRUE(options.showHelp);
    const std::string help = GXCommandLine::help();
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test.
    EXPECT_EQ(help.rfind(GXCommandLine::usage(), 0), 0u) << "the synopsis first";
    for (const char* option : {"--headless", "--size WxH", "--frames N", "--capture FILE.png", "--resources DIR",
                               "--writable DIR", "--dump-state", "--touch-script FILE", "--help"}) {
        // The newline and two spaces pin the option to the start of its own line, so a mention in
        // the synopsis does not count. The trailing space keeps a longer option from matching.
        const size_t line = help.find(std::string("\n  ") + option + " ");
        ASSERT_NE(line, std::string::npos) << option << " in\n" << help;
        const size_t end = help.find('\n', line + 1);
        const std::string text = help.substr(line + 1, end == std::string::npos ? std::string::npos : end - line - 1);
        // The text includes the two-space indent, so for --help, 6 characters long, the line needs
        // at least 17 characters.
        EXPECT_GT(text.size(), std::string(option).size() + 10) << "what " << option << " does";
    }
}

TEST(GXCommandLineTest, DumpStateRunsOneFrameUnlessTold)
{
    // The two orders of --dump-state and --frames 30 must agree, so the single-frame default may
    // not overwrite a count given earlier or block one given later.
    const struct {
        std::vector<const char*> args;
        long frames;
    } cases[] = {
        {{"--dump-state"}, 1},
        {{"--dump-state", "--frames", "30"}, 30},
        {{"--frames", "30", "--dump-state"}, 30},
        {{}, 0},
    };
    for (const auto& c : cases) {
        GXCommandLine options;
        std::string error;
        ASSERT_TRUE(parse(c.args, &options, &error)) << error;
        EXPECT_EQ(options.frames, c.frames) << c.args.size();
    }
}

// Counted or scripted headless runs keep virtual time; the others the display's pace.
TEST(GXCommandLineTest, OnlyHeadlessRunsThatCountFramesOrPlayAScriptUseVirtualTime)
{
    // --dump-state appears here because it implies one frame and so counts as a counted run.
    // Without --headless neither a count nor a script is enough.
    const struct {
        std::vector<const char*> args;
        bool virtualTime;
    } cases[] = {
        {{}, false},
        {{"--headless"}, false},
        {{"--headless", "--frames", "600"}, true},
        {{"--headless", "--touch-script", "walk.txt"}, true},
        {{"--headless", "--dump-state"}, true},
        {{"--frames", "600"}, false},
        {{"--touch-script", "walk.txt"}, false},
    };
    for (const auto& c : cases) {
        GXCommandLine options;
        std::string error;
        ASSERT_TRUE(parse(c.args, &options, &error)) << error;
        EXPECT_EQ(options.usesVirtualTime(), c.virtualTime) << c.args.size() << (c.args.empty() ? "" : c.args.back());
    }
}

}  // namespace
