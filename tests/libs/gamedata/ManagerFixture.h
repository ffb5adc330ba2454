#ifndef TESTS_LIBS_GAMEDATA_MANAGERFIXTURE_H
#define TESTS_LIBS_GAMEDATA_MANAGERFIXTURE_H

#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/libs/gamedata/TableTestRecords.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tabletest {

// Folders each holding one generated pack as "tables.bin", found by the
// manager through the search paths; fresh file utilities over an empty bundle.
class ManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        gx::GXFileUtils::purgeFileUtils();
        gx::GXFileUtilsIOS::setBundleRoot(m_bundle.path());
    }
    void TearDown() override { gx::GXFileUtils::purgeFileUtils(); }

    // Puts the fixture pack `name` ("packA", ...) into `dir` as tables.bin.
    static void place(const gxtest::TempDir& dir, const std::string& name)
    {
        std::filesystem::copy_file(fixture("manager/" + name + ".bin"), dir.file("tables.bin"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    static void search(const std::vector<std::string>& paths)
    {
        gx::GXFileUtils::sharedFileUtils()->setSearchPaths(paths);
        gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    static void use(const gxtest::TempDir& dir) { search({dir.path()}); }

private:
    gxtest::TempDir m_bundle;
};

}  // namespace tabletest

#endif
