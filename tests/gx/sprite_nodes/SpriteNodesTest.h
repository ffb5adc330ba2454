#ifndef TESTS_GX_SPRITE_NODES_SPRITENODESTEST_H
#define TESTS_GX_SPRITE_NODES_SPRITENODESTEST_H

#include "gx/gxTypes.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/NodeTest.h"
#include "tests/support/TempDir.h"

#include <string>

namespace gx {
class GXTexture2D;
}

namespace spritestest {

// Colours of the sheet: every frame image is cut in four quadrants.
constexpr gxtest::RGBA kTopLeft = {255, 0, 0, 255};
constexpr gxtest::RGBA kTopRight = {0, 255, 0, 255};
constexpr gxtest::RGBA kBottomLeft = {0, 0, 255, 255};
constexpr gxtest::RGBA kBottomRight = {255, 255, 0, 255};
constexpr gxtest::RGBA kBackground = {255, 0, 255, 255};

// The quadrant colour of pixel (u, v), counted from the top-left, of a
// width × height image.
gxtest::RGBA quadrant(int u, int v, int width, int height);

// The temporary bundle folder, made before the node fixture rooted in it.
struct SpriteBundle {
    gxtest::TempDir folder;
};

// A node test (see NodeTest) rooted in a temporary bundle holding the
// sprite-sheet and animation plists of fixtures/ and the 64 × 64 sheet image
// they describe (as sheet.png and format0.png); the sprite frame and
// animation caches are purged at the end.
//
// The sheet (texels, y down): plain.png 16 × 16 at (0, 0); turned.png, a
// 16 × 8 image stored turned a quarter turn clockwise in the 8 × 16 texels
// at (16, 0); trimmed.png, 8 × 8 at (32, 0), offset (2, −2) in a 16 × 16
// original. Everything else is kBackground.
class SpriteNodesTest : private SpriteBundle, public gxtest::NodeTest {
protected:
    explicit SpriteNodesTest(int width = 64, int height = 64) : gxtest::NodeTest(folder.path(), width, height) {}
    void SetUp() override;
    void TearDown() override;

    const gxtest::TempDir& bundle() const { return folder; }
    // Writes a file into the bundle folder; returns its full path.
    std::string put(const std::string& name, const std::string& content) const;
    gx::GXTexture2D* sheetTexture();
};

}  // namespace spritestest

#endif
