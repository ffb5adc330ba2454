#include "tests/Classes/fight/ReplayFixture.h"

#include "Classes/fight/CRoundTeamFightView.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxShaders.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/Classes/scene/UIFileCache.h"

#include <fstream>
#include <sstream>

namespace replaytest {

namespace {

// The grey program of the boot scene: grey = dot(rgb, (0.299, 0.587, 0.114)).
const char* const kGreyFragment =
    "#ifdef GL_ES\nprecision lowp float;\n#endif\n"
    "varying vec4 v_fragmentColor;\nvarying vec2 v_texCoord;\nuniform sampler2D GX_Texture0;\n"
    "void main() {\n"
    "  vec4 colour = texture2D(GX_Texture0, v_texCoord);\n"
    "  float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));\n"
    "  gl_FragColor = vec4(grey, grey, grey, colour.a);\n}\n";

void registerGrey()
{
    gx::GXShaderCache* cache = gx::GXShaderCache::sharedShaderCache();
    if (cache->programForKey("greysprite"))
        return;
    auto* program = new gx::GXGLProgram();
    program->initWithVertexShaderByteArray(gx::gxPositionTextureColor_vert, kGreyFragment);
    cache->addProgram(program, "greysprite");
    program->addAttribute(kGXAttributeNamePosition, gx::kGXVertexAttrib_Position);
    program->addAttribute(kGXAttributeNameColor, gx::kGXVertexAttrib_Color);
    program->addAttribute(kGXAttributeNameTexCoord, gx::kGXVertexAttrib_TexCoords);
    program->link();
    program->updateUniforms();
    program->release();
}

}  // namespace

void ReplayTest::SetUp()
{
    // Every UI file the tests and the hub read: a name's first file wins.
#ifdef VELMORA_FIGHT_OVERRIDES
    scenetest::CacheUIFiles(VELMORA_FIGHT_OVERRIDES);
#endif
    scenetest::CacheUIFiles(VELMORA_FIGHT_FIXTURES);
    scenetest::CacheUIFiles(VELMORA_BUNDLE_DIR);
    gxtest::DirectorTest::SetUp();
    registerGrey();
    m_director->setProjection(gx::kGXDirectorProjection2D);
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    m_searchPaths = files->getSearchPaths();
    files->setSearchPaths({
#ifdef VELMORA_FIGHT_OVERRIDES
        VELMORA_FIGHT_OVERRIDES,
#endif
        VELMORA_FIGHT_FIXTURES, VELMORA_FIGHT_SHEETS, VELMORA_FIGHT_SHEET_IMAGES, VELMORA_BUNDLE_DIR});
    files->purgeCachedEntries();
    m_sound = std::make_unique<fighttest::SoundSession>();
    DatabaseMgr::s_instance = new DatabaseMgr();
    DatabaseMgr::s_instance->LoadClientTables(0);
    EXPECT_EQ(DatabaseMgr::s_instance->LoadClientStringTables(MULTILANG_EN, 0), 1);
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
    UserPlistCache::s_instance = new UserPlistCache();
    CFightResultData::s_instance = new CFightResultData();
    scene = gx::GXScene::create();
    m_director->runWithScene(scene);
    m_director->mainLoop();
}

void ReplayTest::TearDown()
{
    gx::GXEGLView::sharedOpenGLView()->cancelAllTouches();
    if (scene)
        scene->removeAllChildrenWithCleanup(true);
    hub = nullptr;
    CAnimationView::Purge();
    drainPool();
    delete CFightResultData::s_instance;
    CFightResultData::s_instance = nullptr;
    delete UserPlistCache::s_instance;
    UserPlistCache::s_instance = nullptr;
    delete CPlayerDataMgr::s_instance;
    CPlayerDataMgr::s_instance = nullptr;
    delete DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = nullptr;
    m_sound.reset();
    gx::GXFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
    gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    gx::GXEGLView::sharedOpenGLView()->setDesignResolutionSize(kSize, kSize, gx::kResolutionExactFit);
    gxtest::DirectorTest::TearDown();
}

CMainMenu* ReplayTest::makeHub()
{
    hub = new CMainMenu();
    hub->init();
    scene->addChild(hub);
    hub->release();
    return hub;
}

std::string ReplayTest::reply(const char* name)
{
    std::ifstream in(std::string(VELMORA_FIGHT_REPLIES) + name + ".xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ReplayTest::loadFight(const std::string& text)
{
    pugi::xml_document document;
    const pugi::xml_node root = QXReply::ParseRoot(document, text);
    if (!root)
        return false;
    CFightResultData::s_instance->Clear();
    CFightResultData::s_instance->InitFromXML(root);
    return true;
}

CRoundTeamFightView* ReplayTest::replay() const
{
    if (!hub || !hub->getChildren())
        return nullptr;
    for (unsigned int i = 0; i < hub->getChildren()->count(); ++i) {
        if (auto* view = dynamic_cast<CRoundTeamFightView*>(hub->getChildren()->objectAtIndex(i)))
            return view;
    }
    return nullptr;
}

gx::GXNode* ReplayTest::sheet() const
{
    gx::GXNode* layer = hub ? hub->GetDialogLayer() : nullptr;
    if (!layer || !layer->getChildren())
        return nullptr;
    for (unsigned int i = 0; i < layer->getChildren()->count(); ++i) {
        auto* child = static_cast<gx::GXNode*>(layer->getChildren()->objectAtIndex(i));
        if (child->getZOrder() == 3)
            return child;
    }
    return nullptr;
}

void ReplayTest::tapAt(float x, float y)
{
    touch(&gx::GXEGLViewProtocol::handleTouchesBegin, 1, x, y);
    touch(&gx::GXEGLViewProtocol::handleTouchesEnd, 1, x, y);
}

FightTrace ReplayTest::present(const std::string& text, int maxFrames)
{
    return presentUntil(text, [](const FightFrame&) { return false; }, maxFrames);
}

FightTrace ReplayTest::presentUntil(const std::string& text, const std::function<bool(const FightFrame&)>& stop,
                                   int maxFrames)
{
    if (!hub)
        makeHub();
    FightTrace trace;
    trace.Baseline();
    hub->ShowArenaView(text.c_str());
    trace.Record(hub, 0);
    for (int i = 1; i <= maxFrames; ++i) {
        if (unreadableTipShown())
            break;
        frame();
        trace.Record(hub, i);
        const std::vector<FightFrame>& frames = trace.Frames();
        if (stop(frames.back()))
            break;
        if (frames.size() >= 2 && frames[frames.size() - 2].sheet)
            break;
    }
    return trace;
}

bool ReplayTest::unreadableTipShown() const
{
    if (!hub)
        return false;
    for (const CMainMenu::Tip& tip : hub->GetShownTips())
        if (tip.code == CShowTipView::kUnreadableReplyId)
            return true;
    return false;
}

}  // namespace replaytest
