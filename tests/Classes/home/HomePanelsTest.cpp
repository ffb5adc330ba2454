// The home screen's two panels: the battle-team strip with its cells and
// the turning country scene with its buildings, through real touches.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CActiveTeamMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CTeamCard.h"
#include "Classes/home/CActiveCardView.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/home/CDefaultSLGMenu.h"
#include "Classes/home/CTableGroupViewInfo.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/CGameObjListView.h"
#include "Classes/scene/sublayer/CNinjaDetailView.h"
#include "Classes/scene/sublayer/CStrengthView.h"
#include "Classes/scene/sublayer/CUpgradeView.h"
#include "gx/GXDirector.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/touch_dispatcher/GXTouch.h"
#include "gx/touch_dispatcher/GXTouchDispatcher.h"
#include "tests/Classes/home/HomeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace hometest {
namespace {

// The tests set the profile and the team first and open the home screen afterwards, since the
// strip and the scene are checked as that screen built them.
class PanelsTest : public HomeTest {
protected:
    void SetUp() override
    {
        // The base has already brought up one home screen by the time it returns, so the reply
        // below counts for the screens the tests open themselves.
        HomeTest::SetUp();
        // The main page would replace the team and the country given here.
        answer("/qx_r_mainpage", 1301, "mainpage_code7.xml");
    }
    // Null when the holder is missing, is empty or has something else as its first child.
    CDefaultSLGMenu* sceneOf(CDefaultMainMenu* home)
    {
        gx::GXNode* holder = home->getNode("node_slgcontent");
        return holder && holder->getChildrenCount() ? dynamic_cast<CDefaultSLGMenu*>(holder->getChildren()->objectAtIndex(0))
                                                    : nullptr;
    }
    // The picker's door may already have shown it.
    ISubMenu* shownOrPending() const
    {
        // With no change under way this is the screen already shown, which is how the dialog test
        // sees that closing leaves the home screen in place.
        return hub->GetPendingSubMenu() ? hub->GetPendingSubMenu() : hub->GetCurrentSubMenu();
    }
    // Null when the table has no live cell at the index or the cell carries no view under the tag,
    // hence the checks before a view's first use.
    CActiveCardView* cellView(CDefaultMainMenu* home, unsigned index)
    {
        gx::extension::GXTableViewCell* cell = home->GetStrip()->GetTable()->cellAtIndex(index);
        return cell ? dynamic_cast<CActiveCardView*>(cell->getChildByTag(CTableGroupViewInfo::kCellViewTag)) : nullptr;
    }
    // The sheets may have left the cache since the fill; they are read again.
    static bool shows(gx::GXNode* node, const char* frame)
    {
        for (const char* sheet : {"com_res/small_icon_frame.plist", "home/home_res.plist"})
            gx::GXSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet);
        // A missing node, a node that is no sprite and a frame name found in neither sheet all
        // give false, so only a true answer says anything about the picture.
        auto* sprite = dynamic_cast<gx::GXSprite*>(node);
        gx::GXSpriteFrame* wanted = gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        return sprite && wanted && sprite->isFrameDisplayed(wanted);
    }
    // The world place of a building on the ring at the building layer's rotation.
    static gx::GXPoint placeOf(CDefaultSLGMenu* scene, const CMenuBuilding& building, float rotation)
    {
        // The layer's turn is subtracted: a building at angle 90 on a layer turned by 30 is looked
        // for at 60 degrees, half the ring's radius to the right of the centre and about 0.87 of
        // it above.
        const float a = (building.angle - rotation) * static_cast<float>(M_PI) / 180.0f;
        const gx::GXPoint local(scene->GetRingCentre().x + scene->GetRingRadius() * std::cos(a),
                                scene->GetRingCentre().y + scene->GetRingRadius() * std::sin(a));
        // The ring's centre and radius are measured in the space of node_radius's parent, so the
        // conversion to world points has to start there.
        return scene->getNode("node_radius")->getParent()->convertToWorldSpace(local);
    }
};

// The number of cells follows the allowed maximum, not the team: a maximum of 5 gives 6 cells
// here, and a maximum of 1 gives the two cells of the paging test.
TEST_F(PanelsTest, FiveSlotsAtMostAndThreeInTheTeamMakeSixCellsTheFourthLockedWithItsText)
{
    profile()->m_maxmembersize = 5;
    makeTeam(3, 2);
    CDefaultMainMenu* home = openHome();
    CTableGroupViewInfo* strip = home->GetStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->numberOfCellsInTableView(strip->GetTable()), 6u);
    // Indexed by cell. The first two entries stay unused because cells 0 and 1 hold ninjas; cell 2
    // is the team's empty slot and cell 3 lies beyond its three slots.
    const char* frames[] = {nullptr, nullptr, "small_icon_frame_clickadd", "small_icon_frame_nosprite"};
    for (unsigned i = 2; i < 4; ++i) {
        CActiveCardView* view = cellView(home, i);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(shows(view->getNode("sprite_backview"), frames[i])) << i;
        EXPECT_FALSE(view->getNode("node_levelinfo")->isVisible()) << i;
    }
    EXPECT_TRUE(cellView(home, 0)->getNode("node_levelinfo")->isVisible()) << "a ninja's level";
    // makeTeam gives its first ninja level 10.
    EXPECT_EQ(textOf(cellView(home, 0)->getNode("label_levelvalue")), "10");

    // Counted before the click, so that the check below proves this click added exactly one tip.
    const size_t tips = hub->GetShownTips().size();
    cellView(home, 3)->onCellClick();
    ASSERT_EQ(hub->GetShownTips().size(), tips + 1);
    EXPECT_EQ(lastTip(), "Opens at level 20.") << "row 4's first text";
}

// Checks the drawn pixels and not just the sprite's frame: for a ninja's cell, an empty one and a
// locked one, it enlarges the screen around the cell, reads one pixel and compares it with the
// colour listed for the expected frame.
TEST_F(PanelsTest, TheStripDrawsTheLockedTheEmptyAndTheNinjasFrame)
{
    profile()->m_maxmembersize = 5;
    makeTeam(3, 2);
    CDefaultMainMenu* home = openHome();
    CTeamCard* slot = CPlayerDataMgr::s_instance->GetActiveTeam()->GetTeamCardByIndex(0);
    ASSERT_NE(slot, nullptr);
    IGameCardBase* ninja = slot->GetCard(8);  // the slot's ninja place
    ASSERT_NE(ninja, nullptr);
    // The test does not fix the ninja's quality. It takes the frame the card itself returns and
    // finds its name by comparing addresses with the frames in the cache.
    gx::GXSpriteFrame* ninjaFrame = ninja->GetCardFrame(0);
    // The sample frames: quality 1 to 5 flat white, green, blue, purple and orange; the locked
    // slot's a grey panel ((70, 70, 80) at the top), the empty one's a green panel ((90, 170, 110)).
    const struct {
        const char* frame;
        int red, green, blue;
    } colours[] = {{"small_icon_frame_01", 255, 255, 255}, {"small_icon_frame_02", 120, 210, 120},
                   {"small_icon_frame_03", 110, 160, 240}, {"small_icon_frame_04", 190, 120, 220},
                   {"small_icon_frame_05", 250, 180, 60},  {"small_icon_frame_nosprite", 70, 70, 80},
                   {"small_icon_frame_clickadd", 90, 170, 110}};
    const char* ninjaFrameName = nullptr;
    for (const auto& colour : colours) {
        if (gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(colour.frame) == ninjaFrame)
            ninjaFrameName = colour.frame;
    }
    ASSERT_NE(ninjaFrameName, nullptr) << "the ninja's frame is one of the sample's";
    const struct {
        unsigned index;
        const char* frame;
    } cases[] = {{0, ninjaFrameName}, {2, "small_icon_frame_clickadd"}, {3, "small_icon_frame_nosprite"}};
    gx::GXNode* parent = home->getParent();
    // Kept so that each pass can put the screen back and the next one measures from the same
    // start.
    const gx::GXPoint place = home->getPosition();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        CActiveCardView* view = cellView(home, c.index);
        ASSERT_NE(view, nullptr);
        // The ninja's icon and glows lie over its frame.
        for (const char* cover : {"node_icon", "node_shadow_back", "node_shadow_front"})
            view->getNode(cover)->setVisible(false);
        // The screen four times larger about the frame's centre, so that a window pixel
        // falls inside the frame's top edge, between its border and its symbol.
        gx::GXNode* frame = view->getNode("sprite_backview");
        const gx::GXSize size = frame->getContentSize();
        const gx::GXPoint middle(size.width / 2, size.height / 2);
        const gx::GXPoint centre = parent->convertToNodeSpace(frame->convertToWorldSpace(middle));
        home->setScale(4.0f);
        // Scaling moves the frame away from where it was drawn. Both points are the frame's centre
        // in the parent's space, before and after, and shifting the screen by their difference
        // brings it back: a centre that went from 100 to 250 needs a shift of -150.
        const gx::GXPoint moved = parent->convertToNodeSpace(frame->convertToWorldSpace(middle));
        home->setPosition(gx::GXPoint(place.x + centre.x - moved.x, place.y + centre.y - moved.y));
        const gxtest::RGBA pixel = pixelOf(draw(), frame, size.width / 2, size.height * 0.89f);
        // Scale and place are restored before the next cell, whose centre must be measured on the
        // unscaled screen.
        home->setScale(1.0f);
        home->setPosition(place);
        for (const auto& colour : colours) {
            if (std::string(colour.frame) != c.frame)
                continue;
            // Any two of the listed colours differ by at least 40 in some channel, so with a
            // tolerance of 12 no pixel can pass for two frames.
            EXPECT_NEAR(pixel.r, colour.red, 12) << c.frame;
            EXPECT_NEAR(pixel.g, colour.green, 12) << c.frame;
            EXPECT_NEAR(pixel.b, colour.blue, 12) << c.frame;
        }
    }
}

TEST_F(PanelsTest, AnEmptySlotOpensThePickerWithItsBag)
{
    makeTeam(3, 2);
    CDefaultMainMenu* home = openHome();
    ASSERT_NE(cellView(home, 2), nullptr);
    cellView(home, 2)->onCellClick();
    auto* picker = dynamic_cast<CGameObjListView*>(shownOrPending());
    ASSERT_NE(picker, nullptr);
    CUIMessger* bag = picker->GetInitMessager();
    ASSERT_NE(bag, nullptr);
    // Seq is the index of the clicked cell, and cmd is the same 2300 that SetUp's reply for
    // /qx_w_ninjalist carries. oldid is 0 because the slot holds no ninja; the change button of
    // the ninja's dialog sends the unique id there instead.
    const struct {
        const char* key;
        int value;
    } keys[] = {{"viewtype", 0}, {"viewall", 0}, {"maxselected", 1}, {"from", 0},
                {"eqiuptype", 8}, {"Seq", 2},   {"cmd", 2300},       {"oldid", 0}};
    for (const auto& k : keys)
        EXPECT_EQ(bag->GetData(k.key), k.value) << k.key;
}

TEST_F(PanelsTest, ANinjaOpensItsDialogWhoseButtonsLeadOnWithTheWayBackHome)
{
    makeTeam(3, 2);
    // Each pass opens a fresh home screen, since three of the four buttons lead away from it.
    for (int button = 0; button < 4; ++button) {
        SCOPED_TRACE(button);
        CDefaultMainMenu* home = openHome();
        ASSERT_NE(cellView(home, 1), nullptr);
        cellView(home, 1)->onCellClick();
        gx::GXNode* dialogs = hub->GetDialogLayer();
        ASSERT_EQ(dialogs->getChildrenCount(), 1u);
        auto* dialog = dynamic_cast<CNinjaDetailView*>(dialogs->getChildren()->objectAtIndex(0));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getZOrder(), 3);
        ASSERT_NE(dialog->GetNinja(), nullptr);
        // The second ninja of makeTeam, in the cell with index 1.
        EXPECT_EQ(dialog->GetNinja()->GetGUID(), 1002);
        // The buttons' handlers belong to the cell's view and get the dialog as their sender, so
        // they are called directly on the view here.
        CActiveCardView* view = cellView(home, 1);
        switch (button) {
        case 0:
            view->onClose(dialog);
            EXPECT_EQ(shownOrPending(), home);
            break;
        case 1: {
            view->onBtnChange(dialog);
            auto* picker = dynamic_cast<CGameObjListView*>(shownOrPending());
            ASSERT_NE(picker, nullptr);
            // Unlike the empty slot's bag, this one names the ninja to be replaced; Seq is again
            // the cell's index.
            EXPECT_EQ(picker->GetInitMessager()->GetData("oldid"), 1002);
            EXPECT_EQ(picker->GetInitMessager()->GetData("Seq"), 1);
            break;
        }
        case 2: {
            view->onBtnUpgrade(dialog);
            auto* upgrade = dynamic_cast<CUpgradeView*>(shownOrPending());
            ASSERT_NE(upgrade, nullptr);
            EXPECT_EQ(upgrade->GetBackMenu(), E_DEFAULTMENU);
            EXPECT_NE(upgrade->GetUpgradeCard(), nullptr);
            break;
        }
        default: {
            view->onBtnStrength(dialog);
            auto* strength = dynamic_cast<CStrengthView*>(shownOrPending());
            ASSERT_NE(strength, nullptr);
            EXPECT_EQ(strength->GetBackMenu(), E_DEFAULTMENU);
            EXPECT_NE(strength->GetSelectedCard(), nullptr);
        }
        }
        // Holds for all four buttons, closing included. The next pass relies on it when it expects
        // exactly one dialog on the layer.
        EXPECT_EQ(dialogs->getChildrenCount(), 0u) << "the dialog went";
    }
}

TEST_F(PanelsTest, InlayCornersShowFromReincarnationOne)
{
    // The reincarnation levels run 0, 1, 2, 3 over the four cells, so only the first cell is below
    // the limit.
    makeTeam(4, 4, 0);
    CDefaultMainMenu* home = openHome();
    for (unsigned i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CActiveCardView* view = cellView(home, i);
        ASSERT_NE(view, nullptr);
        const bool corners = i >= 1;
        EXPECT_EQ(view->getNode("sprite_frame_corner1")->isVisible(), corners);
        EXPECT_EQ(view->getNode("sprite_frame_corner2")->isVisible(), corners);
    }
}

TEST_F(PanelsTest, PagingAtEitherEndDoesNothing)
{
    // makeTeam asks for one slot and so leaves this maximum as it is.
    profile()->m_maxmembersize = 1;
    makeTeam(1, 0);
    CDefaultMainMenu* home = openHome();
    gx::extension::GXTableView* table = home->GetStrip()->GetTable();
    const gx::GXPoint start = table->getContentOffset();
    home->GetStrip()->MoveToPre();
    home->GetStrip()->MoveToNext();
    // A scroll animation wrongly started by either call would have moved the offset by now;
    // checking at once could miss it.
    seconds(0.5f);
    EXPECT_EQ(table->getContentOffset().x, start.x) << "two cells fit: both ends at once";
}

TEST_F(PanelsTest, ABuildingIsHitOnTheRingAtTheLayersTurn)
{
    CDefaultMainMenu* home = openHome();
    CDefaultSLGMenu* scene = sceneOf(home);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GetBuildings().size(), 5u);
    const CMenuBuilding& ramen = *scene->GetBuildings().at("btn_energy");
    EXPECT_NEAR(ramen.angle, 90.0f, 0.01f);
    // A turn other than 0 is needed: a hit test that left the rotation out would look for the
    // building at 90 degrees instead of 60.
    scene->getNode("layer_building")->setRotation(30);
    const gx::GXPoint at = placeOf(scene, ramen, 30);
    press(1, at.x, at.y);
    ASSERT_NE(scene->GetPressed(), nullptr);
    EXPECT_EQ(scene->GetPressed()->name, "btn_energy");
    lift(1, at.x, at.y);
    EXPECT_TRUE(pendingIs(E_RAMENVIEW));
}

TEST_F(PanelsTest, ASidewaysMoveOfMoreThanThirtyPointsReleasesThePressAVerticalOneNever)
{
    // The limit itself still keeps the press: 30 points are allowed and 31 are too many, to the
    // left as well as to the right. The last row moves 200 points straight up and must still open
    // the store when the finger lifts.
    const struct {
        float dx;
        float dy;
        bool kept;
    } cases[] = {{30, 0, true}, {31, 0, false}, {-31, 0, false}, {0, 200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        CDefaultMainMenu* home = openHome();
        CDefaultSLGMenu* scene = sceneOf(home);
        const CMenuBuilding& store = *scene->GetBuildings().at("btn_ninja");
        // The place is computed from the layer's rotation at this moment, not from an assumed 0.
        const gx::GXPoint at = placeOf(scene, store, scene->getNode("layer_building")->getRotation());
        press(1, at.x, at.y);
        ASSERT_NE(scene->GetPressed(), nullptr);
        drag(1, at.x + c.dx, at.y + c.dy);
        EXPECT_EQ(scene->GetPressed() != nullptr, c.kept);
        lift(1, at.x + c.dx, at.y + c.dy);
        // Time for the icon to get back to its normal size after the press.
        seconds(0.2f);
        EXPECT_FLOAT_EQ(store.icon->getScale(), 1.0f) << "back to scale 1";
        EXPECT_EQ(pendingIs(E_STOREITEMSVIEW), c.kept);
    }
}

TEST_F(PanelsTest, TurningStopsAtABoundInItsDirectionOnlyAndNeedsADragBegunInside)
{
    CDefaultMainMenu* home = openHome();
    CDefaultSLGMenu* scene = sceneOf(home);
    gx::GXNode* building = scene->getNode("layer_building");
    EXPECT_EQ(scene->GetLeftBound(), -40.0f);
    EXPECT_EQ(scene->GetRightBound(), 40.0f);
    const gx::GXPoint inside = scene->convertToWorldSpace(gx::GXPoint(100, 180));
    press(1, inside.x, inside.y);
    ASSERT_TRUE(scene->IsDragging());
    // Only the building layer is put at the bound by hand; the other layers stay at 0, which
    // explains their values below.
    building->setRotation(40);
    scene->UpdatePosition(50);
    EXPECT_EQ(building->getRotation(), 40.0f) << "refused right at the upper bound";
    scene->UpdatePosition(-50);
    // Fifty points turn the layer by 5 degrees, a tenth of a degree per point, so 40 becomes 35.
    // The other layers start from 0 and follow at their own rates: -5 for the near one, -5 x 0.4 =
    // -2 for the middle and -5 x 0.05 = -0.25 for the background.
    EXPECT_EQ(building->getRotation(), 35.0f) << "left is allowed";
    EXPECT_EQ(scene->getNode("layer_near")->getRotation(), -5.0f);
    EXPECT_FLOAT_EQ(scene->getNode("layer_mid")->getRotation(), -2.0f);
    EXPECT_FLOAT_EQ(scene->getNode("layer_bg")->getRotation(), -0.25f);
    lift(1, inside.x, inside.y);
    EXPECT_FALSE(scene->IsDragging());
    // The bounds would allow this turn, as they did before the lift, so only the ended drag can be
    // what refuses it.
    scene->UpdatePosition(-50);
    EXPECT_EQ(building->getRotation(), 35.0f) << "no drag, no turn";
}

TEST_F(PanelsTest, ADragInsideTheSceneTurnsItsLayersAtTheirRates)
{
    CDefaultMainMenu* home = openHome();
    CDefaultSLGMenu* scene = sceneOf(home);
    const gx::GXPoint start = scene->convertToWorldSpace(gx::GXPoint(600, 180));
    press(1, start.x, start.y);
    // The test window is small: a drag starts only after many design points.
    for (int step = 1; step <= 10; ++step) {
        // Ten steps of 40 points with a frame after each, 400 points in all, which is where the
        // lift below takes place.
        drag(1, start.x - 40 * step, start.y);
        frame();
    }
    // How many points pass before the drag starts is left open, so the angle is read back and only
    // its sign and the ratios between the layers are checked.
    const float turned = scene->getNode("layer_building")->getRotation();
    EXPECT_LT(turned, 0.0f) << "dragged left, turned left";
    EXPECT_FLOAT_EQ(scene->getNode("layer_near")->getRotation(), turned);
    EXPECT_NEAR(scene->getNode("layer_mid")->getRotation(), 0.4f * turned, 0.01f);
    // At 80 degrees a minute the clouds turn about 1.3 degrees a second, so they stay below 3 in
    // the short time the drag takes.
    EXPECT_EQ(scene->getNode("layer_cloud")->getRotation() < 3.0f, true) << "the clouds only swing";
    lift(1, start.x - 400, start.y);
}

TEST_F(PanelsTest, AClosedBuildingShowsItsTipAndOpensNothing)
{
    CDefaultMainMenu* home = openHome();
    CDefaultSLGMenu* scene = sceneOf(home);
    const CMenuBuilding& dojo = *scene->GetBuildings().at("btn_dojo");
    EXPECT_FALSE(dojo.open);
    // A newly opened scene has not been turned yet, hence rotation 0.
    const gx::GXPoint at = placeOf(scene, dojo, 0);
    const size_t tips = hub->GetShownTips().size();
    // Straight to the scene's own touch handlers: one press and its end.
    auto* touch = new gx::GXTouch();
    // A touch is given in view coordinates, so the world place is converted first.
    const gx::GXPoint view = gx::GXDirector::sharedDirector()->convertToUI(at);
    touch->setTouchInfo(1, view.x, view.y);
    EXPECT_TRUE(scene->gxTouchBegan(touch, nullptr));
    // Even a closed building takes the press. The addresses can be compared because dojo refers to
    // the scene's own object.
    ASSERT_EQ(scene->GetPressed(), &dojo);
    scene->gxTouchEnded(touch, nullptr);
    touch->release();
    ASSERT_EQ(hub->GetShownTips().size(), tips + 1);
    EXPECT_EQ(lastTip(), "This building is not open yet.");
    EXPECT_EQ(hub->GetPendingSubMenu(), nullptr);
}

TEST_F(PanelsTest, TheCloudsSwingPlusThenMinusEightyEverySixtySeconds)
{
    CDefaultMainMenu* home = openHome();
    gx::GXNode* clouds = sceneOf(home)->getNode("layer_cloud");
    // The swing began with the screen, a few frames before this point.
    EXPECT_LT(clouds->getRotation(), 2.0f);
    seconds(60.0f);
    // The tolerance of 2 degrees amounts to a second and a half of swinging, which covers the
    // frames run before the measured minute.
    EXPECT_NEAR(clouds->getRotation(), 80.0f, 2.0f) << "+80 over the first minute";
    seconds(60.0f);
    // The second swing takes back the first, so it ends at 0 and not at -80.
    EXPECT_NEAR(clouds->getRotation(), 0.0f, 2.0f) << "-80 over the next";
}

TEST_F(PanelsTest, AnUnknownCountryGetsTheFireCountrysScene)
{
    // Set before the screen is opened, because the scene is built for the country the profile
    // holds at that time.
    profile()->m_countrytype = 9;
    CDefaultMainMenu* home = openHome();
    CDefaultSLGMenu* scene = sceneOf(home);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(shows(scene->getNode("sprite_country_emblem"), "com_icon_country_Fire")) << "the Fire file";
}

TEST_F(PanelsTest, OnceTheSceneHasLeftNoTouchReachesIt)
{
    CDefaultMainMenu* home = openHome();
    CDefaultSLGMenu* scene = sceneOf(home);
    ASSERT_TRUE(scene->IsTouchRegistered());
    gx::GXTouchDispatcher* dispatcher = gx::GXDirector::sharedDirector()->getTouchDispatcher();
    EXPECT_NE(dispatcher->findHandler(scene), nullptr);
    // The extra reference keeps the object alive after its screen is gone, so that it can still be
    // asked and looked up; it is given back at the end.
    scene->retain();
    leaveHome();
    EXPECT_FALSE(scene->IsTouchRegistered());
    EXPECT_EQ(dispatcher->findHandler(scene), nullptr);
    // Had a handler been left behind, this touch would still be passed to the scene.
    tap(384, 200);
    scene->release();
}

}  // namespace
}  // namespace hometest
