#ifndef TESTS_LIBS_GAMEDATA_MANAGERFIXTURE_H
#define TESTS_LIBS_GAMEDATA_MANAGERFIXTURE_H

#include "tests/libs/gamedata/TableTestRecords.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tabletest {

// Folders each holding one generated pack as "tables.bin". The manager finds
// "tables.bin" in the working folder, which `use` moves to one of them.
class ManagerTest : public testing::Test {
protected:
    void SetUp() override { m_home = std::filesystem::current_path(); }
    void TearDown() override { std::filesystem::current_path(m_home); }

    // Puts the fixture pack `name` ("packA", ...) into `dir` as tables.bin.
    static void place(const gxtest::TempDir& dir, const std::string& name)
    {
        std::filesystem::copy_file(fixture("manager/" + name + ".bin"), dir.file("tables.bin"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    static void use(const gxtest::TempDir& dir) { std::filesystem::current_path(dir.path()); }

private:
    std::filesystem::path m_home;
};

}  // namespace tabletest

#endif
