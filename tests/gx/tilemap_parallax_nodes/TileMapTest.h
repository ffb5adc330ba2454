#ifndef TESTS_GX_TILEMAP_PARALLAX_NODES_TILEMAPTEST_H
#define TESTS_GX_TILEMAP_PARALLAX_NODES_TILEMAPTEST_H

#include "tests/support/NodeTest.h"

#include <string>

namespace gx {
class GXDictionary;
}

namespace tilemaptest {

// Node tests over the tile-map fixtures: the TMX maps and tilesets written
// from fixtures/*.tmxsrc, their images from fixtures/tiles.image and the
// TGA maps from fixtures/*.texture.
class TileMapTest : public gxtest::NodeTest {
protected:
    explicit TileMapTest(int width = 64, int height = 64);

    // The text of a file of the fixtures.
    std::string fixtureText(const std::string& name);
    // A text entry of a dictionary, "" when missing.
    static std::string text(gx::GXDictionary* dictionary, const char* key);
};

}  // namespace tilemaptest

#endif
