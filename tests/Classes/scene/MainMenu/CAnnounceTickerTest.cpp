// The announcement ticker: where its label stands and which part of its
// text shows after each step, and which texts follow each other.
#include "Classes/scene/MainMenu/CAnnounceTicker.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Sysnotice.h"
#include "tests/Classes/scene/ScreenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks a ticker that moves its text one point to the left with each step, from the box's right
// edge until the text has gone. The tests compare three things: the ticker's own x, the label's
// position and the texture rect that cuts the text to the box. Build must come first, as it makes
// the label and loads the first text. After that, texts change either through enough steps or
// through Next. The texts come from the tables in DatabaseMgr::s_instance, which two tests replace
// with their own and put back at the end.
class TickerTest : public screentest::ScreenTest {
protected:
    // A box of that size on the scene (at a position, for the pixel test).
    gx::GXNode* makeBox(float width, float height, gx::GXPoint at = gx::GXPoint(0, 0))
    {
        gx::GXNode* box = gx::GXNode::create();
        box->setContentSize(gx::GXSize(width, height));
        box->setPosition(at);
        scene->addChild(box);
        return box;
    }
    // Adds to the steps already made, so callers that think in totals pass the difference.
    void steps(CAnnounceTicker& ticker, int count)
    {
        for (int i = 0; i < count; ++i)
            ticker.Step();
    }
    void expectRect(const gx::GXRect& rect, float x, float width, float height, const std::string& when)
    {
        EXPECT_FLOAT_EQ(rect.origin.x, x) << when;
        EXPECT_FLOAT_EQ(rect.origin.y, 0) << when;
        EXPECT_FLOAT_EQ(rect.size.width, width) << when;
        EXPECT_FLOAT_EQ(rect.size.height, height) << when;
    }
};

TEST_F(TickerTest, TheTextEntersFromTheRightCutAtTheBoxAndLeavesCutAtTheLeft)
{
    CAnnounceTicker ticker;
    ticker.Build(makeBox(400, 30));
    gx::GXLabelTTF* label = ticker.GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getString(), "The country war starts at eight");
    EXPECT_STREQ(label->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(label->getFontSize(), 24);
    EXPECT_EQ(label->getColor().r, 210);
    EXPECT_EQ(label->getColor().g, 160);
    EXPECT_EQ(label->getColor().b, 110);
    EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0);
    EXPECT_FLOAT_EQ(label->getAnchorPoint().y, 0);
    const float width = ticker.GetTextRect().size.width;
    // The exact width depends on the font, so only its range is fixed. These bounds also keep the
    // table below in ascending order, with the whole width between 100 and 399 steps.
    ASSERT_GT(width, 200) << "about 300 points of text";
    ASSERT_LT(width, 400);
    EXPECT_FLOAT_EQ(ticker.GetX(), 400);
    EXPECT_FLOAT_EQ(label->getPositionX(), 400);
    // Just after Build the rect still has the text's full width. The first step cuts it to the 1
    // point that is inside the box.
    expectRect(label->getTextureRect(), 0, width, 30, "built");

    struct Step {
        int after;          // steps from the start
        float position;     // of the label
        float cut;          // of the rect's left side
        float shown;        // width of the rect
    };
    // For a width of 300.4 this is 300: after 300 steps the label is at 100 with 300 points shown,
    // and after 700 steps x is -300, with 300 points cut off and 0.4 left.
    const float whole = std::floor(width);
    // Up to step 399 the label moves and the shown width is the smaller of the steps and the
    // text's width. From step 400 on the label stays at 1 and the cut moves through the text
    // instead.
    const Step table[] = {
        {1, 399, 0, 1},
        {100, 300, 0, 100},
        {static_cast<int>(whole), 400 - whole, 0, whole},  // the text's width less its fraction
        {399, 1, 0, width},
        {400, 1, 0, width},         // at the left edge: the label stays where it was
        {450, 1, 50, width - 50},   // cut at the left
        {400 + static_cast<int>(whole), 1, whole, width - whole},
    };
    int done = 0;
    for (const Step& step : table) {
        steps(ticker, step.after - done);
        done = step.after;
        const std::string when = "after " + std::to_string(step.after) + " steps";
        // The ticker's x runs on below zero while the label stands still: after 450 steps it is
        // -50, which is the cut of 50 with its sign changed.
        EXPECT_FLOAT_EQ(ticker.GetX(), 400.0f - static_cast<float>(step.after)) << when;
        EXPECT_FLOAT_EQ(label->getPositionX(), step.position) << when;
        EXPECT_FLOAT_EQ(label->getPositionY(), 0) << when;
        expectRect(label->getTextureRect(), step.cut, step.shown, 30, when);
    }
    // Past the text's width the next text starts at the right edge.
    steps(ticker, 1);
    EXPECT_EQ(ticker.GetNoticeId(), 2);
    EXPECT_STREQ(label->getString(), "Double silver");
    EXPECT_FLOAT_EQ(ticker.GetX(), 400);
    EXPECT_FLOAT_EQ(label->getPositionX(), 400);
    // A text brought in by a step starts with a rect of width 0, whereas one brought in by Next
    // has its full width until the first step.
    expectRect(label->getTextureRect(), 0, 0, 30, "the next text, not yet in");
}

TEST_F(TickerTest, EachNewTextIsMeasuredAndScrollsByItsOwnWidth)
{
    CAnnounceTicker ticker;
    ticker.Build(makeBox(400, 30));
    const float first = ticker.GetTextRect().size.width;
    ticker.Next();
    const float second = ticker.GetTextRect().size.width;
    EXPECT_LT(second, first);
    expectRect(ticker.GetLabel()->getTextureRect(), 0, second, 30, "next");
    // It leaves after 400 + its own width, not the first text's.
    const int through = 400 + static_cast<int>(std::floor(second)) + 1;
    // Stops one step short. With a width of 150.5, x is -150 after 550 steps and the text still
    // counts as showing; step 551 takes it to -151 and changes the text.
    steps(ticker, through - 1);
    EXPECT_EQ(ticker.GetNoticeId(), 2);
    steps(ticker, 1);
    EXPECT_EQ(ticker.GetNoticeId(), 0);
}

TEST_F(TickerTest, WithThreeRowsTheIdsAreOneTwoZeroOneAndAMissingRowKeepsTheText)
{
    CAnnounceTicker ticker;
    ticker.Build(makeBox(400, 30));
    struct Shown {
        int id;
        const char* text;
    };
    // The ids follow (id + 1) % 3 from the 1 that Build starts with. No row has the id 0, so that
    // turn shows the previous text once more.
    const Shown expected[] = {{2, "Double silver"}, {0, "Double silver"}, {1, "The country war starts at eight"},
                              {2, "Double silver"}};
    EXPECT_EQ(ticker.GetNoticeId(), 1);
    for (const Shown& next : expected) {
        ticker.Next();
        EXPECT_EQ(ticker.GetNoticeId(), next.id);
        EXPECT_STREQ(ticker.GetLabel()->getString(), next.text) << "id " << next.id;
        // The scroll starts again at the right edge even on the turn that keeps the old text.
        EXPECT_FLOAT_EQ(ticker.GetX(), 400);
    }
}

TEST_F(TickerTest, AnEmptyTableLeavesTheTextEmpty)
{
    // The fixture's tables are only set aside, so that they can be put back for its own teardown.
    DatabaseMgr* tables = DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = new DatabaseMgr();
    CAnnounceTicker ticker;
    ticker.Build(makeBox(400, 30));
    EXPECT_STREQ(ticker.GetLabel()->getString(), "");
    EXPECT_FLOAT_EQ(ticker.GetTextRect().size.width, 0);
    ticker.Next();
    // With no rows there is no count to wrap the id by, and it stays at 0.
    EXPECT_EQ(ticker.GetNoticeId(), 0);
    // More than the 400 steps it takes to cross the box, so the change to a next text is covered
    // too.
    steps(ticker, 500);
    EXPECT_STREQ(ticker.GetLabel()->getString(), "");
    EXPECT_FLOAT_EQ(ticker.GetLabel()->getTextureRect().size.width, 0);
    delete DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = tables;
}

TEST_F(TickerTest, WithoutABoxNothingIsBuiltAndStepsDoNothing)
{
    CAnnounceTicker ticker;
    ticker.Build(nullptr);
    ticker.Step();
    // Neither call may rely on a label, as a null box leaves the ticker without one.
    ticker.Next();
    EXPECT_EQ(ticker.GetLabel(), nullptr);
}

TEST_F(TickerTest, TheTextIsDrawnOnlyInsideItsBox)
{
    // A short text in a 40 x 24 box at (12, 20) of the 64 x 64 window: cut
    // at the right edge coming in, whole, then cut at the left edge.
    DatabaseMgr* tables = DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = new DatabaseMgr();
    Struct_Sysnotice row;
    // The ticker begins with id 1, so this is the row that Build shows.
    row.m_id = 1;
    row.m_content = "ii";
    DatabaseMgr::s_instance->GetTable<Struct_Sysnotice>()->AddEntry(&row);
    CAnnounceTicker ticker;
    ticker.Build(makeBox(40, 24, gx::GXPoint(12, 20)));
    const float width = ticker.GetTextRect().size.width;
    // Wider than 6, the text is still cut at the right after 4 steps. Narrower than 30, it fits
    // whole into the 40-point box after 30 steps, when it starts at x 10.
    ASSERT_GT(width, 6);
    ASSERT_LT(width, 30);
    // The box covers 12 to 51 across and 20 to 43 up. It lies in the middle of the 64-pixel
    // window, so the test holds whichever end the image's rows are counted from.
    const auto inside = [](int x, int y) { return x >= 12 && x < 52 && y >= 20 && y < 44; };
    int done = 0;
    // The last stop is half the text's width past the left edge: a width of 10 gives 45 steps,
    // with 5 points cut off and 5 still showing.
    for (int step : {4, 30, 40 + static_cast<int>(width / 2)}) {
        steps(ticker, step - done);
        done = step;
        const std::vector<gxtest::RGBA> image = draw();
        int drawn = 0;
        int outside = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The text's red is 210, so a limit of 40 also counts edge pixels that the text
                // covers only in part.
                if (at(image, x, y).r <= 40)
                    continue;
                ++(inside(x, y) ? drawn : outside);
            }
        }
        // Without this, a ticker that draws nothing at all would pass the check for pixels outside
        // the box.
        EXPECT_GT(drawn, 0) << "after " << step << " steps";
        EXPECT_EQ(outside, 0) << "after " << step << " steps";
    }
    delete DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = tables;
}

}  // namespace
