// The tutorial mask on a white 320 x 320 window over the 64-pixel view (a
// pixel is 5 points), drawn and read back, and tapped through the
// dispatcher. The target is a 100 x 40 button centred at (160, 160): the
// hole is 106 x 46 from (107, 137), its hit rectangle the lower-left 80 %,
// (107, 137) to (191.8, 173.8).
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/dlg/CMaskModalLayer.h"
#include "gx/cocoa/GXArray.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/UserGuideManager/GuideFixture.h"

#include <cstdlib>

namespace {

using namespace guidetest;
using gx::GXPoint;
using gx::extension::GXControlButton;
using screentest::ControlLog;
using Events = std::vector<unsigned int>;

// The tests lay a mask over a button that logs its events, then check either the pixels drawn or
// what a touch does. SetUp stacks a white layer at the bottom, the target button, and a touch
// counter that shows whether anything gets past the mask. mask() builds the usual mask on the hub,
// and arrow() finds its arrow, if there is one. Touch tests read the log, the guide's current step
// and whether the mask is still on the hub.
constexpr unsigned int kDown = gx::extension::GXControlEventTouchDown;
constexpr unsigned int kUpInside = gx::extension::GXControlEventTouchUpInside;
constexpr unsigned int kCancel = gx::extension::GXControlEventTouchCancel;

class MaskTest : public GuideTest {
protected:
    void SetUp() override
    {
        GuideTest::SetUp();
        useConfig("flow.xml");
        openHubQuietly();
        hub->SetCurrentSubMenuType(kHome);
        // White at the bottom makes the darkening readable as a plain fraction of 255.
        scene->addChild(gx::GXLayerColor::create(gx::gxColor4B{255, 255, 255, 255}, 320, 320), -1);
        target = button(160, 160, &log);
        below = screentest::TouchCounter::create(0);
        scene->addChild(below, 2);
    }
    // A mask around the target with the target as its receiver, on the hub.
    CMaskModalLayer* mask(MASK_MODAL_TYPE type = kMaskModalWorld)
    {
        CMaskModalLayer* layer = new CMaskModalLayer();
        // The target is given twice, for two separate jobs: here as the shape to cut out, below as
        // the receiver of the touches. Both come before InitMask().
        layer->AddMaskTarget(target, type);
        layer->addDelegate(target);
        layer->InitMask();
        hub->addChild(layer, CUserGuideManager::kHubZ);
        layer->release();
        return layer;
    }
    gx::GXSprite* arrow(CMaskModalLayer* layer)
    {
        gx::GXArray* children = layer->getChildren();
        // The arrow is recognised by its z order alone. A mask without children may have no array,
        // hence the check in the condition.
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* node = static_cast<gx::GXNode*>(children->objectAtIndex(i));
            if (node->getZOrder() == CMaskModalLayer::kArrowZ)
                return dynamic_cast<gx::GXSprite*>(node);
        }
        return nullptr;
    }
    // The window pixel under a point.
    gxtest::RGBA pixel(const std::vector<gxtest::RGBA>& image, float x, float y)
    {
        // Five points make a pixel and the fraction is dropped: (112, 140) reads pixel (22, 28),
        // which covers x 110 to 115 and y 140 to 145.
        return at(image, static_cast<int>(x / 5), static_cast<int>(y / 5));
    }
    void loadSheet() { gx::GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(CUserGuideManager::kSheet); }

    GXControlButton* target = nullptr;
    ControlLog log;
    screentest::TouchCounter* below = nullptr;
};

void expectGrey(const gxtest::RGBA& p, int value, const char* what)
{
    // Each channel may be off by 3, which leaves room for rounding in the blending.
    EXPECT_LE(std::abs(p.r - value), 3) << what << ": r " << int(p.r);
    EXPECT_LE(std::abs(p.g - value), 3) << what << ": g " << int(p.g);
    EXPECT_LE(std::abs(p.b - value), 3) << what << ": b " << int(p.b);
}

TEST_F(MaskTest, TheScreenDarkensOutsideTheHoleAndStaysWhiteInside)
{
    loadSheet();
    mask();
    // The hole ends at (107 + 106, 137 + 46) = (213, 183). The probe at (208, 180) reads the pixel
    // centred at (207.5, 182.5), just inside that corner, while the one at x 97 reads 95 to 100,
    // just left of the hole.
    const std::vector<gxtest::RGBA> image = draw();
    // Alpha 150 kept in 4 bits is 9/15: white under it shows 6/15 of 255.
    const struct {
        const char* what;
        float x, y;
        int grey;
    } probes[] = {
        {"lower-left corner", 2, 2, 102},
        {"upper-right corner", 317, 317, 102},
        {"left of the hole", 97, 160, 102},
        {"below the hole", 160, 127, 102},
        {"the hole's centre", 160, 160, 255},
        {"inside its left edge", 112, 140, 255},
        {"inside its upper-right corner", 208, 180, 255},
    };
    for (const auto& probe : probes)
        expectGrey(pixel(image, probe.x, probe.y), probe.grey, probe.what);
}

TEST_F(MaskTest, UnderThePerspectiveProjectionThePictureIsTheSame)
{
    // Set before the mask is made, so the mask is both built and drawn under this projection.
    m_director->setProjection(gx::kGXDirectorProjection3D);
    mask();
    const std::vector<gxtest::RGBA> image = draw();
    expectGrey(pixel(image, 20, 20), 102, "outside");
    expectGrey(pixel(image, 160, 160), 255, "inside");
}

TEST_F(MaskTest, TheHoleShowsTheScreenUntinted)
{
    // Same z as the white layer but added later, so it covers it.
    scene->addChild(gx::GXLayerColor::create(gx::gxColor4B{40, 80, 120, 255}, 320, 320), -1);
    mask();
    const std::vector<gxtest::RGBA> image = draw();
    const gxtest::RGBA inside = pixel(image, 160, 160);
    EXPECT_NEAR(inside.r, 40, 3);
    EXPECT_NEAR(inside.g, 80, 3);
    EXPECT_NEAR(inside.b, 120, 3);
    const gxtest::RGBA outside = pixel(image, 20, 20);
    // 120 * 6 / 15 = 48.
    EXPECT_NEAR(outside.b, 120 * 6 / 15, 3) << "6/15 of the screen under 9/15 of black";
}

TEST_F(MaskTest, TheArrowStands80AboveAndBounces10PointsIn03Seconds)
{
    loadSheet();
    CMaskModalLayer* layer = mask();
    gx::GXSprite* up = arrow(layer);
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->getPosition().equals(GXPoint(160, 240)));
    EXPECT_TRUE(up->getAnchorPoint().equals(GXPoint(0.5f, 0.5f)));
    const gxtest::RGBA red = pixel(draw(), 160, 240);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 60) << "drawn over the dark picture";
    // The first frame starts the move.
    frame(19);
    // After the starting frame, 18 frames are 0.3 seconds at 60 a second, so the arrow is at its
    // top, 240 + 10. Another 18 bring it back down, and 9 more take it halfway up again, to 245.
    EXPECT_NEAR(up->getPositionY(), 250, 0.01f);
    frame(18);
    EXPECT_NEAR(up->getPositionY(), 240, 0.01f);
    frame(9);
    EXPECT_NEAR(up->getPositionY(), 245, 0.01f) << "forever";
}

TEST_F(MaskTest, WithoutTheSheetTheHoleIsCutWithoutArrow)
{
    // The frame cache is shared, so a sheet loaded by an earlier test could still be in it.
    gx::GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(CUserGuideManager::kSheet);
    CMaskModalLayer* layer = mask();
    EXPECT_EQ(arrow(layer), nullptr);
    const std::vector<gxtest::RGBA> image = draw();
    expectGrey(pixel(image, 160, 160), 255, "hole");
    expectGrey(pixel(image, 160, 240), 102, "where the arrow would be");
    tap(120, 145);
    EXPECT_EQ(log.events, (Events{kDown, kUpInside})) << "still touchable";
}

TEST_F(MaskTest, TheHitRectangleIsTheLowerLeftEightyPercentOfTheHole)
{
    CMaskModalLayer* layer = mask();
    ASSERT_EQ(layer->GetRects().size(), 1u);
    const gx::GXRect rect = layer->GetRects()[0];
    EXPECT_FLOAT_EQ(rect.origin.x, 107);
    EXPECT_FLOAT_EQ(rect.origin.y, 137);
    EXPECT_FLOAT_EQ(rect.size.width, 106 * 0.8f);
    EXPECT_FLOAT_EQ(rect.size.height, 46 * 0.8f);
    ASSERT_EQ(layer->GetMaskInfos().size(), 1u);
    // The info keeps the target's own size; the 6 extra points belong to the hole only.
    EXPECT_TRUE(layer->GetMaskInfos()[0].m_size.equals(gx::GXSize(100, 40)));
}

TEST_F(MaskTest, ATapInsideReachesTheControlAdvancesAndRemovesTheMask)
{
    setLevel(1);
    // Makes step 1 the current one, so that step 2 after the tap means exactly one advance.
    ASSERT_EQ(guide->CheckUserGuide()->m_stepNo, 1);
    mask();
    tap(120, 145);
    EXPECT_EQ(log.events, (Events{kDown, kUpInside}));
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr);
    EXPECT_EQ(guide->GetCurStep(), 2);
    EXPECT_EQ(below->began, 0);
}

TEST_F(MaskTest, TapsOutsideTheHitRectangleCancelAndKeepTheMask)
{
    mask();
    // The first two points lie in the hole but past the hit rectangle: 200 is between 191.8 and
    // the hole's edge at 213, and 178 is between 173.8 and 183. A press there reaches the button
    // as a cancel, without a down before it.
    const struct {
        const char* what;
        float x, y;
        Events events;
    } taps[] = {
        {"the hole's right 20 %", 200, 150, Events{kCancel}},
        {"the hole's top 20 %", 130, 178, Events{kCancel}},
        {"outside the hole", 20, 20, Events{kCancel}},
        {"just right of the hit rectangle", 192.5f, 150, Events{kCancel}},
    };
    for (const auto& t : taps) {
        // The mask survives each of these taps, so one log serves them all and has to be emptied
        // in between.
        log.events.clear();
        tap(t.x, t.y);
        EXPECT_EQ(log.events, t.events) << t.what;
        EXPECT_NE(onHub<CMaskModalLayer>(), nullptr) << t.what;
    }
    EXPECT_EQ(below->began, 0) << "the mask swallows every touch";
}

TEST_F(MaskTest, DownInsideUpOutsideBeginsThenCancelsAndDoesNotAdvance)
{
    setLevel(1);
    guide->CheckUserGuide();
    mask();
    press(1, 120, 145);
    drag(1, 125, 150);
    // The first drag stays within the hit rectangle, this one leaves it; the lift out here then
    // ends as a cancel and not as a click.
    drag(1, 250, 250);
    lift(1, 250, 250);
    EXPECT_EQ(log.events, (Events{kDown, kCancel}));
    EXPECT_NE(onHub<CMaskModalLayer>(), nullptr);
    EXPECT_EQ(guide->GetCurStep(), 1);
}

TEST_F(MaskTest, DownOutsideUpInsideIsNoTap)
{
    setLevel(1);
    guide->CheckUserGuide();
    mask();
    press(1, 20, 20);
    // The start of the touch decides: a release inside does not make up for a press outside.
    lift(1, 120, 145);
    EXPECT_EQ(log.events, (Events{kCancel}));
    EXPECT_NE(onHub<CMaskModalLayer>(), nullptr);
    EXPECT_EQ(guide->GetCurStep(), 1);
}

TEST_F(MaskTest, ModalTypesPlaceTheHole)
{
    gx::GXNode* parent = gx::GXNode::create();
    parent->setPosition(GXPoint(5, 5));
    scene->addChild(parent);
    gx::GXNode* node = gx::GXNode::create();
    node->setPosition(GXPoint(10, 10));
    node->setAnchorPoint(GXPoint(0.25f, 0.75f));
    node->setContentSize(gx::GXSize(30, 20));
    parent->addChild(node);

    // Each call uses a fresh mask that never goes on stage, and returns the info by value because
    // the mask dies with the call. It takes an int so that types outside the enum can be tried.
    const auto place = [&](int type) {
        CMaskModalLayer layer;
        layer.AddMaskTarget(node, static_cast<MASK_MODAL_TYPE>(type));
        return layer.GetMaskInfos().at(0);
    };
    EXPECT_TRUE(place(1).m_position.equals(GXPoint(15, 15))) << "through the parent";
    EXPECT_TRUE(place(0).m_position.equals(GXPoint(15, 15))) << "a hub without content node: through the hub";
    gx::GXNode* content = gx::GXNode::create();
    content->setPosition(GXPoint(30, 20));
    hub->addChild(content);
    // Type 0 finds the content node under this name in the hub's map. Its (30, 20) is then added
    // to the (15, 15) found before, giving (45, 35).
    hub->GetSubMenuNodes()["node_content"] = content;
    EXPECT_TRUE(place(0).m_position.equals(GXPoint(45, 35))) << "then through the hub's content node";
    // An unknown type still records an entry, with its position left at zero.
    EXPECT_TRUE(place(7).m_position.equals(GXPoint(0, 0))) << "any other type";
    EXPECT_TRUE(place(-1).m_position.equals(GXPoint(0, 0)));
    EXPECT_TRUE(place(1).m_anchorPoint.equals(GXPoint(0.25f, 0.75f)));
    EXPECT_TRUE(place(1).m_size.equals(gx::GXSize(30, 20)));
}

TEST_F(MaskTest, TheHoleGrowsAwayFromTheAnchor)
{
    // With the anchor in the corner all 6 points go right and up, so the hole runs from (110, 140)
    // to (216, 186). With the centred anchor of the other tests they split into 3 on each side.
    target->setAnchorPoint(GXPoint(0, 0));
    target->setPosition(GXPoint(110, 140));
    CMaskModalLayer* layer = mask();
    const gx::GXRect rect = layer->GetRects()[0];
    EXPECT_FLOAT_EQ(rect.origin.x, 110);
    EXPECT_FLOAT_EQ(rect.origin.y, 140);
    const std::vector<gxtest::RGBA> image = draw();
    expectGrey(pixel(image, 212, 184), 255, "6 points past the target's upper-right corner");
    expectGrey(pixel(image, 107, 137), 102, "below-left of the anchor corner");
}

TEST_F(MaskTest, LeavingTheStageEmptiesTheReceivers)
{
    CMaskModalLayer* layer = mask();
    // Keeps the mask alive between its removal and its return to the hub.
    layer->retain();
    layer->removeFromParentAndCleanup(true);
    hub->addChild(layer, CUserGuideManager::kHubZ);
    layer->release();
    // The tap still lands in the hit rectangle and takes the mask away, but no receiver is left to
    // log it, and the button underneath hears nothing either.
    tap(120, 145);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(onHub<CMaskModalLayer>(), nullptr);
}

}  // namespace
