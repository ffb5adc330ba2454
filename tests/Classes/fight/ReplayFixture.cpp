/*
 * Sets up and drives a fight presentation for the replay tests. SetUp puts override UI files,
 * where configured, ahead of the bundle, registers the grey program and makes the sound and
 * fight-result objects. A test reads a sample reply by name, then either loads it straight into
 * the fight result or hands it to present, which shows it on the hub, steps frames and records
 * them until the run ends.
 */
#include "tests/Classes/fight/ReplayFixture.h"

#include "Classes/fight/CRoundTeamFightView.h"
#include "Classes/gameobj/CFightResultData.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "gx/cocoa/GXArray.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/shaders/GXGLProgram.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxShaders.h"
#include "tests/Classes/scene/UIFileCache.h"
#include "tests/support/Singletons.h"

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

// Reuses a program already cached under the key. Attribute locations are bound before link because
// OpenGL applies them when the program is linked.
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
    // A name's first file wins in the byte cache, and in the search paths.
    scenetest::CacheUIFiles(VELMORA_FIGHT_OVERRIDES);
#endif
    ScreenTest::SetUp();
    registerGrey();
#ifdef VELMORA_FIGHT_OVERRIDES
    gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), VELMORA_FIGHT_OVERRIDES);
    files->setSearchPaths(paths);
    // Lookups made before the override folder moved to the front are dropped, so they can't keep
    // giving the bundle's file.
    files->purgeCachedEntries();
#endif
    m_sound = std::make_unique<fighttest::SoundSession>();
    CFightResultData::s_instance = new CFightResultData();
}

void ReplayTest::TearDown()
{
    // The screen goes first, while the fight data and the sound are still there for views being
    // destroyed.
    ScreenTest::TearDown();
    gxtest::dropInstance(CFightResultData::s_instance);
    m_sound.reset();
}

// The folder macro must end in a slash, since the name is joined directly. A missing file gives an
// empty text, not a failure here.
std::string ReplayTest::reply(const char* name)
{
    std::ifstream in(std::string(VELMORA_FIGHT_REPLIES) + name + ".xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses before clearing, so an unreadable text returns false and leaves the previous fight in
// place.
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

FightTrace ReplayTest::present(const std::string& text, int maxFrames)
{
    // The predicate stays false, leaving the tip, the sheet or maxFrames to end the run.
    return presentUntil(text, [](const FightFrame&) { return false; }, maxFrames);
}

FightTrace ReplayTest::presentUntil(const std::string& text, const std::function<bool(const FightFrame&)>& stop,
                                   int maxFrames)
{
    // A hub from an earlier run is reused, so a test that clears the scene must also set hub to
    // null.
    if (!hub)
        makeHub();
    FightTrace trace;
    // Noted before the fight is shown, so sounds it starts count in frame 0.
    trace.Baseline();
    hub->ShowArenaView(text.c_str());
    trace.Record(hub, 0);
    for (int i = 1; i <= maxFrames; ++i) {
        // Checked before stepping, so a reply refused at once leaves a trace of frame 0 alone.
        if (unreadableTipShown())
            break;
        frame();
        trace.Record(hub, i);
        const std::vector<FightFrame>& frames = trace.Frames();
        if (stop(frames.back()))
            break;
        // One more frame is recorded after the sheet first appears: with the sheet at frame 200,
        // the last record is 201.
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
