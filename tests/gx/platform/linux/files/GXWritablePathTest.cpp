/*
 * Checks which folder the game writes to and that asking for it creates it. A root set by hand is
 * used first, then XDG_DATA_HOME, then .local/share under HOME. The choice depends on process-wide
 * state, so the fixture saves both variables and clears the chosen root after each test.
 */
#include "gx/platform/linux/FileUtil.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using gx::GXFileUtils;
using gx::GXFileUtilsIOS;

namespace gxtest {
namespace {

// Keeps an environment variable and restores it afterwards.
class SavedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object, as the literals
    // below do.
    explicit SavedEnv(const char* name) : m_name(name)
    {
        if (const char* value = std::getenv(name))
            m_value = value;
    }
    ~SavedEnv()
    {
        if (m_value)
            setenv(m_name, m_value->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    // Empty means that the variable was not set, which differs from being set to "" and is
    // restored with unsetenv.
    std::optional<std::string> m_value;
};

class GXWritablePathTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the root is cleared while the temporary folder
    // still exists.
    void TearDown() override
    {
        GXFileUtilsIOS::setWritableRoot("");
        GXFileUtils::purgeFileUtils();
    }

    std::string writable() { return GXFileUtils::sharedFileUtils()->getWritablePath(); }

    SavedEnv m_xdg{"XDG_DATA_HOME"};
    SavedEnv m_home{"HOME"};
    TempDir m_dir;
};

TEST_F(GXWritablePathTest, ChosenFolderIsCreated)
{
    GXFileUtilsIOS::setWritableRoot(m_dir.file("given/deeper"));
    EXPECT_EQ(writable(), m_dir.file("given/deeper/"));
    EXPECT_TRUE(gx::FileUtil::isDirPath(m_dir.file("given/deeper")));
}

TEST_F(GXWritablePathTest, DataHomeThenHome)
{
    GXFileUtilsIOS::setWritableRoot("");
    setenv("XDG_DATA_HOME", m_dir.file("data").c_str(), 1);
    setenv("HOME", m_dir.file("home").c_str(), 1);
    EXPECT_EQ(writable(), m_dir.file("data/velmora/"));
    EXPECT_TRUE(gx::FileUtil::isDirPath(m_dir.file("data/velmora")));

    setenv("XDG_DATA_HOME", "relative/data", 1);
    // The second answer differs with no purge in between, so the path is worked out anew on each
    // call.
    EXPECT_EQ(writable(), m_dir.file("home/.local/share/velmora/")) << "a relative data home is ignored";
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(writable(), m_dir.file("home/.local/share/velmora/"));
    EXPECT_TRUE(gx::FileUtil::isDirPath(m_dir.file("home/.local/share/velmora")));
}

// With no chosen root and neither variable set there is nothing to build a path from. A chosen
// root that cannot be made a folder also gives "", not the path of the file in its way.
TEST_F(GXWritablePathTest, NoUsableFolderGivesTheEmptyText)
{
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(writable(), "");
    std::string file = m_dir.file("plain");
    gx::FileUtil::writeFileAtomically(file, "x", 1);
    GXFileUtilsIOS::setWritableRoot(file);
    EXPECT_EQ(writable(), "") << "a file stands where the folder should be";
}

}  // namespace
}  // namespace gxtest
