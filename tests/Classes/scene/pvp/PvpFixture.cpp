/*
 * Layers the pvp set-up over the adventure fixture and turns requests, tips and shaders into plain
 * values for assertions. SetUp runs the base first because it then writes into the profile.
 * TearDown runs the base first too, while the fragments manager and the sound recorder still
 * exist.
 */
#include "tests/Classes/scene/pvp/PvpFixture.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerMarkFragmentsMgr.h"
#include "Classes/launch/CLoadScene.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "tests/support/Singletons.h"

namespace pvptest {

void PvpTest::SetUp()
{
    adventuretest::AdventureTest::SetUp();
    profile()->m_level = 30;
    profile()->m_name = "Isotaka";
    CPlayerMarkFragmentsMgr::s_instance = new CPlayerMarkFragmentsMgr();
    CLoadScene::registerGreyProgram();  // as the boot scene does
    sound = new gxtest::SoundRecorder();
    CSoundMgr::s_instance = sound;
}

void PvpTest::TearDown()
{
    adventuretest::AdventureTest::TearDown();
    gxtest::dropInstance(CPlayerMarkFragmentsMgr::s_instance);
    // The static pointer is cleared before the delete, so it does not outlive the recorder.
    CSoundMgr::s_instance = nullptr;
    delete sound;
}

std::vector<std::string> PvpTest::leadingFields(const gxtest::RecordedRequest& request, size_t count)
{
    std::vector<std::string> names;
    // A request with 2 fields asked for 5 gives 2 entries.
    for (size_t i = 0; i < request.fields.size() && i < count; ++i)
        names.push_back(request.fields[i].first + "=" + request.fields[i].second);
    return names;
}

std::string PvpTest::field(const gxtest::RecordedRequest& request, const char* name) const
{
    for (const auto& entry : request.fields) {
        if (entry.first == name)
            return entry.second;
    }
    // The marker keeps an absent field apart from one sent empty.
    return "(missing)";
}

std::vector<int> PvpTest::tipCodes() const
{
    std::vector<int> codes;
    for (const CMainMenu::Tip& tip : hub->GetShownTips())
        codes.push_back(tip.code);
    return codes;
}

bool PvpTest::shaderIs(gx::GXNode* node, const char* key) const
{
    // A null node, or one that is no sprite, gives false.
    auto* sprite = dynamic_cast<gx::GXSprite*>(node);
    return sprite && sprite->getShaderProgram() == gx::GXShaderCache::sharedShaderCache()->programForKey(key);
}

}  // namespace pvptest
