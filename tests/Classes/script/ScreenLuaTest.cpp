// The screen bases, the dialog base, the UI-file proxy and the screen types
// as scripts reach them.
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/home/CGameSettingView.h"
#include "Classes/home/CItemView.h"
#include "Classes/scene/dlg/CModalLayer.h"
#include "Classes/script/GXBProxy.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/ScreenFixture.h"
#include "tests/Classes/scene/sublayer/TestScreen.h"
#include "tests/Classes/script/ScriptFixture.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>
#include <vector>

namespace {

// A dialog base that shows whom it hands touches to.
class ProbeModal : public CModalLayer {
public:
    // Reads the protected list straight from the base, so a test can show both that a delegate
    // arrived and that a refused call added none.
    size_t delegateCount() const { return m_delegates.size(); }
    gx::GXTouchDelegate* delegateAt(size_t i) const { return m_delegates[i]; }
};

class ScreenLuaTest : public scripttest::ScriptTest<screentest::ScreenTest> {
protected:
    // The scene is left as the screen's only owner: new gives one reference, addChild takes its
    // own, and release drops the first. The returned pointer is therefore good only until the
    // screen leaves the scene, which the tests use to destroy it.
    TestScreen* addScreen(const char* file)
    {
        auto* screen = new TestScreen(file);
        screen->init();
        scene->addChild(screen);
        screen->release();
        return screen;
    }
    // The object behind the chunk's one result.
    void* handle(const std::string& chunk)
    {
        // Empties the whole stack instead of restoring the earlier top as ScriptHost::run does, so
        // nothing on it may still be needed. The pointer comes back raw, with no type check and no
        // reference taken.
        lua_State* L = host->state();
        EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << chunk;
        void* object = tolua_tousertype(L, -1, nullptr);
        lua_settop(L, 0);
        return object;
    }
    static bool has(const char* frame)
    {
        return gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame) != nullptr;
    }
};

TEST_F(ScreenLuaTest, EveryNameAndTheScreenTypesArePresent)
{
    // Comparing the absent names with an empty list, instead of testing a flag, makes a failure
    // print which names are absent.
    EXPECT_EQ(host->missing("ISubView", {"getNode"}), std::vector<std::string>{});
    EXPECT_EQ(host->missing("ISubMenu", {"InitNormalHeader"}), std::vector<std::string>{});
    EXPECT_EQ(host->missing("CModalLayer", {"addDelegate"}), std::vector<std::string>{});
    EXPECT_EQ(host->missing("GXBProxy", {"create", "readNodeGraphFromFile", "setReleaseFlag", "getReleaseFlag"}),
              std::vector<std::string>{});
    // The position in this array is the expected value: E_DEFAULTMENU is 0, E_SUBMENUNULL is 21,
    // and E_SUBMENUCOUNT, being last, is 34, the number of names before it. A name inserted in the
    // middle shifts the expectation for those after it.
    const char* types[] = {
        "E_DEFAULTMENU",       "E_GAMELEVELLIST",    "E_GAMEROUND",       "E_GAMEGROUPVIEW",  "E_BACKPACKVIEW",
        "E_UPGRADEVIEW",       "E_FIGHTLISTEVIEW",   "E_PLUNDERLISTVIEW", "E_STOREITEMSVIEW", "E_FRIENDLISTVIEW",
        "E_MSGLLSTVIEW",       "E_MARKLSTVIEW",      "E_GAMEOBJLISTVIEW", "E_GAMEBOOKLISTVIEW", "E_GAMESETTING",
        "E_TOWERVIEW",         "E_TOWERFLOORVIEW",   "E_TOWERBOSSVIEW",   "E_NATIONWARVIEW",  "E_SKILLFIGHTVIEW",
        "E_ACTIVITYVIEW",      "E_SUBMENUNULL",      "E_INFORMATIONVIEW", "E_FRIENDSLISTVIEW", "E_COUNTRYWARDEFAULT",
        "E_COUNTRYINFO",       "E_COUNTRYTREASURE",  "E_ARENAVIEW",       "E_RAMENVIEW",      "E_MONEYTREEVIEW",
        "E_STRENGTHVIEW",      "E_REINCARNATIONVIEW", "E_ROULETTEVIEW",   "E_MORAVIEW",       "E_SUBMENUCOUNT",
    };
    // The bound is the array's length written by hand, so it has to change along with the list. A
    // name the scripts lack reads as "nil" and fails against its number.
    for (int value = 0; value < 35; ++value)
        EXPECT_EQ(host->run(std::string("return ") + types[value]), std::to_string(value)) << types[value];
}

TEST_F(ScreenLuaTest, TheStoreCellsFillsAndTheSettingsDialogsCreate)
{
    EXPECT_EQ(host->missing("CItemView", {"initPray", "initGiftPack", "initConsum"}), std::vector<std::string>{});
    EXPECT_EQ(host->missing("CGameSettingView", {"create"}), std::vector<std::string>{});

    auto* cell = new CItemView();
    cell->init();
    scene->addChild(cell);
    cell->release();
    host->setGlobal("cell", cell, "CItemView");
    // A fill refills the layout the cell has: it reads no other.
    const unsigned int children = cell->getChildrenCount();
    // The three fills share one chunk, so 'ok' comes back only if none of them raised an error.
    EXPECT_EQ(host->run("cell:initPray() cell:initGiftPack() cell:initConsum() return 'ok'"), "ok");
    EXPECT_EQ(cell->getChildrenCount(), children);
    EXPECT_TRUE(scripttest::FailsNaming(*host, "cell:initConsum(1)", "initConsum"));
    // The dot call passes nil as self. That is reported with its own message, which is why this
    // check differs from the one for a surplus argument above.
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "CItemView.initPray(nil)", "initPray"));
    // The scene held the last reference, so this destroys the cell. The Lua global remains, but
    // its handle is now empty and the next call must be refused instead of reaching freed memory.
    cell->removeFromParentAndCleanup(true);
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "cell:initGiftPack()", "initGiftPack")) << "the cell has gone";

    // The handle yields a void pointer, so it is first cast to GXObject, the type engine objects
    // are pushed as; only then can dynamic_cast check the real class. The null check must stop the
    // test, as the retain count is read through the same pointer.
    void* made = handle("return CGameSettingView:create()");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CGameSettingView*>(static_cast<gx::GXObject*>(made)), nullptr);
    EXPECT_EQ(static_cast<gx::GXObject*>(made)->retainCount(), 1u) << "autoreleased, as the engine's own create";
    EXPECT_TRUE(scripttest::FailsNaming(*host, "CGameSettingView:create(1)", "create"));
    EXPECT_TRUE(scripttest::FailsNaming(*host, "CGameSettingView.create(nil)", "create"));
}

TEST_F(ScreenLuaTest, AScreensNodesAndHeaderAreTheNativeOnes)
{
    TestScreen* screen = addScreen("views/header_ttf.ccbi");
    host->setGlobal("screen", screen, "ISubMenu");
    EXPECT_EQ(handle("return screen:getNode('label_level')"), static_cast<gx::GXObject*>(screen->getNode("label_level")));
    EXPECT_EQ(host->run("return screen:getNode('no such node')"), "nil");
    // The header takes its figure from the shared player data, so the gold is set before
    // InitNormalHeader runs; 321 must then appear in label_goldval.
    CPlayerDataMgr::s_instance->GetPlayerInfoData()->m_gold = 321;
    EXPECT_EQ(host->run("screen:InitNormalHeader() return 'ok'"), "ok");
    auto* gold = dynamic_cast<gx::GXLabelTTF*>(screen->getNode("label_goldval"));
    ASSERT_NE(gold, nullptr);
    EXPECT_STREQ(gold->getString(), "321");
    // A screen's handle is an ISubView's too, but no dialog's.
    EXPECT_EQ(host->run("return ISubView.getNode(screen, 'label_level') ~= nil"), "true");
    // A live handle of the wrong type fails the argument check and so gives the general binding
    // error. An emptied handle, as after the removal below, gives the invalid self error instead.
    EXPECT_TRUE(scripttest::FailsNaming(*host, "CModalLayer.addDelegate(screen, screen)", "addDelegate"));

    screen->removeFromParentAndCleanup(true);
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "return screen:getNode('label_level')", "getNode"));
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "screen:InitNormalHeader()", "InitNormalHeader"));
}

TEST_F(ScreenLuaTest, AScriptBuildsATreeOfNodesAndWritesLabels)
{
    EXPECT_EQ(host->missing("GXNode", {"addChild", "getChildByTag"}), std::vector<std::string>{});
    gx::GXLayer* root = gx::GXLayer::create();
    gx::GXLayer* page = gx::GXLayer::create();
    gx::GXLayer* other = gx::GXLayer::create();
    gx::GXLabelTTF* label = gx::GXLabelTTF::create("-", "", 22);
    host->setGlobal("root", root, "GXLayer");
    host->setGlobal("page", page, "GXLayer");
    host->setGlobal("other", other, "GXLayer");
    // The handle is typed as a plain node, so SetLabelText has to find out from the object itself
    // that it is a label.
    host->setGlobal("label", label, "GXNode");
    // The arguments after the child are the z order and then the tag: 2 ends up in getZOrder and
    // 100 in getTag, the number the lookup below uses.
    EXPECT_EQ(host->run("return root:addChild(page, 2, 100)"), "true");
    EXPECT_EQ(page->getParent(), root);
    EXPECT_EQ(page->getTag(), 100);
    EXPECT_EQ(page->getZOrder(), 2);
    EXPECT_EQ(host->run("return root:getChildByTag(100) == page"), "true");
    EXPECT_EQ(host->run("return root:getChildByTag(5)"), "nil");
    // These calls have well-formed arguments but would break the tree: a second parent, a node
    // inside itself, or a cycle through root. They answer false without raising an error, and the
    // loop checks that page and root keep their places.
    const struct { const char* chunk; const char* why; } refused[] = {
        {"return other:addChild(page, 0, 1)", "a child with a parent"},
        {"return other:addChild(other, 0, 1)", "the node itself"},
        {"return page:addChild(root, 0, 1)", "an ancestor"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(host->run(c.chunk), "false") << c.why;
        EXPECT_EQ(page->getParent(), root) << c.why;
        EXPECT_EQ(root->getParent(), nullptr) << c.why;
    }
    EXPECT_EQ(other->getChildrenCount(), 0u);
    // Arguments of the wrong kind or number raise an error, unlike the refusals above, which
    // return false.
    EXPECT_TRUE(scripttest::FailsNaming(*host, "root:addChild(nil, 0, 1)", "addChild"));
    EXPECT_TRUE(scripttest::FailsNaming(*host, "root:addChild(other)", "addChild"));
    EXPECT_TRUE(scripttest::FailsNaming(*host, "root:getChildByTag('x')", "getChildByTag"));

    // A Lua number is accepted as text, so 12 becomes "12".
    EXPECT_EQ(host->run("return SetLabelText(label, 12)"), "true");
    EXPECT_STREQ(label->getString(), "12");
    EXPECT_EQ(host->run("return SetLabelText(page, 'x')"), "false") << "no label";
    EXPECT_TRUE(scripttest::FailsNaming(*host, "SetLabelText(label)", "SetLabelText"));
    EXPECT_TRUE(scripttest::FailsNaming(*host, "SetLabelText(nil, 'x')", "SetLabelText"));
}

TEST_F(ScreenLuaTest, ADialogTakesTheScriptsTouchDelegates)
{
    auto* modal = new ProbeModal();
    modal->init();
    gx::GXLayer* layer = gx::GXLayer::create();
    host->setGlobal("modal", modal, "CModalLayer");
    host->setGlobal("layer", layer, "GXLayer");
    EXPECT_EQ(host->run("modal:addDelegate(layer) return 'ok'"), "ok");
    ASSERT_EQ(modal->delegateCount(), 1u);
    // The layer is cast to its delegate base because that base may lie at another address within
    // the object. The binding must have made the same conversion, or the stored pointer would
    // differ.
    EXPECT_EQ(modal->delegateAt(0), static_cast<gx::GXTouchDelegate*>(layer));
    EXPECT_TRUE(scripttest::FailsNaming(*host, "modal:addDelegate(nil)", "addDelegate"));
    EXPECT_TRUE(scripttest::FailsNaming(*host, "modal:addDelegate(GXSize(1, 1))", "addDelegate"));
    EXPECT_TRUE(scripttest::FailsNaming(*host, "modal:addDelegate(layer, layer)", "addDelegate"));
    // Still one: the three failed calls raised their errors before adding anything.
    EXPECT_EQ(modal->delegateCount(), 1u);
    // The dialog was never given a parent, so this drops its last reference and empties the
    // handle.
    modal->release();
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "modal:addDelegate(layer)", "addDelegate"));
}

TEST_F(ScreenLuaTest, TheProxyGivesBackItsSheetsOnlyWhenItsFlagIsSet)
{
    for (bool release : {false, true}) {
        SCOPED_TRACE(release);
        // The pass with the flag off leaves other_box in the shared cache. Clearing it first means
        // the frame found after the read was loaded by this pass.
        gx::GXSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile("views/other.plist");
        // The three answers are joined into one string: a root was read, the flag reads back, and
        // a missing file gives nil. With the flag off that is "truefalsenil".
        const std::string chunk = std::string("local p = GXBProxy:create() p:setReleaseFlag(") +
                                  (release ? "true" : "false") +
                                  ") local root = p:readNodeGraphFromFile('views/two_sheets.ccbi') "
                                  "return tostring(root ~= nil) .. tostring(p:getReleaseFlag()) .. "
                                  "tostring(p:readNodeGraphFromFile('views/missing.ccbi'))";
        EXPECT_EQ(host->run(chunk), std::string("true") + (release ? "true" : "false") + "nil");
        EXPECT_TRUE(has("other_box"));
        // The sheet goes back only when the pool drains, so other_box is present before this line
        // with either flag. Afterwards it remains only if the flag was off, while resident_box
        // must stay in both passes.
        drainPool();
        EXPECT_TRUE(has("resident_box"));
        EXPECT_EQ(has("other_box"), !release);
    }
    EXPECT_TRUE(scripttest::FailsNaming(*host, "GXBProxy:create():readNodeGraphFromFile()", "readNodeGraphFromFile"));
    EXPECT_TRUE(scripttest::FailsNaming(*host, "GXBProxy:create():setReleaseFlag('yes')", "setReleaseFlag"));
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "GXBProxy.getReleaseFlag(nil)", "getReleaseFlag"));
}

}  // namespace
