#ifndef TESTS_CLASSES_SCENE_UIFILECACHE_H
#define TESTS_CLASSES_SCENE_UIFILECACHE_H

#include "extensions/GXBReader/GXBICache.h"
#include "extensions/GXBReader/GXData.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace scenetest {

// Every UI file under `root` into the byte cache, by the name the code
// reads it under (its path below `root`); a name already held keeps its bytes.
inline void CacheUIFiles(const std::filesystem::path& root)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".ccbi")
            continue;
        const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
        if (GXBICache::Instance()->GetData(name.c_str()))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto* data = new gx::extension::GXData(bytes.data(), bytes.size());
        GXBICache::Instance()->AddData(name.c_str(), data);
        data->release();
    }
}

}  // namespace scenetest

#endif
