#ifndef TESTS_CLASSES_GAMEOBJ_FUZZ_FUZZMODELTABLES_H
#define TESTS_CLASSES_GAMEOBJ_FUZZ_FUZZMODELTABLES_H

#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/support/FuzzScratch.h"

#include <filesystem>
#include <string>

namespace gxfuzz {

// The model's table pack copied into the scratch folder, which becomes the
// writable root and the only search path, and loaded as the game's tables.
inline void loadModelTables(const std::string& pack)
{
    const std::string folder = Scratch::file("");
    std::filesystem::copy_file(pack, folder + "tables.bin");
    gx::GXFileUtilsIOS::setWritableRoot(folder);
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths({folder});
    DatabaseMgr::s_instance = new DatabaseMgr();
    DatabaseMgr::s_instance->LoadClientTables(0);
}

}  // namespace gxfuzz

#endif
