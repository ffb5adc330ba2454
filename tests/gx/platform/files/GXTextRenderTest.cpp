/*
 * Renders short texts into images and checks their size and pixels, mostly by comparing one
 * rendering with another so that few exact font metrics are written down. A width or height of 0
 * lets the text decide that side. The fixture owns the images it hands out and releases them after
 * the test, while inkOf reduces an image to the rectangle its visible pixels cover. Several tests
 * draw the same text before and after other work, since glyphs and font sizes kept between calls
 * must not change the result.
 */
#include "tests/gx/platform/files/FilesTestSupport.h"

#include "gx/platform/GXImage.h"
#include "gx/platform/linux/GXFontCatalog.h"
#include "gx/platform/linux/GXTextRenderer.h"
#include "tests/support/PeakMemory.h"

#include <algorithm>
#include <string>

using gx::GXImage;

namespace gxtest {
namespace {

// The bounds start inverted, so the first pixel found replaces all four through min and max. If
// none is found, right stays -1 and empty() is true.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    bool empty() const { return right < 0; }
};

// Where a channel of the rendered pixels rises above the threshold.
Ink inkOf(GXImage* image, int channel = 3, int threshold = 40)
{
    Ink ink;
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            // Pixels are four bytes each, row after row, with alpha at index 3. The comparison is
            // strict, so a value of exactly 40 does not count and faint antialiased edges are left
            // out by default.
            if (image->getData()[(y * image->getWidth() + x) * 4 + channel] <= threshold)
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class GXTextRenderTest : public FilesTest {
protected:
    void TearDown() override
    {
        // This runs even when an ASSERT has left the test early, so images are released on that
        // path too.
        for (GXImage* image : m_images)
            image->release();
        FilesTest::TearDown();
    }

    GXImage* text(const char* text, int width = 0, int height = 0, GXImage::ETextAlign align = GXImage::kAlignCenter,
                  const char* font = "", int size = 20)
    {
        GXImage* image = fresh();
        // An EXPECT, because ASSERT can only be used in a function returning void. After a failure
        // the caller still gets the image.
        EXPECT_TRUE(image->initWithString(text, width, height, align, font, size)) << text;
        return image;
    }

    GXImage* fresh()
    {
        m_images.push_back(new GXImage());
        return m_images.back();
    }

private:
    std::vector<GXImage*> m_images;
};

TEST_F(GXTextRenderTest, OwnSizeFitsTheText)
{
    GXImage* one = text("Velmora");
    EXPECT_GT(one->getWidth(), 40);
    EXPECT_GE(one->getHeight(), 20);
    EXPECT_LE(one->getHeight(), 30);
    EXPECT_TRUE(one->hasAlpha());
    EXPECT_TRUE(one->isPremultipliedAlpha());
    EXPECT_EQ(one->getBitsPerComponent(), 8);
    Ink ink = inkOf(one);
    ASSERT_FALSE(ink.empty());
    // The ink must come close to both sides, so the bitmap has no wide margin: at most two empty
    // columns on either side.
    EXPECT_LE(ink.left, 2);
    EXPECT_GE(ink.right, one->getWidth() - 3);

    GXImage* wide = text("ab\nVelmora\nc");
    EXPECT_EQ(wide->getWidth(), one->getWidth()) << "the widest line";
    EXPECT_EQ(wide->getHeight(), 3 * one->getHeight()) << "the summed line heights";
    GXImage* bigger = text("Velmora", 0, 0, GXImage::kAlignCenter, "", 40);
    // Twice the font size must give more than one and a half times the height, which leaves room
    // for rounding in the metrics.
    EXPECT_GT(bigger->getHeight(), one->getHeight() * 3 / 2);
}

TEST_F(GXTextRenderTest, BoxAlignmentPlacesTheText)
{
    GXImage* own = text("Ninja");
    int lineHeight = own->getHeight();
    int lineWidth = own->getWidth();
    const int width = 200, height = 100;
    struct Case {
        GXImage::ETextAlign align;
        int dy;  // rows below the top-aligned text
        int dx;  // columns right of the left-aligned text
    } cases[] = {
        {GXImage::kAlignTopLeft, 0, 0},
        {GXImage::kAlignTop, 0, (width - lineWidth) / 2},
        {GXImage::kAlignTopRight, 0, width - lineWidth},
        {GXImage::kAlignLeft, (height - lineHeight) / 2, 0},
        {GXImage::kAlignCenter, (height - lineHeight) / 2, (width - lineWidth) / 2},
        {GXImage::kAlignRight, (height - lineHeight) / 2, width - lineWidth},
        {GXImage::kAlignBottomLeft, height - lineHeight, 0},
        {GXImage::kAlignBottom, height - lineHeight, (width - lineWidth) / 2},
        {GXImage::kAlignBottomRight, height - lineHeight, width - lineWidth},
    };
    Ink base = inkOf(own);
    for (const Case& c : cases) {
        GXImage* boxed = text("Ninja", width, height, c.align);
        ASSERT_EQ(boxed->getWidth(), width);
        ASSERT_EQ(boxed->getHeight(), height);
        Ink ink = inkOf(boxed);
        // Comparing ink with the ink of the unboxed text cancels the blank rows and columns inside
        // the line itself. Rows must match exactly; columns may differ by one.
        EXPECT_EQ(ink.top - base.top, c.dy) << std::hex << c.align;
        EXPECT_NEAR(ink.left - base.left, c.dx, 1) << std::hex << c.align;
    }
    GXImage* small = text("Ninja", 5, 5, GXImage::kAlignBottomRight);
    EXPECT_GE(small->getHeight(), lineHeight) << "a box smaller than the text gives way";
}

TEST_F(GXTextRenderTest, StrokeAndShadowWidenTheBitmap)
{
    GXImage* plain = text("Scroll");
    GXImage* stroked = fresh();
    // A stroke of 1.5 adds two pixels in total to each dimension, not two on each side.
    ASSERT_TRUE(stroked->initWithStringShadowStroke("Scroll", 0, 0, GXImage::kAlignCenter, "", 20, 1, 1, 1, false, 0,
                                                    0, 0, 0, true, 0, 0, 0, 1.5f));
    EXPECT_EQ(stroked->getWidth(), plain->getWidth() + 2);
    EXPECT_EQ(stroked->getHeight(), plain->getHeight() + 2);

    // The reference is drawn again in red because the fill is located by its red channel below.
    GXImage* redPlain = fresh();
    ASSERT_TRUE(redPlain->initWithStringShadowStroke("Scroll", 0, 0, GXImage::kAlignCenter, "", 20, 1, 0, 0));
    GXImage* shadowed = fresh();
    // The offset of -3.7 counts as three whole pixels and the 2 as two, so the bitmap grows by 3
    // and 2.
    ASSERT_TRUE(shadowed->initWithStringShadowStroke("Scroll", 0, 0, GXImage::kAlignCenter, "", 20, 1, 0, 0, true,
                                                     -3.7f, 2, 0.5f, 0, false));
    EXPECT_EQ(shadowed->getWidth(), plain->getWidth() + 3);
    EXPECT_EQ(shadowed->getHeight(), plain->getHeight() + 2);
    // The red fill moves right by 3 and down into the room the raised shadow leaves.
    Ink fill = inkOf(redPlain, 0);
    // Black adds nothing to the red channel, so channel 0 finds the fill alone even where the
    // shadow lies beside it.
    Ink moved = inkOf(shadowed, 0);
    EXPECT_EQ(moved.left - fill.left, 3);
    EXPECT_EQ(moved.top - fill.top, 2);
    // The shadow is black ink to the left of the fill.
    Ink all = inkOf(shadowed, 3, 20);
    EXPECT_LT(all.left, moved.left);
}

TEST_F(GXTextRenderTest, FillColourIsPremultiplied)
{
    GXImage* image = fresh();
    ASSERT_TRUE(image->initWithStringShadowStroke("I", 0, 0, GXImage::kAlignCenter, "", 40, 0, 1, 0.5f));
    int seen = 0;
    // getDataLen() is used as a number of pixels, not bytes, hence the factor of four.
    for (int i = 0; i < image->getDataLen(); ++i) {
        const unsigned char* p = image->getData() + i * 4;
        EXPECT_EQ(p[0], 0);
        // Premultiplied channels are scaled by alpha: at alpha 200, full green is at most 200 and
        // half blue lies between 99 and 101.
        EXPECT_LE(p[1], p[3]);
        EXPECT_NEAR(p[2], p[3] / 2, 1);
        seen += p[3] == 255 && p[1] == 255;
    }
    // A blank image would pass the checks above, so at least one fully opaque pixel is required.
    EXPECT_GT(seen, 0) << "solid stem pixels";
}

TEST_F(GXTextRenderTest, WordsAndIdeographsWrapInsideTheWidth)
{
    int lineHeight = text("hello")->getHeight();
    GXImage* words = text("hello world hello world", 80, 0, GXImage::kAlignTopLeft);
    EXPECT_EQ(words->getWidth(), 80);
    // The height is a whole number of lines, each as high as a single line drawn alone.
    EXPECT_EQ(words->getHeight() % lineHeight, 0);
    EXPECT_GE(words->getHeight() / lineHeight, 3);
    EXPECT_LE(inkOf(words).right, 79);

    int ideograph = text("忍")->getWidth();
    // Three and a half ideograph widths hold three, so eight of them need lines of three, three
    // and two.
    GXImage* cjk = text("忍者忍者忍者忍者", ideograph * 7 / 2, 0, GXImage::kAlignTopLeft);
    EXPECT_EQ(cjk->getHeight(), 3 * text("忍")->getHeight()) << "three, three and two ideographs";
    // Two ideographs fit on a line. With the comma kept off the start of a line, the split is the
    // first ideograph, the second with its comma, then the last two.
    GXImage* punctuation = text("忍者，忍者", ideograph * 5 / 2, 0, GXImage::kAlignTopLeft);
    EXPECT_EQ(punctuation->getHeight(), 3 * text("忍")->getHeight())
        << "the comma may not start a line, so it takes the ideograph before it along";

    GXImage* long_word = text("abcdefghijklmnopqrstuvwxyz", 60, 0, GXImage::kAlignTopLeft);
    // The width stays at 60 although the word is far wider; the excess goes into more lines.
    EXPECT_EQ(long_word->getWidth(), 60);
    EXPECT_GE(long_word->getHeight(), 3 * lineHeight) << "a long word breaks between characters";
}

TEST_F(GXTextRenderTest, ATextRendersTheSameWhateverWasRenderedBefore)
{
    // Faces keep their size between texts: a size met again, or kept, draws as it did.
    GXImage* first = text("Ag0%", 0, 0, GXImage::kAlignCenter, "", 13);
    // Drawn straight after the first, with the size unchanged. The text at 31 then switches the
    // size, so the last one has to switch it back.
    GXImage* kept = text("Ag0%", 0, 0, GXImage::kAlignCenter, "", 13);
    text("Wide words", 0, 0, GXImage::kAlignCenter, "", 31);
    GXImage* again = text("Ag0%", 0, 0, GXImage::kAlignCenter, "", 13);
    for (GXImage* later : {kept, again}) {
        // The sizes must be equal before the pixels are compared, since std::equal reads the
        // second buffer for the full length of the first.
        ASSERT_EQ(later->getWidth(), first->getWidth());
        ASSERT_EQ(later->getHeight(), first->getHeight());
        const size_t bytes = static_cast<size_t>(first->getWidth()) * first->getHeight() * 4;
        EXPECT_TRUE(std::equal(first->getData(), first->getData() + bytes, later->getData()));
    }
}

TEST_F(GXTextRenderTest, StrokedAndPlainGlyphsOfOneSizeEachDrawAsTheyDidFirst)
{
    // Sizes no other test draws, so the first pass draws every glyph afresh.
    const struct {
        int size;
        float stroke;  // 0: none
    } styles[] = {{29, 0}, {29, 1.5f}, {29, 3}, {37, 1.5f}, {37, 0}};
    const auto draw = [this](int size, float stroke) {
        GXImage* image = fresh();
        EXPECT_TRUE(image->initWithStringShadowStroke("Kq8&", 0, 0, GXImage::kAlignCenter, "", size, 1, 1, 1, false,
                                                      0, 0, 0, 0, stroke > 0, 1, 0, 0, stroke));
        return image;
    };
    std::vector<GXImage*> first;
    for (const auto& style : styles)
        first.push_back(draw(style.size, style.stroke));
    // The second pass runs backwards, so most styles now follow a different one than in the first
    // pass. Testing i before the decrement lets the unsigned index reach 0 and stop.
    for (size_t i = std::size(styles); i-- > 0;) {
        SCOPED_TRACE(testing::Message() << "size " << styles[i].size << " stroke " << styles[i].stroke);
        GXImage* again = draw(styles[i].size, styles[i].stroke);
        ASSERT_EQ(again->getWidth(), first[i]->getWidth());
        ASSERT_EQ(again->getHeight(), first[i]->getHeight());
        const size_t bytes = static_cast<size_t>(again->getWidth()) * again->getHeight() * 4;
        EXPECT_TRUE(std::equal(first[i]->getData(), first[i]->getData() + bytes, again->getData()));
    }
    // Entries 2 and 1 are the same size, 29, with strokes of 3 and 1.5, so a glyph reused across
    // stroke widths would fail here.
    EXPECT_GT(inkOf(first[2]).right - inkOf(first[2]).left, inkOf(first[1]).right - inkOf(first[1]).left)
        << "the wider stroke inks wider";
}

TEST_F(GXTextRenderTest, ATextDrawsAsBeforeOnceThousandsOfGlyphsWereDrawn)
{
    // The printable ASCII at ninety sizes: more glyphs than the renderer keeps.
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c)
        ascii += c;
    GXImage* first = text("Ag0% Ag0%", 0, 0, GXImage::kAlignCenter, "", 13);
    // 95 characters at the sizes 8 to 97 make 8550 glyphs. The image is local to each pass, so
    // ninety large bitmaps do not pile up until the fixture releases them.
    for (int size = 8; size < 98; ++size) {
        GXImage image;
        ASSERT_TRUE(image.initWithString(ascii.c_str(), 1024, 0, GXImage::kAlignLeft, "", size)) << size;
        // Size 13 is where the loop meets the glyphs of the first text again. Sizes 14 to 97 then
        // add 7980 more before the final comparison.
        if (size == 13) {
            GXImage* again = text("Ag0% Ag0%", 0, 0, GXImage::kAlignCenter, "", 13);
            ASSERT_EQ(again->getWidth(), first->getWidth());
            ASSERT_EQ(again->getHeight(), first->getHeight());
        }
    }
    GXImage* later = text("Ag0% Ag0%", 0, 0, GXImage::kAlignCenter, "", 13);
    ASSERT_EQ(later->getWidth(), first->getWidth());
    ASSERT_EQ(later->getHeight(), first->getHeight());
    const size_t bytes = static_cast<size_t>(first->getWidth()) * first->getHeight() * 4;
    EXPECT_TRUE(std::equal(first->getData(), first->getData() + bytes, later->getData()));
}

TEST_F(GXTextRenderTest, FontNamesResolveOrFallBack)
{
    EXPECT_EQ(gx::GXFontCatalog::bareFontName("fonts/Marker Felt.ttf"), "Marker Felt");
    EXPECT_EQ(gx::GXFontCatalog::bareFontName("Helvetica"), "Helvetica");
    // The dot belongs to the folder, so it must not be taken for the start of an extension; the
    // folder is removed and "c" remains.
    EXPECT_EQ(gx::GXFontCatalog::bareFontName("a.b/c"), "c");
    EXPECT_EQ(gx::GXFontCatalog::familyFor("fonts/DejaVu Sans.ttf"), "DejaVu Sans");
    // Unknown and empty names both fall back to DejaVu Sans. The names that resolve to themselves
    // need those fonts to be installed where the test runs.
    EXPECT_EQ(gx::GXFontCatalog::familyFor("No Such Font Anywhere"), "DejaVu Sans");
    EXPECT_EQ(gx::GXFontCatalog::familyFor(""), "DejaVu Sans");
    EXPECT_EQ(gx::GXFontCatalog::familyFor("WenQuanYi Micro Hei"), "WenQuanYi Micro Hei");

    GXImage* system = text("Velmora");
    GXImage* unknown = text("Velmora", 0, 0, GXImage::kAlignCenter, "No Such Font Anywhere");
    EXPECT_EQ(unknown->getWidth(), system->getWidth());
    EXPECT_EQ(unknown->getHeight(), system->getHeight());
    GXImage* mono = text("Velmora", 0, 0, GXImage::kAlignCenter, "fonts/DejaVu Sans Mono.ttf");
    // Without this, a renderer that used the fallback for each name would pass the two checks
    // above.
    EXPECT_NE(mono->getWidth(), system->getWidth()) << "a known font is used";
}

TEST_F(GXTextRenderTest, EmptyTextGivesABlankBoxOrFails)
{
    struct Case {
        int width, height;
        bool ok;
    } cases[] = {{50, 20, true}, {0, 0, false}};
    // An empty text is valid only when the box supplies a size; without one there is nothing to
    // allocate and the call fails.
    for (const Case& c : cases) {
        GXImage* image = fresh();
        EXPECT_EQ(image->initWithString("", c.width, c.height), c.ok) << c.width;
        if (c.ok) {
            EXPECT_EQ(image->getWidth(), c.width);
            // Threshold 0 makes a pixel with any alpha at all count as ink.
            EXPECT_TRUE(inkOf(image, 3, 0).empty());
        }
    }
    // A null text fails even with a box, unlike an empty one.
    EXPECT_FALSE(fresh()->initWithString(nullptr, 10, 10));
}

TEST_F(GXTextRenderTest, InvalidUtf8IsDrawnWithAReplacementCharacterForEachSequence)
{
    // Each invalid sequence is one U+FFFD, drawn like the valid characters
    // around it: the text is as wide as the same text with U+FFFD written out.
    const struct {
        const char* invalid;
        const char* written;
    } cases[] = {
        {"\xff\xfe", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"ab\xc3", "ab\xef\xbf\xbd"},
        {"Ryo\xe4\xb8zan", "Ryo\xef\xbf\xbdzan"},
    };
    // Two stray bytes give two replacements, but a three-byte character cut after its second byte
    // gives one. Letters placed after an \x escape must not be hex digits, or they would become
    // part of it; the z is not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        GXImage* invalid = fresh();
        ASSERT_TRUE(invalid->initWithString(c.invalid, 0, 0));
        GXImage* written = fresh();
        ASSERT_TRUE(written->initWithString(c.written, 0, 0));
        EXPECT_EQ(invalid->getWidth(), written->getWidth());
        EXPECT_FALSE(inkOf(invalid).empty());
    }
}

TEST(GXTextRenderCap, ATextPastTheCapIsCutAtACharacterBoundary)
{
    const size_t cap = gx::GXTextRenderer::kMaxTextBytes;
    const std::string ideograph = "\xe5\xbf\x8d";  // three bytes
    struct Case {
        std::string text;
        size_t kept;
    };
    // The cut falls back to the start of a character it would split. With cap - 2 letters and a
    // three-byte ideograph, only two of its bytes fit, so cap - 2 bytes are kept; with cap - 3
    // letters it fits whole and only the "b" goes.
    const Case cases[] = {
        {"", 0},
        {std::string(cap, 'a'), cap},
        {std::string(cap + 1, 'a'), cap},
        {std::string(cap - 2, 'a') + ideograph, cap - 2},       // its last byte would be cut
        {std::string(cap - 1, 'a') + ideograph + "b", cap - 1},  // its second and third bytes would be cut
        {std::string(cap - 3, 'a') + ideograph + "b", cap},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        const std::string kept = gx::GXTextRenderer::cappedText(c.text.c_str());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(kept, c.text.substr(0, c.kept)) << c.text.size() << " bytes";
        const bool cut = c.kept < c.text.size();
        // A cut is logged and an uncut text, even one of exactly the cap, is not.
        EXPECT_EQ(log.empty(), !cut) << c.text.size() << " bytes: " << log;
        if (cut) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_EQ(log.rfind("GX: ", 0), 0u) << log;
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        }
    }
}

// A 50 MB name on one line: laid out in linear time up to the cap, in little memory.
TEST_F(GXTextRenderTest, AHugeTextIsLaidOutUpToTheCapInLittleMemory)
{
    // Built before the measurement, so its own 50 MB (52,428,800 bytes) are not part of the added
    // memory.
    const std::string name(50u << 20, 'W');
    testing::internal::CaptureStdout();
    const long long added = peakAddedMemory([&name] {
        // Created and released inside the measured call and not through fresh(), so its whole
        // lifetime falls within the measurement. The result of the call is ignored, as only memory
        // matters here.
        GXImage* image = new GXImage();
        image->initWithString(name.c_str(), 0, 0, GXImage::kAlignCenter, "", 20);
        image->release();
    });
    // Ends the capture and discards what the renderer printed.
    testing::internal::GetCapturedStdout();
    EXPECT_GE(added, 0);
    // The limit is 400 MB, eight times the size of the text.
    EXPECT_LT(added, 400ll << 20);

    GXImage* boxed = fresh();
    EXPECT_TRUE(boxed->initWithString(name.c_str(), 300, 40, GXImage::kAlignTopLeft, "", 20)) << "a box shows its start";
    EXPECT_FALSE(inkOf(boxed).empty());
}

}  // namespace
}  // namespace gxtest
