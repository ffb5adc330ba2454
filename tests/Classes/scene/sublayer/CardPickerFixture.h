#ifndef TESTS_CLASSES_SCENE_SUBLAYER_CARDPICKERFIXTURE_H
#define TESTS_CLASSES_SCENE_SUBLAYER_CARDPICKERFIXTURE_H

#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/MainMenu/SubMenuType.h"
#include "tests/Classes/scene/MainMenu/HubFixture.h"
#include "tests/Classes/scene/sublayer/DetailRecorder.h"
#include "tests/Classes/sound/EffectRecorder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CGameObjListView;
class IGameCardBase;

namespace cardpickertest {

// A ninja of any quality: the sample tables hold 1 to 5.
class QualityNinja : public CPlayerNinja {
public:
    explicit QualityNinja(int quality) : m_quality(quality) {}
    int GetQuality() override { return m_quality; }

private:
    int m_quality;
};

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
    // How a detail dialog goes: its button pressed (twice when `twice`), or
    // the dialog layer cleared.
    struct Going {
        const char* name;
        const char* button;
        bool twice;
        bool clear;
    };
    // For each way, a dialog from `open(owner)` whose delegate and owner is a
    // recorder that removes it: the owner is held while the dialog lives, and
    // the removed dialog hears no second press.
    template <typename Open>
    void expectOwnerHeldUntilGone(const std::vector<Going>& ways, Open open);
    // A tutorial (made for the test) whose one step of level 1 is due on
    // screens of `menu`: a mask (action 0) around `border` with touches to
    // `button`, a tip (action 1) or another action.
    void guideStep(int stepNo, int menu, int action, const char* border, const char* button);

    std::unique_ptr<gxtest::EffectRecorder> effects;

private:
    gxtest::TempDir m_guideFolder;

};

template <typename Open>
void CardPickerTest::expectOwnerHeldUntilGone(const std::vector<Going>& ways, Open open)
{
    for (const Going& c : ways) {
        SCOPED_TRACE(c.name);
        DetailRecorder* owner = new DetailRecorder();
        owner->removes = true;
        const unsigned int start = owner->retainCount();
        auto* dialog = open(owner);
        EXPECT_EQ(owner->retainCount(), start + 1);
        if (c.button) {
            const gx::GXPoint at = centreOf(dialog->GetNode(c.button));
            tap(at.x, at.y);
            if (c.twice)
                tap(at.x, at.y);
        }
        if (c.clear)
            hub->ClearDialogLayer();
        frame(2);
        drainPool();
        EXPECT_TRUE(dialogs().empty());
        EXPECT_EQ(owner->retainCount(), start);
        EXPECT_LE(owner->calls.size(), 1u) << "the removed dialog hears no second press";
        owner->release();
    }
}

}  // namespace cardpickertest

#endif
