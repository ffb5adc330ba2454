#include "tests/Classes/fight/ReplayFixture.h"

#include "Classes/fight/CRoundTeamFightView.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/scene/sublayer/CAnimationView.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/userdefault/CUserDefaultMgr.h"
#include "extensions/GXBReader/GXBICache.h"
#include "extensions/GXBReader/GXData.h"
#include "gx/GXDirector.h"
#include "gx/GXScheduler.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXEGLView.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXNativeView.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxShaders.h"
#include "gx/support/GXUserDefault.h"
#include "gxaudio/SimpleAudioEngine.h"
#include "libs/gamedata/src/DatabaseMgr.h"

#include <GLES2/gl2.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace replaytest {

namespace {

// Every UI file the tests and the hub read, by the name the code reads it under.
void fillByteCache(const std::filesystem::path& root)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".ccbi")
            continue;
        const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
        if (GXBICache::Instance()->GetData(name.c_str()))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto* data = new gx::extension::GXData(bytes.data(), bytes.size());
        GXBICache::Instance()->AddData(name.c_str(), data);
        data->release();
    }
}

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
#ifdef VELMORA_FIGHT_OVERRIDES
    fillByteCache(VELMORA_FIGHT_OVERRIDES);
#endif
    fillByteCache(VELMORA_FIGHT_FIXTURES);
    fillByteCache(VELMORA_BUNDLE_DIR);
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
    m_writable = std::make_unique<gxtest::TempDir>();
    gx::GXFileUtilsIOS::setWritableRoot(m_writable->path());
    gx::GXUserDefaultStore::purgeStandardStore();
    CUserDefaultMgr::s_instance = new CUserDefaultMgr();
    CSoundMgr::s_instance = new CSoundMgr();
    CSoundMgr::s_instance->init();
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
    gxaudio::SimpleAudioEngine::end();
    delete CFightResultData::s_instance;
    CFightResultData::s_instance = nullptr;
    delete UserPlistCache::s_instance;
    UserPlistCache::s_instance = nullptr;
    delete CPlayerDataMgr::s_instance;
    CPlayerDataMgr::s_instance = nullptr;
    delete DatabaseMgr::s_instance;
    DatabaseMgr::s_instance = nullptr;
    delete CSoundMgr::s_instance;
    CSoundMgr::s_instance = nullptr;
    delete CUserDefaultMgr::s_instance;
    CUserDefaultMgr::s_instance = nullptr;
    gx::GXUserDefault::purgeSharedUserDefault();
    gx::GXUserDefaultStore::purgeStandardStore();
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
    TiXmlDocument document;
    document.Parse(text.c_str());
    TiXmlElement* root = document.Error() ? nullptr : document.FirstChildElement();
    if (!root)
        return false;
    CFightResultData::s_instance->Clear();
    CFightResultData::s_instance->InitFromXML(root);
    return true;
}

void ReplayTest::frame(int times)
{
    for (int i = 0; i < times; ++i)
        m_director->getScheduler()->update(kStep);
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

std::vector<gxtest::RGBA> ReplayTest::draw()
{
    gx::GXNativeView::sharedNativeView()->bindFramebuffer();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    scene->visit();
    const std::vector<unsigned char> bytes = gx::GXNativeView::sharedNativeView()->readPixels();
    std::vector<gxtest::RGBA> image(bytes.size() / 4);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = gxtest::RGBA{bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
    return image;
}

void ReplayTest::tapAt(float x, float y)
{
    gx::GXEGLView* view = gx::GXEGLView::sharedOpenGLView();
    const gx::GXSize design = view->getDesignResolutionSize();
    float px = x * view->getScaleX();
    float py = (design.height - y) * view->getScaleY();
    int id = 1;
    view->handleTouchesBegin(1, &id, &px, &py);
    view->handleTouchesEnd(1, &id, &px, &py);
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

void ReplayTest::drainPool()
{
    gx::GXPoolManager::sharedPoolManager()->pop();
}

}  // namespace replaytest
