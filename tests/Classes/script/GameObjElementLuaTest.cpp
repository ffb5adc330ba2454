// The card pictures' operations as scripts call them.
#include "Classes/gameobj/CGameObjElement.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/cocoa/GXGeometry.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"
#include "tests/Classes/script/ScriptFixture.h"
#include "tests/gx/director/DirectorFixture.h"

#include <string>
#include <vector>

namespace {

using GameObjElementLuaTest = scripttest::ScriptTest<scripttest::PooledDirectorTest>;

// The names as scripts write them. Both the count and the search for missing bindings use this
// list, so a new operation must be added here.
const std::vector<std::string> kOperations = {
    "GetNinjaIcon",     "GetEquipIcon",       "GetNinjutsuIcon",   "GetMarkFragmentIcon",      "GetConsumeIcon",
    "GetNinjaFrame",    "GetEquipFrame",      "GetNinjutsuFrame",  "GetItemFrame",             "GetTopInlayFrame",
    "GetDownInlayFrame", "GetFrameDragon",    "SetFrameShadowBack", "SetFrameShadowFront",     "SetCombatFrameShadowBack",
    "SetCombatFrameShadowFront", "GetQualityColor",
};

// Host::missing returns the names it cannot find, so an empty list means that the whole set is
// bound, and a failure prints the absent ones.
TEST_F(GameObjElementLuaTest, AllSeventeenOperationsAreBound)
{
    EXPECT_EQ(kOperations.size(), 17u);
    EXPECT_EQ(host->missing("CGameObjElement", kOperations), std::vector<std::string>{});
}

TEST_F(GameObjElementLuaTest, TheOperationsAnswerAsTheyDoNatively)
{
    // Native code supplies the expected colour, so the test holds the binding to the native answer
    // without fixing the colours themselves. The range includes 0 and 6, and the values are
    // compared as text such as "r g b".
    for (int quality = 0; quality <= 6; ++quality) {
        const gx::gxColor3B colour = CGameObjElement::GetQualityColor(quality);
        EXPECT_EQ(host->run("local c = CGameObjElement:GetQualityColor(" + std::to_string(quality) +
                            ") return c.r .. ' ' .. c.g .. ' ' .. c.b"),
                  std::to_string(colour.r) + " " + std::to_string(colour.g) + " " + std::to_string(colour.b))
            << quality;
    }
    // Names that are refused and levels without a picture give nil, loading nothing.
    EXPECT_EQ(CGameObjElement::GetNinjaIcon(0, "../x"), nullptr);
    // The script sees the native null as nil and not as an error, so a script can test for it.
    EXPECT_EQ(host->run("return CGameObjElement:GetNinjaIcon(0, '../x')"), "nil");
    EXPECT_EQ(host->run("return CGameObjElement:GetEquipIcon(1, 'a/b')"), "nil");
    EXPECT_EQ(host->run("return CGameObjElement:GetTopInlayFrame(0, 9)"), "nil");
    // A strength level below 3 adds no glow.
    gx::GXLayer* parent = gx::GXLayer::create();
    host->setGlobal("parent", parent, "GXLayer");
    // Also covers two ways to make a size in a script, the plain call and new_local. The levels
    // are 2 and 0, both below the first one with a glow.
    EXPECT_EQ(host->run("CGameObjElement:SetFrameShadowBack(GXSize(80, 100), parent, 2, 1) "
                        "CGameObjElement:SetCombatFrameShadowFront(GXSize:new_local(80, 100), parent, 0, 1) "
                        "return 'ok'"),
              "ok");
    // No child means that the calls were accepted but added nothing to the parent.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// The cases vary what can be wrong: type, a missing argument, nil, a dot in place of the colon,
// one argument too many, and an object of another class.
TEST_F(GameObjElementLuaTest, AWrongArgumentRaisesTheErrorNamingTheOperation)
{
    gx::GXLayer* parent = gx::GXLayer::create();
    host->setGlobal("parent", parent, "GXLayer");
    const struct {
        const char* chunk;
        const char* function;
    } cases[] = {
        {"CGameObjElement:GetNinjaIcon('small', 'x')", "GetNinjaIcon"},
        {"CGameObjElement:GetNinjaIcon(0)", "GetNinjaIcon"},
        {"CGameObjElement:GetNinjaIcon(0, nil)", "GetNinjaIcon"},
        {"CGameObjElement.GetNinjaIcon(0, 'x')", "GetNinjaIcon"},
        {"CGameObjElement:GetItemFrame(0, 1, 2)", "GetItemFrame"},
        {"CGameObjElement:GetQualityColor({})", "GetQualityColor"},
        {"CGameObjElement:SetFrameShadowBack(parent, parent, 3, 1)", "SetFrameShadowBack"},
        {"CGameObjElement:SetFrameShadowFront(GXSize(1, 1), nil, 3, 1)", "SetFrameShadowFront"},
        {"CGameObjElement:SetCombatFrameShadowBack(GXSize(1, 1), GXSize(1, 1), 3, 1)", "SetCombatFrameShadowBack"},
        {"GXSize('a', 1)", "new_local"},
    };
    // The error must carry the operation's name, so a script's author can find the call. For the
    // plain GXSize call the name reported is new_local.
    for (const auto& c : cases)
        EXPECT_TRUE(scripttest::FailsNaming(*host, c.chunk, c.function));
    const std::string message = host->run("CGameObjElement:GetNinjaIcon('small', 'x')");
    // Self counts as argument 1, so the first one written in the script is reported as number 2.
    EXPECT_NE(message.find("argument #2 is 'string'; 'number' expected."), std::string::npos) << message;
}

// A script can keep a handle longer than the native object lives. Using it must raise an error and
// not reach freed memory.
TEST_F(GameObjElementLuaTest, AParentThatIsGoneIsAnEmptyHandle)
{
    gx::GXLayer* parent = new gx::GXLayer();
    parent->init();
    host->setGlobal("parent", parent, "GXLayer");
    // Gives up the sole reference, the one from new. The script's global does not keep the layer
    // alive.
    parent->release();
    EXPECT_TRUE(scripttest::FailsNaming(*host, "CGameObjElement:SetFrameShadowBack(GXSize(1, 1), parent, 3, 1)",
                                        "SetFrameShadowBack"));
    // The variable itself does not become nil, so a comparison with nil cannot tell a script that
    // the object has gone.
    EXPECT_EQ(host->run("return tostring(parent ~= nil)"), "true");
}

}  // namespace
