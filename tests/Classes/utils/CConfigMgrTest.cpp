// The general settings of the sample bundle's pack through the config manager.
#include "Classes/utils/CConfigMgr.h"
#include "gx/platform/GXFileUtils.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A manager on the bundle's pack, found through the search paths as the game finds it.
std::unique_ptr<DatabaseMgr> openBundle()
{
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    const std::vector<std::string> previous = files->getSearchPaths();
    files->setSearchPaths({std::string(VELMORA_BUNDLE_DIR) + "/"});
    auto manager = std::make_unique<DatabaseMgr>();
    files->setSearchPaths(previous);
    return manager;
}

TEST(CConfigMgrTest, SettingsOfTheSamplePack)
{
    std::unique_ptr<DatabaseMgr> manager = openBundle();
    ASSERT_EQ(manager->LoadClientTables(0), 1);
    DatabaseMgr::s_instance = manager.get();
    const struct { int id, value; } cases[] = {
        {7, 72000}, {8, 75600}, {9, 300}, {10, 600}, {11, 500}, {12, 300}, {13, 100}, {15, 20}, {22, 30},
        {25, 50}, {27, 10000}, {32, 15}, {37, 10}, {59, 5}, {67, 20}, {82, 1}, {83, 1}, {84, 2}, {85, 1},
        {86, 0}, {97, 200},
        {900, -1}, {901, INT_MAX},       // stored unsigned, used as signed
        {1, 0}, {81, 0}, {-1, 0},        // no such row
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CConfigMgr::GetValue(c.id), c.value) << "setting " << c.id;
    }
    const int rows = manager->GetTable<Struct_Normalconfig>()->GetNumRows();
    EXPECT_EQ(CConfigMgr::GetValue(12345), 0);
    EXPECT_EQ(manager->GetTable<Struct_Normalconfig>()->GetNumRows(), rows);
    DatabaseMgr::s_instance = nullptr;
    EXPECT_EQ(CConfigMgr::GetValue(9), 0);
}

}  // namespace
