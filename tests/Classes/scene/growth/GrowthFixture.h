#ifndef TESTS_CLASSES_SCENE_GROWTH_GROWTHFIXTURE_H
#define TESTS_CLASSES_SCENE_GROWTH_GROWTHFIXTURE_H

#include "libs/gamedata/src/records/Struct_Newlifeprop.h"
#include "tests/Classes/scene/cards/CardScreensFixture.h"
#include "tests/Classes/sound/EffectRecorder.h"

#include <string>
#include <utility>
#include <vector>

class CPlayerNinja;
class CUIMessger;

namespace growthtest {

// The strengthening and reincarnation screens on the sample bundle in a
// hub, against the fake game server and its card replies, with a store
// catalogue and the effect ids the sound manager is asked for.
class GrowthTest : public cardstest::CardScreensTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A catalogue of consumables (id, count owned), in that order.
    static void catalogue(const std::vector<std::pair<int, int>>& consumables);
    // Owned count of a consumable by id; -1 when the catalogue lacks it.
    static int owned(int id);
    // A ninja added to the player's list.
    static CPlayerNinja* addNinja(int seq, int dataId, int level, int strength = 0, int rebirth = 0,
                                  bool inUse = false);
    static CPlayerNinja* ninja(int seq);
    // A bag of the keys given (the caller releases it).
    static CUIMessger* bagOf(const std::vector<std::pair<const char*, int>>& keys);
    // A menu string as the tips show it.
    static std::string menu(int id);
    // The texts of the tips shown from `from` on.
    std::vector<std::string> tipsSince(size_t from) const;
    size_t tipCount() const { return hub->GetShownTips().size(); }
    // Installs the screen as type `type` and waits until it shows (by way
    // of home when a screen of that type shows: the hub ignores a switch to
    // the type it shows).
    template <typename T>
    T* open(T* screen, SUBMENUTYPE type)
    {
        if (hub->GetCurrentSubMenuType() == type) {
            hub->ChangeToSub(E_DEFAULTMENU);
            seconds(1);
        }
        hub->ChangeToSub(screen, type);
        until([&] { return hub->GetCurrentSubMenu() == screen; });
        seconds(1);
        return dynamic_cast<T*>(hub->GetCurrentSubMenu());
    }
    // The percent a ninja's element adds against the one it beats.
    static int basePercent();
    // The reincarnation's table row of that id.
    static Struct_Newlifeprop prop(int id);
    // What the card picker hands back: a copy of its bag with the choice.
    static CUIMessger* pickerAnswer(CUIMessger* pickerBag, int select);

    gxtest::EffectRecorder effects;
};

}  // namespace growthtest

#endif
