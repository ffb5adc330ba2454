#ifndef TESTS_CLASSES_SCENE_PVP_PVPFIXTURE_H
#define TESTS_CLASSES_SCENE_PVP_PVPFIXTURE_H

#include "Classes/scene/MainMenu/SubMenuType.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "tests/Classes/scene/adventure/AdventureFixture.h"
#include "tests/Classes/sound/SoundRecorder.h"

#include <string>
#include <vector>

class ISubMenu;

namespace pvptest {

// The mark, plunder, duel and tower screens in a hub on the sample bundle,
// signed in as a level-30 player, against the fake game server answering
// from the network fixtures (pvp/ and tower/); what is asked of the sound
// is recorded.
class PvpTest : public adventuretest::AdventureTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The hub's screen of that type (by its factory, or `screen`), once its
    // first reply has come and the door has run.
    template <typename T>
    T* open(SUBMENUTYPE type, ISubMenu* screen = nullptr);
    // Taps the centre of a node.
    void tapAt(gx::GXNode* node) { tapNode(node); frame(2); }
    // A table row replaced (or added) for the test.
    template <typename T>
    static void setRow(const T& row)
    {
        DatabaseMgr::s_instance->GetTable<T>()->AddEntry(&row);
    }
    // The form values of a request, in order, up to the common fields.
    static std::vector<std::string> leadingFields(const gxtest::RecordedRequest& request, size_t count);
    std::string field(const gxtest::RecordedRequest& request, const char* name) const;
    // Codes of the tips shown so far.
    std::vector<int> tipCodes() const;
    bool shaderIs(gx::GXNode* node, const char* key) const;

    gxtest::SoundRecorder* sound = nullptr;  // the sound manager
};

template <typename T>
T* PvpTest::open(SUBMENUTYPE type, ISubMenu* screen)
{
    const size_t before = server.requestCount();
    if (screen)
        hub->ChangeToSub(screen, type);
    else
        hub->ChangeToSub(type);
    EXPECT_TRUE(until([&] { return dynamic_cast<T*>(hub->GetCurrentSubMenu()) != nullptr; }));
    EXPECT_TRUE(untilReplied(before + 1));
    seconds(1);
    return dynamic_cast<T*>(hub->GetCurrentSubMenu());
}

}  // namespace pvptest

#endif
