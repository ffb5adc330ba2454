/*
 * Checks a quad atlas from two sides: the order of the quads in its array, and the stripes that a
 * draw leaves on screen. Each test quad carries its own number in its blue byte, which order()
 * reads from memory, while visible() compares sampled pixels with the same colours. Atlases built
 * by filled() share the fixture's one-texel white texture. A screen check needs prepareDraw(),
 * then the draw, then visible(), since old pixels stay until the next clear. Refusals are judged
 * by the log, the array and the global draw counter.
 */
#include "gx/textures/GXTextureAtlas.h"

#include "gx/GXDirector.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/platform/files/ImageWriters.h"
#include "tests/gx/textures/TexturesTest.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace gx;
using gxtest::RGBA;

// Tied to two other numbers: eight stripes of width 0.25 fill the clip range of 2, and visible()
// steps 8 pixels per stripe. Change all three together.
constexpr unsigned int kStripes = 8;

// Quad i is the i-th of eight vertical stripes over the clip square, coloured
// by its number so that its place in the array can be told from its pixels.
gxV3F_C4B_T2F_Quad stripe(unsigned int i)
{
    // Stripe 3 runs from -0.25 to 0.0, which is pixels 24 to 31 of a target 64 wide.
    const float left = -1.0f + 0.25f * static_cast<float>(i);
    const float right = left + 0.25f;
    // All channels fit a byte for the numbers in use: stripe 7 gives (220, 60, 7). Red would
    // overflow from i = 9 on (10 + 270 = 280). Neighbours differ by 30 in red and 20 in green, so
    // a tolerant comparison can tell them apart; blue alone differs by just 1.
    const gxColor4B colour = {static_cast<unsigned char>(10 + 30 * i), static_cast<unsigned char>(200 - 20 * i),
                              static_cast<unsigned char>(i), 255};
    gxV3F_C4B_T2F_Quad quad;
    quad.tl = {{left, 1, 0}, colour, {0, 0}};
    quad.bl = {{left, -1, 0}, colour, {0, 1}};
    quad.tr = {{right, 1, 0}, colour, {1, 0}};
    quad.br = {{right, -1, 0}, colour, {1, 1}};
    return quad;
}

// Goes through stripe() so that the colour drawn and the colour looked for come from one formula.
RGBA colourOf(unsigned int i)
{
    const gxColor4B c = stripe(i).tl.colors;
    return {c.r, c.g, c.b, c.a};
}

// Which stripe numbers the quads of the atlas hold, read from their colour.
std::vector<unsigned int> order(GXTextureAtlas* atlas)
{
    std::vector<unsigned int> numbers;
    // Taking the array marks the atlas dirty, as DirtyMarks checks, so a draw that follows order()
    // uploads again.
    const gxV3F_C4B_T2F_Quad* quads = atlas->getQuads();
    // Slots past the quads in use are not listed. A test that wants to see them raises the total
    // first.
    for (unsigned int i = 0; i < atlas->getTotalQuads(); ++i)
        numbers.push_back(quads[i].tl.colors.b);
    return numbers;
}

// Keeps one reference to the texture for the length of a test. The texture is made after the base
// set-up and released before the base tear-down, so its life lies inside that of the base fixture.
class TextureAtlasTest : public texturestest::TexturesTest {
protected:
    void SetUp() override
    {
        TexturesTest::SetUp();
        // With a single opaque white texel, every texture coordinate samples the same value, and
        // only the vertex colours tell the stripes apart.
        const unsigned char white[] = {255, 255, 255, 255};
        m_pTexture = new GXTexture2D();
        m_pTexture->initWithData(white, kGXTexture2DPixelFormat_RGBA8888, 1, 1, GXSize(1, 1));
    }
    void TearDown() override
    {
        m_pTexture->release();
        TexturesTest::TearDown();
    }

    // An atlas of the given capacity holding stripes 0 .. count - 1.
    GXTextureAtlas* filled(unsigned int capacity, unsigned int count)
    {
        GXTextureAtlas* atlas = GXTextureAtlas::createWithTexture(m_pTexture, capacity);
        // updateQuad also raises the number of quads in use to cover the index it writes, so
        // filled(8, 7) ends with seven in use and slot 7 free. A null atlas skips the loop and is
        // handed back for the caller to assert on.
        for (unsigned int i = 0; atlas && i < count; ++i) {
            const gxV3F_C4B_T2F_Quad quad = stripe(i);
            atlas->updateQuad(&quad, i);
        }
        return atlas;
    }

    // Run before each draw whose pixels are checked; without the clear, stripes of an earlier draw
    // would still be seen.
    void prepareDraw()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Source times one plus destination times zero writes the colour unchanged, so pixels can
        // be compared directly with colourOf().
        gxGLBlendFunc(GL_ONE, GL_ZERO);
        clipSpaceProgram()->use();
    }

    // The stripe numbers seen on screen, kStripes entries, -1 for background.
    std::vector<int> visible()
    {
        std::vector<int> seen;
        for (unsigned int s = 0; s < kStripes; ++s) {
            // Samples the middle of each 8-pixel stripe, away from its edges: stripe 3 is read at
            // x = 28.
            const RGBA p = pixel(static_cast<int>(s * 8 + 4), 32);
            // Stays -1 when no stripe colour is near, as with the black clear colour, whose green
            // is far below the lowest stripe value of 60.
            int found = -1;
            for (unsigned int i = 0; i < kStripes; ++i) {
                if (gxtest::near(p, colourOf(i)))
                    found = static_cast<int>(i);
            }
            seen.push_back(found);
        }
        return seen;
    }

    GXTexture2D* m_pTexture = nullptr;
};

TEST_F(TextureAtlasTest, ReordersQuads)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*apply)(GXTextureAtlas*);
        std::vector<unsigned int> expected;
    };
    // All start from 0..6 in an atlas of eight. insertQuadFromIndex takes the quad out and closes
    // the gap, so (2, 5) shifts 3, 4 and 5 down by one. The three-argument move keeps every quad:
    // (4, 2, 1) puts the pair 4, 5 at index 1. The two-argument move copies the tail over what is
    // there: (5, 1) overwrites 1 and 2 with 5 and 6 and leaves the originals. The last 0 after
    // increaseTotalQuadsWith is the blue byte of an untouched slot, not stripe 0.
    const Case cases[] = {
        {"insertQuadFromIndex(2, 5)", [](GXTextureAtlas* a) { a->insertQuadFromIndex(2, 5); }, {0, 1, 3, 4, 5, 2, 6}},
        {"insertQuadFromIndex(5, 2)", [](GXTextureAtlas* a) { a->insertQuadFromIndex(5, 2); }, {0, 1, 5, 2, 3, 4, 6}},
        {"moveQuadsFromIndex(4, 2, 1)", [](GXTextureAtlas* a) { a->moveQuadsFromIndex(4, 2, 1); },
         {0, 4, 5, 1, 2, 3, 6}},
        {"moveQuadsFromIndex(1, 2, 4)", [](GXTextureAtlas* a) { a->moveQuadsFromIndex(1, 2, 4); },
         {0, 3, 4, 5, 1, 2, 6}},
        {"removeQuadAtIndex(2)", [](GXTextureAtlas* a) { a->removeQuadAtIndex(2); }, {0, 1, 3, 4, 5, 6}},
        {"removeQuadsAtIndex(1, 3)", [](GXTextureAtlas* a) { a->removeQuadsAtIndex(1, 3); }, {0, 4, 5, 6}},
        {"insertQuad at the end", [](GXTextureAtlas* a) { const auto q = stripe(7); a->insertQuad(&q, 7); },
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"insertQuad(1)", [](GXTextureAtlas* a) { const auto q = stripe(7); a->insertQuad(&q, 1); },
         {0, 7, 1, 2, 3, 4, 5, 6}},
        {"moveQuadsFromIndex(5, 1)", [](GXTextureAtlas* a) { a->moveQuadsFromIndex(5, 1); }, {0, 5, 6, 3, 4, 5, 6}},
        {"increaseTotalQuadsWith(1)", [](GXTextureAtlas* a) { a->increaseTotalQuadsWith(1); },
         {0, 1, 2, 3, 4, 5, 6, 0}},
    };
    for (const Case& c : cases) {
        // A fresh atlas per case, since each expectation is counted from the unchanged order 0..6.
        GXTextureAtlas* atlas = filled(8, 7);
        ASSERT_NE(atlas, nullptr);
        c.apply(atlas);
        EXPECT_EQ(order(atlas), c.expected) << c.what;
    }
}

TEST_F(TextureAtlasTest, IndicesAndCountsOutsideTheAtlasAreRefused)
{
    // The largest unsigned value, used to make sums wrap: 1 + kFar is 0, and so is (kFar - 1) + 2.
    // A bounds check that adds before comparing would let these through.
    constexpr unsigned int kFar = 0xFFFFFFFFu;
    struct Case {
        const char* what;
        unsigned int count;  // quads in use in an atlas of eight
        void (*apply)(GXTextureAtlas*);
    };
    // Two limits are tested. Removals and three-argument moves must stay within the quads in use:
    // removing 3 from index 5 needs eight, but seven are used. Fills, draws, growth and
    // two-argument moves are bound by the capacity: moving the five quads 2..6 to index 4 would
    // need nine slots. insertQuad at 7 with six in use would leave a gap at 6, whereas an index
    // equal to the count is accepted in ReordersQuads.
    const Case cases[] = {
        {"updateQuad past the capacity", 7, [](GXTextureAtlas* a) { const auto q = stripe(7); a->updateQuad(&q, 8); }},
        {"updateQuad far away", 7, [](GXTextureAtlas* a) { const auto q = stripe(7); a->updateQuad(&q, kFar); }},
        {"insertQuad past the quads in use", 6,
         [](GXTextureAtlas* a) { const auto q = stripe(7); a->insertQuad(&q, 7); }},
        {"insertQuad into a full atlas", 8, [](GXTextureAtlas* a) { const auto q = stripe(7); a->insertQuad(&q, 0); }},
        {"insertQuadFromIndex from past the end", 7, [](GXTextureAtlas* a) { a->insertQuadFromIndex(7, 0); }},
        {"insertQuadFromIndex to past the end", 7, [](GXTextureAtlas* a) { a->insertQuadFromIndex(0, kFar); }},
        {"removeQuadAtIndex past the end", 7, [](GXTextureAtlas* a) { a->removeQuadAtIndex(7); }},
        {"removeQuadsAtIndex running past the end", 7, [](GXTextureAtlas* a) { a->removeQuadsAtIndex(5, 3); }},
        {"removeQuadsAtIndex with a wrapping amount", 7, [](GXTextureAtlas* a) { a->removeQuadsAtIndex(1, kFar); }},
        {"moveQuadsFromIndex of a block past the end", 7, [](GXTextureAtlas* a) { a->moveQuadsFromIndex(5, 3, 0); }},
        {"moveQuadsFromIndex to past the end", 7, [](GXTextureAtlas* a) { a->moveQuadsFromIndex(0, 3, 5); }},
        {"moveQuadsFromIndex to a wrapping index", 7,
         [](GXTextureAtlas* a) { a->moveQuadsFromIndex(0, 2, kFar - 1); }},
        {"moveQuadsFromIndex(index, new) from past the end", 7, [](GXTextureAtlas* a) { a->moveQuadsFromIndex(8, 0); }},
        {"moveQuadsFromIndex(index, new) past the capacity", 7,
         [](GXTextureAtlas* a) { a->moveQuadsFromIndex(2, 4); }},
        {"fillWithEmptyQuadsFromIndex past the capacity", 7,
         [](GXTextureAtlas* a) { a->fillWithEmptyQuadsFromIndex(6, 3); }},
        {"fillWithEmptyQuadsFromIndex with a wrapping amount", 7,
         [](GXTextureAtlas* a) { a->fillWithEmptyQuadsFromIndex(1, kFar); }},
        {"increaseTotalQuadsWith past the capacity", 7, [](GXTextureAtlas* a) { a->increaseTotalQuadsWith(2); }},
        {"drawNumberOfQuads past the capacity", 7, [](GXTextureAtlas* a) { a->drawNumberOfQuads(2, 7); }},
        {"drawNumberOfQuads with a wrapping count", 7, [](GXTextureAtlas* a) { a->drawNumberOfQuads(kFar, 1); }},
    };
    for (const Case& c : cases) {
        GXTextureAtlas* atlas = filled(8, c.count);
        ASSERT_NE(atlas, nullptr);
        // Copies all eight slots, not just those in use, so a stray write behind the last quad is
        // noticed too.
        const std::vector<gxV3F_C4B_T2F_Quad> before(atlas->getQuads(), atlas->getQuads() + 8);
        const unsigned long draws = g_uNumberOfDraws;
        // Capture starts after the atlas is built, so only output of the refused call is judged.
        testing::internal::CaptureStdout();
        c.apply(atlas);
        const std::string log = testing::internal::GetCapturedStdout();
        // rfind with position 0 can match only at the start of the text, so this tests for the
        // prefix.
        EXPECT_EQ(log.rfind("GX: ", 0), 0u) << c.what << ": " << log;
        // One newline means one log line: a refusal must be reported, and not twice.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.what << ": " << log;
        EXPECT_EQ(atlas->getTotalQuads(), c.count) << c.what;
        EXPECT_EQ(std::memcmp(atlas->getQuads(), before.data(), 8 * sizeof(gxV3F_C4B_T2F_Quad)), 0) << c.what;
        EXPECT_EQ(g_uNumberOfDraws, draws) << c.what;
    }
}

TEST_F(TextureAtlasTest, RangesReachingTheLimitsAreAccepted)
{
    struct Case {
        const char* what;
        void (*apply)(GXTextureAtlas*);
        std::vector<unsigned int> expected;
    };
    // The counterpart of the refused cases: each sum lands exactly on its limit, such as 5 + 2 = 7
    // quads in use or 6 + 2 = 8 slots. Index 7 in the two-argument move equals the count, so there
    // are zero quads to move.
    const Case cases[] = {
        {"updateQuad at the last slot", [](GXTextureAtlas* a) { const auto q = stripe(7); a->updateQuad(&q, 7); },
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"removeQuadsAtIndex up to the end", [](GXTextureAtlas* a) { a->removeQuadsAtIndex(5, 2); }, {0, 1, 2, 3, 4}},
        {"moveQuadsFromIndex of the last block", [](GXTextureAtlas* a) { a->moveQuadsFromIndex(5, 2, 0); },
         {5, 6, 0, 1, 2, 3, 4}},
        {"moveQuadsFromIndex(index, new) up to the capacity",
         [](GXTextureAtlas* a) {
             // Copies 5 and 6 one slot up, onto an overlapping range. Slot 5 keeps its quad, which
             // gives 5, 5, 6; a simple forward copy would overwrite quad 6 before reading it and
             // give 5, 5, 5.
             a->moveQuadsFromIndex(5, 6);
             // The move does not change the count, so slot 7 must be brought into use before
             // order() can show it.
             a->increaseTotalQuadsWith(1);
         },
         {0, 1, 2, 3, 4, 5, 5, 6}},
        {"moveQuadsFromIndex(index, new) from the end moves nothing", [](GXTextureAtlas* a) { a->moveQuadsFromIndex(7, 0); },
         {0, 1, 2, 3, 4, 5, 6}},
        {"fillWithEmptyQuadsFromIndex beyond the quads in use",
         [](GXTextureAtlas* a) {
             // Clears slots 6 and 7 while only seven are in use. The total is then raised so that
             // both zeros appear in the order.
             a->fillWithEmptyQuadsFromIndex(6, 2);
             a->increaseTotalQuadsWith(1);
         },
         {0, 1, 2, 3, 4, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        GXTextureAtlas* atlas = filled(8, 7);
        ASSERT_NE(atlas, nullptr);
        testing::internal::CaptureStdout();
        c.apply(atlas);
        // An accepted call must print nothing, where a refused one prints a line.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
        EXPECT_EQ(order(atlas), c.expected) << c.what;
    }

    GXTextureAtlas* atlas = filled(8, 8);
    prepareDraw();
    const unsigned long draws = g_uNumberOfDraws;
    // The arguments are count, then start: one quad from index 7 ends exactly at the capacity.
    atlas->drawNumberOfQuads(1, 7);
    EXPECT_EQ(g_uNumberOfDraws, draws + 1);
    EXPECT_EQ(visible(), (std::vector<int>{-1, -1, -1, -1, -1, -1, -1, 7}));
}

TEST_F(TextureAtlasTest, DirtyMarks)
{
    // Only the flag is looked at here, so the draws need no prepareDraw().
    GXTextureAtlas* atlas = filled(8, 3);
    atlas->drawQuads();
    EXPECT_FALSE(atlas->isDirty()) << "a draw uploads";
    // The result is dropped on purpose; the call itself must set the mark, because the caller
    // could write through the pointer.
    atlas->getQuads();
    EXPECT_TRUE(atlas->isDirty()) << "taking the array may change it";
    atlas->drawQuads();
    // The draw just before has cleared the mark. These three calls together must leave it clear,
    // although the first two write to the array.
    atlas->fillWithEmptyQuadsFromIndex(0, 1);
    atlas->moveQuadsFromIndex(1, 0);
    atlas->removeAllQuads();
    EXPECT_FALSE(atlas->isDirty());
    EXPECT_EQ(atlas->getTotalQuads(), 0u);
}

TEST_F(TextureAtlasTest, DrawsASubsetWithOneCall)
{
    GXTextureAtlas* atlas = filled(8, 8);
    prepareDraw();
    const unsigned long draws = g_uNumberOfDraws;
    // Three quads from index 2 are stripes 2, 3 and 4, and they must cost a single draw call.
    atlas->drawNumberOfQuads(3, 2);
    EXPECT_EQ(g_uNumberOfDraws, draws + 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(visible(), (std::vector<int>{-1, -1, 2, 3, 4, -1, -1, -1}));

    // Clears again, so that stripes 2 to 4 must come from the full draw and not from the one
    // before.
    prepareDraw();
    atlas->drawQuads();
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(TextureAtlasTest, ALongerDrawThanTheLastUploadUploadsAgain)
{
    GXTextureAtlas* atlas = filled(8, 8);
    prepareDraw();
    atlas->drawNumberOfQuads(2, 0);  // the buffer now holds two quads
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, -1, -1, -1, -1, -1, -1}));
    prepareDraw();
    // Nothing has changed since the last draw, so the dirty mark alone would not cause an upload.
    // Quads 4 to 6 lie beyond the two in the buffer, and the atlas has to notice that by the
    // range.
    atlas->drawNumberOfQuads(3, 4);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(visible(), (std::vector<int>{-1, -1, -1, -1, 4, 5, 6, -1}));
}

TEST_F(TextureAtlasTest, ChangesReachTheNextDraw)
{
    GXTextureAtlas* atlas = filled(8, 4);
    prepareDraw();
    atlas->drawQuads();
    // Turns 0, 1, 2, 3 into 1, 2, 3, 0, so stripe 0 now sits in slot 3, the slot updated below.
    atlas->insertQuadFromIndex(0, 3);
    gxV3F_C4B_T2F_Quad moved = stripe(0);
    // A shift of 1.0 is four stripe widths of 0.25: the quad goes from -1..-0.75 to 0..0.25. Its
    // colour is kept, so visible() reports 0 at the fifth place.
    for (gxV3F_C4B_T2F* corner : {&moved.tl, &moved.bl, &moved.tr, &moved.br})
        corner->vertices.x += 1.0f;  // stripe 0 drawn where stripe 4 stands
    atlas->updateQuad(&moved, 3);
    prepareDraw();
    atlas->drawQuads();
    EXPECT_EQ(visible(), (std::vector<int>{-1, 1, 2, 3, 0, -1, -1, -1}));
}

TEST_F(TextureAtlasTest, EmptyAtlasesDrawNothing)
{
    // Zero is a valid capacity, and creation succeeds. Both this atlas and the cleared one must
    // skip the GL draw altogether, which the counter shows.
    GXTextureAtlas* none = GXTextureAtlas::createWithTexture(m_pTexture, 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getCapacity(), 0u);
    const unsigned long draws = g_uNumberOfDraws;
    none->drawQuads();
    GXTextureAtlas* cleared = filled(4, 4);
    cleared->removeAllQuads();
    cleared->drawQuads();
    EXPECT_EQ(g_uNumberOfDraws, draws);
}

TEST_F(TextureAtlasTest, CapacityIsBoundByTheSixteenBitIndices)
{
    // Four corners per quad and 65536 values of a 16-bit index leave room for at most 16384 quads.
    EXPECT_NE(GXTextureAtlas::createWithTexture(m_pTexture, kGXTextureAtlasMaxCapacity), nullptr);
    EXPECT_EQ(GXTextureAtlas::createWithTexture(m_pTexture, kGXTextureAtlasMaxCapacity + 1), nullptr);
    EXPECT_EQ(m_pTexture->retainCount(), 2u) << "the refused atlas keeps no reference (one is the pool's atlas)";

    // A refused resize reports it and leaves every quad in place.
    GXTextureAtlas* atlas = filled(8, 8);
    EXPECT_FALSE(atlas->resizeCapacity(kGXTextureAtlasMaxCapacity + 1));
    EXPECT_EQ(atlas->getCapacity(), 8u);
    EXPECT_EQ(order(atlas), (std::vector<unsigned int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Drawing after the refusal shows that the GL buffers still work, not just the array in
    // memory.
    prepareDraw();
    atlas->drawQuads();
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(TextureAtlasTest, ResizeKeepsTheQuadsThatFit)
{
    GXTextureAtlas* atlas = filled(8, 8);
    // Shrinking cuts the quads in use from 8 to 3. Growing back does not restore them, so the
    // count stays 3 until slots 3 to 7 are written again.
    ASSERT_TRUE(atlas->resizeCapacity(3));
    EXPECT_EQ(atlas->getCapacity(), 3u);
    EXPECT_EQ(order(atlas), (std::vector<unsigned int>{0, 1, 2}));
    ASSERT_TRUE(atlas->resizeCapacity(8));
    EXPECT_EQ(atlas->getTotalQuads(), 3u);
    for (unsigned int i = 3; i < 8; ++i) {
        const gxV3F_C4B_T2F_Quad quad = stripe(i);
        atlas->updateQuad(&quad, i);
    }
    prepareDraw();
    atlas->drawQuads();
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    const gxV3F_C4B_T2F_Quad zero = {};
    atlas->resizeCapacity(16);
    // Slot 12 lies past the earlier capacity of 8, so nothing but the resize can have set its
    // bytes.
    EXPECT_EQ(std::memcmp(&atlas->getQuads()[12], &zero, sizeof(zero)), 0) << "new slots are zero";
}

TEST_F(TextureAtlasTest, ForegroundEventBuildsNewBuffers)
{
    GXTextureAtlas* atlas = filled(8, 8);
    prepareDraw();
    atlas->drawQuads();
    // The atlas reacts to this event by name. It must be dirty afterwards, so that the next draw
    // fills the new buffers from the array.
    GXNotificationCenter::sharedNotificationCenter()->postNotification("event_come_to_foreground");
    EXPECT_TRUE(atlas->isDirty());
    prepareDraw();
    // Draws only the last two quads, so the rebuilt buffers must be valid up to their end.
    atlas->drawNumberOfQuads(2, 6);
    EXPECT_EQ(visible(), (std::vector<int>{-1, -1, -1, -1, -1, -1, 6, 7}));
}

TEST_F(TextureAtlasTest, CreateLoadsItsTextureThroughTheCache)
{
    const gxtest::Picture picture =
        gxtest::makePicture(2, 2, [](int, int, uint8_t out[4]) { out[0] = out[1] = out[2] = out[3] = 255; });
    put("white.png", gxtest::encodePng(picture, gxtest::PngKind::Rgba8));
    GXTextureAtlas* atlas = GXTextureAtlas::create("white.png", 4);
    ASSERT_NE(atlas, nullptr);
    // Same pointer, so the atlas uses the cached texture and not a private copy.
    EXPECT_EQ(atlas->getTexture(), GXTextureCache::sharedTextureCache()->textureForKey("white.png"));
    // A texture that cannot be loaded gives no atlas at all, rather than one without a texture.
    EXPECT_EQ(GXTextureAtlas::create("missing.png", 4), nullptr);

    atlas->setTexture(m_pTexture);
    EXPECT_EQ(atlas->getTexture(), m_pTexture);
}

}  // namespace
