/*
 * Checks how the bundle turns names into values: resource paths under a settable root, info values
 * and localised strings. The root is static, so each setRoot() call replaces the one before. A
 * lookup that finds nothing gives the empty text.
 */
#include "gx/platform/linux/GXBundle.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using gx::GXBundle;

namespace gxtest {
namespace {

TEST(GXBundleTest, ResourcesAreLookedUpInsideTheRoot)
{
    TempDir root;
    mkdir(root.file("ui").c_str(), 0755);
    std::ofstream(root.file("ui/a.png")) << "a";
    std::ofstream(root.file("top.txt")) << "t";
    // The root is passed without its closing slash and must come back with it.
    GXBundle::setRoot(root.path().substr(0, root.path().size() - 1));
    EXPECT_EQ(GXBundle::root(), root.path());
    EXPECT_EQ(GXBundle::pathForResource("a.png", "ui"), root.file("ui/a.png"));
    EXPECT_EQ(GXBundle::pathForResource("a.png", "ui/"), root.file("ui/a.png"));
    EXPECT_EQ(GXBundle::pathForResource("top.txt", ""), root.file("top.txt"));
    // The file lies in ui, and a lookup at the root does not search subfolders.
    EXPECT_EQ(GXBundle::pathForResource("a.png", ""), "");
    EXPECT_EQ(GXBundle::pathForResource("", "ui"), "");
}

TEST(GXBundleTest, RelativeRootIsTakenFromTheWorkingFolder)
{
    TempDir root;
    char previous[4096];
    ASSERT_TRUE(getcwd(previous, sizeof(previous)));
    ASSERT_EQ(chdir(root.path().c_str()), 0);
    mkdir("res", 0755);
    GXBundle::setRoot("res");
    // The expected path is asked from the system, since a temporary path that runs through links
    // may be spelled differently.
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof(here)));
    EXPECT_EQ(GXBundle::root(), std::string(here) + "/res/");
    // The working folder belongs to the whole process, so later tests would otherwise start in a
    // deleted one.
    ASSERT_EQ(chdir(previous), 0);
}

TEST(GXBundleTest, ValuesAndLocalisedStrings)
{
    EXPECT_FALSE(GXBundle::infoValue("CFBundleVersion").empty());
    EXPECT_FALSE(GXBundle::infoValue("CFBundleIdentifier").empty());
    EXPECT_EQ(GXBundle::infoValue("NoSuchKey"), "");
    EXPECT_FALSE(GXBundle::localizedString("defaultUserName").empty());
    EXPECT_FALSE(GXBundle::localizedString("noodlesNotification").empty());
    EXPECT_FALSE(GXBundle::localizedString("countryWarNotification").empty());
    EXPECT_EQ(GXBundle::localizedString("missing"), "");
}

}  // namespace
}  // namespace gxtest
