#ifndef TESTS_GX_LABEL_NODES_LABELTEST_H
#define TESTS_GX_LABEL_NODES_LABELTEST_H

#include "tests/gx/director/DirectorFixture.h"
#include "tests/support/GLTestContext.h"

#include <functional>
#include <string>
#include <vector>

namespace gx {
class GXNode;
}

namespace labeltest {

// The headless 64 × 64 view under the 2D projection, one point a pixel,
// with the fonts and character maps fontgen wrote from fixtures/ on the
// search path:
//   blocks.fnt   10 × 20 blocks advancing 10 on lines of 20: '0' red,
//                '1' green, '2' blue, 'A' yellow, 'B' cyan, 'a' magenta,
//                ' ' empty, 'W' 30 wide advancing 20, '.' 4 × 4 offset
//                (3, 12); kerning A-B -3, B-A 4; padding 1 2 3 4
//   plain.fnt    '0', '1', 'A' as grey 8 × 10 blocks on lines of 10
//   inner/nested.fnt  'A' 6 × 12, its page named bare
//   digits.png / digits.plist  ten 10 × 10 cells from '0': red, green,
//                blue, yellow, cyan, magenta, white, then dark red, green, blue
//   wide.png / wide.plist  cells of 25 × 30 pixels
class LabelTest : public gxtest::DirectorTest {
protected:
    void SetUp() override;
    // Frees what the test autoreleased while the engine's services still
    // exist, as a frame of the main loop would.
    void TearDown() override;

    static std::string fixture(const std::string& name);
    // Draws the node alone in the running scene for one frame on black;
    // every pixel, rows bottom to top.
    std::vector<gxtest::RGBA> render(gx::GXNode* node);
    static gxtest::RGBA at(const std::vector<gxtest::RGBA>& image, int x, int y)
    {
        return image[static_cast<size_t>(y * kSize + x)];
    }
    static std::string captured(const std::function<void()>& action);
};

}  // namespace labeltest

#endif
