// A screen's worth of sprites, labels of every kind, nine-slice sprites and
// particles, drawn with
// quads queued into shared draw calls and drawn one by one: the frames must
// be the same to the byte, the queued one in fewer draw calls.
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/GXDirector.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"
#include "gx/label_nodes/GXLabelAtlas.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/particle_nodes/GXParticlePresets.h"
#include "gx/shaders/GXQuadQueue.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteBatchNode.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/support/NodeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace gx;
using gx::extension::GXScale9Sprite;
using gxtest::RGBA;

constexpr int kWidth = 768;
constexpr int kHeight = 1024;

class QuadQueueScreenTest : public gxtest::NodeTest {
protected:
    QuadQueueScreenTest() : NodeTest(gxtest::folderFromEnvironment("VELMORA_CONTROL_FIXTURES"), kWidth, kHeight) {}

    void SetUp() override
    {
        NodeTest::SetUp();
        GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("sheet.plist");
        ASSERT_TRUE(GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("nine.png"));
        m_font = gxtest::folderFromEnvironment("VELMORA_LABEL_FIXTURES") + "/blocks.fnt";
        m_digits = gxtest::folderFromEnvironment("VELMORA_LABEL_FIXTURES") + "/digits.png";
    }

    void TearDown() override
    {
        GXQuadQueue::sharedQueue()->setEnabled(true);
        drainPool();
        GXLabelBMFont::purgeCachedData();
        GXSpriteFrameCache::purgeSharedSpriteFrameCache();
        NodeTest::TearDown();
    }

    GXLabelAtlas* digits(const char* text, float x, float y)
    {
        GXLabelAtlas* label = GXLabelAtlas::create(text, m_digits.c_str(), 10, 10, '0');
        label->setPosition(GXPoint(x, y));
        return label;
    }

    // A small system that has run for a second: its quads stand still while
    // it is not updated.
    static GXParticleSystem* sparks(float x, float y)
    {
        GXParticleSun* sun = new GXParticleSun();
        sun->initWithTotalParticles(40);
        sun->autorelease();
        sun->setPosition(GXPoint(x, y));
        for (int i = 0; i < 20; ++i)
            sun->update(0.05f);
        return sun;
    }

    static GXSprite* frame(const char* name, float x, float y)
    {
        GXSprite* sprite = GXSprite::createWithSpriteFrameName(name);
        sprite->setPosition(GXPoint(x, y));
        return sprite;
    }

    // Rows of a card screen: a backdrop, framed panels with a title and
    // rows of pictures, overlapping and turned pictures, a dimming layer and
    // more on top, texts in both kinds of font, a program that cannot be
    // queued between them.
    GXNode* screen()
    {
        GXNode* root = GXNode::create();
        GXSprite* backdrop = GXSprite::create("wide.png");
        backdrop->setAnchorPoint(GXPoint(0, 0));
        backdrop->setScaleX(kWidth / 40.0f);
        backdrop->setScaleY(kHeight / 20.0f);
        root->addChild(backdrop);

        for (int panel = 0; panel < 6; ++panel) {
            const float top = kHeight - 40.0f - panel * 160.0f;
            GXScale9Sprite* frameBox = GXScale9Sprite::createWithSpriteFrameName(panel % 2 ? "nine_rotated.png" : "nine.png");
            frameBox->setPreferredSize(GXSize(700 - panel * 13.5f, 140));
            frameBox->setPosition(GXPoint(kWidth / 2.0f, top - 70));
            root->addChild(frameBox);
            if (panel == 0)
                m_firstPanel = frameBox;

            GXLabelTTF* title = GXLabelTTF::create("Mirvet Gate", "DejaVu Sans", 22 + panel);
            title->setPosition(GXPoint(200 + panel * 7.25f, top - 20));
            title->setColor(gxColor3B{255, static_cast<GLubyte>(200 - panel * 30), 40});
            root->addChild(title);

            GXLabelBMFont* count = GXLabelBMFont::create("0101", m_font.c_str());
            count->setPosition(GXPoint(600, top - 24.5f));
            count->setScale(1 + panel * 0.25f);
            root->addChild(count);


            for (int i = 0; i < 12; ++i) {
                const char* name = (i % 3 == 0) ? "nine_rotated.png" : (i % 3 == 1) ? "nine.png" : "wide_rotated.png";
                GXSprite* picture = frame(name, 60 + i * 55.5f, top - 95);
                picture->setRotation(static_cast<float>((i * 37 + panel * 11) % 360));
                picture->setScale(0.75f + (i % 4) * 0.3f);
                picture->setFlipX(i % 5 == 0);
                picture->setOpacity(static_cast<GLubyte>(255 - i * 15));
                root->addChild(picture, i % 3 - 1);
                if (i % 4 == 0) {
                    GXSprite* badge = frame("nine.png", 30, 30);
                    badge->setScale(0.5f);
                    picture->addChild(badge, i % 8 == 0 ? -1 : 1);
                }
            }
        }

        GXLayerColor* dim = GXLayerColor::create(gxColor4B{0, 0, 40, 96}, kWidth, 300);
        dim->setPosition(GXPoint(0, 200));
        root->addChild(dim);
        for (int i = 0; i < 20; ++i) {
            GXSprite* above = frame(i % 2 ? "nine.png" : "nine_rotated.png", 20 + i * 37.0f, 350 + (i % 5) * 21.3f);
            above->setSkewX(static_cast<float>(i * 3));
            if (i % 6 == 0)
                above->setShaderProgram(
                    GXShaderCache::sharedShaderCache()->programForKey(kGXShader_PositionTextureColorAlphaTest));
            root->addChild(above);
        }
        // Character-map scores over the panels, the lower half tinted and
        // fainter, one turned; small particle systems on top.
        for (int panel = 0; panel < 6; ++panel) {
            const float top = kHeight - 40.0f - panel * 160.0f;
            for (int j = 0; j < 2; ++j) {
                GXLabelAtlas* score = digits(j ? "9876" : "012345", 420 + j * 70.5f, top - 30);
                score->setScale(1.5f + j * 0.5f);
                if (panel >= 3) {
                    score->setColor(gxColor3B{255, 180, 40});
                    score->setOpacity(200);
                }
                if (panel == 1 && j == 1)
                    score->setRotation(12);
                root->addChild(score);
            }
        }
        for (int i = 0; i < 3; ++i)
            root->addChild(sparks(680, kHeight - 140.0f - i * 320.0f));

        GXLabelTTF* footer = GXLabelTTF::create("Sulvane Ridge, second watch", "DejaVu Sans", 24);
        footer->setPosition(GXPoint(kWidth / 2.0f, 60));
        root->addChild(footer);
        m_footer = footer;
        return root;
    }

    std::vector<RGBA> render(GXNode* root, unsigned long* draws)
    {
        clear();
        const unsigned long before = g_uNumberOfDraws;
        root->visit();
        *draws = g_uNumberOfDraws - before;
        return pixels();
    }

    // The director's 3D projection, the game's own: a perspective whose eye
    // looks straight down at the middle of the view.
    static void loadPerspective()
    {
        const float zeye = kHeight / 1.1566f;
        mxMat4 perspective;
        mxMat4PerspectiveProjection(&perspective, 60, static_cast<float>(kWidth) / kHeight, 0.1f, zeye * 2);
        mxGLMatrixMode(KM_GL_PROJECTION);
        mxGLLoadMatrix(&perspective);
        mxGLMatrixMode(KM_GL_MODELVIEW);
        mxGLLoadIdentity();
        const mxVec3 eye = {kWidth / 2.0f, kHeight / 2.0f, zeye};
        const mxVec3 centre = {kWidth / 2.0f, kHeight / 2.0f, 0.0f};
        const mxVec3 up = {0.0f, 1.0f, 0.0f};
        mxMat4 lookAt;
        mxMat4LookAt(&lookAt, &eye, &centre, &up);
        mxGLMultMatrix(&lookAt);
    }

    std::string m_font;
    std::string m_digits;
    GXScale9Sprite* m_firstPanel = nullptr;  // held by the screen
    GXNode* m_footer = nullptr;
};

TEST_F(QuadQueueScreenTest, AScreenDrawsTheSameBytesQueuedOrOneByOne)
{
    GXNode* root = screen();
    GXQuadQueue* queue = GXQuadQueue::sharedQueue();

    queue->setEnabled(false);
    unsigned long oneByOneDraws = 0;
    const std::vector<RGBA> oneByOne = render(root, &oneByOneDraws);
    queue->setEnabled(true);
    unsigned long queuedDraws = 0;
    const std::vector<RGBA> queued = render(root, &queuedDraws);

    int differing = 0;
    for (size_t i = 0; i < queued.size(); ++i) {
        if (!(queued[i] == oneByOne[i]) && differing++ < 5)
            ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << ": queued " << queued[i]
                          << ", one by one " << oneByOne[i];
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(queue->queuedQuads(), 0u) << "the outermost visit draws what is left";
    EXPECT_LT(queuedDraws * 4, oneByOneDraws) << queuedDraws << " draw calls against " << oneByOneDraws;

    // A second frame after changes: resized frames and moved pictures.
    m_firstPanel->setPreferredSize(GXSize(512.5f, 97));
    m_footer->setPosition(GXPoint(300, 500));
    const std::vector<RGBA> queuedAgain = render(root, &queuedDraws);
    queue->setEnabled(false);
    EXPECT_EQ(queuedAgain, render(root, &oneByOneDraws));
}

TEST_F(QuadQueueScreenTest, UnderThePerspectiveProjectionTheBytesAreTheSameToo)
{
    loadPerspective();
    GXNode* root = screen();
    GXQuadQueue* queue = GXQuadQueue::sharedQueue();
    queue->setEnabled(false);
    unsigned long draws = 0;
    const std::vector<RGBA> oneByOne = render(root, &draws);
    queue->setEnabled(true);
    const std::vector<RGBA> queued = render(root, &draws);
    int differing = 0;
    for (size_t i = 0; i < queued.size(); ++i) {
        if (!(queued[i] == oneByOne[i]) && differing++ < 5)
            ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << ": queued " << queued[i]
                          << ", one by one " << oneByOne[i];
    }
    EXPECT_EQ(differing, 0);
}

// Quads of one texture and program are one draw call until something else
// is drawn; what comes after it starts a new one, and the order holds.
TEST_F(QuadQueueScreenTest, AnotherDrawBetweenQuadsSplitsThemAndKeepsTheOrder)
{
    GXNode* root = GXNode::create();
    for (int i = 0; i < 30; ++i)
        root->addChild(frame("nine.png", 100 + i * 10.0f, 100));
    GXLayerColor* cover = GXLayerColor::create(gxColor4B{0, 255, 0, 255}, 200, 60);
    cover->setPosition(GXPoint(150, 70));
    root->addChild(cover);
    root->addChild(frame("nine.png", 200, 100));

    unsigned long draws = 0;
    const std::vector<RGBA> image = render(root, &draws);
    EXPECT_EQ(draws, 3u) << "thirty sprites, the layer, the last sprite";
    EXPECT_EQ(image[100 * kWidth + 160], (RGBA{0, 255, 0, 255})) << "the layer covers the sprites before it";
    EXPECT_EQ(image[100 * kWidth + 200], (RGBA{255, 0, 255, 255})) << "the sprite after it shows its centre";
    EXPECT_EQ(image[100 * kWidth + 120], (RGBA{255, 255, 0, 255})) << "left of the layer, the fourth sprite's left edge";
}

// Character-map labels of one texture and colour are one draw call; a
// different colour starts another, and a small particle system joins the
// quads of its program and blend around it.
TEST_F(QuadQueueScreenTest, CharacterMapLabelsAndParticlesJoinTheQuadsOfTheirState)
{
    GXNode* root = GXNode::create();
    root->addChild(digits("0123", 100, 100));
    root->addChild(digits("4567", 100, 150));
    GXLabelAtlas* tinted = digits("89", 100, 200);
    tinted->setColor(gxColor3B{255, 0, 0});
    root->addChild(tinted);
    unsigned long draws = 0;
    render(root, &draws);
    EXPECT_EQ(draws, 2u) << "two labels of one colour, then the tinted one";

    GXNode* fire = GXNode::create();
    GXParticleSystem* first = sparks(300, 300);
    GXParticleSystem* second = sparks(400, 300);
    ASSERT_GT(first->getParticleCount(), 0u);
    fire->addChild(first);
    fire->addChild(second);
    render(fire, &draws);
    EXPECT_EQ(draws, 1u) << "two systems of one texture and blend";
}

// A sprite drawn outside any visit, and a visit of a lone sprite, draw at
// once: nothing waits for a later flush.
TEST_F(QuadQueueScreenTest, ADrawOutsideAVisitIsDrawnAtOnce)
{
    GXSprite* sprite = frame("nine.png", 20, 20);
    clear();
    const unsigned long before = g_uNumberOfDraws;
    sprite->draw();
    EXPECT_EQ(g_uNumberOfDraws - before, 1u);
    EXPECT_EQ(GXQuadQueue::sharedQueue()->queuedQuads(), 0u);
    EXPECT_EQ(pixels()[5 * kWidth + 5], (RGBA{255, 255, 255, 255})) << "the bottom-left block, untransformed";
}

// A program that reads uniforms of its own is never queued.
TEST_F(QuadQueueScreenTest, OnlyProgramsReadingTheMatrixAloneAreQueued)
{
    GXShaderCache* shaders = GXShaderCache::sharedShaderCache();
    const GXQuadQueue* queue = GXQuadQueue::sharedQueue();
    EXPECT_TRUE(queue->accepts(shaders->programForKey(kGXShader_PositionTextureColor)));
    EXPECT_TRUE(queue->accepts(shaders->programForKey(kGXShader_PositionColor)));
    EXPECT_FALSE(queue->accepts(shaders->programForKey(kGXShader_PositionTextureColorAlphaTest)));
    EXPECT_FALSE(queue->accepts(shaders->programForKey(kGXShader_PositionTexture_uColor)));
    EXPECT_FALSE(queue->accepts(shaders->programForKey(kGXShader_Position_uColor)));
    EXPECT_FALSE(queue->accepts(nullptr));
    // Character-map labels tint their quads with a colour uniform of their own.
    EXPECT_TRUE(queue->acceptsWithColour(shaders->programForKey(kGXShader_PositionTexture_uColor)));
    EXPECT_FALSE(queue->acceptsWithColour(shaders->programForKey(kGXShader_PositionTextureColor)));
    EXPECT_FALSE(queue->acceptsWithColour(nullptr));
}

// Where the CPU's transform and the GL's could round apart: pictures at
// fractional places, scales and turns under a slowly turning parent (as
// the country scene's clouds), in both projections.
TEST_F(QuadQueueScreenTest, PicturesAtFractionalPlacesDrawTheSameBytesAsTheyTurn)
{
    GXNode* root = GXNode::create();
    root->setContentSize(GXSize(kWidth, kHeight));
    root->setAnchorPoint(GXPoint(0.5f, 0.5f));
    root->setPosition(GXPoint(kWidth / 2.0f, kHeight / 2.0f));
    unsigned int seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65536.0f;
    };
    for (int i = 0; i < 1500; ++i) {
        GXSprite* picture = frame(i % 2 ? "nine.png" : "wide_rotated.png", next() * kWidth, next() * kHeight);
        picture->setScale(0.3f + next());
        if (i % 3 == 0)
            picture->setRotation(next() * 360);
        root->addChild(picture);
    }
    GXQuadQueue* queue = GXQuadQueue::sharedQueue();
    for (int projection = 0; projection < 2; ++projection) {
        if (projection == 1)
            loadPerspective();
        for (int step = 0; step < 4; ++step) {
            root->setRotation(step * 0.37f);
            unsigned long draws = 0;
            queue->setEnabled(false);
            const std::vector<RGBA> oneByOne = render(root, &draws);
            queue->setEnabled(true);
            const std::vector<RGBA> queued = render(root, &draws);
            int differing = 0;
            for (size_t p = 0; p < queued.size(); ++p)
                differing += queued[p] == oneByOne[p] ? 0 : 1;
            EXPECT_EQ(differing, 0) << "projection " << projection << ", turned " << step * 0.37f;
        }
    }
}

}  // namespace
