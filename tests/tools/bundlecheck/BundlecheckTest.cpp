// bundlecheck run over small bundles: the readable one passes, and each rule
// fails on the bundle made to break it, naming file, node and rule.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The status stays -1 when the command could not be started or did not exit normally, which none
// of the tests expects.
struct Outcome {
    int status = -1;
    std::vector<std::string> findings;  // "FILE: NODE: RULE", without the detail
    std::string output;
};

Outcome check(const std::string& bundleCase)
{
    // The order of the redirections matters: stderr is first pointed at the pipe, and only then is
    // stdout sent to /dev/null. What is read back is therefore stderr alone. The case name picks
    // both the built bundle and the folder holding its case.check, while the tables are shared
    // between cases.
    const std::string command = std::string(VELMORA_BUNDLECHECK) + " " + VELMORA_BUNDLECHECK_BUILT + "/" + bundleCase +
                                " " + VELMORA_BUNDLECHECK_SOURCES + "/" + bundleCase + "/case.check " +
                                VELMORA_BUNDLECHECK_SOURCES + "/tables 2>&1 >/dev/null";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    std::array<char, 512> buffer{};
    // A line longer than the buffer arrives in pieces; appending them first and splitting into
    // lines later keeps it whole.
    while (fgets(buffer.data(), buffer.size(), pipe))
        outcome.output += buffer.data();
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(outcome.output);
    std::string line;
    while (std::getline(lines, line)) {
        // Lines starting with the tool's own name, such as the summary, are not findings. rfind
        // with position 0 looks only at the start of the line.
        if (line.rfind("bundlecheck: ", 0) == 0)
            continue;
        // "A.ccbi: label: texts overlap (12)" is kept as "A.ccbi: label: texts overlap". Without "
        // (" find gives npos, and the whole line is kept.
        outcome.findings.push_back(line.substr(0, line.find(" (")));
    }
    return outcome;
}

// The name is both the bundle's folder and the end of the test's name, so it may hold only
// letters, digits and underscores, as GoogleTest asks, and must not repeat.
struct Case {
    const char* name;
    std::vector<std::string> findings;
};

class BundlecheckRuleTest : public ::testing::TestWithParam<Case> {};

}  // namespace

// The summary line is required as well, so a run that exits with 0 but prints nothing does not
// pass.
TEST(BundlecheckTest, AReadableBundlePasses)
{
    const Outcome outcome = check("clean");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_TRUE(outcome.findings.empty()) << outcome.output;
    EXPECT_NE(outcome.output.find("bundlecheck: 0 findings"), std::string::npos) << outcome.output;
}

// Status 2 means the check could not be done, which keeps it apart from status 1 for a bundle with
// findings.
TEST(BundlecheckTest, AMissingBundleStopsTheCheck)
{
    const Outcome outcome = check("no-such-case");
    EXPECT_EQ(outcome.status, 2) << outcome.output;
}

// The message has to give the rules file, the line number and the text of the refused line, so the
// faulty rule can be found from the output alone.
TEST(BundlecheckTest, ARulesLineItCannotUseStopsTheCheckNamingTheLine)
{
    const Outcome outcome = check("badrules");
    EXPECT_EQ(outcome.status, 2) << outcome.output;
    EXPECT_NE(outcome.output.find("case.check:2: cannot read \"cell Screen.ccbi\""), std::string::npos)
        << outcome.output;
}

// The lists are compared whole, so an extra finding, a missing one or another order fails the
// test. A bundle made for one rule must therefore not break a second one unnoticed.
TEST_P(BundlecheckRuleTest, TheRuleFailsNamingFileAndNode)
{
    const Outcome outcome = check(GetParam().name);
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_EQ(outcome.findings, GetParam().findings) << outcome.output;
}

// Findings stand in the order the tool prints them, and repeats count: "files" expects the same
// chapters line twice. A "-" takes the node's place when the finding belongs to no single node.
// One node may break two rules, as ctrl_small does in "control". The function at the end names
// each test after its case, so a failure reads as .../outside and not as a number.
INSTANTIATE_TEST_SUITE_P(
    EachRule, BundlecheckRuleTest,
    ::testing::Values(
        Case{"outside", {"Screen.ccbi: label_far: outside its screen"}},
        Case{"bars", {"Content.ccbi: label_high: under the hub's bars"}},
        Case{"between", {"Tip.ccbi: label_tiptext: under the hub's bars"}},
        Case{"covers",
             {"Captioned.ccbi: label_close: text outside its dialog's panel",
              "Dialog.ccbi: layer_panel: over the hub's bars undimmed", "Replay.ccbi: -: leaves the content area uncovered"}},
        Case{"small", {"Screen.ccbi: label_tiny: text below 22"}},
        Case{"overlap", {"Screen.ccbi: label_first: texts overlap"}},
        Case{"filled", {"Screen.ccbi: label_name: texts overlap"}},
        Case{"numbers", {"Screen.ccbi: label_bodyval: texts overlap", "Screen.ccbi: label_goldval: texts overlap"}},
        Case{"control",
             {"Screen.ccbi: ctrl_small: control below 88 x 72", "Screen.ccbi: item_small: control below 88 x 72",
              "Screen.ccbi: label_more: control below 88 x 72", "Screen.ccbi: ctrl_small: control without a face",
              "Screen.ccbi: ctrl_bare: control without a face", "Screen.ccbi: ctrl_ondialog: control without a face",
              "Screen.ccbi: item_small: control without a face", "Screen.ccbi: label_more: control without a face"}},
        Case{"cell", {"Cell.ccbi: layer_badge: outside its screen"}},
        Case{"filler",
             {"duel.xml: preview defensenick: filler text", "duel.xml: prop_show: filler text",
              "Screen.ccbi: label_slot: filler text", "Screen.ccbi: label_tip: filler text"}},
        Case{"shown",
             {"Screen.ccbi: sprite_card: outside its screen", "Screen.ccbi: sprite_card: picture scaled past 1.5"}},
        Case{"drawn",
             {"Screen.ccbi: sprite_blown: picture scaled past 1.5", "Screen.ccbi: sprite_pulse: picture scaled past 1.5",
              "Screen.ccbi: sprite_grown: picture scaled past 1.5"}},
        Case{"glyph",
             {"Screen.ccbi: label_bitmap: character missing from its font",
              "Screen.ccbi: label_system: character missing from its font"}},
        Case{"files",
             {"code: -: missing file", "table chapters: -: missing file", "table chapters: -: missing file",
              "Screen.ccbi: -: missing sound", "Screen.ccbi: -: missing sheet", "Screen.ccbi: -: missing frame",
              "Screen.ccbi: -: missing sheet image", "Screen.ccbi: -: missing font", "Screen.ccbi: -: missing UI file"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
