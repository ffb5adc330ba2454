#ifndef TESTS_CLASSES_FIGHT_FIGHTFIXTURE_H
#define TESTS_CLASSES_FIGHT_FIGHTFIXTURE_H

#include "Classes/gameobj/FightReward.h"
#include "Classes/scene/sublayer/ISubMenu.h"
#include "tests/Classes/fight/SoundSession.h"
#include "tests/Classes/scene/ScreenFixture.h"

#include <memory>
#include <string>
#include <vector>

class CDialogShowBox;
class CFightResultData;

namespace fighttest {

// The hub's current screen: counts the refreshes a fight's end asks of it.
class CountingScreen : public ISubMenu {
public:
    void onMenuCallBack(CUIMessger*) override { ++callBacks; }
    void InitNormalHeader() override { ++headers; }
    int callBacks = 0;
    int headers = 0;
};

// Fight screens on the sample bundle: a hub with a counting current screen,
// the fight data, mark fragments and the store; frames on the virtual clock.
class FightTest : public screentest::ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CFightResultData* fight();
    // A fresh last fight read from a reply: won or lost, the player's role
    // (the reply's "type"), the enemy "Kaito"; then the fight kind.
    void setFight(bool won, int kind, int role);
    // The text of a label node, "<none>" for a node that is no label.
    static std::string text(gx::GXNode* node);
    // Press and lift at the centre of the node.
    void tapNode(gx::GXNode* node);
    // Taps the window centre.
    void tapAnywhere() { tap(32, 32); }
    // Lays the window out for the bundle's design size, 768 x 1024, as the
    // game does; the sheets and boxes are laid out for it.
    void useBundleDesign();
    // The drawn pixel under a design point of useBundleDesign's layout.
    gxtest::RGBA pixelAt(const std::vector<gxtest::RGBA>& image, const gx::GXPoint& point) const;
    // The reward pop-ups on the hub, in order of z, then of arrival.
    std::vector<CDialogShowBox*> boxes() const;
    // Frames until the box's opening has ended (at most two seconds).
    void untilReady(CDialogShowBox* box);
    // A chain's first box opened as the openers open it: `prepare` between
    // the reward and init.
    template <typename Prepare>
    CDialogShowBox* openBox(const FightReward& reward, Prepare prepare);
    CDialogShowBox* openBoxOfKind(const FightReward& reward, int kind);
    CDialogShowBox* openBoxFirstShow(const FightReward& reward);
    // Applies the reward to the player model, as the openers do first.
    void applyReward(const FightReward& reward);
    // A store catalogue with consumables 1 to `count` in id order, the one
    // of id `ownedId` held `owned` times.
    void loadCatalogue(int count, int ownedId, int owned);
    // Makes a fresh table pack of the folder the current one.
    void useTablePack(const std::string& folder);
    // A sound manager on the bundle's sounds, with fresh settings.
    void startSound();
    // Sources playing now, music aside.
    static int playingEffects();

    CountingScreen* screen = nullptr;

private:
    std::unique_ptr<SoundSession> m_sound;
    CDialogShowBox* finishOpen(CDialogShowBox* box);
    CDialogShowBox* newBox(const FightReward& reward);
};

template <typename Prepare>
CDialogShowBox* FightTest::openBox(const FightReward& reward, Prepare prepare)
{
    CDialogShowBox* box = newBox(reward);
    prepare(box);
    return finishOpen(box);
}

// Reward builders.
CardNetData card(int type, int dataId, int guid);
DropProData prop(int id, int count);

}  // namespace fighttest

#endif
