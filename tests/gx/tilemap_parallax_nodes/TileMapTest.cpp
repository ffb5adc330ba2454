/*
 * Uses the fixture folder as the bundle for node tests and reads fixture text and dictionary
 * entries for them.
 */
#include "tests/gx/tilemap_parallax_nodes/TileMapTest.h"

#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"

#include <fstream>
#include <sstream>

namespace tilemaptest {

TileMapTest::TileMapTest(int width, int height)
    : gxtest::NodeTest(gxtest::folderFromEnvironment("VELMORA_TILEMAP_FIXTURES"), width, height)
{
}

std::string TileMapTest::fixtureText(const std::string& name)
{
    // A file that cannot be opened gives an empty string.
    std::ifstream in(bundle() + name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string TileMapTest::text(gx::GXDictionary* dictionary, const char* key)
{
    // An entry of another type counts as missing.
    gx::GXString* value = dictionary ? dynamic_cast<gx::GXString*>(dictionary->objectForKey(key)) : nullptr;
    return value ? value->getCString() : "";
}

}  // namespace tilemaptest
