#ifndef CLASSES_FIGHT_CDIALOGSHOWBOX_H
#define CLASSES_FIGHT_CDIALOGSHOWBOX_H

#include "Classes/gameobj/FightReward.h"
#include "Classes/scene/dlg/CModalClickOnceLayer.h"
#include "extensions/GXBReader/GXBAnimationManagerDelegate.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CAnimLayer;
class IUpgradeable;
struct Struct_Ninjiasoulconfig;

namespace gx {
class GXSpriteFrame;
namespace extension {
class GXBAnimationManager;
}
}  // namespace gx

// One full-screen reward pop-up: it opens with the box (or the jieyin)
// animation, shows one item of its reward and, on a tap once the opening
// has ended, opens the box of the next item and closes. The chain visits
// the mark fragment, the cards, the consumables, gold and silver, as far
// as its mask allows. The first box of a chain may present its prize as a
// roll over the prize ring before it closes. Every box clears the hub's
// in-fight mark when it dies.
class CDialogShowBox : public CModalClickOnceLayer,
                       public gx::extension::GXBSelectorResolver,
                       public gx::extension::GXBMemberVariableAssigner,
                       public gx::extension::GXBAnimationManagerDelegate {
public:
    // Show kinds, also the bits of the chain's mask.
    enum {
        kShowCard = 1,
        kShowProp = 2,
        kShowGold = 4,
        kShowSilver = 8,
        kShowMarkChip = 16,
        kShowAll = 31,
    };
    // Text ids of the card kind names, by object kind; a mark fragment's is kMarkChipText.
    static const int OBJ_CARD_TEXT[6];
    static constexpr int kMarkChipText = 45;
    // Shown from these amounts on.
    static constexpr int kMinGold = 50;
    static constexpr int kMinSilver = 5000;
    static constexpr int kRingSlots = 8;

    typedef void (gx::GXObject::*ConfirmCallback)();

    CDialogShowBox();
    ~CDialogShowBox() override;

    void SetRewardData(const FightReward& reward);
    void SetShowType(int mask) { m_showType = mask; }
    void SetCurrShowType(int kind) { m_currShowType = kind; }
    void SetShowIndex(int index) { m_showIndex = index; }
    void SetForJieYin(bool jieYin) { m_forJieYin = jieYin; }
    // After SetRewardData: stays off for a reward without consumables, silver or gold.
    void SetShowRandomProp(bool show);
    // Run when the box has closed; the target is not retained.
    void SetConfirmCallbackFunc(gx::GXObject* target, ConfirmCallback callback);
    // The first kind with something to show; none leaves the kind as it is.
    void CheckFirstShow();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void OnClicked() override;
    void ShowEnd();
    void ShowNext();
    void completedAnimationSequenceNamed(const char* name) override;

    // The roll.
    void HighlightItem(int slot);
    void UnhighlightItem(int slot);
    void DoRollAction();
    void DoRollEnd();
    void ResultStep();
    void InitRandomPropsUI();

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    // Null for a name the box file does not have.
    gx::GXNode* GetNode(const std::string& name) const;
    int GetShowType() const { return m_showType; }
    int GetCurrShowType() const { return m_currShowType; }
    int GetShowIndex() const { return m_showIndex; }
    bool IsReady() const { return m_ready; }
    bool IsShowRandomProp() const { return m_showRandomProp; }
    int GetRollState() const { return m_rollState; }
    int GetRollTarget() const { return m_rollTarget; }
    int GetSlotCount() const { return m_slotCount; }
    CAnimLayer* GetBackAnim() const { return m_backAnim; }
    CAnimLayer* GetBingoAnim() const { return m_bingoAnim; }

private:
    void InitUI();
    // Each fill is false when it knows nothing to show.
    bool fillMarkChip(int fragmentId);
    bool fillCard();
    bool fillProp();
    // Gold or silver: the text id before the amount and the icon.
    bool fillMoney(int textId, int amount, const char* icon);
    void hideEmptyRows();
    // The kind name, name, description and icon of a card or mark.
    void fillCardPart(int textId, IUpgradeable* card, gx::GXSpriteFrame* icon);
    void hideValueNodes();
    // The stars from `quality` + 1 to 5 hidden.
    void hideStarsAbove(int quality, const char* pattern);
    void openBox(int index);
    void moveToKind(int kind);
    // The ring row of the landing slot; false without one.
    bool landingRow(Struct_Ninjiasoulconfig& row) const;
    void highlightOnly(int slot);
    void runStep(float delay, void (CDialogShowBox::*step)());
    void showClosingTip();

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    gx::extension::GXBAnimationManager* m_animManager = nullptr;
    FightReward m_reward;
    CAnimLayer* m_backAnim = nullptr;  // owned by its parent node
    bool m_ready = false;
    int32_t m_showType = kShowAll;
    int32_t m_currShowType = kShowMarkChip;
    int32_t m_showIndex = 0;
    bool m_kindEntered = true;
    bool m_forJieYin = false;
    bool m_showRandomProp = false;
    int32_t m_rollState = 0;
    int32_t m_slotCount = 0;
    int32_t m_rollPos = 1;
    int32_t m_rollTarget = 1;
    int32_t m_rollLaps = 0;
    CAnimLayer* m_bingoAnim = nullptr;  // owned by its parent node
    std::vector<int> m_rollSlots;
    gx::GXObject* m_confirmTarget = nullptr;  // not retained
    ConfirmCallback m_confirmCallback = nullptr;
    bool m_ended = false;  // closed: later touch ends of the same tap do nothing
};

#endif
