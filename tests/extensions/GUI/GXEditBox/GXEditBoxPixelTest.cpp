// What the edit box draws: its inactive text and grey placeholder in the
// box, and while editing the native field's text over the GL frame.
#include "tests/extensions/GUI/GXEditBox/EditBoxTest.h"

#include "gx/platform/GXEGLView.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

using namespace gx;
using namespace gx::extension;
using editboxtest::EditBoxTest;
using Type = GXPlatformEvent::Type;

// The kinds are tested in this order, so a pixel counts once. A pixel whose channels are all 40 or
// less counts as unlit, and an even grey between 41 and 119 falls under `other`.
struct Counts {
    int white = 0;  // every channel above 200
    int grey = 0;   // equal channels between 120 and 200 (also a white text's edges)
    int other = 0;  // lit pixels of neither kind
};

class EditBoxPixelTest : public EditBoxTest {
protected:
    // Draws a frame and counts the pixels inside a rectangle of design points.
    Counts countIn(const GXRect& design)
    {
        // A frame is drawn first, so the counts show changes made just before the call.
        director->mainLoop();
        const std::vector<unsigned char> pixels = view->readPixels();
        GXEGLView* glView = GXEGLView::sharedOpenGLView();
        const GXRect& viewport = glView->getViewPortRect();
        // The lower bounds round up and the upper ones down, so pixels cut by the rectangle's edge
        // are left out. For x from 234 to 534 the edges are 153.59 and 486.41, giving columns 154
        // to 485. The rectangle must lie within the frame, because the bounds are not clamped to
        // it.
        const int x0 = static_cast<int>(std::ceil(viewport.origin.x + design.origin.x * glView->getScaleX()));
        const int x1 = static_cast<int>(viewport.origin.x + design.getMaxX() * glView->getScaleX());
        const int y0 = static_cast<int>(std::ceil(viewport.origin.y + design.origin.y * glView->getScaleY()));
        const int y1 = static_cast<int>(viewport.origin.y + design.getMaxY() * glView->getScaleY());
        Counts counts;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Rows run upwards from the bottom like the design points, so y needs no flip.
                // Each pixel takes four bytes.
                const unsigned char* p = &pixels[(static_cast<size_t>(y) * kFrameWidth + x) * 4];
                if (p[0] > 200 && p[1] > 200 && p[2] > 200)
                    ++counts.white;
                else if (p[0] >= 120 && p[0] <= 200 && std::abs(p[0] - p[1]) <= 2 && std::abs(p[0] - p[2]) <= 2)
                    ++counts.grey;
                else if (p[0] > 40 || p[1] > 40 || p[2] > 40)
                    ++counts.other;
            }
        }
        return counts;
    }
};

TEST_F(EditBoxPixelTest, ThePlaceholderIsGreyAndTheTextWhiteInTheBox)
{
    GXEditBox* box = addBox(384, 600, 300, 60);
    // The box's own area: centre (384, 600) less half of 300 x 60.
    const GXRect inside(234, 570, 300, 60);
    const Counts empty = countIn(inside);
    EXPECT_EQ(empty.white + empty.grey + empty.other, 0) << "no placeholder, nothing drawn";

    box->setPlaceHolder("MMMM");
    const Counts placeholder = countIn(inside);
    EXPECT_GT(placeholder.grey, 50);
    EXPECT_EQ(placeholder.white, 0);

    box->setText("MMMM");
    const Counts text = countIn(inside);
    EXPECT_GT(text.white, 50);
    EXPECT_EQ(countIn(GXRect(234, 300, 300, 60)).white, 0) << "nothing outside the box";
}

TEST_F(EditBoxPixelTest, WhileEditingTheFieldDrawsItsTextOverTheFrame)
{
    GXEditBox* box = addBox(384, 600, 300, 60);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    settle();
    const GXRect inside(234, 570, 300, 60);
    // The caret alone is the baseline, so that the later counts can be credited to the typed
    // characters.
    const Counts caret = countIn(inside);
    EXPECT_GT(caret.white, 0) << "the caret";
    key(Type::Text, "MMMM");
    const Counts typed = countIn(inside);
    EXPECT_GT(typed.white, caret.white + 50);
    EXPECT_FALSE(label(box, 0)->isVisible()) << "the field's own drawing";

    // Secure entry draws bullets, not the letters: fewer lit pixels for "iiii".
    key(Type::Return);
    // The old letters are cleared first, since their white pixels would pass the check without any
    // bullet being drawn.
    box->setText("");
    box->setInputFlag(kEditBoxInputFlagPassword);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    key(Type::Text, "....");
    const Counts bullets = countIn(inside);
    EXPECT_GT(bullets.white, caret.white + 50) << "four bullets are larger than four dots";
}

TEST_F(EditBoxPixelTest, TheFieldMovesWithTheViewShift)
{
    GXEditBox* box = addBox(384, 230, 300, 60);
    box->touchDownAction(box, GXControlEventTouchUpInside);
    key(Type::Text, "MMMM");
    settle();
    // The frame's origin is negative pixels, so the sign is turned and the scale taken out to get
    // design points upwards.
    const float shift = -view->getFrame().origin.y / GXEGLView::sharedOpenGLView()->getScaleY();
    // The box is 60 high. Only a larger shift keeps its old and new rectangles apart, which the
    // two counts below rely on.
    ASSERT_GT(shift, 60) << "the view moved by more than the box is high";
    EXPECT_GT(countIn(GXRect(234, 200 + shift, 300, 60)).white, 50) << "the field's text where the box is shown";
    EXPECT_EQ(countIn(GXRect(234, 200, 300, 60)).white, 0) << "nothing left where the box was";
}

}  // namespace
