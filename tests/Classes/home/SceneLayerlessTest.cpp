// The home screen's country scene on a Fire file whose five layers keep
// their nodes but not their names: nothing turns, no cloud swings, each of
// the two missing layers is said once, and buildings are hit where they sit.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CDefaultMainMenu.h"
#include "Classes/home/CDefaultSLGMenu.h"
#include "gx/cocoa/GXArray.h"
#include "tests/Classes/home/HomeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace hometest {
namespace {

// Opens the home screen with country 3 and checks what the scene still does when its layers cannot
// be found by name.
class LayerlessSceneTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // The main page would replace the country given here.
        answer("/qx_r_mainpage", 1301, "mainpage_code7.xml");
        // Has to be set before openHome, which builds the scene together with the home screen.
        profile()->m_countrytype = 3;
    }
    static CDefaultSLGMenu* sceneOf(CDefaultMainMenu* home)
    {
        gx::GXNode* holder = home->getNode("node_slgcontent");
        return holder && holder->getChildrenCount()
                   ? dynamic_cast<CDefaultSLGMenu*>(holder->getChildren()->objectAtIndex(0))
                   : nullptr;
    }
    // Walks the whole tree below the node, because layers without names cannot be fetched one by
    // one. A node may have no child array at all, hence the null check.
    static unsigned int runningActions(gx::GXNode* node)
    {
        unsigned int count = node->numberOfRunningActions();
        gx::GXArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            count += runningActions(static_cast<gx::GXNode*>(children->objectAtIndex(i)));
        return count;
    }
    // The search goes on behind each match, so overlapping matches are not counted. The line must
    // not be empty: an empty one would be found at the same place again and again.
    static size_t occurrences(const std::string& text, const std::string& line)
    {
        size_t count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
            ++count;
        return count;
    }
};

TEST_F(LayerlessSceneTest, EachMissingLayerIsSaidOnceInOneLogLine)
{
    // The capture starts before the screen is opened, as the lines are written while the scene is
    // being set up.
    testing::internal::CaptureStdout();
    openHome();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(occurrences(log, "GX: the country scene has no layer_building: it does not turn\n"), 1u) << log;
    EXPECT_EQ(occurrences(log, "GX: the country scene has no layer_cloud: no clouds swing\n"), 1u) << log;
    // Guards against the prefix being put on twice, once by the message and once by the logging.
    EXPECT_EQ(occurrences(log, "GX: GX:"), 0u);
}

TEST_F(LayerlessSceneTest, NothingTurnsOrSwingsAndABuildingIsHitAtRotationZero)
{
    CDefaultMainMenu* home = openHome();
    CDefaultSLGMenu* scene = sceneOf(home);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GetBuildings().size(), 5u) << "the buildings are there, in an unnamed layer";
    const CMenuBuilding& ramen = *scene->GetBuildings().at("btn_energy");
    // The layer has no name to ask for, so it is reached as the parent of a building's icon.
    gx::GXNode* layer = ramen.icon->getParent();

    const gx::GXPoint inside = scene->convertToWorldSpace(gx::GXPoint(100, 180));
    press(1, inside.x, inside.y);
    ASSERT_TRUE(scene->IsDragging());
    // Turning is tried both ways, by a direct call and by a real drag, while the scene does report
    // a drag.
    scene->UpdatePosition(-50);
    drag(1, inside.x - 200, inside.y);
    lift(1, inside.x - 200, inside.y);
    EXPECT_EQ(layer->getRotation(), 0.0f) << "the drag turned nothing";

    // Short actions left from the press end in this time, while a cloud swing of a minute would
    // still be running.
    seconds(2.0f);
    EXPECT_EQ(runningActions(scene), 0u) << "no cloud swing runs";

    // On the ring at angle 90 with the turn taken as 0.
    const float a = ramen.angle * static_cast<float>(M_PI) / 180.0f;
    // At angle 90 the cosine is 0 and the sine 1, so the place is straight above the ring's
    // centre, one radius up.
    const gx::GXPoint local(scene->GetRingCentre().x + scene->GetRingRadius() * std::cos(a),
                            scene->GetRingCentre().y + scene->GetRingRadius() * std::sin(a));
    const gx::GXPoint at = scene->getNode("node_radius")->getParent()->convertToWorldSpace(local);
    press(1, at.x, at.y);
    ASSERT_NE(scene->GetPressed(), nullptr);
    EXPECT_EQ(scene->GetPressed()->name, "btn_energy");
    lift(1, at.x, at.y);
    EXPECT_TRUE(pendingIs(E_RAMENVIEW));
}

}  // namespace
}  // namespace hometest
