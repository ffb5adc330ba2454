#ifndef TESTS_CLASSES_SCENE_SUBLAYER_CARDPICKERFIXTURE_H
#define TESTS_CLASSES_SCENE_SUBLAYER_CARDPICKERFIXTURE_H

#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/MainMenu/SubMenuType.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"
#include "tests/Classes/sound/EffectRecorder.h"
#include "tests/support/TempDir.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CGameObjListView;
class IGameCardBase;

namespace cardpickertest {

// The card pickers, their rows and the detail dialogs on the sample
// bundle's files and tables in a hub (768 x 1024 design), with the player
// of cards/cards.xml read through the model's card parser; taps through the
// GL view and the dispatcher; the effects asked for recorded.
class CardPickerTest : public hubtest::HubTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds every "card" element of the XML text to the player's lists.
    static void addCards(const std::string& xml);
    // The player's card of that unique id, or null.
    static IGameCardBase* card(int seq);
    // Opens the picker with a bag of these keys (none: no bag) and lets it show.
    CGameObjListView* openPicker(CGameObjListView* picker,
                                 std::initializer_list<std::pair<const char*, int>> bag, bool withBag = true);
    // The sprite shows the cached frame of that name.
    static bool shows(gx::GXNode* sprite, const char* frame);
    // Children of the hub's dialog layer.
    std::vector<gx::GXNode*> dialogs() const;
    // A tutorial (made for the test) whose one step of level 1 is due on
    // screens of `menu`: a mask (action 0) around `border` with touches to
    // `button`, a tip (action 1) or another action.
    void guideStep(int stepNo, int menu, int action, const char* border, const char* button);

    std::unique_ptr<gxtest::EffectRecorder> effects;

private:
    gxtest::TempDir m_guideFolder;

};

}  // namespace cardpickertest

#endif
