#ifndef TESTS_EXTENSIONS_GUI_GXCONTROLEXTENSION_SCALE9SPRITETEST_H
#define TESTS_EXTENSIONS_GUI_GXCONTROLEXTENSION_SCALE9SPRITETEST_H

#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "tests/support/NodeTest.h"

namespace scale9test {

// Colours of nine.png, by block; rows from the top.
constexpr gxtest::RGBA kRed = {255, 0, 0, 255};
constexpr gxtest::RGBA kGreen = {0, 255, 0, 255};
constexpr gxtest::RGBA kBlue = {0, 0, 255, 255};
constexpr gxtest::RGBA kYellow = {255, 255, 0, 255};
constexpr gxtest::RGBA kMagenta = {255, 0, 255, 255};
constexpr gxtest::RGBA kCyan = {0, 255, 255, 255};
constexpr gxtest::RGBA kWhite = {255, 255, 255, 255};
constexpr gxtest::RGBA kOrange = {255, 128, 0, 255};
constexpr gxtest::RGBA kPurple = {128, 0, 255, 255};
constexpr gxtest::RGBA kNothing = {0, 0, 0, 0};

// Tags of the pieces in the batch node.
enum Piece { kCentre = 0, kTop, kLeft, kRight, kBottom, kTopRight, kTopLeft, kBottomRight, kBottomLeft };

// Node tests on a 128 × 64 target with the controls' fixtures as bundle and
// sheet.plist's frames ("nine.png", "nine_rotated.png", "wide_rotated.png")
// in the frame cache.
class Scale9SpriteTest : public gxtest::NodeTest {
protected:
    Scale9SpriteTest();
    void SetUp() override;
    void TearDown() override;

    static gx::GXSprite* piece(gx::extension::GXScale9Sprite* sprite, Piece tag);
};

}  // namespace scale9test

#endif
