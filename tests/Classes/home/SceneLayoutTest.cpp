// The country scene's layout file and the nodes it names: bounds, missing
// parts, buildings under any element name, repeated names, bad numbers.
#include "Classes/home/CDefaultSLGMenu.h"
#include "gx/platform/GXFileUtils.h"
#include "tests/Classes/scene/ScreenFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each test writes its own layout file into a temporary folder, builds a bare scene over a few
// hand-made nodes and checks what was read from the file.
class SceneLayoutTest : public screentest::ScreenTest {
protected:
    void SetUp() override
    {
        screentest::ScreenTest::SetUp();
        files = gx::GXFileUtils::sharedFileUtils();
        // Kept for TearDown, which has to put the shared file utilities back as they were.
        searchPaths = files->getSearchPaths();
        std::vector<std::string> paths = searchPaths;
        // The temporary folder goes to the front so that its home/firescene.xml is found before
        // one in any other folder.
        paths.insert(paths.begin(), folder.path());
        files->setSearchPaths(paths);
        // Writing the file does not create its folder, so the folder is made here.
        std::filesystem::create_directories(folder.file("home"));
    }
    void TearDown() override
    {
        files->setSearchPaths(searchPaths);
        // Remembered lookups could still point into the temporary folder, so they are dropped
        // along with the search path.
        files->purgeCachedEntries();
        screentest::ScreenTest::TearDown();
    }
    // A scene over the nodes of two buildings, "a" and "b", read from the text
    // (none: no layout file).
    CDefaultSLGMenu* sceneWith(const char* layout, bool withNodes = true)
    {
        // A test may build several scenes in a row. The previous file goes first, so that a null
        // layout really means that there is none.
        std::filesystem::remove(folder.file("home/firescene.xml"));
        if (layout)
            std::ofstream(folder.file("home/firescene.xml")) << layout;
        // The file keeps its name but changes between calls, so nothing remembered about it may be
        // used for the next scene.
        files->purgeCachedEntries();
        auto* scene = new CDefaultSLGMenu();
        // The autorelease pool owns the scene from here on; tests use the plain pointer and do not
        // release it.
        scene->autorelease();
        for (const char* name : {"a", "b"}) {
            if (!withNodes)
                break;
            // Each building gets an icon node and a place node, both at the same spot and 60 by 60
            // in size. They are entered by hand under the names that building() writes into the
            // layout.
            for (const std::string& node : {std::string("icon_") + name, std::string("place_") + name}) {
                gx::GXNode* n = gx::GXNode::create();
                n->setContentSize(gx::GXSize(60, 60));
                n->setPosition(gx::GXPoint(name[0] == 'a' ? 100 : 0, 100));
                scene->addChild(n);
                scene->GetSubMenuNodes()[node] = n;
            }
        }
        // Comes after the nodes are entered, because a building is made only if its nodes can be
        // found.
        scene->InitBtnFromXml();
        return scene;
    }
    // The element's own name is free: building("other", "b") describes btn_b, with icon_b and
    // place_b, in an element called other. Without a value for open, that part is left out
    // altogether.
    static std::string building(const char* element, const char* name, const char* open = nullptr)
    {
        std::string text = std::string("<") + element + "><name>btn_" + name + "</name><iconname>icon_" + name +
                           "</iconname><borderame>place_" + name + "</borderame>";
        if (open)
            text += std::string("<open>") + open + "</open>";
        return text + "</" + element + ">";
    }

    gxtest::TempDir folder;
    gx::GXFileUtils* files = nullptr;
    std::vector<std::string> searchPaths;
};

TEST_F(SceneLayoutTest, BoundsComeFromTheBorderOrKeepTheirDefaults)
{
    // The two bounds are read independently, and a missing one keeps its default of -30 or 50. A
    // present but bad value does not fall back to the default: a number too large for an int
    // becomes the largest int, and text that is no number becomes 0.
    const struct {
        const char* border;
        float left;
        float right;
    } cases[] = {
        {"", -30, 50},
        {"<Border><left>-40</left><right>40</right></Border>", -40, 40},
        {"<Border><right>10</right></Border>", -30, 10},
        {"<Border><left>-5</left></Border>", -5, 50},
        {"<Border><left>99999999999999</left><right>x</right></Border>", 2147483647.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.border);
        const std::string text = std::string("<SceneLayers>") + c.border + "<Btn_Building>" + building("btn", "a") +
                                 "</Btn_Building></SceneLayers>";
        CDefaultSLGMenu* scene = sceneWith(text.c_str());
        EXPECT_EQ(scene->GetLeftBound(), c.left);
        EXPECT_EQ(scene->GetRightBound(), c.right);
    }
}

TEST_F(SceneLayoutTest, EverySiblingOfTheFirstBtnIsABuildingAndALaterNameWins)
{
    // Traced in order: other is passed over, the first btn makes btn_a open, ramen makes btn_b
    // open, and the last btn replaces btn_a with a closed one. Two buildings remain.
    const std::string text = "<SceneLayers><Btn_Building>" + building("other", "b") + building("btn", "a", "1") +
                             building("ramen", "b", "1") + building("btn", "a", "0") + "</Btn_Building></SceneLayers>";
    CDefaultSLGMenu* scene = sceneWith(text.c_str());
    // Reading starts at the first "btn": the "other" before it is no building.
    ASSERT_EQ(scene->GetBuildings().size(), 2u);
    EXPECT_FALSE(scene->GetBuildings().at("btn_a")->open) << "the later one";
    EXPECT_TRUE(scene->GetBuildings().at("btn_b")->open);
    // Half of the 60 points that sceneWith gives each node.
    EXPECT_FLOAT_EQ(scene->GetBuildings().at("btn_a")->radius, 30.0f);
    // Four elements read: the drag area's width counts them (the container node is absent here).
    EXPECT_EQ(scene->GetScrollView()->getContainer()->getContentSize().width, 0.0f);
}

TEST_F(SceneLayoutTest, MissingPartsGiveNoBuildings)
{
    // The cases get further one by one: no file, text that does not parse, a wrong root, a root
    // without buildings, and an empty building list.
    const char* cases[] = {nullptr, "not xml <", "<Other/>", "<SceneLayers/>", "<SceneLayers><Btn_Building/></SceneLayers>"};
    for (const char* text : cases) {
        SCOPED_TRACE(text ? text : "(no file)");
        CDefaultSLGMenu* scene = sceneWith(text);
        EXPECT_TRUE(scene->GetBuildings().empty());
        // The drag area must exist even when nothing could be read; it just has no width.
        ASSERT_NE(scene->GetScrollView(), nullptr);
        EXPECT_EQ(scene->GetScrollView()->getContainer()->getContentSize().width, 0.0f);
    }
}

TEST_F(SceneLayoutTest, ABuildingWhoseNodesAreMissingIsNotMadeAndOpenIsDecimal)
{
    // The value 7 counts as open, so open need not be exactly 1. sceneWith makes nodes for a and b
    // only, which leaves c without any.
    const std::string text = "<SceneLayers><Btn_Building>" + building("btn", "a", "007") + building("btn", "c", "1") +
                             "</Btn_Building></SceneLayers>";
    CDefaultSLGMenu* scene = sceneWith(text.c_str());
    ASSERT_EQ(scene->GetBuildings().size(), 1u) << "no nodes for c";
    EXPECT_TRUE(scene->GetBuildings().at("btn_a")->open);
    // The same layout without any nodes: now even btn_a, made a moment ago, is left out.
    CDefaultSLGMenu* bare = sceneWith(text.c_str(), false);
    EXPECT_TRUE(bare->GetBuildings().empty());
}

}  // namespace
