#include "Classes/launch/SplashLayer.h"
#include "Classes/launch/SplashScene.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/Classes/launch/LaunchTest.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

namespace {

using namespace gx;

struct Colour {
    int r, g, b;
};

// Colours of the sample bundle's splash picture (resources/images/splash.image):
// the sky's top, the front hill, the moon and the title plate's lower half.
constexpr Colour kSky = {10, 14, 44};
constexpr Colour kHills = {24, 36, 40};
constexpr Colour kMoon = {240, 236, 210};
constexpr Colour kPlate = {110, 24, 30};
constexpr Colour kWhite = {255, 255, 255};

class SplashLayerTest : public launchtest::LaunchTest {
protected:
    // The 64 x 64 view shows a design area of that size.
    void designArea(float width, float height)
    {
        GXEGLView::sharedOpenGLView()->setDesignResolutionSize(width, height, kResolutionExactFit);
    }

    // Draws the first frame of a splash layer, long before it moves on.
    SplashLayer* showSplash()
    {
        SplashLayer* layer = new SplashLayer();
        EXPECT_TRUE(layer->init());
        layer->autorelease();
        GXScene* scene = GXScene::create();
        scene->addChild(layer);
        m_director->runWithScene(scene);
        m_director->mainLoop();
        return layer;
    }

    // (x, y) from the view's bottom-left.
    static void expectColour(int x, int y, const Colour& expected)
    {
        const std::vector<unsigned char> pixels = GXNativeView::sharedNativeView()->readPixels();
        const unsigned char* p = &pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
        EXPECT_NEAR(p[0], expected.r, 2) << "at " << x << "," << y;
        EXPECT_NEAR(p[1], expected.g, 2) << "at " << x << "," << y;
        EXPECT_NEAR(p[2], expected.b, 2) << "at " << x << "," << y;
    }
};

TEST_F(SplashLayerTest, ThePictureIsASpriteAtTheCentreOfTheWindow)
{
    designArea(768, 1024);
    SplashLayer* layer = showSplash();
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    GXSprite* picture = dynamic_cast<GXSprite*>(static_cast<GXNode*>(layer->getChildren()->objectAtIndex(0)));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture(), GXTextureCache::sharedTextureCache()->addImage(SplashLayer::kImage));
    EXPECT_EQ(picture->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(picture->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(picture->getPosition().x, 384.0f);
    EXPECT_EQ(picture->getPosition().y, 512.0f);
    EXPECT_EQ(layer->getContentSize().width, 768.0f);
    EXPECT_EQ(layer->getContentSize().height, 1024.0f);

    // The picture is as large as this design area: it fills the view.
    expectColour(2, 63, kSky);
    expectColour(41, 35, kMoon);
    expectColour(9, 48, kPlate);
    expectColour(60, 3, kHills);
}

TEST_F(SplashLayerTest, WhiteShowsWhereThePictureDoesNotReach)
{
    // Twice the picture's size: it covers the middle half of the view.
    designArea(1536, 2048);
    showSplash();
    expectColour(2, 2, kWhite);
    expectColour(61, 61, kWhite);
    expectColour(14, 30, kWhite);
    expectColour(18, 47, kSky);
    expectColour(20, 40, kPlate);
}

TEST_F(SplashLayerTest, ASplashWithoutItsPictureNamesItAndShowsWhite)
{
    gxtest::TempDir empty;
    GXFileUtilsIOS::setBundleRoot(empty.path());
    GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    designArea(768, 1024);
    testing::internal::CaptureStdout();
    SplashLayer* layer = showSplash();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "GX: the splash picture splash/splash_01.png did not load; the boot scene follows\n");
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    expectColour(32, 34, kWhite);
    SplashScene* scene = new SplashScene();
    testing::internal::CaptureStdout();
    EXPECT_TRUE(scene->init());
    testing::internal::GetCapturedStdout();
    scene->release();
}

}  // namespace
