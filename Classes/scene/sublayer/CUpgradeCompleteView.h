#ifndef CLASSES_SCENE_SUBLAYER_CUPGRADECOMPLETEVIEW_H
#define CLASSES_SCENE_SUBLAYER_CUPGRADECOMPLETEVIEW_H

#include "Classes/scene/dlg/CModalClickOnceLayer.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class IGameCardBase;
class IUpgradeable;

// The upgrade's result sheet: the card now, and each of its level-bound
// values at the old level beside the new. The first tap refreshes the
// upgrade screen underneath, restores the music and the header, and closes
// the sheet; the cards the upgrade ate go with it.
class CUpgradeCompleteView : public CModalClickOnceLayer,
                             public gx::extension::GXBSelectorResolver,
                             public gx::extension::GXBMemberVariableAssigner {
public:
    CUpgradeCompleteView() = default;
    ~CUpgradeCompleteView() override;

    // Before init.
    void SetTarget(IUpgradeable* card, int oldLevel, int newLevel);
    // The eaten cards, out of the model's lists: the sheet destroys them when it goes.
    void SetEatenCards(const std::vector<IGameCardBase*>& cards) { m_eaten = cards; }
    bool init() override;
    void InitUI();
    // The first touch end only.
    void OnClicked() override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    gx::GXNode* GetNode(const char* name) const;
    int GetOldLevel() const { return m_oldLevel; }
    int GetNewLevel() const { return m_newLevel; }

    // base + growth x (level - 1), wide.
    static int64_t ValueAt(int64_t base, int64_t growth, int level);

private:
    // Row `row` (1 to 6) at the old and the new level.
    void ShowRow(int row, uint32_t base, uint32_t growth);
    void ShowBars(int first, int last, bool shown);
    void ShowNinja();
    void ShowEquipment(int kind);
    void ShowNinjutsu();
    void ShowMark();

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    IUpgradeable* m_card = nullptr;              // the player model's
    int m_oldLevel = 0;
    int m_newLevel = 0;
    std::vector<IGameCardBase*> m_eaten;  // owned
    bool m_clicked = false;
};

#endif
