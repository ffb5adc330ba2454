// The director's statistics labels and its purges of the bitmap-font cache.
#include "tests/gx/director/DirectorFixture.h"

#include "gx/label_nodes/GXBMFontConfiguration.h"
#include "gx/label_nodes/GXLabelAtlas.h"
#include "gx/platform/GXEGLView.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureAtlas.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/director/ColourQuadNode.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <fstream>
#include <regex>

namespace {

using namespace gx;

class DirectorStatsTest : public gxtest::DirectorTest {
protected:
    // The labels are made with the view; the fixture sets its design size after.
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        m_director->createStatsLabel();
    }
    // Asked of the director on each call, because the labels are replaced when the content scale
    // changes and go away with the view; a stored pointer could be stale.
    GXLabelAtlas* fps() { return m_director->getFPSLabel(); }
    GXLabelAtlas* spf() { return m_director->getSPFLabel(); }
    GXLabelAtlas* draws() { return m_director->getDrawsLabel(); }
};

TEST_F(DirectorStatsTest, ThreeLabelsStackUpFromTheVisibleOriginScaledByTheDesignHeight)
{
    ASSERT_NE(fps(), nullptr);
    ASSERT_NE(spf(), nullptr);
    ASSERT_NE(draws(), nullptr);
    // The labels are laid out for a design height of 320. With a kSize of 64 the factor is 0.2,
    // which puts the upper two 17 * 0.2 = 3.4 and 34 * 0.2 = 6.8 above the origin.
    const float factor = kSize / 320.0f;
    const GXPoint origin = m_director->getVisibleOrigin();
    EXPECT_TRUE(fps()->getPosition().equals(origin));
    EXPECT_FLOAT_EQ(spf()->getPosition().y, origin.y + 17 * factor);
    EXPECT_FLOAT_EQ(draws()->getPosition().y, origin.y + 34 * factor);
    EXPECT_EQ(draws()->getPosition().x, origin.x);
    for (GXLabelAtlas* label : {fps(), spf(), draws()}) {
        EXPECT_FLOAT_EQ(label->getScale(), factor);
        EXPECT_EQ(label->getItemWidth(), 12u);
        EXPECT_EQ(label->getItemHeight(), 32u);
        EXPECT_EQ(label->getMapStartChar(), static_cast<unsigned int>('.'));
    }
    EXPECT_STREQ(fps()->getString(), "00.0");
    EXPECT_STREQ(spf()->getString(), "0.000");
    EXPECT_STREQ(draws()->getString(), "000");

    GXTexture2D* glyphs = GXTextureCache::sharedTextureCache()->textureForKey("gx_fps_images");
    ASSERT_NE(glyphs, nullptr);
    EXPECT_EQ(fps()->getTexture(), glyphs);
    EXPECT_EQ(glyphs->getPixelFormat(), kGXTexture2DPixelFormat_RGBA4444);
    // Twelve cells of 12 pixels, for '.', '/' and the ten digits, make 144.
    EXPECT_EQ(glyphs->getPixelsWide(), 144u);
    EXPECT_EQ(glyphs->getPixelsHigh(), 32u);
    // The glyphs are stored as RGBA4444, but that choice must not leak into textures made later.
    EXPECT_EQ(GXTexture2D::defaultAlphaPixelFormat(), kGXTexture2DPixelFormat_RGBA8888) << "restored";
}

TEST_F(DirectorStatsTest, TheLabelsCountCellsInPixelsWhateverTheContentScale)
{
    // Kept only to compare addresses; the old label may be gone after the next line.
    GXLabelAtlas* before = fps();
    m_director->setContentScaleFactor(2);
    ASSERT_NE(fps(), nullptr);
    EXPECT_NE(fps(), before) << "rebuilt";
    EXPECT_EQ(fps()->getItemWidth(), 12u);
    // 144 / 12 = 12 cells in pixels. Dividing the width in points, 72 at this scale, would give 6.
    EXPECT_EQ(fps()->getItemsPerRow(), 12u);
    // "0" is the third cell: '.', '/', then the digits.
    const gxV3F_C4B_T2F_Quad& zero = fps()->getTextureAtlas()->getQuads()[0];
    // '0' - '.' is 48 - 46 = 2, so the cell runs from pixel 2 * 12 = 24 to 36. There is a single
    // row, so its bottom is at v = 1.
    EXPECT_FLOAT_EQ(zero.tl.texCoords.u, 24.0f / 144);
    EXPECT_FLOAT_EQ(zero.br.texCoords.u, 36.0f / 144);
    EXPECT_FLOAT_EQ(zero.br.texCoords.v, 1);
}

TEST_F(DirectorStatsTest, TextsRefreshOnceMoreThanHalfASecondHasPassed)
{
    m_director->setDisplayStats(true);
    GXScene* scene = GXScene::create();
    // Two quads of one draw call each give the count expected below.
    for (int i = 0; i < 2; ++i) {
        velmora::ColourQuadNode* quad = velmora::ColourQuadNode::create(1, 0, 0);
        quad->setContentSize(GXSize(8, 8));
        scene->addChild(quad);
    }
    m_director->runWithScene(scene);
    refresh(20);
    EXPECT_STREQ(fps()->getString(), "00.0") << "a third of a second";
    // Now 40 refreshes, or about 0.67 s, have passed, which is beyond the half second.
    refresh(20);
    char expected[10];
    // The count is padded to four places, so 2 reads as three spaces and the digit.
    std::snprintf(expected, sizeof expected, "%4lu", 2ul);
    EXPECT_STREQ(draws()->getString(), expected) << "the scene's two draw calls";
    const std::string rate = fps()->getString();
    EXPECT_TRUE(std::regex_match(rate, std::regex("[0-9]+\\.[0-9]"))) << rate;
    EXPECT_NEAR(std::stof(rate), 60, 1);
    EXPECT_TRUE(std::regex_match(std::string(spf()->getString()), std::regex("[0-9]+\\.[0-9]{3}"))) << spf()->getString();
    EXPECT_EQ(g_uNumberOfDraws, 0u) << "counted afresh every frame";
}

TEST_F(DirectorStatsTest, NoViewNoLabels)
{
    m_director->setOpenGLView(nullptr);
    EXPECT_EQ(fps(), nullptr);
    EXPECT_EQ(draws(), nullptr);
    // With the statistics on but no labels made, drawing a scene must still work and leave the
    // draw count at zero.
    m_director->setDisplayStats(true);
    m_director->drawScene();
    EXPECT_EQ(g_uNumberOfDraws, 0u);
    m_director->setOpenGLView(GXEGLView::sharedOpenGLView());
    EXPECT_NE(fps(), nullptr);
}

TEST_F(DirectorStatsTest, PurgingCachedDataAndTheDirectorEmptiesTheBitmapFontCache)
{
    gxtest::TempDir folder;
    const std::string fnt = folder.file("font.fnt");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded.
    std::ofstream(fnt) << "common lineHeight=9\n";
    GXBMFontConfiguration* first = FNTConfigLoadFile(fnt.c_str());
    ASSERT_NE(first, nullptr);
    // Keeps the first configuration alive through the purge. If it were freed, the second could be
    // given the same address and the comparison would prove nothing.
    first->retain();
    m_director->purgeCachedData();
    GXBMFontConfiguration* second = FNTConfigLoadFile(fnt.c_str());
    EXPECT_NE(second, first);
    first->release();
    // The fixture's count of live objects after the purge shows the cache went with it.
    purgeDirector();
}

}  // namespace
